// Names written for people: what the editor shows for a property, class or enumerator that has
// no DisplayName metadata.
#pragma once

#include "CoreMinimal.h"

namespace UE::CoreUObject::Private
{
	/**
	 * "GustSpeed" gives "Gust Speed", "bEnabled" (a bool) "Enabled", "DrawScale3D" "Draw Scale 3D",
	 * "hair_length" "Hair Length": words split at lower-to-upper changes (a run of capitals and
	 * digits stays one word), underscores are spaces, each word starts upper case except the
	 * short linking words (in, as, to, or, at, on, if, be, by, the, for, and, with, when, from)
	 * inside the name.
	 */
	FString NameToDisplayString(const FString& Name, bool bIsBool);

	/** The first paragraph of a tooltip (up to an empty line). */
	FString ShortToolTip(const FString& ToolTip);
}

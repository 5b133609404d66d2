// Records and callbacks shared by the panel and the portal client: one row of the character list and
// the completion callback of one portal request.
#pragma once

#include "CoreMinimal.h"

/** One character or animal of the portal account, as the list answer gives it; never changed once made. */
struct FPortalCharacter
{
	FString Id;
	FString Number;
	FString Name;
	/** The portal's processing state; "completed" (any letter case) means ready to import. */
	FString Status;
	/** Has cloth and hair bones, so a collider preset exists for it. */
	bool bCloth = false;
	bool bAnimal = false;
	/** An animal with mane and tail physics. */
	bool bHair = false;
	FString Species;
};

using FCharPtr = TSharedPtr<FPortalCharacter>;

/** Completion of one portal request, called once on the game thread: ok with the whole body, or not ok with a message. */
using FPortalCallback = TFunction<void(bool bOk, const TArray<uint8>& Body, const FString& Error)>;

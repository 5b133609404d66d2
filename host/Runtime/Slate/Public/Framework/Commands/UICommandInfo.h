// How a menu or toolbar entry behaves when used.
#pragma once

#include "CoreMinimal.h"

namespace EUserInterfaceActionType
{
	enum Type : uint8
	{
		None,
		/** Runs its action. */
		Button,
		ToggleButton,
		RadioButton,
		Check,
		CollapsedButton,
	};
}

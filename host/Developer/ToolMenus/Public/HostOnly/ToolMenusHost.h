// Host: when the menu system becomes ready, and a reset between tests.
#pragma once

#include "CoreMinimal.h"

namespace UE::ToolMenus::Host
{
	/**
	 * Ready (the default): start-up callbacks run at once. Not ready: they wait; becoming ready runs
	 * every waiting callback, in registration order. A system that never becomes ready never runs them.
	 */
	TOOLMENUS_API void SetMenusReady(bool bReady);
	TOOLMENUS_API bool AreMenusReady();
	/** Number of start-up callbacks still waiting. */
	TOOLMENUS_API int32 GetPendingStartupCallbackCount();
	/** Forgets every menu, owner and waiting callback, and makes the system ready again. */
	TOOLMENUS_API void Reset();
}

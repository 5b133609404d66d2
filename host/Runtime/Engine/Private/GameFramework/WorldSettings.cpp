/*
 * Passes construction on to the base class and adds nothing.
 */
#include "GameFramework/WorldSettings.h"

#include "GameFramework/GameModeBase.h"

AWorldSettings::AWorldSettings(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

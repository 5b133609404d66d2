/*
 * Passes construction on to the base class and adds nothing.
 */
#include "GameFramework/Info.h"

AInfo::AInfo(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

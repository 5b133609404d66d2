/*
 * Supplies only the constructor, which forwards the initializer to the base class.
 */
#include "Components/ArrowComponent.h"

UArrowComponent::UArrowComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

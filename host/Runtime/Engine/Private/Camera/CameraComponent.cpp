/*
 * Supplies only the constructor, which forwards the initializer to the base class.
 */
#include "Camera/CameraComponent.h"

UCameraComponent::UCameraComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

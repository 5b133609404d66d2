/*
 * Supplies only the constructor, which forwards the initializer to the base class.
 */
#include "Components/InputComponent.h"

UInputComponent::UInputComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

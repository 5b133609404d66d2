/*
 * Computes the world transform at the end of a camera arm from its length and offsets.
 */
#include "GameFramework/SpringArmComponent.h"

USpringArmComponent::USpringArmComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

FTransform USpringArmComponent::HostGetArmEndTransform() const
{
	const FTransform& Arm = GetComponentTransform();
	const FVector Start = Arm.GetTranslation() + TargetOffset;
	// TargetOffset stays in world axes, while SocketOffset turns with the arm. Length 300 at yaw
	// 90 without offsets ends 300 units along -Y.
	const FVector End = Start + Arm.GetRotation().RotateVector(FVector(-TargetArmLength, 0.0, 0.0) + SocketOffset);
	return FTransform(Arm.GetRotation(), End);
}

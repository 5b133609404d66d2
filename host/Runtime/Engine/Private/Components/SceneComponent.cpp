#include "Components/SceneComponent.h"

USceneComponent::USceneComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

FQuat USceneComponent::GetRelativeQuat() const
{
	// RelativeRotation may have been edited (reflection, details panel) since the quaternion was set.
	if (RelativeRotationQuatSource == RelativeRotation)
	{
		return RelativeRotationQuat;
	}
	return RelativeRotation.Quaternion();
}

FTransform USceneComponent::GetParentToWorld() const
{
	if (AttachParent == nullptr)
	{
		return FTransform::Identity;
	}
	return AttachSocketName.IsNone() ? AttachParent->GetComponentTransform() : AttachParent->GetSocketTransform(AttachSocketName, RTS_World);
}

void USceneComponent::SetRelativeInternal(const FVector& NewLocation, const FQuat& NewRotation, const FVector& NewScale, ETeleportType Teleport)
{
	RelativeLocation = NewLocation;
	RelativeRotationQuat = NewRotation;
	RelativeRotation = NewRotation.Rotator();
	RelativeRotationQuatSource = RelativeRotation;
	RelativeScale3D = NewScale;
	UpdateComponentToWorld(EUpdateTransformFlags::None, Teleport);
}

void USceneComponent::UpdateComponentToWorld(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport)
{
	const FTransform Relative = GetRelativeTransform();
	ComponentToWorld = AttachParent ? Relative * GetParentToWorld() : Relative;
	OnUpdateTransform(UpdateTransformFlags, Teleport);
	for (USceneComponent* Child : AttachChildren)
	{
		Child->UpdateComponentToWorld(EUpdateTransformFlags::PropagateFromParent, Teleport);
	}
}

void USceneComponent::SetWorldTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (AttachParent)
	{
		const FTransform Relative = NewTransform.GetRelativeTransform(GetParentToWorld());
		SetRelativeInternal(Relative.GetTranslation(), Relative.GetRotation(), Relative.GetScale3D(), Teleport);
	}
	else
	{
		SetRelativeInternal(NewTransform.GetTranslation(), NewTransform.GetRotation(), NewTransform.GetScale3D(), Teleport);
	}
}

void USceneComponent::SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetWorldLocationAndRotation(NewLocation, NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetWorldTransform(FTransform(NewRotation, NewLocation, GetComponentScale()), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldLocation(FVector NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetWorldTransform(FTransform(GetComponentQuat(), NewLocation, GetComponentScale()), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetWorldRotation(NewRotation.Quaternion(), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldRotation(const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetWorldTransform(FTransform(NewRotation, GetComponentLocation(), GetComponentScale()), bSweep, OutSweepHitResult, Teleport);
}

void USceneComponent::SetWorldScale3D(FVector NewScale)
{
	SetWorldTransform(FTransform(GetComponentQuat(), GetComponentLocation(), NewScale));
}

void USceneComponent::SetRelativeTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetRelativeInternal(NewTransform.GetTranslation(), NewTransform.GetRotation(), NewTransform.GetScale3D(), Teleport);
}

void USceneComponent::SetRelativeLocation(FVector NewLocation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	const FRotator KeptRotation = RelativeRotation;
	SetRelativeInternal(NewLocation, GetRelativeQuat(), RelativeScale3D, Teleport);
	RelativeRotation = KeptRotation;
	RelativeRotationQuatSource = KeptRotation;
}

void USceneComponent::SetRelativeRotation(FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetRelativeInternal(RelativeLocation, NewRotation.Quaternion(), RelativeScale3D, Teleport);
	RelativeRotation = NewRotation;
	RelativeRotationQuatSource = NewRotation;
}

void USceneComponent::SetRelativeLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetRelativeInternal(NewLocation, NewRotation.Quaternion(), RelativeScale3D, Teleport);
}

void USceneComponent::SetRelativeLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep, FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	SetRelativeInternal(NewLocation, NewRotation, RelativeScale3D, Teleport);
}

void USceneComponent::SetRelativeScale3D(FVector NewScale3D)
{
	SetRelativeInternal(RelativeLocation, GetRelativeQuat(), NewScale3D, ETeleportType::None);
}

void USceneComponent::SetupAttachment(USceneComponent* InParent, FName InSocketName)
{
	if (InParent == this)
	{
		return;
	}
	// Refuse a cycle: the new parent must not be below this component.
	for (USceneComponent* Ancestor = InParent; Ancestor; Ancestor = Ancestor->AttachParent)
	{
		if (Ancestor == this)
		{
			return;
		}
	}
	if (AttachParent)
	{
		AttachParent->AttachChildren.Remove(this);
	}
	AttachParent = InParent;
	AttachSocketName = InSocketName;
	if (AttachParent)
	{
		AttachParent->AttachChildren.Add(this);
	}
	UpdateComponentToWorld();
}

FTransform USceneComponent::GetSocketTransform(FName InSocketName, ERelativeTransformSpace TransformSpace) const
{
	switch (TransformSpace)
	{
	case RTS_Component:
		return FTransform::Identity;
	case RTS_ParentBoneSpace:
		return GetRelativeTransform();
	case RTS_World:
	case RTS_Actor:
	default:
		// Without an owning actor, actor space is world space.
		return ComponentToWorld;
	}
}

// A movement component moves another component of its actor (the updated component, the root
// by default) each tick, and keeps the velocity of that motion. Ticks in TG_PrePhysics.
#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "MovementComponent.generated.h"

class USceneComponent;

UCLASS(ClassGroup = Movement, abstract, BlueprintType)
class ENGINE_API UMovementComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UMovementComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The component moved (transient: set at registration, the owner's root unless set before). */
	USceneComponent* UpdatedComponent = nullptr;

	/** Current velocity of the updated component, cm/s. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Velocity)
	FVector Velocity = FVector::ZeroVector;

	/** At registration, take the owner's root as the updated component when none is set. */
	uint8 bAutoRegisterUpdatedComponent : 1;

	virtual void SetUpdatedComponent(USceneComponent* NewUpdatedComponent);

	/** The top speed of the current movement, cm/s; 0 for the base. */
	virtual float GetMaxSpeed() const { return 0.f; }
	/** True when the velocity is faster than MaxSpeed (with a small tolerance). */
	virtual bool IsExceedingMaxSpeed(float MaxSpeed) const;
	/** The world's gravity, cm/s^2 along Z. */
	virtual float GetGravityZ() const;
	virtual void StopMovementImmediately();
	/** Hook after the velocity changed; the host keeps no component velocity. */
	virtual void UpdateComponentVelocity() {}

protected:
	virtual void OnRegister() override;
};

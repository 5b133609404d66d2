// The Quivara ride component: a Character sprints while a key is held.
#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "InputCoreTypes.h"
#include "QuivaraRideComponent.generated.h"

class UCharacterMovementComponent;

/**
 * Quivara Ride: run faster while a key is held (Left Shift by default, or clicking the gamepad's left stick).
 * Add it to a Character: it raises the Character Movement's top speed and acceleration while the key is down, and
 * Quivara Gait turns the extra speed into a faster gallop.
 */
UCLASS(ClassGroup = (Quivara), Config = Engine, meta = (BlueprintSpawnableComponent, DisplayName = "Quivara Ride"))
class QUIVARAPHYSICS_API UQuivaraRideComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UQuivaraRideComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Top speed without the key, cm/s (0: keep the Character Movement's own Max Walk Speed). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Ride")
	float NormalSpeed = 0.0f;

	/** Top speed while the sprint key is held, cm/s. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Ride")
	float SprintSpeed = 900.0f;

	/** Acceleration while sprinting, cm/s^2 (how quickly it reaches the sprint speed). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Ride")
	float SprintAcceleration = 400.0f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Ride")
	FKey SprintKey = EKeys::LeftShift;

	/** True while sprinting (read it in Blueprints if you like). */
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Ride")
	bool bSprinting = false;

	// UActorComponent interface (game thread)
	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

private:
	/** The owning Character's movement component, or null when the owner is no Character or has none. */
	UCharacterMovementComponent* FindMovement() const;

	/** Remembers the normal top speed and acceleration from the movement as it is now. */
	void CaptureBaseLimits(const UCharacterMovementComponent& Movement);

	/** Top speed to use without the key, cm/s. */
	float BaseSpeed = 0.0f;

	/** Acceleration to use without the key, cm/s^2. */
	float BaseAcceleration = 0.0f;

	/** BaseSpeed and BaseAcceleration were taken from a movement component. */
	bool bHaveBaseLimits = false;
};

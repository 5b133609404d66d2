// A capsule: the collision shape of characters. Sizes in cm; the scaled sizes use the smallest
// absolute scale of the component.
#pragma once

#include "CoreMinimal.h"
#include "Components/ShapeComponent.h"
#include "CapsuleComponent.generated.h"

UCLASS(ClassGroup = "Collision", meta = (BlueprintSpawnableComponent))
class ENGINE_API UCapsuleComponent : public UShapeComponent
{
	GENERATED_BODY()

public:
	UCapsuleComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Sets both sizes; the half height is kept at least the radius, neither below 0. */
	void SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps = true);
	void SetCapsuleRadius(float Radius, bool bUpdateOverlaps = true);
	void SetCapsuleHalfHeight(float HalfHeight, bool bUpdateOverlaps = true);
	/** Sets the sizes without any update: for constructors. */
	void InitCapsuleSize(float InRadius, float InHalfHeight);

	float GetScaledCapsuleRadius() const { return CapsuleRadius * GetShapeScale(); }
	float GetScaledCapsuleHalfHeight() const { return CapsuleHalfHeight * GetShapeScale(); }
	float GetUnscaledCapsuleRadius() const { return CapsuleRadius; }
	float GetUnscaledCapsuleHalfHeight() const { return CapsuleHalfHeight; }
	void GetScaledCapsuleSize(float& OutRadius, float& OutHalfHeight) const;
	void GetUnscaledCapsuleSize(float& OutRadius, float& OutHalfHeight) const;

	/** The smallest absolute scale of the component: capsules scale uniformly. */
	float GetShapeScale() const;

protected:
	/** Half the height from the centre to the tip of a hemisphere, at least the radius. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Shape)
	float CapsuleHalfHeight = 44.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Shape)
	float CapsuleRadius = 22.f;
};

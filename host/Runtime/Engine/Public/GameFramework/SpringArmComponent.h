// A spring arm: holds its children (a follow camera) at a distance behind its parent. The host
// places the arm's end without collision tests or lag.
#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "SpringArmComponent.generated.h"

UCLASS(ClassGroup = Camera, BlueprintType, meta = (BlueprintSpawnableComponent))
class ENGINE_API USpringArmComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	USpringArmComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Natural length of the arm when nothing is in the way, cm. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Camera)
	float TargetArmLength = 300.f;

	/** Offset at the end of the arm, in the arm's space, cm. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Camera)
	FVector SocketOffset = FVector::ZeroVector;

	/** Offset at the start of the arm, in world space, cm. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Camera)
	FVector TargetOffset = FVector::ZeroVector;

	/** The arm turns with the controller's view rotation. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = CameraSettings)
	bool bUsePawnControlRotation = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = CameraCollision)
	bool bDoCollisionTest = true;

	/** Where the end of the arm is in world space without collision: back along the arm's X by its length, plus the socket offset. */
	FTransform HostGetArmEndTransform() const;
};

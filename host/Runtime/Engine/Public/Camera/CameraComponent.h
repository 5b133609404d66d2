// A camera: the view a player sees from the pawn (no rendering in the host; its transform is the view).
#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "CameraComponent.generated.h"

UCLASS(ClassGroup = Camera, BlueprintType, meta = (BlueprintSpawnableComponent))
class ENGINE_API UCameraComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UCameraComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Horizontal field of view, degrees. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = CameraSettings)
	float FieldOfView = 90.f;

	/** The camera turns with the controller's view rotation. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = CameraSettings)
	bool bUsePawnControlRotation = false;
};

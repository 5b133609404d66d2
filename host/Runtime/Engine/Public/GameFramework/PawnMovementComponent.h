// The movement of a pawn: consumes the pawn's pending movement input each tick.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/MovementComponent.h"
#include "PawnMovementComponent.generated.h"

class APawn;

UCLASS(abstract)
class ENGINE_API UPawnMovementComponent : public UMovementComponent
{
	GENERATED_BODY()

public:
	UPawnMovementComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Movement input for this frame (world space); added to the pawn's pending input. */
	virtual void AddInputVector(FVector WorldVector, bool bForce = false);
	FVector GetPendingInputVector() const;
	FVector GetLastInputVector() const;
	/** The pending input, which is then cleared. */
	virtual FVector ConsumeInputVector();
	virtual bool IsMoveInputIgnored() const;

	APawn* GetPawnOwner() const { return PawnOwner; }

	virtual void SetUpdatedComponent(USceneComponent* NewUpdatedComponent) override;

protected:
	/** The pawn that owns the updated component (transient). */
	APawn* PawnOwner = nullptr;
};

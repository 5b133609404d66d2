// Host: the native parent of the host-made Third Person character Blueprint. It does what the
// template's event graph does: adds the default mapping context for its player and moves along
// the control rotation's yaw by the move action's value (Y forward, X right). It needs the
// Enhanced Input classes: with a plain input component the character does not move.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character.h"
#include "HostThirdPersonCharacter.generated.h"

UCLASS(Blueprintable)
class ENGINE_API AHostThirdPersonCharacter : public ACharacter
{
	GENERATED_BODY()

public:
	AHostThirdPersonCharacter(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The two-axis move action (IA_Move). */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Input)
	UObject* MoveAction = nullptr;

	/** The key mappings the player gets (IMC_Default). */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Input)
	UObject* DefaultMappingContext = nullptr;

	/** Movement for one frame of the move action's value. */
	void Move(const FVector2D& Value);

	/** True once the move action was bound to an input component that knows it. */
	bool HostIsMoveBound() const { return bMoveBound; }

protected:
	virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;

private:
	bool bMoveBound = false;
};

// A character: a pawn with a capsule as its root, a skeletal mesh attached to it, and a
// character movement component that walks it.
#pragma once

#include "CoreMinimal.h"
#include "Components/ArrowComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Pawn.h"
#include "Character.generated.h"

UCLASS(BlueprintType, Blueprintable)
class ENGINE_API ACharacter : public APawn
{
	GENERATED_BODY()

public:
	ACharacter(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Names of the default components. */
	static FName MeshComponentName;
	static FName CharacterMovementComponentName;
	static FName CapsuleComponentName;

	USkeletalMeshComponent* GetMesh() const { return Mesh; }
	/** The character's movement, or null for a character without one. */
	UCharacterMovementComponent* GetCharacterMovement() const { return CharacterMovement; }
	UCapsuleComponent* GetCapsuleComponent() const { return CapsuleComponent; }
	/** The editor's arrow showing which way the character faces. */
	UArrowComponent* GetArrowComponent() const { return ArrowComponent; }

	/** The mesh's animation runs after the movement has moved the character. */
	virtual void PostInitializeComponents() override;

	/** Host: a character without movement (what a subclass gets by not making the default one). */
	void HostRemoveCharacterMovement();

private:
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = Character, meta = (AllowPrivateAccess = "true"))
	USkeletalMeshComponent* Mesh = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = Character, meta = (AllowPrivateAccess = "true"))
	UCharacterMovementComponent* CharacterMovement = nullptr;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = Character, meta = (AllowPrivateAccess = "true"))
	UCapsuleComponent* CapsuleComponent = nullptr;

	UPROPERTY()
	UArrowComponent* ArrowComponent = nullptr;
};

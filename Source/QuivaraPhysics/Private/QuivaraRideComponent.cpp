#include "QuivaraRideComponent.h"

#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Templates/Casts.h"

UQuivaraRideComponent::UQuivaraRideComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = true;
}

UCharacterMovementComponent* UQuivaraRideComponent::FindMovement() const
{
	const ACharacter* Character = Cast<ACharacter>(GetOwner());
	return Character != nullptr ? Character->GetCharacterMovement() : nullptr;
}

void UQuivaraRideComponent::CaptureBaseLimits(const UCharacterMovementComponent& Movement)
{
	BaseSpeed = NormalSpeed > 0.0f ? NormalSpeed : Movement.MaxWalkSpeed;
	BaseAcceleration = Movement.MaxAcceleration;
	bHaveBaseLimits = true;
}

void UQuivaraRideComponent::BeginPlay()
{
	Super::BeginPlay();

	if (const UCharacterMovementComponent* Movement = FindMovement())
	{
		CaptureBaseLimits(*Movement);
	}
}

void UQuivaraRideComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);

	UCharacterMovementComponent* Movement = FindMovement();
	if (Movement == nullptr)
	{
		return;
	}
	// A movement component that was missing at BeginPlay gives its limits on the first tick that finds it, so that the
	// character is never held at a top speed of 0.
	if (!bHaveBaseLimits)
	{
		CaptureBaseLimits(*Movement);
	}

	const ACharacter* Character = Cast<ACharacter>(GetOwner());
	const APlayerController* Player = Cast<APlayerController>(Character->GetController());
	const bool bHeld = Player != nullptr && (Player->IsInputKeyDown(SprintKey) || Player->IsInputKeyDown(EKeys::Gamepad_LeftThumbstick));

	bSprinting = bHeld;
	Movement->MaxWalkSpeed = bSprinting ? FMath::Max(SprintSpeed, BaseSpeed) : BaseSpeed;
	Movement->MaxAcceleration = bSprinting ? FMath::Max(SprintAcceleration, BaseAcceleration) : BaseAcceleration;
}

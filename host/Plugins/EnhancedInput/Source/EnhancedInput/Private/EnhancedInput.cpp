#include "EnhancedInputComponent.h"
#include "EnhancedPlayerInput.h"
#include "InputAction.h"
#include "InputMappingContext.h"

#include "Modules/ModuleManager.h"
#include "Templates/Casts.h"

IMPLEMENT_MODULE(FDefaultModuleImpl, EnhancedInput)

UInputAction::UInputAction(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

UInputMappingContext::UInputMappingContext(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

FEnhancedActionKeyMapping& UInputMappingContext::MapKey(UInputAction* Action, FKey ToKey)
{
	FEnhancedActionKeyMapping& Mapping = Mappings.AddDefaulted_GetRef();
	Mapping.Action = Action;
	Mapping.Key = ToKey;
	return Mapping;
}

UEnhancedPlayerInput::UEnhancedPlayerInput(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

bool UEnhancedPlayerInput::HostAddMappingContext(const UObject* MappingContext, int32 Priority)
{
	const UInputMappingContext* Context = Cast<UInputMappingContext>(MappingContext);
	if (!Context)
	{
		return false;
	}
	MappingContexts.AddUnique(Context);
	return true;
}

FVector UEnhancedPlayerInput::GetActionValue(const UInputAction* Action) const
{
	FVector Value = FVector::ZeroVector;
	for (const UInputMappingContext* Context : MappingContexts)
	{
		for (const FEnhancedActionKeyMapping& Mapping : Context->GetMappings())
		{
			if (Mapping.Action != Action || !IsPressed(Mapping.Key))
			{
				continue;
			}
			Value += Mapping.HostValue * (Mapping.Key.IsAnalog() ? GetKeyValue(Mapping.Key) : 1.0);
		}
	}
	return Value;
}

UEnhancedInputComponent::UEnhancedInputComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

bool UEnhancedInputComponent::HostBindAxis2DAction(const UObject* Action, TFunction<void(const FVector2D&)> Handler)
{
	const UInputAction* InputAction = Cast<UInputAction>(Action);
	if (!InputAction || !Handler)
	{
		return false;
	}
	Bindings.Add({ InputAction, MoveTemp(Handler) });
	return true;
}

void UEnhancedInputComponent::HostProcessInput(UPlayerInput* PlayerInput, float DeltaTime)
{
	const UEnhancedPlayerInput* EnhancedInput = Cast<UEnhancedPlayerInput>(PlayerInput);
	if (!EnhancedInput)
	{
		return;
	}
	for (const FBinding& Binding : Bindings)
	{
		const FVector Value = EnhancedInput->GetActionValue(Binding.Action);
		if (!Value.IsNearlyZero())
		{
			Binding.Handler(FVector2D(Value.X, Value.Y));
		}
	}
}

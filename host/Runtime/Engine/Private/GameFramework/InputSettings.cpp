/*
 * Keeps the classes for player input objects and input components on the settings' class default
 * object, so one value serves every caller. Setters write there; getters load the stored class and
 * fall back to the engine's base class.
 */
#include "GameFramework/InputSettings.h"

UInputSettings::UInputSettings(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	DefaultPlayerInputClass = UPlayerInput::StaticClass();
	DefaultInputComponentClass = UInputComponent::StaticClass();
}

UInputSettings* UInputSettings::GetInputSettings()
{
	return GetMutableDefault<UInputSettings>();
}

UClass* UInputSettings::GetDefaultPlayerInputClass()
{
	// The stored reference is soft, so this call may load the class and block until it is there.
	UClass* Class = GetDefault<UInputSettings>()->DefaultPlayerInputClass.LoadSynchronous();
	// Null and unrelated classes are both replaced, so callers can pass the result to NewObject
	// unchecked.
	return Class && Class->IsChildOf(UPlayerInput::StaticClass()) ? Class : UPlayerInput::StaticClass();
}

UClass* UInputSettings::GetDefaultInputComponentClass()
{
	UClass* Class = GetDefault<UInputSettings>()->DefaultInputComponentClass.LoadSynchronous();
	return Class && Class->IsChildOf(UInputComponent::StaticClass()) ? Class : UInputComponent::StaticClass();
}

void UInputSettings::SetDefaultPlayerInputClass(TSubclassOf<UPlayerInput> NewDefaultPlayerInputClass)
{
	GetMutableDefault<UInputSettings>()->DefaultPlayerInputClass = NewDefaultPlayerInputClass.Get();
}

void UInputSettings::SetDefaultInputComponentClass(TSubclassOf<UInputComponent> NewDefaultInputComponentClass)
{
	GetMutableDefault<UInputSettings>()->DefaultInputComponentClass = NewDefaultInputComponentClass.Get();
}

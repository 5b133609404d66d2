/*
 * Supplies the base behaviour of asset factories, which a concrete factory replaces where it can
 * do more. Creating and importing yield null here, and no file is accepted. The class queries and
 * names all derive from SupportedClass, which may be unset.
 */
#include "Factories/Factory.h"
#include "Misc/FeedbackContext.h"

UFactory::UFactory(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

UObject* UFactory::FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn)
{
	return nullptr;
}

UObject* UFactory::FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn,
	FName CallingContext)
{
	// Drops CallingContext, so a factory that overrides just the shorter form serves both calls.
	return FactoryCreateNew(InClass, InParent, InName, Flags, Context, Warn);
}

UObject* UFactory::FactoryCreateFile(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, const FString& Filename, const TCHAR* Parms,
	FFeedbackContext* Warn, bool& bOutOperationCanceled)
{
	bOutOperationCanceled = false;
	return nullptr;
}

bool UFactory::CanCreateNew() const
{
	return bCreateNew;
}

bool UFactory::ShouldShowInNewMenu() const
{
	return CanCreateNew();
}

bool UFactory::ConfigureProperties()
{
	return true;
}

bool UFactory::FactoryCanImport(const FString& Filename)
{
	return false;
}

FText UFactory::GetDisplayName() const
{
	UClass* Class = SupportedClass.Get();
	return Class ? Class->GetDisplayNameText() : FText();
}

FString UFactory::GetDefaultNewAssetName() const
{
	UClass* Class = SupportedClass.Get();
	// A supported class named SkeletalMesh gives "NewSkeletalMesh"; with no class the name is
	// "NewAsset".
	return FString(TEXT("New")) + (Class ? Class->GetName() : FString(TEXT("Asset")));
}

UClass* UFactory::ResolveSupportedClass()
{
	return SupportedClass.Get();
}

UClass* UFactory::GetSupportedClass() const
{
	return SupportedClass.Get();
}

bool UFactory::DoesSupportClass(UClass* Class)
{
	// The match is exact: a class derived from the supported one is refused, as is null.
	return Class && Class == GetSupportedClass();
}

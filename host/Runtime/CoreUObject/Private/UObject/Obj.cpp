#include "UObject/Object.h"
#include "UObject/ObjectSaveContext.h"
#include "Misc/ITransaction.h"

#include "CoreUObjectLog.h"
#include "ObjectConstruction.h"
#include "ObjectRegistry.h"

#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

#include <vector>

using namespace UE::CoreUObject::Private;

FVTableHelper::FVTableHelper() = default;

UObject::UObject()
	: UObject(FObjectInitializer::Get())
{
}

UObject::UObject(const FObjectInitializer& ObjectInitializer)
{
	checkf(ObjectInitializer.GetObj() == this, TEXT("an object is constructed with the FObjectInitializer NewObject made for it"));
	FObjectInternals::SetIdentity(this, ObjectInitializer.GetClass(), ObjectInitializer.GetName(), ObjectInitializer.GetOuter(),
		ObjectInitializer.GetFlags(), ObjectInitializer.GetInternalIndex());
}

UObject::UObject(FVTableHelper& Helper)
{
}

UObject::~UObject() = default;

UPackage* UObject::GetPackage() const
{
	return GetOutermost();
}

UPackage* UObject::GetOutermost() const
{
	return dynamic_cast<UPackage*>(GetOutermostObject());
}

UObject* UObject::GetOutermostObject() const
{
	const UObject* Top = this;
	while (Top->GetOuter())
	{
		Top = Top->GetOuter();
	}
	return const_cast<UObject*>(Top);
}

FString UObject::GetPathName(const UObject* StopOuter) const
{
	if (this == StopOuter)
	{
		return TEXT("None");
	}
	FString Result;
	const UObject* Outer = GetOuter();
	if (Outer && Outer != StopOuter)
	{
		Result = Outer->GetPathName(StopOuter);
		// An object inside a top-level object (whose outer is a package) is written with ':'.
		const UObject* OuterOuter = Outer->GetOuter();
		const bool bSubobjectOfTopLevel = !dynamic_cast<const UPackage*>(Outer) && OuterOuter && dynamic_cast<const UPackage*>(OuterOuter);
		Result += bSubobjectOfTopLevel ? TEXT(":") : TEXT(".");
	}
	GetFName().AppendString(Result);
	return Result;
}

FString UObject::GetFullName(const UObject* StopOuter) const
{
	FString Result = GetClass() ? GetClass()->GetName() : FString(TEXT("None"));
	Result += TEXT(" ");
	Result += GetPathName(StopOuter);
	return Result;
}

bool UObject::IsTemplate(EObjectFlags TemplateTypes) const
{
	for (const UObject* Current = this; Current; Current = Current->GetOuter())
	{
		if (Current->HasAnyFlags(TemplateTypes))
		{
			return true;
		}
	}
	return false;
}

bool UObject::IsA(const UClass* SomeBase) const
{
	return SomeBase && ClassPrivate && ClassPrivate->IsChildOf(SomeBase);
}

bool UObject::IsIn(const UObject* SomeOuter) const
{
	for (const UObject* Current = GetOuter(); Current; Current = Current->GetOuter())
	{
		if (Current == SomeOuter)
		{
			return true;
		}
	}
	return SomeOuter == nullptr;
}

UObject* UObject::GetTypedOuter(UClass* Target) const
{
	for (UObject* Current = GetOuter(); Current; Current = Current->GetOuter())
	{
		if (Current->IsA(Target))
		{
			return Current;
		}
	}
	return nullptr;
}

UObject* UObject::GetArchetype() const
{
	if (!ClassPrivate)
	{
		return nullptr;
	}
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		UClass* Super = ClassPrivate->GetSuperClass();
		return Super ? Super->GetDefaultObject() : nullptr;
	}
	// A default subobject's archetype is the same-named subobject of its outer's archetype.
	if (HasAnyFlags(RF_DefaultSubObject) && GetOuter())
	{
		if (UObject* OuterArchetype = GetOuter()->GetArchetype())
		{
			if (UObject* Found = FObjectRegistry::Get().FindByName(OuterArchetype, GetFName()))
			{
				return Found;
			}
		}
	}
	return ClassPrivate->GetDefaultObject();
}

bool UObject::Rename(const TCHAR* NewName, UObject* NewOuter, ERenameFlags Flags)
{
	UObject* Outer = NewOuter ? NewOuter : GetOuter();
	const FName Name = NewName ? FName(NewName) : MakeUniqueObjectName(Outer, GetClass());
	if (Flags & REN_Test)
	{
		UObject* Existing = FObjectRegistry::Get().FindByName(Outer, Name);
		return !Existing || Existing == this;
	}
	if (!(Flags & REN_DoNotDirty))
	{
		MarkPackageDirty();
	}
	const bool bRenamed = FObjectRegistry::Get().Rename(this, Name, Outer);
	if (bRenamed && !(Flags & REN_DoNotDirty))
	{
		MarkPackageDirty();
	}
	return bRenamed;
}

bool UObject::MarkPackageDirty() const
{
	UPackage* Package = GetPackage();
	if (!Package || Package == GetTransientPackage() || Package->HasAnyFlags(RF_Transient) || Package->HasAnyPackageFlags(PKG_CompiledIn))
	{
		return false;
	}
	Package->SetDirtyFlag(true);
	return true;
}

bool UObject::Modify(bool bAlwaysMarkDirty)
{
	bool bSaved = false;
	if (GUndo && !HasAnyFlags(RF_ClassDefaultObject) && HasAnyFlags(RF_Transactional))
	{
		GUndo->SaveObject(this);
		bSaved = true;
	}
	if (bAlwaysMarkDirty)
	{
		MarkPackageDirty();
	}
	return bSaved;
}

void UObject::PostEditUndo()
{
	PostEditChange();
}

void UObject::ConditionalPostLoad()
{
	if (HasAnyFlags(RF_NeedPostLoad))
	{
		ClearFlags(RF_NeedPostLoad);
		PostLoad();
	}
}

void UObject::AddToRoot()
{
	bRooted = true;
}

void UObject::RemoveFromRoot()
{
	bRooted = false;
}

bool UObject::IsAsset() const
{
	return !HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject | RF_Transient) && GetOuter() && dynamic_cast<const UPackage*>(GetOuter())
		&& GetOuter() != GetTransientPackage() && !static_cast<const UPackage*>(GetOuter())->HasAnyPackageFlags(PKG_CompiledIn);
}

UWorld* UObject::GetWorld() const
{
	if (UObject* Outer = GetOuter())
	{
		if (!HasAnyFlags(RF_ClassDefaultObject))
		{
			return Outer->GetWorld();
		}
	}
	return nullptr;
}

void UObject::PostInitProperties()
{
}

void UObject::PostLoad()
{
}

void UObject::PreSave(FObjectPreSaveContext SaveContext)
{
}

void UObject::PostDuplicate(bool bDuplicateForPIE)
{
}

void UObject::BeginDestroy()
{
}

void UObject::FinishDestroy()
{
}

void UObject::PreEditChange(FProperty* PropertyAboutToChange)
{
	Modify();
}

void UObject::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
}

void UObject::PostEditChange()
{
	FPropertyChangedEvent EmptyEvent(nullptr);
	PostEditChangeProperty(EmptyEvent);
}

bool UObject::CanEditChange(const FProperty* InProperty) const
{
	return !InProperty || !InProperty->HasAnyPropertyFlags(CPF_EditConst);
}

void UObject::MarkAsGarbage()
{
	FObjectInternals::SetGarbage(this, true);
}

void UObject::ClearGarbage()
{
	FObjectInternals::SetGarbage(this, false);
}

bool UObject::IsValidLowLevel() const
{
	return FObjectRegistry::Get().IsLive(this) && ClassPrivate != nullptr;
}

bool UObject::IsValidLowLevelFast(bool bRecursive) const
{
	return IsValidLowLevel();
}

bool IsValid(const UObject* Test)
{
	return Test && !FObjectInternals::IsGarbage(Test);
}

// ---- Reflected functions ---------------------------------------------------------------------------

void UObject::ProcessEvent(UFunction* Function, void* Parms)
{
	if (!Function || !Function->GetNativeFunc())
	{
		UE_LOG(LogObj, Warning, TEXT("ProcessEvent on %s: no native function %s"), *GetName(), Function ? *Function->GetName() : TEXT("(null)"));
		return;
	}
	// A call without a parameter block gets one with every parameter at its default value.
	std::vector<uint8> LocalParms;
	void* Block = Parms;
	if (!Block && Function->ParmsSize > 0)
	{
		LocalParms.resize(size_t(Function->ParmsSize) + 16);
		Block = reinterpret_cast<void*>((reinterpret_cast<UPTRINT>(LocalParms.data()) + 15) & ~UPTRINT(15));
		for (TFieldIterator<FProperty> It(Function); It; ++It)
		{
			It->InitializeValue_InContainer(Block);
		}
	}
	FFrame Frame(this, Function, Block);
	uint8* ReturnValue = Function->ReturnValueOffset != 0xFFFF && Block ? static_cast<uint8*>(Block) + Function->ReturnValueOffset : nullptr;
	Function->Invoke(this, Frame, ReturnValue);
	if (Block && Block != Parms)
	{
		for (TFieldIterator<FProperty> It(Function); It; ++It)
		{
			It->DestroyValue_InContainer(Block);
		}
	}
}

UFunction* UObject::FindFunction(FName InName) const
{
	return ClassPrivate ? ClassPrivate->FindFunctionByName(InName) : nullptr;
}

UFunction* UObject::FindFunctionChecked(FName InName) const
{
	UFunction* Result = FindFunction(InName);
	checkf(Result, TEXT("Failed to find function %s in %s"), *InName.ToString(), *GetFullName());
	return Result;
}

// ---- Subobjects -------------------------------------------------------------------------------------

UObject* UObject::CreateDefaultSubobject(FName SubobjectFName, UClass* ReturnType, UClass* ClassToCreateByDefault, bool bIsRequired, bool bIsTransient)
{
	// Inside this object's own constructor its initializer knows the archetype; elsewhere a
	// plain one will do.
	if (FObjectInitializer* Initializer = FindInitializerFor(this))
	{
		return Initializer->CreateDefaultSubobject(this, SubobjectFName, ReturnType, ClassToCreateByDefault, bIsRequired, bIsTransient);
	}
	FObjectInitializer Plain;
	return Plain.CreateDefaultSubobject(this, SubobjectFName, ReturnType, ClassToCreateByDefault, bIsRequired, bIsTransient);
}

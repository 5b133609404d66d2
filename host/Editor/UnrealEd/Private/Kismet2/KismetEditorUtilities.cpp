#include "Kismet2/KismetEditorUtilities.h"

#include "Kismet2/BlueprintCompileSteps.h"
#include "Kismet2/BlueprintEditorUtils.h"
#include "Kismet2/CompilerResultsLog.h"
#include "Engine/Blueprint.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/SimpleConstructionScript.h"
#include "EdGraph/EdGraph.h"
#include "EdGraphSchema_K2.h"
#include "GameFramework/Actor.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

DEFINE_LOG_CATEGORY_STATIC(LogBlueprintCompile, Log, All);

namespace
{
	/** The class a compile fills: the Blueprint's own from an earlier compile, or a new one. */
	UBlueprintGeneratedClass* FindOrMakeGeneratedClass(UBlueprint& Blueprint)
	{
		UClass* ClassType = Blueprint.GetBlueprintClass();
		const FName ClassName(*(Blueprint.GetName() + TEXT("_C")));
		UObject* Outer = Blueprint.GetOuter();
		UObject* Existing = StaticFindObjectFast(UObject::StaticClass(), Outer, ClassName);
		if (Existing && Existing->GetClass() == ClassType)
		{
			return static_cast<UBlueprintGeneratedClass*>(Existing);
		}
		if (Existing)
		{
			// A class of another kind (the Blueprint's kind changed): move it and its default object out of the way.
			if (UClass* OldClass = Cast<UClass>(Existing))
			{
				if (UObject* OldDefaultObject = OldClass->GetDefaultObject(false))
				{
					OldDefaultObject->Rename(nullptr, GetTransientPackage());
				}
			}
			Existing->Rename(nullptr, GetTransientPackage());
		}
		// Rebuilt by every compile and after load, so never saved.
		return NewObject<UBlueprintGeneratedClass>(Outer, ClassType, ClassName, RF_Public | RF_Transient);
	}

	/**
	 * Copies the values of the properties both default objects have (same name, same type). From
	 * is laid out as FromLayout says (the class object itself has been relinked by now).
	 */
	void CopyMatchingProperties(const UObject* From, const UStruct* FromLayout, UObject* To)
	{
		for (FProperty* ToProperty = To->GetClass()->PropertyLink; ToProperty; ToProperty = ToProperty->PropertyLinkNext)
		{
			const FProperty* FromProperty = FromLayout->FindPropertyByName(ToProperty->GetFName());
			if (FromProperty && FromProperty->SameType(ToProperty))
			{
				ToProperty->CopyCompleteValue(ToProperty->ContainerPtrToValuePtr<void>(To), FromProperty->ContainerPtrToValuePtr<void>(From));
			}
		}
	}

	void LinkToParent(UBlueprintGeneratedClass& Class, UClass& Parent, UBlueprint& Blueprint)
	{
		Class.SetSuperStruct(&Parent);
		Class.ClassConstructor = Parent.ClassConstructor;
		Class.ClassFlags = (Parent.ClassFlags & CLASS_Inherit) | CLASS_CompiledFromBlueprint;
		Class.ClassCastFlags = Parent.ClassCastFlags;
		Class.ClassConfigName = Parent.ClassConfigName;
		Class.ClassWithin = Parent.ClassWithin;
		Class.SetStructureLayout(Parent.GetPropertiesSize(), Parent.GetMinAlignment());
		Class.ClassGeneratedBy = &Blueprint;
		Class.StaticLink(true);
	}

	void DiscardGeneratedClass(UBlueprint& Blueprint, FCompilerResultsLog& Results, const TCHAR* Reason)
	{
		Results.Error(Reason);
		UE_LOG(LogBlueprintCompile, Warning, TEXT("%s: %s"), *Blueprint.GetPathName(), Reason);
		Blueprint.GeneratedClass = nullptr;
		Blueprint.Status = BS_Error;
	}
}

bool FKismetEditorUtilities::CanCreateBlueprintOfClass(const UClass* Class)
{
	return Class && !Class->HasAnyClassFlags(CLASS_Interface | CLASS_Deprecated | CLASS_NewerVersionExists) && Class->ClassConstructor != nullptr;
}

void FKismetEditorUtilities::CompileBlueprint(UBlueprint* BlueprintObj, EBlueprintCompileOptions CompileFlags, FCompilerResultsLog* pResults)
{
	if (BlueprintObj == nullptr)
	{
		return;
	}
	FCompilerResultsLog LocalResults;
	FCompilerResultsLog& Results = pResults ? *pResults : LocalResults;
	UBlueprint& Blueprint = *BlueprintObj;

	UClass* Parent = Blueprint.ParentClass.Get();
	if (!CanCreateBlueprintOfClass(Parent))
	{
		DiscardGeneratedClass(Blueprint, Results, TEXT("the parent class is missing or cannot be derived from"));
		return;
	}
	if (UE::Editor::Private::IsBlueprintCompileFailing(&Blueprint))
	{
		DiscardGeneratedClass(Blueprint, Results, TEXT("compile failed"));
		return;
	}

	UBlueprintGeneratedClass* Class = FindOrMakeGeneratedClass(Blueprint);
	UObject* OldDefaultObject = Class->GetDefaultObjectIfCreated();
	// A generated class adds no properties: its layout is its parent's.
	UClass* OldParent = Class->GetSuperClass();
	const bool bParentChanged = OldParent != Parent;
	LinkToParent(*Class, *Parent, Blueprint);

	if (OldDefaultObject && bParentChanged)
	{
		// The old default object has the old parent's layout: make a new one and carry the values over.
		OldDefaultObject->Rename(nullptr, GetTransientPackage());
		Class->SetDefaultObject(nullptr);
		UObject* NewDefaultObject = Class->GetDefaultObject();
		if (OldParent)
		{
			CopyMatchingProperties(OldDefaultObject, OldParent, NewDefaultObject);
		}
		UE::CoreUObject::Host::DestroyObject(OldDefaultObject);
	}
	else if (OldDefaultObject == nullptr)
	{
		// Saved with the Blueprint's package, and read back once a load has rebuilt the class.
		Class->GetDefaultObject();
	}

	Blueprint.GeneratedClass = Class;
	if (!UE::Editor::Private::RunBlueprintCompileSteps(Blueprint, *Class, Results))
	{
		DiscardGeneratedClass(Blueprint, Results, TEXT("a compile step failed"));
		return;
	}
	Blueprint.Status = Results.NumWarnings > 0 ? BS_UpToDateWithWarnings : BS_UpToDate;
}

UBlueprint* FKismetEditorUtilities::CreateBlueprint(UClass* ParentClass, UObject* Outer, const FName NewBPName, EBlueprintType BlueprintType,
	TSubclassOf<UBlueprint> BlueprintClassType, TSubclassOf<UBlueprintGeneratedClass> BlueprintGeneratedClassType, FName CallingContext)
{
	UClass* BlueprintClass = BlueprintClassType.Get() ? BlueprintClassType.Get() : UBlueprint::StaticClass();
	if (!CanCreateBlueprintOfClass(ParentClass) || Outer == nullptr)
	{
		return nullptr;
	}
	UObject* Existing = StaticFindObjectFast(UObject::StaticClass(), Outer, NewBPName);
	if (Existing && Existing->GetClass() != BlueprintClass)
	{
		return nullptr;
	}
	UBlueprint* Blueprint = NewObject<UBlueprint>(Outer, BlueprintClass, NewBPName, RF_Public | RF_Standalone | RF_Transactional);
	if (Blueprint == nullptr)
	{
		return nullptr;
	}
	Blueprint->ParentClass = ParentClass;
	Blueprint->BlueprintType = BlueprintType;
	Blueprint->Status = BS_BeingCreated;

	if (BlueprintType == BPTYPE_Normal || BlueprintType == BPTYPE_Const)
	{
		UEdGraph* EventGraph = FBlueprintEditorUtils::CreateNewGraph(Blueprint, FName(TEXT("EventGraph")), UEdGraph::StaticClass(),
			UEdGraphSchema_K2::StaticClass());
		Blueprint->UbergraphPages.Add(EventGraph);
	}
	if (ParentClass->IsChildOf(AActor::StaticClass()))
	{
		Blueprint->SimpleConstructionScript = NewObject<USimpleConstructionScript>(Blueprint, USimpleConstructionScript::StaticClass(),
			FName(TEXT("SimpleConstructionScript")), RF_Transactional);
	}
	CompileBlueprint(Blueprint);
	return Blueprint;
}

UBlueprint* FKismetEditorUtilities::CreateBlueprint(UClass* ParentClass, UObject* Outer, const FName NewBPName, EBlueprintType BlueprintType,
	FName CallingContext)
{
	return CreateBlueprint(ParentClass, Outer, NewBPName, BlueprintType, UBlueprint::StaticClass(), UBlueprintGeneratedClass::StaticClass(), CallingContext);
}

namespace
{
	// Loaded Blueprints get their generated class back.
	void CompileLoadedBlueprint(UBlueprint* Blueprint)
	{
		FKismetEditorUtilities::CompileBlueprint(Blueprint, EBlueprintCompileOptions::IsRegeneratingOnLoad);
	}

	struct FInstallLoadCompiler
	{
		FInstallLoadCompiler()
		{
			UE::Engine::Host::SetBlueprintLoadCompiler(&CompileLoadedBlueprint);
		}
		~FInstallLoadCompiler()
		{
			UE::Engine::Host::SetBlueprintLoadCompiler(nullptr);
		}
	} GInstallLoadCompiler;
}

// The compile step of actor Blueprints: the Blueprint's components (its construction script)
// are made for every actor of the generated class, and the class defaults the Blueprint edits
// (its default object and that object's native components, such as a character's mesh) are
// kept with the Blueprint, so they survive saving, loading and duplication. The generated class
// is rebuilt after load and after duplication; its fresh default object then takes the kept
// values back.
#include "HostOnly/HostBlueprintCompiler.h"

#include "Engine/Blueprint.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Engine/SimpleConstructionScript.h"
#include "GameFramework/Actor.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtr.h"

#include <map>
#include <mutex>

namespace
{
	/** The Blueprint's copy of its class defaults: an object of the nearest native class, inside the Blueprint. */
	const TCHAR* const KeptDefaultsName = TEXT("HostClassDefaults");

	UClass* NearestNativeClass(UClass* Class)
	{
		while (Class && Class->HasAnyClassFlags(CLASS_CompiledFromBlueprint))
		{
			Class = Class->GetSuperClass();
		}
		return Class;
	}

	bool IsInside(const UObject* Object, const UObject* Root)
	{
		for (const UObject* Outer = Object; Outer; Outer = Outer->GetOuter())
		{
			if (Outer == Root)
			{
				return true;
			}
		}
		return false;
	}

	/** The object in ToRoot's tree that sits where Object sits in FromRoot's (same names down the outers). */
	UObject* Counterpart(UObject* Object, const UObject* FromRoot, UObject* ToRoot)
	{
		if (Object == FromRoot)
		{
			return ToRoot;
		}
		UObject* Outer = Counterpart(Object->GetOuter(), FromRoot, ToRoot);
		return Outer ? StaticFindObjectFast(UObject::StaticClass(), Outer, Object->GetFName()) : nullptr;
	}

	/**
	 * Copies the reflected, non-transient values of Class (which both objects are, or derive from);
	 * references into FromRoot's tree become the same objects of ToRoot's.
	 */
	void CopyValues(const UObject* From, UObject* To, const UClass* Class, const UObject* FromRoot, UObject* ToRoot)
	{
		for (FProperty* Property = Class->PropertyLink; Property; Property = Property->PropertyLinkNext)
		{
			if (Property->HasAnyPropertyFlags(CPF_Transient))
			{
				continue;
			}
			void* ToValue = Property->ContainerPtrToValuePtr<void>(To);
			const void* FromValue = Property->ContainerPtrToValuePtr<void>(From);
			if (const FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(Property))
			{
				UObject* Value = ObjectProperty->GetObjectPropertyValue(FromValue);
				if (Value && IsInside(Value, FromRoot))
				{
					Value = Counterpart(Value, FromRoot, ToRoot);
				}
				ObjectProperty->SetObjectPropertyValue(ToValue, Value);
				continue;
			}
			Property->CopyCompleteValue(ToValue, FromValue);
		}
	}

	void CopyTree(const UObject* From, UObject* To, const UClass* Class, const UObject* FromRoot, UObject* ToRoot)
	{
		CopyValues(From, To, Class, FromRoot, ToRoot);
		TArray<UObject*> Inner;
		GetObjectsWithOuter(From, Inner, false);
		for (UObject* FromChild : Inner)
		{
			UObject* ToChild = StaticFindObjectFast(UObject::StaticClass(), To, FromChild->GetFName());
			if (ToChild && ToChild->GetClass() == FromChild->GetClass())
			{
				CopyTree(FromChild, ToChild, FromChild->GetClass(), FromRoot, ToRoot);
			}
		}
	}

	struct FSyncState
	{
		std::mutex Mutex;
		/** The default object each Blueprint's kept defaults were last synchronised with. */
		std::map<const UBlueprint*, TWeakObjectPtr<UObject>> Synced;
	};

	FSyncState& GetSyncState()
	{
		static FSyncState State;
		return State;
	}

	bool CompileActorBlueprint(UBlueprint& Blueprint, UBlueprintGeneratedClass& GeneratedClass, FCompilerResultsLog& Results)
	{
		if (!GeneratedClass.IsChildOf(AActor::StaticClass()))
		{
			return true;
		}
		USimpleConstructionScript::HostSetForClass(&GeneratedClass, Blueprint.SimpleConstructionScript);

		UObject* DefaultObject = GeneratedClass.GetDefaultObject();
		UClass* NativeClass = NearestNativeClass(&GeneratedClass);
		if (!DefaultObject || !NativeClass)
		{
			return true;
		}
		UObject* Kept = StaticFindObjectFast(UObject::StaticClass(), &Blueprint, FName(KeptDefaultsName));
		FSyncState& State = GetSyncState();
		std::lock_guard Lock(State.Mutex);
		const bool bFreshDefaultObject = State.Synced[&Blueprint].Get() != DefaultObject;
		if (Kept && Kept->GetClass() == NativeClass && bFreshDefaultObject)
		{
			// A rebuilt class (after load or duplication): its defaults come back from the Blueprint.
			CopyTree(Kept, DefaultObject, NativeClass, Kept, DefaultObject);
		}
		else
		{
			if (!Kept || Kept->GetClass() != NativeClass)
			{
				if (Kept)
				{
					Kept->Rename(nullptr, GetTransientPackage());
				}
				Kept = NewObject<UObject>(&Blueprint, NativeClass, FName(KeptDefaultsName), RF_Public | RF_ArchetypeObject);
			}
			CopyTree(DefaultObject, Kept, NativeClass, DefaultObject, Kept);
		}
		State.Synced[&Blueprint] = DefaultObject;
		return true;
	}

	struct FRegisterActorCompileStep
	{
		FRegisterActorCompileStep()
		{
			UE::Editor::Host::RegisterBlueprintCompileStep(UBlueprint::StaticClass(), FName(TEXT("ActorComponentsAndDefaults")), &CompileActorBlueprint);
		}
	} GRegisterActorCompileStep;
}

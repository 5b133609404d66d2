// Building type objects from generated data, and the static registration of libraries' types.
#include "UObject/UObjectGlobals.h"

#include "CoreUObjectLog.h"
#include "ObjectConstruction.h"
#include "ObjectRegistry.h"
#include "PropertyFactory.h"

#include "CoreGlobals.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

#include <atomic>
#include <functional>
#include <unordered_map>
#include <vector>

using namespace UE::CoreUObject::Private;

namespace
{
	FName NameFromUtf8(const char* Utf8)
	{
		return FName(reinterpret_cast<const UTF8CHAR*>(Utf8));
	}

	FString StringFromUtf8(const char* Utf8)
	{
		return FString(reinterpret_cast<const UTF8CHAR*>(Utf8));
	}

	/**
	 * Types under construction on the (one) constructing thread. A type is published to other
	 * threads only when the outermost construction is complete and every property's referenced
	 * types are resolved; until then the constructing thread finds it here, so types may refer
	 * to each other (and to themselves) while they are built.
	 */
	struct FConstructionState
	{
		std::unordered_map<const void*, UObject*> Partial;
		std::vector<std::function<void()>> Unpublished;
		std::vector<UStruct*> ToResolve;
		int32 Depth = 0;
	};

	FConstructionState& GetConstructionState()
	{
		static FConstructionState* State = new FConstructionState();
		return *State;
	}

	struct FRegistration
	{
		const FRegisterCompiledInInfo* Owner = nullptr;
		FString PackageName;
		UPackage* (*PackageFunc)() = nullptr;
		const FClassRegisterCompiledInInfo* Classes = nullptr;
		int32 NumClasses = 0;
		const FStructRegisterCompiledInInfo* Structs = nullptr;
		int32 NumStructs = 0;
		const FEnumRegisterCompiledInInfo* Enums = nullptr;
		int32 NumEnums = 0;
		bool bProcessed = false;
	};

	struct FRegistrationState
	{
		std::vector<FRegistration> Registrations;
		bool bProcessing = false;
	};

	FRegistrationState& GetRegistrationState()
	{
		static FRegistrationState* State = new FRegistrationState();
		return *State;
	}

	template <typename T, typename BuildFunc>
	T* ConstructOnce(T*& Singleton, BuildFunc&& Build)
	{
		std::atomic_ref<T*> Published(Singleton);
		if (T* Done = Published.load(std::memory_order_acquire))
		{
			return Done;
		}
		std::lock_guard Lock(GetObjectLock());
		if (T* Done = Published.load(std::memory_order_acquire))
		{
			return Done;
		}
		FConstructionState& State = GetConstructionState();
		const auto Found = State.Partial.find(&Singleton);
		if (Found != State.Partial.end())
		{
			return static_cast<T*>(Found->second);
		}
		++State.Depth;
		T* Result = Build([&State, &Singleton](T* Object) { State.Partial[&Singleton] = Object; });
		State.Partial[&Singleton] = Result;
		T** SingletonAddress = &Singleton;
		State.Unpublished.push_back([SingletonAddress, Result]() { std::atomic_ref<T*>(*SingletonAddress).store(Result, std::memory_order_release); });
		if (State.Depth == 1)
		{
			// Resolving may build more types; they join the same batch.
			while (!State.ToResolve.empty())
			{
				UStruct* Struct = State.ToResolve.back();
				State.ToResolve.pop_back();
				for (FField* Field = Struct->ChildProperties; Field; Field = Field->Next)
				{
					if (FProperty* Property = CastField<FProperty>(Field))
					{
						Property->ResolveTypeReferences();
					}
				}
			}
			for (const std::function<void()>& Publish : State.Unpublished)
			{
				Publish();
			}
			State.Unpublished.clear();
			State.Partial.clear();
		}
		--State.Depth;
		return Result;
	}

	void ApplyMetaData(UField* Field, const UECodeGen_Private::FMetaDataPairParam* Pairs, int32 Count)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Field->SetMetaData(NameFromUtf8(Pairs[Index].NameUTF8), *StringFromUtf8(Pairs[Index].ValueUTF8));
		}
	}

	template <class T>
	T* NewTypeObject(UClass* Class, UObject* Outer, FName Name)
	{
		return NewInternalObject<T>(Class, Outer, Name, RF_Public | RF_Standalone | RF_Transient | RF_MarkAsNative);
	}
}

namespace UE::CoreUObject::Private
{
	FProperty* NewPropertyFromParams(FFieldVariant Owner, const UECodeGen_Private::FPropertyParams& Params)
	{
		using UECodeGen_Private::EPropertyGenFlags;
		switch (Params.Type)
		{
		case EPropertyGenFlags::Byte: return new FByteProperty(Owner, Params);
		case EPropertyGenFlags::Int8: return new FInt8Property(Owner, Params);
		case EPropertyGenFlags::Int16: return new FInt16Property(Owner, Params);
		case EPropertyGenFlags::Int: return new FIntProperty(Owner, Params);
		case EPropertyGenFlags::Int64: return new FInt64Property(Owner, Params);
		case EPropertyGenFlags::UInt16: return new FUInt16Property(Owner, Params);
		case EPropertyGenFlags::UInt32: return new FUInt32Property(Owner, Params);
		case EPropertyGenFlags::UInt64: return new FUInt64Property(Owner, Params);
		case EPropertyGenFlags::Float: return new FFloatProperty(Owner, Params);
		case EPropertyGenFlags::Double: return new FDoubleProperty(Owner, Params);
		case EPropertyGenFlags::Bool: return new FBoolProperty(Owner, Params);
		case EPropertyGenFlags::Name: return new FNameProperty(Owner, Params);
		case EPropertyGenFlags::Str: return new FStrProperty(Owner, Params);
		case EPropertyGenFlags::Text: return new FTextProperty(Owner, Params);
		case EPropertyGenFlags::Enum: return new FEnumProperty(Owner, Params);
		case EPropertyGenFlags::Struct: return new FStructProperty(Owner, Params);
		case EPropertyGenFlags::Array: return new FArrayProperty(Owner, Params);
		case EPropertyGenFlags::Object: return new FObjectProperty(Owner, Params);
		case EPropertyGenFlags::Class: return new FClassProperty(Owner, Params);
		case EPropertyGenFlags::SoftObject: return new FSoftObjectProperty(Owner, Params);
		case EPropertyGenFlags::SoftClass: return new FSoftClassProperty(Owner, Params);
		case EPropertyGenFlags::WeakObject: return new FWeakObjectProperty(Owner, Params);
		}
		checkf(false, TEXT("unknown property kind %d"), int32(Params.Type));
		return nullptr;
	}
}

namespace UECodeGen_Private
{
	void ConstructFProperties(UStruct* Owner, const FPropertyParams* const* PropertyArray, int32 NumProperties)
	{
		for (int32 Index = 0; Index < NumProperties; ++Index)
		{
			if (PropertyArray[Index])
			{
				Owner->AddCppProperty(NewPropertyFromParams(Owner, *PropertyArray[Index]));
			}
		}
	}

	UPackage* ConstructUPackage(UPackage*& Singleton, const FPackageParams& Params)
	{
		return ConstructOnce(Singleton, [&Params](auto&& SetPartial)
		{
			const FName Name = NameFromUtf8(Params.NameUTF8);
			UPackage* Package = FindPackageByName(Name);
			if (!Package)
			{
				Package = NewInternalObject<UPackage>(UPackage::StaticClass(), nullptr, Name, RF_Public | RF_Standalone | RF_MarkAsNative);
			}
			Package->SetPackageFlags(Params.PackageFlags | PKG_CompiledIn);
			SetPartial(Package);
			return Package;
		});
	}

	UEnum* ConstructUEnum(UEnum*& Singleton, const FEnumParams& Params)
	{
		return ConstructOnce(Singleton, [&Params](auto&& SetPartial)
		{
			UPackage* Package = Params.PackageFunc ? Params.PackageFunc() : GetCoreUObjectPackage();
			UEnum* Enum = NewTypeObject<UEnum>(UEnum::StaticClass(), Package, NameFromUtf8(Params.NameUTF8));
			SetPartial(Enum);
			TArray<TPair<FName, int64>> Names;
			for (int32 Index = 0; Index < Params.NumEnumerators; ++Index)
			{
				Names.Add(TPair<FName, int64>(NameFromUtf8(Params.Enumerators[Index].NameUTF8), Params.Enumerators[Index].Value));
			}
			Enum->CppType = StringFromUtf8(Params.CppTypeUTF8);
			Enum->SetEnums(Names, UEnum::ECppForm(Params.CppForm), Params.EnumFlags, true);
			ApplyMetaData(Enum, Params.MetaDataArray, Params.NumMetaData);
			return Enum;
		});
	}

	UScriptStruct* ConstructUScriptStruct(UScriptStruct*& Singleton, const FStructParams& Params)
	{
		return ConstructOnce(Singleton, [&Params](auto&& SetPartial)
		{
			UPackage* Package = Params.PackageFunc ? Params.PackageFunc() : GetCoreUObjectPackage();
			UScriptStruct* Struct = NewTypeObject<UScriptStruct>(UScriptStruct::StaticClass(), Package, NameFromUtf8(Params.NameUTF8));
			SetPartial(Struct);
			Struct->SetSuperStruct(Params.SuperFunc ? Params.SuperFunc() : nullptr);
			if (Params.StructOpsFunc)
			{
				Struct->SetCppStructOps(static_cast<UScriptStruct::ICppStructOps*>(Params.StructOpsFunc()));
			}
			Struct->SetStructureLayout(Params.SizeOf, Params.AlignOf);
			Struct->StructFlags = Params.StructFlags | STRUCT_Native;
			if (Params.CppNameUTF8)
			{
				Struct->SetStructCPPName(StringFromUtf8(Params.CppNameUTF8));
			}
			ApplyMetaData(Struct, Params.MetaDataArray, Params.NumMetaData);
			ConstructFProperties(Struct, Params.PropertyArray, Params.NumProperties);
			Struct->StaticLink();
			GetConstructionState().ToResolve.push_back(Struct);
			return Struct;
		});
	}

	UFunction* ConstructUFunction(UFunction*& Singleton, const FFunctionParams& Params)
	{
		return ConstructOnce(Singleton, [&Params](auto&& SetPartial)
		{
			UObject* Outer = Params.OuterFunc ? static_cast<UObject*>(Params.OuterFunc()) : GetCoreUObjectPackage();
			UFunction* Function = NewTypeObject<UFunction>(UFunction::StaticClass(), Outer, NameFromUtf8(Params.NameUTF8));
			SetPartial(Function);
			Function->FunctionFlags = Params.FunctionFlags;
			Function->ParmsSize = uint16(Params.ParmsSize);
			Function->SetStructureLayout(Params.ParmsSize, 16);
			ApplyMetaData(Function, Params.MetaDataArray, Params.NumMetaData);
			ConstructFProperties(Function, Params.PropertyArray, Params.NumProperties);
			Function->StaticLink();
			Function->InitializeDerivedMembers();
			GetConstructionState().ToResolve.push_back(Function);
			return Function;
		});
	}

	UClass* ConstructUClass(UClass*& Singleton, const FClassParams& Params)
	{
		return ConstructOnce(Singleton, [&Params](auto&& SetPartial)
		{
			UPackage* Package = Params.PackageFunc ? Params.PackageFunc() : GetCoreUObjectPackage();
			UClass* Class = NewTypeObject<UClass>(UClass::StaticClass(), Package, NameFromUtf8(Params.NameUTF8));
			SetPartial(Class);
			UClass* Super = Params.SuperFunc ? Params.SuperFunc() : nullptr;
			Class->SetSuperStruct(Super);
			Class->ClassFlags = Params.ClassFlags | CLASS_Native | CLASS_Constructed | (Super ? (Super->ClassFlags & EClassFlags(CLASS_Inherit)) : CLASS_None);
			Class->ClassConfigName = Params.ConfigNameUTF8 ? NameFromUtf8(Params.ConfigNameUTF8) : (Super ? Super->ClassConfigName : FName(TEXT("Engine")));
			Class->ClassWithin = Super ? Super->ClassWithin : UObject::StaticClass();
			Class->ClassConstructor = Params.ClassConstructor;
			Class->SetStructureLayout(Params.PropertiesSize, Params.MinAlignment);
			ApplyMetaData(Class, Params.MetaDataArray, Params.NumMetaData);
			ConstructFProperties(Class, Params.PropertyArray, Params.NumProperties);
			Class->StaticLink();
			if (Params.RegisterNativesFunc)
			{
				Params.RegisterNativesFunc();
			}
			UField** FunctionTail = &Class->Children;
			for (int32 Index = 0; Index < Params.NumFunctions; ++Index)
			{
				const FClassFunctionLinkInfo& Info = Params.Functions[Index];
				if (!Info.CreateFuncPtr)
				{
					continue;
				}
				UFunction* Function = Info.CreateFuncPtr();
				Class->AddFunctionToFunctionMap(Function, NameFromUtf8(Info.FuncNameUTF8));
				*FunctionTail = Function;
				FunctionTail = &Function->Next;
			}
			GetConstructionState().ToResolve.push_back(Class);
			return Class;
		});
	}
}

// ---- Static registration ----------------------------------------------------------------------------

FRegisterCompiledInInfo::FRegisterCompiledInInfo(const TCHAR* PackageName, const FClassRegisterCompiledInInfo* ClassInfo, int32 NumClassInfo,
	const FStructRegisterCompiledInInfo* StructInfo, int32 NumStructInfo, const FEnumRegisterCompiledInInfo* EnumInfo, int32 NumEnumInfo)
{
	std::lock_guard Lock(GetObjectLock());
	FRegistration Registration;
	Registration.Owner = this;
	Registration.PackageName = PackageName;
	Registration.Classes = ClassInfo;
	Registration.NumClasses = NumClassInfo;
	Registration.Structs = StructInfo;
	Registration.NumStructs = NumStructInfo;
	Registration.Enums = EnumInfo;
	Registration.NumEnums = NumEnumInfo;
	GetRegistrationState().Registrations.push_back(Registration);
}

FRegisterCompiledInInfo::FRegisterCompiledInInfo(UPackage* (*PackageRegister)(), const TCHAR* PackageName)
{
	std::lock_guard Lock(GetObjectLock());
	FRegistration Registration;
	Registration.Owner = this;
	Registration.PackageName = PackageName;
	Registration.PackageFunc = PackageRegister;
	GetRegistrationState().Registrations.push_back(Registration);
}

FRegisterCompiledInInfo::~FRegisterCompiledInInfo()
{
	std::lock_guard Lock(GetObjectLock());
	std::vector<FRegistration>& Registrations = GetRegistrationState().Registrations;
	FRegistration Registration;
	bool bFound = false;
	for (auto It = Registrations.begin(); It != Registrations.end(); ++It)
	{
		if (It->Owner == this)
		{
			Registration = *It;
			Registrations.erase(It);
			bFound = true;
			break;
		}
	}
	FObjectRegistry& Registry = FObjectRegistry::Get();
	if (!bFound || Registry.IsShutDown())
	{
		return;
	}
	if (!GIsRunning)
	{
		// The program is exiting (the engine was shut down): objects go before any library's types.
		Registry.DestroyPlainObjectsAtExit();
	}
	// The library is unloading: its types, and every object of its classes, go now (their code
	// goes with the library). Types never built are simply not there.
	UPackage* Package = FindPackageByName(FName(*Registration.PackageName));
	if (!Package)
	{
		return;
	}
	if (Registration.PackageFunc)
	{
		Registry.DestroyObject(Package);
		return;
	}
	auto DestroyNamed = [&Registry, Package](const char* NameUTF8)
	{
		if (UObject* Type = Registry.FindByName(Package, NameFromUtf8(NameUTF8)))
		{
			Registry.DestroyObject(Type);
		}
	};
	for (int32 Index = 0; Index < Registration.NumClasses; ++Index)
	{
		DestroyNamed(Registration.Classes[Index].NameUTF8);
	}
	for (int32 Index = 0; Index < Registration.NumStructs; ++Index)
	{
		DestroyNamed(Registration.Structs[Index].NameUTF8);
	}
	for (int32 Index = 0; Index < Registration.NumEnums; ++Index)
	{
		DestroyNamed(Registration.Enums[Index].NameUTF8);
	}
}

void ProcessNewlyLoadedUObjects(FName Package, bool bCanProcessNewlyLoadedObjects)
{
	std::lock_guard Lock(GetObjectLock());
	FRegistrationState& State = GetRegistrationState();
	if (State.bProcessing || FObjectRegistry::Get().IsShutDown())
	{
		return;
	}
	State.bProcessing = true;
	UObject::StaticClass();
	// Packages first, then enums, structs and classes, as a type may refer to those before it.
	for (int32 Pass = 0; Pass < 4; ++Pass)
	{
		for (size_t Index = 0; Index < State.Registrations.size(); ++Index)
		{
			FRegistration& Registration = State.Registrations[Index];
			if (Registration.bProcessed)
			{
				continue;
			}
			if (Pass == 0 && Registration.PackageFunc)
			{
				Registration.PackageFunc();
			}
			else if (Pass == 1)
			{
				for (int32 Entry = 0; Entry < Registration.NumEnums; ++Entry)
				{
					Registration.Enums[Entry].OuterRegister();
				}
			}
			else if (Pass == 2)
			{
				for (int32 Entry = 0; Entry < Registration.NumStructs; ++Entry)
				{
					Registration.Structs[Entry].OuterRegister();
				}
			}
			else if (Pass == 3)
			{
				for (int32 Entry = 0; Entry < Registration.NumClasses; ++Entry)
				{
					Registration.Classes[Entry].OuterRegister();
				}
			}
		}
	}
	for (FRegistration& Registration : State.Registrations)
	{
		Registration.bProcessed = true;
	}
	State.bProcessing = false;
}

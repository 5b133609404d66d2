// The types CoreUObject registers by hand, as the engine does: the classes that describe
// classes (Object, Field, Struct, ScriptStruct, Class, Function, Enum, Package) in
// "/Script/CoreUObject", and the core math structs (Vector, Rotator, Quat, Transform, ...).
#include "ObjectConstruction.h"
#include "ObjectRegistry.h"

#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "Misc/Guid.h"

#include <cstddef>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

using namespace UE::CoreUObject::Private;

namespace
{
	struct FIntrinsicTypes
	{
		UPackage* CorePackage = nullptr;
		UClass* Object = nullptr;
		UClass* Field = nullptr;
		UClass* Struct = nullptr;
		UClass* ScriptStruct = nullptr;
		UClass* Class = nullptr;
		UClass* Function = nullptr;
		UClass* Enum = nullptr;
		UClass* Package = nullptr;
	};

	// The classes are made without classes of their own, then pointed at the class "Class".
	FIntrinsicTypes* BuildIntrinsicTypes()
	{
		std::lock_guard Lock(GetObjectLock());
		FIntrinsicTypes* Types = new FIntrinsicTypes();
		const EObjectFlags TypeFlags = RF_Public | RF_Standalone | RF_Transient | RF_MarkAsNative;
		Types->CorePackage = NewInternalObject<UPackage>(nullptr, nullptr, FName(TEXT("/Script/CoreUObject")), RF_Public | RF_Standalone | RF_MarkAsNative);
		Types->CorePackage->SetPackageFlags(PKG_CompiledIn);
		auto MakeClass = [&](const TCHAR* Name, UClass* Super, int32 Size, int32 Alignment, UClass::ClassConstructorType Constructor, EClassFlags Flags)
		{
			UClass* Class = NewInternalObject<UClass>(nullptr, Types->CorePackage, FName(Name), TypeFlags);
			Class->SetSuperStruct(Super);
			Class->ClassConstructor = Constructor;
			Class->ClassFlags = Flags | CLASS_Native | CLASS_Intrinsic | CLASS_Constructed | CLASS_MatchedSerializers;
			Class->ClassConfigName = FName(TEXT("Engine"));
			Class->SetStructureLayout(Size, Alignment);
			return Class;
		};
		Types->Object = MakeClass(TEXT("Object"), nullptr, sizeof(UObject), alignof(UObject), &UObject::__DefaultConstructor, CLASS_Abstract);
		Types->Field = MakeClass(TEXT("Field"), Types->Object, sizeof(UField), alignof(UField), &UField::__DefaultConstructor, CLASS_Abstract);
		Types->Struct = MakeClass(TEXT("Struct"), Types->Field, sizeof(UStruct), alignof(UStruct), &UStruct::__DefaultConstructor, CLASS_None);
		Types->ScriptStruct = MakeClass(TEXT("ScriptStruct"), Types->Struct, sizeof(UScriptStruct), alignof(UScriptStruct),
			&UScriptStruct::__DefaultConstructor, CLASS_None);
		Types->Class = MakeClass(TEXT("Class"), Types->Struct, sizeof(UClass), alignof(UClass), &UClass::__DefaultConstructor, CLASS_None);
		Types->Function = MakeClass(TEXT("Function"), Types->Struct, sizeof(UFunction), alignof(UFunction), &UFunction::__DefaultConstructor, CLASS_None);
		Types->Enum = MakeClass(TEXT("Enum"), Types->Field, sizeof(UEnum), alignof(UEnum), &UEnum::__DefaultConstructor, CLASS_None);
		Types->Package = MakeClass(TEXT("Package"), Types->Object, sizeof(UPackage), alignof(UPackage), &UPackage::__DefaultConstructor, CLASS_None);
		for (UClass* Class : {Types->Object, Types->Field, Types->Struct, Types->ScriptStruct, Types->Class, Types->Function, Types->Enum, Types->Package})
		{
			FObjectInternals::SetClass(Class, Types->Class);
			Class->ClassWithin = Types->Object;
			Class->StaticLink();
		}
		FObjectInternals::SetClass(Types->CorePackage, Types->Package);
		return Types;
	}

	const FIntrinsicTypes& IntrinsicTypes()
	{
		static FIntrinsicTypes* Types = BuildIntrinsicTypes();
		return *Types;
	}
}

UClass* UObject::GetPrivateStaticClass()
{
	return IntrinsicTypes().Object;
}
UClass* UField::GetPrivateStaticClass()
{
	return IntrinsicTypes().Field;
}
UClass* UStruct::GetPrivateStaticClass()
{
	return IntrinsicTypes().Struct;
}
UClass* UScriptStruct::GetPrivateStaticClass()
{
	return IntrinsicTypes().ScriptStruct;
}
UClass* UClass::GetPrivateStaticClass()
{
	return IntrinsicTypes().Class;
}
UClass* UFunction::GetPrivateStaticClass()
{
	return IntrinsicTypes().Function;
}
UClass* UEnum::GetPrivateStaticClass()
{
	return IntrinsicTypes().Enum;
}
UClass* UPackage::GetPrivateStaticClass()
{
	return IntrinsicTypes().Package;
}

UClass* Z_Construct_UClass_UObject_NoRegister()
{
	return UObject::StaticClass();
}
UClass* Z_Construct_UClass_UField_NoRegister()
{
	return UField::StaticClass();
}
UClass* Z_Construct_UClass_UStruct_NoRegister()
{
	return UStruct::StaticClass();
}
UClass* Z_Construct_UClass_UScriptStruct_NoRegister()
{
	return UScriptStruct::StaticClass();
}
UClass* Z_Construct_UClass_UClass_NoRegister()
{
	return UClass::StaticClass();
}
UClass* Z_Construct_UClass_UFunction_NoRegister()
{
	return UFunction::StaticClass();
}
UClass* Z_Construct_UClass_UEnum_NoRegister()
{
	return UEnum::StaticClass();
}
UClass* Z_Construct_UClass_UPackage_NoRegister()
{
	return UPackage::StaticClass();
}

namespace UE::CoreUObject::Private
{
	UPackage* GetCoreUObjectPackage()
	{
		return IntrinsicTypes().CorePackage;
	}
}

// ---- Core structs -----------------------------------------------------------------------------------

namespace
{
	using UECodeGen_Private::EPropertyGenFlags;
	using UECodeGen_Private::FPropertyParams;
	using UECodeGen_Private::FStructParams;

	UPackage* CorePackageFunc()
	{
		return GetCoreUObjectPackage();
	}

	template <typename T>
	void* NewStructOps()
	{
		return static_cast<UScriptStruct::ICppStructOps*>(new UScriptStruct::TCppStructOps<T>());
	}

	constexpr EPropertyFlags FieldFlags = CPF_Edit | CPF_BlueprintVisible | CPF_SaveGame | CPF_NativeAccessSpecifierPublic;

	// FTransform keeps its parts protected; a derived type may name them.
	struct FTransformLayout : FTransform
	{
		static constexpr int32 RotationOffset()
		{
			return int32(offsetof(FTransformLayout, Rotation));
		}
		static constexpr int32 TranslationOffset()
		{
			return int32(offsetof(FTransformLayout, Translation));
		}
		static constexpr int32 Scale3DOffset()
		{
			return int32(offsetof(FTransformLayout, Scale3D));
		}
	};

	template <typename T>
	FStructParams CoreStructParams(const char* Name, const char* CppName, const FPropertyParams* const* Properties, int32 NumProperties)
	{
		FStructParams Params;
		Params.PackageFunc = &CorePackageFunc;
		Params.StructOpsFunc = &NewStructOps<T>;
		Params.NameUTF8 = Name;
		Params.CppNameUTF8 = CppName;
		Params.SizeOf = int32(sizeof(T));
		Params.AlignOf = int32(alignof(T));
		Params.StructFlags = STRUCT_Atomic | STRUCT_IsPlainOldData;
		Params.PropertyArray = Properties;
		Params.NumProperties = NumProperties;
		return Params;
	}

#define QV_CORE_FIELD(Struct, Member, GenType, CppType) \
	FPropertyParams{#Member, EPropertyGenFlags::GenType, FieldFlags, int32(offsetof(Struct, Member)), int32(sizeof(CppType))}

	// Vector: X, Y, Z (double).
	const FPropertyParams VectorX = QV_CORE_FIELD(FVector, X, Double, double);
	const FPropertyParams VectorY = QV_CORE_FIELD(FVector, Y, Double, double);
	const FPropertyParams VectorZ = QV_CORE_FIELD(FVector, Z, Double, double);
	const FPropertyParams* const VectorProperties[] = {&VectorX, &VectorY, &VectorZ};

	// Single-precision forms, as animation keys store them.
	const FPropertyParams Vector3fX = QV_CORE_FIELD(FVector3f, X, Float, float);
	const FPropertyParams Vector3fY = QV_CORE_FIELD(FVector3f, Y, Float, float);
	const FPropertyParams Vector3fZ = QV_CORE_FIELD(FVector3f, Z, Float, float);
	const FPropertyParams* const Vector3fProperties[] = {&Vector3fX, &Vector3fY, &Vector3fZ};

	const FPropertyParams Vector2DX = QV_CORE_FIELD(FVector2D, X, Double, double);
	const FPropertyParams Vector2DY = QV_CORE_FIELD(FVector2D, Y, Double, double);
	const FPropertyParams* const Vector2DProperties[] = {&Vector2DX, &Vector2DY};

	const FPropertyParams Vector4X = QV_CORE_FIELD(FVector4, X, Double, double);
	const FPropertyParams Vector4Y = QV_CORE_FIELD(FVector4, Y, Double, double);
	const FPropertyParams Vector4Z = QV_CORE_FIELD(FVector4, Z, Double, double);
	const FPropertyParams Vector4W = QV_CORE_FIELD(FVector4, W, Double, double);
	const FPropertyParams* const Vector4Properties[] = {&Vector4X, &Vector4Y, &Vector4Z, &Vector4W};

	const FPropertyParams RotatorPitch = QV_CORE_FIELD(FRotator, Pitch, Double, double);
	const FPropertyParams RotatorYaw = QV_CORE_FIELD(FRotator, Yaw, Double, double);
	const FPropertyParams RotatorRoll = QV_CORE_FIELD(FRotator, Roll, Double, double);
	const FPropertyParams* const RotatorProperties[] = {&RotatorPitch, &RotatorYaw, &RotatorRoll};

	const FPropertyParams QuatX = QV_CORE_FIELD(FQuat, X, Double, double);
	const FPropertyParams QuatY = QV_CORE_FIELD(FQuat, Y, Double, double);
	const FPropertyParams QuatZ = QV_CORE_FIELD(FQuat, Z, Double, double);
	const FPropertyParams QuatW = QV_CORE_FIELD(FQuat, W, Double, double);
	const FPropertyParams* const QuatProperties[] = {&QuatX, &QuatY, &QuatZ, &QuatW};

	const FPropertyParams Quat4fX = QV_CORE_FIELD(FQuat4f, X, Float, float);
	const FPropertyParams Quat4fY = QV_CORE_FIELD(FQuat4f, Y, Float, float);
	const FPropertyParams Quat4fZ = QV_CORE_FIELD(FQuat4f, Z, Float, float);
	const FPropertyParams Quat4fW = QV_CORE_FIELD(FQuat4f, W, Float, float);
	const FPropertyParams* const Quat4fProperties[] = {&Quat4fX, &Quat4fY, &Quat4fZ, &Quat4fW};

	FPropertyParams TransformField(const char* Name, int32 Offset, int32 Size, UScriptStruct* (*StructFunc)())
	{
		FPropertyParams Params{Name, EPropertyGenFlags::Struct, FieldFlags, Offset, Size};
		Params.ScriptStructFunc = StructFunc;
		return Params;
	}
	const FPropertyParams TransformRotation =
		TransformField("Rotation", FTransformLayout::RotationOffset(), int32(sizeof(FQuat)), &TBaseStructure<FQuat>::Get);
	const FPropertyParams TransformTranslation =
		TransformField("Translation", FTransformLayout::TranslationOffset(), int32(sizeof(FVector)), &TBaseStructure<FVector>::Get);
	const FPropertyParams TransformScale3D =
		TransformField("Scale3D", FTransformLayout::Scale3DOffset(), int32(sizeof(FVector)), &TBaseStructure<FVector>::Get);
	const FPropertyParams* const TransformProperties[] = {&TransformRotation, &TransformTranslation, &TransformScale3D};

	const FPropertyParams LinearColorR = QV_CORE_FIELD(FLinearColor, R, Float, float);
	const FPropertyParams LinearColorG = QV_CORE_FIELD(FLinearColor, G, Float, float);
	const FPropertyParams LinearColorB = QV_CORE_FIELD(FLinearColor, B, Float, float);
	const FPropertyParams LinearColorA = QV_CORE_FIELD(FLinearColor, A, Float, float);
	const FPropertyParams* const LinearColorProperties[] = {&LinearColorR, &LinearColorG, &LinearColorB, &LinearColorA};

	// Color: in memory order on a little-endian machine, as the engine lists it.
	const FPropertyParams ColorB = QV_CORE_FIELD(FColor, B, Byte, uint8);
	const FPropertyParams ColorG = QV_CORE_FIELD(FColor, G, Byte, uint8);
	const FPropertyParams ColorR = QV_CORE_FIELD(FColor, R, Byte, uint8);
	const FPropertyParams ColorA = QV_CORE_FIELD(FColor, A, Byte, uint8);
	const FPropertyParams* const ColorProperties[] = {&ColorB, &ColorG, &ColorR, &ColorA};

	const FPropertyParams IntPointX = QV_CORE_FIELD(FIntPoint, X, Int, int32);
	const FPropertyParams IntPointY = QV_CORE_FIELD(FIntPoint, Y, Int, int32);
	const FPropertyParams* const IntPointProperties[] = {&IntPointX, &IntPointY};

	const FPropertyParams GuidA = QV_CORE_FIELD(FGuid, A, UInt32, uint32);
	const FPropertyParams GuidB = QV_CORE_FIELD(FGuid, B, UInt32, uint32);
	const FPropertyParams GuidC = QV_CORE_FIELD(FGuid, C, UInt32, uint32);
	const FPropertyParams GuidD = QV_CORE_FIELD(FGuid, D, UInt32, uint32);
	const FPropertyParams* const GuidProperties[] = {&GuidA, &GuidB, &GuidC, &GuidD};

#undef QV_CORE_FIELD
}

#define QV_DEFINE_CORE_STRUCT(CppType, Name, Properties) \
	UScriptStruct* TBaseStructure<CppType>::Get() \
	{ \
		static const FStructParams Params = CoreStructParams<CppType>(Name, "F" Name, Properties, int32(UE_ARRAY_COUNT(Properties))); \
		static UScriptStruct* Singleton = nullptr; \
		return UECodeGen_Private::ConstructUScriptStruct(Singleton, Params); \
	}

QV_DEFINE_CORE_STRUCT(FVector, "Vector", VectorProperties)
QV_DEFINE_CORE_STRUCT(FVector2D, "Vector2D", Vector2DProperties)
QV_DEFINE_CORE_STRUCT(FVector4, "Vector4", Vector4Properties)
QV_DEFINE_CORE_STRUCT(FRotator, "Rotator", RotatorProperties)
QV_DEFINE_CORE_STRUCT(FQuat, "Quat", QuatProperties)
QV_DEFINE_CORE_STRUCT(FVector3f, "Vector3f", Vector3fProperties)
QV_DEFINE_CORE_STRUCT(FQuat4f, "Quat4f", Quat4fProperties)
QV_DEFINE_CORE_STRUCT(FTransform, "Transform", TransformProperties)
QV_DEFINE_CORE_STRUCT(FLinearColor, "LinearColor", LinearColorProperties)
QV_DEFINE_CORE_STRUCT(FColor, "Color", ColorProperties)
QV_DEFINE_CORE_STRUCT(FIntPoint, "IntPoint", IntPointProperties)
QV_DEFINE_CORE_STRUCT(FGuid, "Guid", GuidProperties)

#undef QV_DEFINE_CORE_STRUCT

namespace
{
	const FStructRegisterCompiledInInfo CoreStructInfo[] = {
		{&TBaseStructure<FVector>::Get, "Vector"},
		{&TBaseStructure<FVector2D>::Get, "Vector2D"},
		{&TBaseStructure<FVector4>::Get, "Vector4"},
		{&TBaseStructure<FRotator>::Get, "Rotator"},
		{&TBaseStructure<FQuat>::Get, "Quat"},
		{&TBaseStructure<FVector3f>::Get, "Vector3f"},
		{&TBaseStructure<FQuat4f>::Get, "Quat4f"},
		{&TBaseStructure<FTransform>::Get, "Transform"},
		{&TBaseStructure<FLinearColor>::Get, "LinearColor"},
		{&TBaseStructure<FColor>::Get, "Color"},
		{&TBaseStructure<FIntPoint>::Get, "IntPoint"},
		{&TBaseStructure<FGuid>::Get, "Guid"},
	};
	FRegisterCompiledInInfo GCoreStructRegistration(TEXT("/Script/CoreUObject"), nullptr, 0, CoreStructInfo, int32(UE_ARRAY_COUNT(CoreStructInfo)), nullptr, 0);
}

#pragma GCC diagnostic pop

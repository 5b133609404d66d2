// FField: a member of a reflected struct that is not an object (properties). Each field has a
// field class (FFieldClass) used for casts, a name, an owner and metadata.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/Object.h"

#include <cstddef>
#include <type_traits>

class FField;
class UStruct;
class UClass;

/** The class of a field: "FloatProperty", "StructProperty" ... with its parent for casts. */
class COREUOBJECT_API FFieldClass
{
public:
	FFieldClass(const TCHAR* InCPPName, uint64 InId, FFieldClass* InSuperClass);

	FFieldClass(const FFieldClass&) = delete;
	FFieldClass& operator=(const FFieldClass&) = delete;

	/** "FloatProperty" (the C++ name without its F). */
	FString GetName() const
	{
		return Name.ToString();
	}
	FName GetFName() const
	{
		return Name;
	}
	uint64 GetId() const
	{
		return Id;
	}
	/** This class's id and every parent's. */
	uint64 GetCastFlags() const
	{
		return CastFlags;
	}
	bool IsChildOf(const FFieldClass* InClass) const
	{
		return InClass && (CastFlags & InClass->GetId()) != 0;
	}
	FFieldClass* GetSuperClass() const
	{
		return SuperClass;
	}

private:
	FName Name;
	uint64 Id;
	uint64 CastFlags;
	FFieldClass* SuperClass;
};

/** The owner of a field: a struct (UObject) or another field (an array's inner property). */
class COREUOBJECT_API FFieldVariant
{
public:
	FFieldVariant() = default;
	FFieldVariant(UObject* InObject)
		: Object(InObject)
	{
	}
	FFieldVariant(FField* InField)
		: Field(InField)
	{
	}
	FFieldVariant(std::nullptr_t)
	{
	}

	bool IsUObject() const
	{
		return Object != nullptr;
	}
	bool IsValid() const
	{
		return Object || Field;
	}
	UObject* ToUObject() const
	{
		return Object;
	}
	FField* ToField() const
	{
		return Field;
	}
	explicit operator bool() const
	{
		return IsValid();
	}

private:
	UObject* Object = nullptr;
	FField* Field = nullptr;
};

class COREUOBJECT_API FField
{
public:
	FField(FFieldClass* InClass, FFieldVariant InOwner, const FName& InName, EObjectFlags InObjectFlags);
	virtual ~FField();

	FField(const FField&) = delete;
	FField& operator=(const FField&) = delete;

	static FFieldClass* StaticClass();

	FFieldClass* GetClass() const
	{
		return ClassPrivate;
	}
	FName GetFName() const
	{
		return NamePrivate;
	}
	FString GetName() const
	{
		return NamePrivate.ToString();
	}
	/** "/Script/QuivaraPhysics.QVCapsule:RadiusCm". */
	FString GetPathName() const;
	/** "FloatProperty /Script/QuivaraPhysics.QVCapsule:RadiusCm". */
	FString GetFullName() const;
	FString GetAuthoredName() const
	{
		return GetName();
	}

	FFieldVariant GetOwnerVariant() const
	{
		return Owner;
	}
	/** The struct this field (or the field holding it) belongs to. */
	UStruct* GetOwnerStruct() const;
	UClass* GetOwnerClass() const;
	UObject* GetOwnerUObject() const;
	template <typename T>
	T* GetOwner() const;

	bool IsA(const FFieldClass* FieldClass) const
	{
		return ClassPrivate->IsChildOf(FieldClass);
	}
	template <typename T>
	bool IsA() const
	{
		return IsA(T::StaticClass());
	}

	EObjectFlags GetFlags() const
	{
		return FlagsPrivate;
	}

	/** The next field of the owner's list. */
	FField* Next = nullptr;

	// Metadata (editor data in the engine; always present in the host).
	const FString& GetMetaData(const TCHAR* Key) const;
	const FString& GetMetaData(const FName& Key) const;
	const FString* FindMetaData(const TCHAR* Key) const;
	const FString* FindMetaData(const FName& Key) const;
	bool HasMetaData(const TCHAR* Key) const;
	bool HasMetaData(const FName& Key) const;
	/** True when the key is present and its value is empty or "true" (ignoring case). */
	bool GetBoolMetaData(const TCHAR* Key) const;
	bool GetBoolMetaData(const FName& Key) const;
	int32 GetIntMetaData(const TCHAR* Key) const;
	int32 GetIntMetaData(const FName& Key) const;
	float GetFloatMetaData(const TCHAR* Key) const;
	float GetFloatMetaData(const FName& Key) const;
	void SetMetaData(const TCHAR* Key, const TCHAR* InValue);
	void SetMetaData(const FName& Key, const TCHAR* InValue);
	void SetMetaData(const FName& Key, FString&& InValue);
	void RemoveMetaData(const TCHAR* Key);
	void RemoveMetaData(const FName& Key);
	const TMap<FName, FString>* GetMetaDataMap() const
	{
		return &MetaData;
	}

	/** The "DisplayName" metadata, else the name written for display ("bEnabled" gives "Enabled"). */
	FText GetDisplayNameText() const;
	/** The "ToolTip" metadata (the first paragraph with bShortTooltip), else the display name. */
	FText GetToolTipText(bool bShortTooltip = false) const;

protected:
	FFieldClass* ClassPrivate;
	FFieldVariant Owner;
	FName NamePrivate;
	EObjectFlags FlagsPrivate;
	TMap<FName, FString> MetaData;
};

template <typename T>
T* FField::GetOwner() const
{
	if constexpr (std::is_base_of_v<FField, T>)
	{
		FField* Field = Owner.ToField();
		return Field && Field->IsA<T>() ? static_cast<T*>(Field) : nullptr;
	}
	else
	{
		UObject* Object = Owner.ToUObject();
		return Object && Object->IsA(T::StaticClass()) ? static_cast<T*>(Object) : nullptr;
	}
}

template <typename FieldType>
FieldType* CastField(FField* Src)
{
	return Src && Src->IsA<FieldType>() ? static_cast<FieldType*>(Src) : nullptr;
}

template <typename FieldType>
const FieldType* CastField(const FField* Src)
{
	return Src && Src->IsA<FieldType>() ? static_cast<const FieldType*>(Src) : nullptr;
}

template <typename FieldType>
FieldType* CastFieldChecked(FField* Src)
{
	FieldType* Result = CastField<FieldType>(Src);
	check(Result);
	return Result;
}

template <typename FieldType>
const FieldType* CastFieldChecked(const FField* Src)
{
	const FieldType* Result = CastField<FieldType>(Src);
	check(Result);
	return Result;
}

template <typename FieldType>
FieldType* ExactCastField(FField* Src)
{
	return Src && Src->GetClass() == FieldType::StaticClass() ? static_cast<FieldType*>(Src) : nullptr;
}

/** Declares a field class's StaticClass and its Super. */
#define DECLARE_FIELD(TClass, ...) \
public: \
	typedef __VA_ARGS__ Super; \
	static FFieldClass* StaticClass();

// FJsonValue and its concrete kinds. The TryGet* functions coerce as the engine's do: a number
// reads as its text, a bool as "true"/"false"; a string reads as a number only if it is numeric,
// and as a bool through FString::ToBool; a bool reads as 1/0 and a number as a bool (!= 0).
#pragma once

#include "CoreMinimal.h"

class FJsonObject;

/** The kinds of JSON value. */
enum class EJson
{
	None,
	Null,
	String,
	Number,
	Boolean,
	Array,
	Object
};

class JSON_API FJsonValue
{
public:
	/** The value as a number; logs an error and returns 0 when it cannot be read as one. */
	virtual double AsNumber() const;
	/** The value as a string; logs an error and returns "" when it cannot be read as one. */
	virtual FString AsString() const;
	/** The value as a bool; logs an error and returns false when it cannot be read as one. */
	virtual bool AsBool() const;
	/** The value as an array; logs an error and returns an empty array when it is not one. */
	virtual const TArray<TSharedPtr<FJsonValue>>& AsArray() const;
	/** The value as an object; logs an error and returns a shared empty object when it is not one. */
	virtual const TSharedPtr<FJsonObject>& AsObject() const;

	virtual bool TryGetNumber(float& OutNumber) const;
	virtual bool TryGetNumber(double& OutNumber) const;
	/** Integer reads fail outside the type's range; in range they round half away from zero. */
	virtual bool TryGetNumber(int8& OutNumber) const;
	virtual bool TryGetNumber(int16& OutNumber) const;
	virtual bool TryGetNumber(int32& OutNumber) const;
	virtual bool TryGetNumber(int64& OutNumber) const;
	virtual bool TryGetNumber(uint8& OutNumber) const;
	virtual bool TryGetNumber(uint16& OutNumber) const;
	virtual bool TryGetNumber(uint32& OutNumber) const;
	virtual bool TryGetNumber(uint64& OutNumber) const;
	virtual bool TryGetString(FString& OutString) const
	{
		return false;
	}
	virtual bool TryGetBool(bool& OutBool) const
	{
		return false;
	}
	virtual bool TryGetArray(const TArray<TSharedPtr<FJsonValue>>*& OutArray) const
	{
		return false;
	}
	virtual bool TryGetArray(TArray<TSharedPtr<FJsonValue>>*& OutArray)
	{
		return false;
	}
	virtual bool TryGetObject(const TSharedPtr<FJsonObject>*& Object) const
	{
		return false;
	}
	virtual bool TryGetObject(TSharedPtr<FJsonObject>*& Object)
	{
		return false;
	}

	bool IsNull() const
	{
		return Type == EJson::Null || Type == EJson::None;
	}

	/** Deep comparison: same kind and equal content (objects regardless of field order). */
	static bool CompareEqual(const FJsonValue& Lhs, const FJsonValue& Rhs);

	/** Deep copy. */
	static TSharedPtr<FJsonValue> Duplicate(const TSharedPtr<const FJsonValue>& Src);
	static TSharedPtr<FJsonValue> Duplicate(const TSharedPtr<FJsonValue>& Src);

	EJson Type = EJson::None;

	virtual ~FJsonValue() = default;

protected:
	FJsonValue() = default;

	/** The kind's name, for error messages. */
	virtual FString GetType() const = 0;
	void ErrorMessage(const FString& InType) const;
};

inline bool operator==(const FJsonValue& Lhs, const FJsonValue& Rhs)
{
	return FJsonValue::CompareEqual(Lhs, Rhs);
}

inline bool operator!=(const FJsonValue& Lhs, const FJsonValue& Rhs)
{
	return !FJsonValue::CompareEqual(Lhs, Rhs);
}

class JSON_API FJsonValueString : public FJsonValue
{
public:
	FJsonValueString(const FString& InString) : Value(InString)
	{
		Type = EJson::String;
	}
	FJsonValueString(FString&& InString) : Value(MoveTemp(InString))
	{
		Type = EJson::String;
	}

	virtual bool TryGetString(FString& OutString) const override
	{
		OutString = Value;
		return true;
	}
	/** Numeric text only (FString::IsNumeric). */
	virtual bool TryGetNumber(double& OutNumber) const override;
	/** Integer text is read exactly (all 64 bits); other numeric text as a rounded double. */
	virtual bool TryGetNumber(int32& OutNumber) const override;
	virtual bool TryGetNumber(uint32& OutNumber) const override;
	virtual bool TryGetNumber(int64& OutNumber) const override;
	virtual bool TryGetNumber(uint64& OutNumber) const override;
	virtual bool TryGetBool(bool& OutBool) const override
	{
		OutBool = Value.ToBool();
		return true;
	}

	/** Whether the string is empty, without copying it. */
	bool IsEmpty() const
	{
		return Value.IsEmpty();
	}

	using FJsonValue::TryGetNumber;

protected:
	FString Value;

	virtual FString GetType() const override
	{
		return TEXT("String");
	}
};

class JSON_API FJsonValueNumber : public FJsonValue
{
public:
	FJsonValueNumber(double InNumber) : Value(InNumber)
	{
		Type = EJson::Number;
	}

	virtual bool TryGetNumber(double& OutNumber) const override
	{
		OutNumber = Value;
		return true;
	}
	virtual bool TryGetBool(bool& OutBool) const override
	{
		OutBool = Value != 0.0;
		return true;
	}
	/** The number's text: SanitizeFloat with no forced decimals ("12", "0.5"). */
	virtual bool TryGetString(FString& OutString) const override
	{
		OutString = FString::SanitizeFloat(Value, 0);
		return true;
	}

	using FJsonValue::TryGetNumber;

protected:
	double Value;

	virtual FString GetType() const override
	{
		return TEXT("Number");
	}
};

/** A number kept as its source text (FJsonSerializer::EFlags::StoreNumbersAsStrings). */
class JSON_API FJsonValueNumberString : public FJsonValue
{
public:
	FJsonValueNumberString(const FString& InString) : Value(InString)
	{
		Type = EJson::Number;
	}

	virtual bool TryGetString(FString& OutString) const override
	{
		OutString = Value;
		return true;
	}
	virtual bool TryGetNumber(double& OutNumber) const override
	{
		OutNumber = FCString::Atod(*Value);
		return true;
	}
	virtual bool TryGetNumber(int64& OutNumber) const override;
	virtual bool TryGetNumber(uint64& OutNumber) const override;
	virtual bool TryGetBool(bool& OutBool) const override
	{
		OutBool = Value.ToBool();
		return true;
	}

	using FJsonValue::TryGetNumber;

protected:
	FString Value;

	virtual FString GetType() const override
	{
		return TEXT("NumberString");
	}
};

class JSON_API FJsonValueBoolean : public FJsonValue
{
public:
	FJsonValueBoolean(bool InBool) : Value(InBool)
	{
		Type = EJson::Boolean;
	}

	virtual bool TryGetNumber(double& OutNumber) const override
	{
		OutNumber = Value ? 1.0 : 0.0;
		return true;
	}
	virtual bool TryGetBool(bool& OutBool) const override
	{
		OutBool = Value;
		return true;
	}
	virtual bool TryGetString(FString& OutString) const override
	{
		OutString = Value ? TEXT("true") : TEXT("false");
		return true;
	}

	using FJsonValue::TryGetNumber;

protected:
	bool Value;

	virtual FString GetType() const override
	{
		return TEXT("Boolean");
	}
};

class JSON_API FJsonValueArray : public FJsonValue
{
public:
	FJsonValueArray(const TArray<TSharedPtr<FJsonValue>>& InArray) : Value(InArray)
	{
		Type = EJson::Array;
	}
	FJsonValueArray(TArray<TSharedPtr<FJsonValue>>&& InArray) : Value(MoveTemp(InArray))
	{
		Type = EJson::Array;
	}

	virtual bool TryGetArray(const TArray<TSharedPtr<FJsonValue>>*& OutArray) const override
	{
		OutArray = &Value;
		return true;
	}
	virtual bool TryGetArray(TArray<TSharedPtr<FJsonValue>>*& OutArray) override
	{
		OutArray = &Value;
		return true;
	}

protected:
	TArray<TSharedPtr<FJsonValue>> Value;

	virtual FString GetType() const override
	{
		return TEXT("Array");
	}
};

class JSON_API FJsonValueObject : public FJsonValue
{
public:
	FJsonValueObject(TSharedPtr<FJsonObject> InObject) : Value(MoveTemp(InObject))
	{
		Type = EJson::Object;
	}

	virtual bool TryGetObject(const TSharedPtr<FJsonObject>*& OutObject) const override
	{
		OutObject = &Value;
		return true;
	}
	virtual bool TryGetObject(TSharedPtr<FJsonObject>*& OutObject) override
	{
		OutObject = &Value;
		return true;
	}

protected:
	TSharedPtr<FJsonObject> Value;

	virtual FString GetType() const override
	{
		return TEXT("Object");
	}
};

class JSON_API FJsonValueNull : public FJsonValue
{
public:
	FJsonValueNull()
	{
		Type = EJson::Null;
	}

protected:
	virtual FString GetType() const override
	{
		return TEXT("Null");
	}
};

// TEnumAsByte<E>: an enum stored in one byte, for enums declared without an underlying type.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

template <class InEnumType>
class TEnumAsByte
{
public:
	typedef InEnumType EnumType;

	TEnumAsByte() = default;
	TEnumAsByte(const TEnumAsByte&) = default;
	TEnumAsByte& operator=(const TEnumAsByte&) = default;

	FORCEINLINE TEnumAsByte(EnumType InValue)
		: Value(static_cast<uint8>(InValue))
	{
	}
	explicit FORCEINLINE TEnumAsByte(int32 InValue)
		: Value(static_cast<uint8>(InValue))
	{
	}
	explicit FORCEINLINE TEnumAsByte(uint8 InValue)
		: Value(InValue)
	{
	}

	FORCEINLINE bool operator==(EnumType InValue) const
	{
		return static_cast<EnumType>(Value) == InValue;
	}
	FORCEINLINE bool operator==(TEnumAsByte InValue) const
	{
		return Value == InValue.Value;
	}

	FORCEINLINE operator EnumType() const
	{
		return static_cast<EnumType>(Value);
	}

	FORCEINLINE EnumType GetValue() const
	{
		return static_cast<EnumType>(Value);
	}
	FORCEINLINE uint8 GetIntValue() const
	{
		return Value;
	}

private:
	uint8 Value = 0;
};

template <class T>
FORCEINLINE uint32 GetTypeHash(const TEnumAsByte<T>& Enum)
{
	return GetTypeHash(Enum.GetIntValue());
}

// FJsonValue: reads with the engine's coercions, deep comparison and copy.

#include "Dom/JsonValue.h"

#include "Dom/JsonObject.h"
#include "JsonGlobals.h"

#include <cerrno>
#include <cmath>
#include <limits>
#include <type_traits>

namespace
{
	/** In range → rounded half away from zero; else false, as the engine's integer reads. */
	template <typename T>
	bool TryConvertNumber(const FJsonValue& InValue, T& OutNumber)
	{
		double Double = 0.0;
		if (!InValue.TryGetNumber(Double) || std::isnan(Double))
		{
			return false;
		}
		if (Double >= (double)std::numeric_limits<T>::min() && Double <= (double)std::numeric_limits<T>::max())
		{
			const double Rounded = std::round(Double);
			// The upper bound of 64-bit types is not exactly representable: 2^63 passes the test above.
			if (Rounded >= (double)std::numeric_limits<T>::max())
			{
				OutNumber = std::numeric_limits<T>::max();
			}
			else
			{
				OutNumber = (T)Rounded;
			}
			return true;
		}
		return false;
	}
}

double FJsonValue::AsNumber() const
{
	double Number = 0.0;
	if (!TryGetNumber(Number))
	{
		ErrorMessage(TEXT("Number"));
	}
	return Number;
}

FString FJsonValue::AsString() const
{
	FString String;
	if (!TryGetString(String))
	{
		ErrorMessage(TEXT("String"));
	}
	return String;
}

bool FJsonValue::AsBool() const
{
	bool bValue = false;
	if (!TryGetBool(bValue))
	{
		ErrorMessage(TEXT("Boolean"));
	}
	return bValue;
}

const TArray<TSharedPtr<FJsonValue>>& FJsonValue::AsArray() const
{
	const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
	if (!TryGetArray(Array))
	{
		static const TArray<TSharedPtr<FJsonValue>> EmptyArray;
		Array = &EmptyArray;
		ErrorMessage(TEXT("Array"));
	}
	return *Array;
}

const TSharedPtr<FJsonObject>& FJsonValue::AsObject() const
{
	const TSharedPtr<FJsonObject>* Object = nullptr;
	if (!TryGetObject(Object))
	{
		static const TSharedPtr<FJsonObject> EmptyObject = MakeShared<FJsonObject>();
		Object = &EmptyObject;
		ErrorMessage(TEXT("Object"));
	}
	return *Object;
}

bool FJsonValue::TryGetNumber(float& OutNumber) const
{
	double Double = 0.0;
	if (TryGetNumber(Double))
	{
		OutNumber = (float)Double;
		return true;
	}
	return false;
}

bool FJsonValue::TryGetNumber(double& OutNumber) const
{
	return false;
}

bool FJsonValue::TryGetNumber(int8& OutNumber) const
{
	return TryConvertNumber(*this, OutNumber);
}

bool FJsonValue::TryGetNumber(int16& OutNumber) const
{
	return TryConvertNumber(*this, OutNumber);
}

bool FJsonValue::TryGetNumber(int32& OutNumber) const
{
	return TryConvertNumber(*this, OutNumber);
}

bool FJsonValue::TryGetNumber(int64& OutNumber) const
{
	return TryConvertNumber(*this, OutNumber);
}

bool FJsonValue::TryGetNumber(uint8& OutNumber) const
{
	return TryConvertNumber(*this, OutNumber);
}

bool FJsonValue::TryGetNumber(uint16& OutNumber) const
{
	return TryConvertNumber(*this, OutNumber);
}

bool FJsonValue::TryGetNumber(uint32& OutNumber) const
{
	return TryConvertNumber(*this, OutNumber);
}

bool FJsonValue::TryGetNumber(uint64& OutNumber) const
{
	return TryConvertNumber(*this, OutNumber);
}

void FJsonValue::ErrorMessage(const FString& InType) const
{
	UE_LOG(LogJson, Error, TEXT("Json Value of type '%s' used as a '%s'."), *GetType(), *InType);
}

bool FJsonValue::CompareEqual(const FJsonValue& Lhs, const FJsonValue& Rhs)
{
	if (Lhs.Type != Rhs.Type)
	{
		return false;
	}
	switch (Lhs.Type)
	{
	case EJson::None:
	case EJson::Null:
		return true;
	case EJson::String:
	{
		FString A, B;
		Lhs.TryGetString(A);
		Rhs.TryGetString(B);
		return A.Equals(B, ESearchCase::CaseSensitive);
	}
	case EJson::Number:
	{
		double A = 0.0, B = 0.0;
		Lhs.TryGetNumber(A);
		Rhs.TryGetNumber(B);
		return A == B;
	}
	case EJson::Boolean:
	{
		bool A = false, B = false;
		Lhs.TryGetBool(A);
		Rhs.TryGetBool(B);
		return A == B;
	}
	case EJson::Array:
	{
		const TArray<TSharedPtr<FJsonValue>>* A = nullptr;
		const TArray<TSharedPtr<FJsonValue>>* B = nullptr;
		Lhs.TryGetArray(A);
		Rhs.TryGetArray(B);
		if (A->Num() != B->Num())
		{
			return false;
		}
		for (int32 I = 0; I < A->Num(); ++I)
		{
			const TSharedPtr<FJsonValue>& EA = (*A)[I];
			const TSharedPtr<FJsonValue>& EB = (*B)[I];
			if (EA.IsValid() != EB.IsValid() || (EA.IsValid() && !CompareEqual(*EA, *EB)))
			{
				return false;
			}
		}
		return true;
	}
	case EJson::Object:
	{
		const TSharedPtr<FJsonObject>* A = nullptr;
		const TSharedPtr<FJsonObject>* B = nullptr;
		Lhs.TryGetObject(A);
		Rhs.TryGetObject(B);
		if (A->IsValid() != B->IsValid())
		{
			return false;
		}
		if (!A->IsValid())
		{
			return true;
		}
		const FJsonObject& OA = **A;
		const FJsonObject& OB = **B;
		if (OA.Values.Num() != OB.Values.Num())
		{
			return false;
		}
		for (const auto& Pair : OA.Values)
		{
			const TSharedPtr<FJsonValue>* Other = OB.Values.Find(Pair.Key);
			if (!Other || Other->IsValid() != Pair.Value.IsValid() || (Pair.Value.IsValid() && !CompareEqual(*Pair.Value, **Other)))
			{
				return false;
			}
		}
		return true;
	}
	}
	return false;
}

TSharedPtr<FJsonValue> FJsonValue::Duplicate(const TSharedPtr<FJsonValue>& Src)
{
	return Duplicate(TSharedPtr<const FJsonValue>(Src));
}

TSharedPtr<FJsonValue> FJsonValue::Duplicate(const TSharedPtr<const FJsonValue>& Src)
{
	if (!Src.IsValid())
	{
		return nullptr;
	}
	switch (Src->Type)
	{
	case EJson::None:
	case EJson::Null:
		return MakeShared<FJsonValueNull>();
	case EJson::String:
	{
		FString Text;
		Src->TryGetString(Text);
		return MakeShared<FJsonValueString>(Text);
	}
	case EJson::Number:
	{
		double Number = 0.0;
		Src->TryGetNumber(Number);
		return MakeShared<FJsonValueNumber>(Number);
	}
	case EJson::Boolean:
	{
		bool bValue = false;
		Src->TryGetBool(bValue);
		return MakeShared<FJsonValueBoolean>(bValue);
	}
	case EJson::Array:
	{
		const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
		Src->TryGetArray(Array);
		TArray<TSharedPtr<FJsonValue>> Copy;
		Copy.Reserve(Array->Num());
		for (const TSharedPtr<FJsonValue>& Element : *Array)
		{
			Copy.Add(Duplicate(Element));
		}
		return MakeShared<FJsonValueArray>(MoveTemp(Copy));
	}
	case EJson::Object:
	{
		const TSharedPtr<FJsonObject>* Object = nullptr;
		Src->TryGetObject(Object);
		TSharedPtr<FJsonObject> Copy;
		if (Object && Object->IsValid())
		{
			Copy = MakeShared<FJsonObject>();
			for (const auto& Pair : (*Object)->Values)
			{
				Copy->Values.Add(Pair.Key, Duplicate(Pair.Value));
			}
		}
		return MakeShared<FJsonValueObject>(Copy);
	}
	}
	return nullptr;
}

bool FJsonValueString::TryGetNumber(double& OutNumber) const
{
	if (Value.IsNumeric())
	{
		OutNumber = FCString::Atod(*Value);
		return true;
	}
	return false;
}

namespace
{
	/** Exact read of whole-integer text ("-12", "+7"); false for anything else. */
	template <typename T>
	bool TryParseIntegerText(const FString& Text, T& OutNumber)
	{
		if (Text.IsEmpty())
		{
			return false;
		}
		TCHAR* End = nullptr;
		if constexpr (std::is_signed_v<T>)
		{
			if (!FChar::IsDigit(Text[0]) && Text[0] != u'-' && Text[0] != u'+')
			{
				return false;
			}
			const int64 Parsed = FCString::Strtoi64(*Text, &End, 10);
			if (!End || *End != 0 || End == *Text || errno == ERANGE || Parsed < (int64)std::numeric_limits<T>::min()
				|| Parsed > (int64)std::numeric_limits<T>::max())
			{
				return false;
			}
			OutNumber = (T)Parsed;
		}
		else
		{
			if (!FChar::IsDigit(Text[0]) && Text[0] != u'+')
			{
				return false;
			}
			const uint64 Parsed = FCString::Strtoui64(*Text, &End, 10);
			if (!End || *End != 0 || End == *Text || errno == ERANGE || Parsed > (uint64)std::numeric_limits<T>::max())
			{
				return false;
			}
			OutNumber = (T)Parsed;
		}
		return true;
	}
}

bool FJsonValueString::TryGetNumber(int32& OutNumber) const
{
	return TryParseIntegerText(Value, OutNumber) || FJsonValue::TryGetNumber(OutNumber);
}

bool FJsonValueString::TryGetNumber(uint32& OutNumber) const
{
	return TryParseIntegerText(Value, OutNumber) || FJsonValue::TryGetNumber(OutNumber);
}

bool FJsonValueString::TryGetNumber(int64& OutNumber) const
{
	return TryParseIntegerText(Value, OutNumber) || FJsonValue::TryGetNumber(OutNumber);
}

bool FJsonValueString::TryGetNumber(uint64& OutNumber) const
{
	return TryParseIntegerText(Value, OutNumber) || FJsonValue::TryGetNumber(OutNumber);
}

bool FJsonValueNumberString::TryGetNumber(int64& OutNumber) const
{
	return TryParseIntegerText(Value, OutNumber) || FJsonValue::TryGetNumber(OutNumber);
}

bool FJsonValueNumberString::TryGetNumber(uint64& OutNumber) const
{
	return TryParseIntegerText(Value, OutNumber) || FJsonValue::TryGetNumber(OutNumber);
}

// FText: display text with its localisation identity (namespace and key). The host does not
// translate: the display string is the source string. Formatting follows the engine's
// {0}/{Name} argument syntax with ` as the escape character.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "Misc/Optional.h"
#include "Templates/SharedPointer.h"
#include "UObject/NameTypes.h"

class FText;

namespace ETextFlag
{
	enum Type
	{
		Transient = (1 << 0),
		CultureInvariant = (1 << 1),
		ConvertedProperty = (1 << 2),
		Immutable = (1 << 3),
		InitializedFromString = (1 << 4),
	};
}

namespace ETextComparisonLevel
{
	enum Type
	{
		Default,
		Primary,
		Secondary,
		Tertiary,
		Quaternary,
		Quinary
	};
}

enum ERoundingMode
{
	HalfToEven,
	HalfFromZero,
	HalfToZero,
	FromZero,
	ToZero,
	ToNegativeInfinity,
	ToPositiveInfinity,
};

/** How AsNumber prints; the defaults are the engine's (grouping on, 0 to 3 decimals). */
struct CORE_API FNumberFormattingOptions
{
	bool AlwaysSign = false;
	bool UseGrouping = true;
	ERoundingMode RoundingMode = HalfToEven;
	int32 MinimumIntegralDigits = 1;
	int32 MaximumIntegralDigits = 324;
	int32 MinimumFractionalDigits = 0;
	int32 MaximumFractionalDigits = 3;

	FNumberFormattingOptions& SetAlwaysSign(bool InValue)
	{
		AlwaysSign = InValue;
		return *this;
	}
	FNumberFormattingOptions& SetUseGrouping(bool InValue)
	{
		UseGrouping = InValue;
		return *this;
	}
	FNumberFormattingOptions& SetRoundingMode(ERoundingMode InValue)
	{
		RoundingMode = InValue;
		return *this;
	}
	FNumberFormattingOptions& SetMinimumIntegralDigits(int32 InValue)
	{
		MinimumIntegralDigits = InValue;
		return *this;
	}
	FNumberFormattingOptions& SetMaximumIntegralDigits(int32 InValue)
	{
		MaximumIntegralDigits = InValue;
		return *this;
	}
	FNumberFormattingOptions& SetMinimumFractionalDigits(int32 InValue)
	{
		MinimumFractionalDigits = InValue;
		return *this;
	}
	FNumberFormattingOptions& SetMaximumFractionalDigits(int32 InValue)
	{
		MaximumFractionalDigits = InValue;
		return *this;
	}

	static const FNumberFormattingOptions& DefaultWithGrouping();
	static const FNumberFormattingOptions& DefaultNoGrouping();
};

class FFormatArgumentValue;
using FFormatNamedArguments = TMap<FString, FFormatArgumentValue>;
using FFormatOrderedArguments = TArray<FFormatArgumentValue>;

class FTextFormat;

class CORE_API FText
{
public:
	FText();
	FText(const FText&) = default;
	FText(FText&&) = default;
	FText& operator=(const FText&) = default;
	FText& operator=(FText&&) = default;

	static const FText& GetEmpty();

	/** Text that is not localised (culture-invariant in the engine's terms). */
	static FText FromString(const FString& String);
	static FText FromString(FString&& String);
	static FText FromStringView(FStringView InString);
	static FText FromName(const FName& Val);
	static FText AsCultureInvariant(const FString& String);
	static FText AsCultureInvariant(FString&& String);
	static FText AsCultureInvariant(FText Text);

	static FText AsNumber(double Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(float Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(int8 Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(int16 Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(int32 Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(int64 Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(uint8 Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(uint16 Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(uint32 Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsNumber(uint64 Val, const FNumberFormattingOptions* const Options = nullptr);
	/** Val as a percentage (0.5 → "50%"). */
	static FText AsPercent(double Val, const FNumberFormattingOptions* const Options = nullptr);
	static FText AsPercent(float Val, const FNumberFormattingOptions* const Options = nullptr);

	static FText Format(FTextFormat Fmt, const FFormatNamedArguments& InArguments);
	static FText Format(FTextFormat Fmt, const FFormatOrderedArguments& InArguments);
	template <typename... ArgTypes, typename = std::enable_if_t<(std::is_constructible_v<FFormatArgumentValue, ArgTypes&&> && ...)>>
	static FText Format(FTextFormat Fmt, ArgTypes&&... Args);
	template <typename... ArgTypes>
	static FText FormatOrdered(FTextFormat Fmt, ArgTypes&&... Args);
	/** FormatNamed(Fmt, TEXT("Name1"), Value1, TEXT("Name2"), Value2, ...). */
	template <typename... ArgTypes>
	static FText FormatNamed(FTextFormat Fmt, ArgTypes&&... Args);

	static FText Join(const FText& Delimiter, const TArray<FText>& Args);

	static FText TrimPreceding(const FText& Text);
	static FText TrimTrailing(const FText& Text);
	static FText TrimPrecedingAndTrailing(const FText& Text);

	/** The display string. */
	const FString& ToString() const;
	/** The source string (before any translation; the same here). */
	FString BuildSourceString() const;

	bool IsEmpty() const;
	bool IsEmptyOrWhitespace() const;
	bool IsNumeric() const;

	/** Default/Tertiary and above compare exactly; Primary and Secondary ignore case. */
	bool EqualTo(const FText& Other, const ETextComparisonLevel::Type ComparisonLevel = ETextComparisonLevel::Default) const;
	bool EqualToCaseIgnored(const FText& Other) const;
	int32 CompareTo(const FText& Other, const ETextComparisonLevel::Type ComparisonLevel = ETextComparisonLevel::Default) const;
	int32 CompareToCaseIgnored(const FText& Other) const;
	/** Same text instance (or both empty), as the engine's identity test. */
	bool IdenticalTo(const FText& Other) const;

	FText ToUpper() const;
	FText ToLower() const;

	bool IsTransient() const;
	bool IsCultureInvariant() const;
	bool IsInitializedFromString() const;
	bool IsFromStringTable() const
	{
		return false;
	}
	bool ShouldGatherForLocalization() const;

	/** Engine-internal: what LOCTEXT and NSLOCTEXT expand to. */
	static FText CreateLocalized(FString&& Source, FString&& Namespace, FString&& Key);

private:
	friend class FTextInspector;

	struct FData
	{
		FString Display;
		TOptional<FString> Namespace;
		TOptional<FString> Key;
		uint32 Flags = 0;
	};

	explicit FText(TSharedRef<const FData, ESPMode::ThreadSafe> InData) : Data(MoveTemp(InData)) {}
	static FText MakeFromString(FString&& String, uint32 Flags);

	TSharedRef<const FData, ESPMode::ThreadSafe> Data;
};

/** One format argument: a number or a text. */
class CORE_API FFormatArgumentValue
{
public:
	enum class EType : uint8
	{
		Int,
		UInt,
		Float,
		Double,
		Text
	};

	FFormatArgumentValue() : Type(EType::Int), IntValue(0) {}
	FFormatArgumentValue(const int32 Value) : Type(EType::Int), IntValue(Value) {}
	FFormatArgumentValue(const uint32 Value) : Type(EType::UInt), UIntValue(Value) {}
	FFormatArgumentValue(const int64 Value) : Type(EType::Int), IntValue(Value) {}
	FFormatArgumentValue(const uint64 Value) : Type(EType::UInt), UIntValue(Value) {}
	FFormatArgumentValue(const float Value) : Type(EType::Float), DoubleValue(Value) {}
	FFormatArgumentValue(const double Value) : Type(EType::Double), DoubleValue(Value) {}
	FFormatArgumentValue(const FText& Value) : Type(EType::Text), IntValue(0), TextValue(Value) {}
	FFormatArgumentValue(FText&& Value) : Type(EType::Text), IntValue(0), TextValue(MoveTemp(Value)) {}

	EType GetType() const
	{
		return Type;
	}
	int64 GetIntValue() const
	{
		return IntValue;
	}
	uint64 GetUIntValue() const
	{
		return UIntValue;
	}
	float GetFloatValue() const
	{
		return (float)DoubleValue;
	}
	double GetDoubleValue() const
	{
		return DoubleValue;
	}
	const FText& GetTextValue() const
	{
		return TextValue;
	}

	/** The text the argument puts into a formatted string. */
	FString ToFormattedString() const;

private:
	EType Type;
	union
	{
		int64 IntValue;
		uint64 UIntValue;
		double DoubleValue;
	};
	FText TextValue;
};

/** A format pattern; made implicitly from an FText. */
class CORE_API FTextFormat
{
public:
	FTextFormat() = default;
	FTextFormat(const FText& InText) : SourceText(InText) {}

	const FText& GetSourceText() const
	{
		return SourceText;
	}
	/** Names of the arguments the pattern uses, in order of first use. */
	void GetFormatArgumentNames(TArray<FString>& OutArgumentNames) const;

private:
	FText SourceText;
};

/** Read access to an FText's identity, as the engine's inspector. */
class CORE_API FTextInspector
{
public:
	static TOptional<FString> GetNamespace(const FText& Text);
	static TOptional<FString> GetKey(const FText& Text);
	static const FString* GetSourceString(const FText& Text);
	static const FString& GetDisplayString(const FText& Text);
	static uint32 GetFlags(const FText& Text);
};

template <typename... ArgTypes, typename>
FText FText::Format(FTextFormat Fmt, ArgTypes&&... Args)
{
	FFormatOrderedArguments Arguments;
	Arguments.Reserve((int32)sizeof...(ArgTypes));
	(Arguments.Emplace(FFormatArgumentValue(Forward<ArgTypes>(Args))), ...);
	return Format(MoveTemp(Fmt), static_cast<const FFormatOrderedArguments&>(Arguments));
}

template <typename... ArgTypes>
FText FText::FormatOrdered(FTextFormat Fmt, ArgTypes&&... Args)
{
	return Format(MoveTemp(Fmt), Forward<ArgTypes>(Args)...);
}

namespace UE::Core::Private
{
	inline void AddNamedArguments(FFormatNamedArguments&)
	{
	}

	template <typename NameType, typename ValueType, typename... Rest>
	void AddNamedArguments(FFormatNamedArguments& Out, NameType&& Name, ValueType&& Value, Rest&&... Others)
	{
		Out.Add(FString(Forward<NameType>(Name)), FFormatArgumentValue(Forward<ValueType>(Value)));
		AddNamedArguments(Out, Forward<Rest>(Others)...);
	}
}

template <typename... ArgTypes>
FText FText::FormatNamed(FTextFormat Fmt, ArgTypes&&... Args)
{
	static_assert(sizeof...(ArgTypes) % 2 == 0, "FormatNamed takes name/value pairs");
	FFormatNamedArguments Arguments;
	UE::Core::Private::AddNamedArguments(Arguments, Forward<ArgTypes>(Args)...);
	return Format(MoveTemp(Fmt), static_cast<const FFormatNamedArguments&>(Arguments));
}

FORCEINLINE FString LexToString(const FText& Text)
{
	return Text.ToString();
}

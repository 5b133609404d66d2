// FText and its formatting.

#include "Internationalization/Text.h"

#include "Internationalization/Internationalization.h"
#include "Misc/Char.h"

#include <cmath>
#include <cstdio>

namespace
{
	/** Digits of Value (non-negative, finite) rounded to MaxFrac decimals, trailing zeros down to MinFrac. */
	FString FormatUnsignedDecimal(double Value, const FNumberFormattingOptions& Options)
	{
		const int32 MaxFrac = Options.MaximumFractionalDigits < 0 ? 0 : (Options.MaximumFractionalDigits > 20 ? 20 : Options.MaximumFractionalDigits);
		const int32 MinFrac = Options.MinimumFractionalDigits < 0 ? 0 : (Options.MinimumFractionalDigits > MaxFrac ? MaxFrac : Options.MinimumFractionalDigits);
		double Scale = 1.0;
		for (int32 I = 0; I < MaxFrac; ++I)
		{
			Scale *= 10.0;
		}
		double Scaled = Value * Scale;
		switch (Options.RoundingMode)
		{
		case HalfToEven:
			Scaled = std::nearbyint(Scaled);
			break;
		case HalfFromZero:
			Scaled = std::round(Scaled);
			break;
		case HalfToZero:
			Scaled = std::ceil(Scaled - 0.5);
			break;
		case FromZero:
		case ToPositiveInfinity:
			Scaled = std::ceil(Scaled);
			break;
		case ToZero:
		case ToNegativeInfinity:
			Scaled = std::floor(Scaled);
			break;
		}
		char Buffer[400];
		std::snprintf(Buffer, sizeof(Buffer), "%.*f", MaxFrac, Scaled / Scale);
		FString Text(Buffer);
		int32 Dot = INDEX_NONE;
		if (Text.FindChar(u'.', Dot))
		{
			int32 End = Text.Len();
			while (End > Dot + 1 + MinFrac && Text[End - 1] == u'0')
			{
				--End;
			}
			if (End == Dot + 1)
			{
				End = Dot;
			}
			Text.LeftInline(End, false);
		}
		return Text;
	}

	FString GroupAndPad(const FString& Digits, const FNumberFormattingOptions& Options)
	{
		int32 Dot = INDEX_NONE;
		FString Integral = Digits;
		FString Fraction;
		if (Digits.FindChar(u'.', Dot))
		{
			Integral = Digits.Left(Dot);
			Fraction = Digits.Mid(Dot);
		}
		while (Integral.Len() < Options.MinimumIntegralDigits)
		{
			Integral.InsertAt(0, u'0');
		}
		if (Options.MaximumIntegralDigits >= 0 && Integral.Len() > Options.MaximumIntegralDigits)
		{
			Integral.RightInline(Options.MaximumIntegralDigits, false);
		}
		FString Result;
		for (int32 I = 0; I < Integral.Len(); ++I)
		{
			if (Options.UseGrouping && I > 0 && (Integral.Len() - I) % 3 == 0)
			{
				Result.AppendChar(u',');
			}
			Result.AppendChar(Integral[I]);
		}
		return Result + Fraction;
	}

	FString FormatNumber(double Value, const FNumberFormattingOptions* Options)
	{
		const FNumberFormattingOptions& Opts = Options ? *Options : FNumberFormattingOptions::DefaultWithGrouping();
		if (std::isnan(Value))
		{
			return TEXT("NaN");
		}
		const bool bNegative = std::signbit(Value) && Value != 0.0;
		if (std::isinf(Value))
		{
			return bNegative ? FString(TEXT("-\u221E")) : FString(TEXT("\u221E"));
		}
		FString Digits = GroupAndPad(FormatUnsignedDecimal(std::fabs(Value), Opts), Opts);
		if (bNegative && Digits != TEXT("0"))
		{
			return TEXT("-") + Digits;
		}
		return Opts.AlwaysSign ? TEXT("+") + Digits : Digits;
	}

	FString FormatInteger(uint64 Magnitude, bool bNegative, const FNumberFormattingOptions* Options)
	{
		const FNumberFormattingOptions& Opts = Options ? *Options : FNumberFormattingOptions::DefaultWithGrouping();
		FString Digits = GroupAndPad(FString::Printf(TEXT("%llu"), (unsigned long long)Magnitude), Opts);
		int32 MinFrac = Opts.MinimumFractionalDigits;
		if (MinFrac > 0)
		{
			Digits.AppendChar(u'.');
			while (MinFrac-- > 0)
			{
				Digits.AppendChar(u'0');
			}
		}
		if (bNegative)
		{
			return TEXT("-") + Digits;
		}
		return Opts.AlwaysSign ? TEXT("+") + Digits : Digits;
	}

	FText MakeNumberText(FString&& String)
	{
		return FText::AsCultureInvariant(MoveTemp(String));
	}

	/**
	 * Expands {0} / {Name} references. ` escapes the next character; an unknown argument and an
	 * unterminated brace are kept as written.
	 */
	template <typename LookupType>
	FString Expand(const FString& Pattern, LookupType&& Lookup)
	{
		FString Result;
		const int32 Length = Pattern.Len();
		for (int32 I = 0; I < Length; ++I)
		{
			const TCHAR C = Pattern[I];
			if (C == u'`' && I + 1 < Length)
			{
				Result.AppendChar(Pattern[++I]);
				continue;
			}
			if (C == u'{')
			{
				int32 Close = I + 1;
				while (Close < Length && Pattern[Close] != u'}' && Pattern[Close] != u'{')
				{
					++Close;
				}
				if (Close < Length && Pattern[Close] == u'}')
				{
					const FString Name = Pattern.Mid(I + 1, Close - I - 1);
					if (const FFormatArgumentValue* Value = Lookup(Name))
					{
						Result += Value->ToFormattedString();
						I = Close;
						continue;
					}
				}
			}
			Result.AppendChar(C);
		}
		return Result;
	}
}

const FNumberFormattingOptions& FNumberFormattingOptions::DefaultWithGrouping()
{
	static const FNumberFormattingOptions Options = FNumberFormattingOptions().SetUseGrouping(true);
	return Options;
}

const FNumberFormattingOptions& FNumberFormattingOptions::DefaultNoGrouping()
{
	static const FNumberFormattingOptions Options = FNumberFormattingOptions().SetUseGrouping(false);
	return Options;
}

FText::FText() : Data(GetEmpty().Data)
{
}

const FText& FText::GetEmpty()
{
	static const FText Empty(MakeShared<const FData, ESPMode::ThreadSafe>(FData{ FString(), TOptional<FString>(), TOptional<FString>(), ETextFlag::CultureInvariant }));
	return Empty;
}

FText FText::MakeFromString(FString&& String, uint32 Flags)
{
	FData NewData;
	NewData.Display = MoveTemp(String);
	NewData.Flags = Flags;
	return FText(MakeShared<const FData, ESPMode::ThreadSafe>(MoveTemp(NewData)));
}

FText FText::FromString(const FString& String)
{
	return FromString(FString(String));
}

FText FText::FromString(FString&& String)
{
	return MakeFromString(MoveTemp(String), ETextFlag::CultureInvariant | ETextFlag::InitializedFromString);
}

FText FText::FromStringView(FStringView InString)
{
	return FromString(FString(InString));
}

FText FText::FromName(const FName& Val)
{
	return FromString(Val.ToString());
}

FText FText::AsCultureInvariant(const FString& String)
{
	return AsCultureInvariant(FString(String));
}

FText FText::AsCultureInvariant(FString&& String)
{
	return MakeFromString(MoveTemp(String), ETextFlag::CultureInvariant);
}

FText FText::AsCultureInvariant(FText Text)
{
	FData NewData = *Text.Data;
	NewData.Flags |= ETextFlag::CultureInvariant;
	NewData.Namespace.Reset();
	NewData.Key.Reset();
	return FText(MakeShared<const FData, ESPMode::ThreadSafe>(MoveTemp(NewData)));
}

FText FText::CreateLocalized(FString&& Source, FString&& Namespace, FString&& Key)
{
	FData NewData;
	NewData.Display = MoveTemp(Source);
	NewData.Namespace = MoveTemp(Namespace);
	NewData.Key = MoveTemp(Key);
	NewData.Flags = ETextFlag::Immutable;
	return FText(MakeShared<const FData, ESPMode::ThreadSafe>(MoveTemp(NewData)));
}

FText FText::AsNumber(double Val, const FNumberFormattingOptions* const Options)
{
	return MakeNumberText(FormatNumber(Val, Options));
}

FText FText::AsNumber(float Val, const FNumberFormattingOptions* const Options)
{
	return MakeNumberText(FormatNumber((double)Val, Options));
}

FText FText::AsNumber(int8 Val, const FNumberFormattingOptions* const Options)
{
	return AsNumber((int64)Val, Options);
}

FText FText::AsNumber(int16 Val, const FNumberFormattingOptions* const Options)
{
	return AsNumber((int64)Val, Options);
}

FText FText::AsNumber(int32 Val, const FNumberFormattingOptions* const Options)
{
	return AsNumber((int64)Val, Options);
}

FText FText::AsNumber(int64 Val, const FNumberFormattingOptions* const Options)
{
	const uint64 Magnitude = Val < 0 ? (uint64)0 - (uint64)Val : (uint64)Val;
	return MakeNumberText(FormatInteger(Magnitude, Val < 0, Options));
}

FText FText::AsNumber(uint8 Val, const FNumberFormattingOptions* const Options)
{
	return AsNumber((uint64)Val, Options);
}

FText FText::AsNumber(uint16 Val, const FNumberFormattingOptions* const Options)
{
	return AsNumber((uint64)Val, Options);
}

FText FText::AsNumber(uint32 Val, const FNumberFormattingOptions* const Options)
{
	return AsNumber((uint64)Val, Options);
}

FText FText::AsNumber(uint64 Val, const FNumberFormattingOptions* const Options)
{
	return MakeNumberText(FormatInteger(Val, false, Options));
}

FText FText::AsPercent(double Val, const FNumberFormattingOptions* const Options)
{
	FNumberFormattingOptions Opts = Options ? *Options : FNumberFormattingOptions::DefaultWithGrouping();
	if (!Options)
	{
		Opts.MaximumFractionalDigits = 0;
	}
	return MakeNumberText(FormatNumber(Val * 100.0, &Opts) + TEXT("%"));
}

FText FText::AsPercent(float Val, const FNumberFormattingOptions* const Options)
{
	return AsPercent((double)Val, Options);
}

FText FText::Format(FTextFormat Fmt, const FFormatNamedArguments& InArguments)
{
	return FromString(Expand(Fmt.GetSourceText().ToString(), [&InArguments](const FString& Name) { return InArguments.Find(Name); }));
}

FText FText::Format(FTextFormat Fmt, const FFormatOrderedArguments& InArguments)
{
	return FromString(Expand(Fmt.GetSourceText().ToString(),
		[&InArguments](const FString& Name) -> const FFormatArgumentValue*
		{
			if (Name.IsEmpty())
			{
				return nullptr;
			}
			for (TCHAR C : Name)
			{
				if (!FChar::IsDigit(C))
				{
					return nullptr;
				}
			}
			const int32 Index = FCString::Atoi(*Name);
			return InArguments.IsValidIndex(Index) ? &InArguments[Index] : nullptr;
		}));
}

FText FText::Join(const FText& Delimiter, const TArray<FText>& Args)
{
	FString Result;
	for (int32 I = 0; I < Args.Num(); ++I)
	{
		if (I > 0)
		{
			Result += Delimiter.ToString();
		}
		Result += Args[I].ToString();
	}
	return FromString(MoveTemp(Result));
}

FText FText::TrimPreceding(const FText& Text)
{
	return FromString(Text.ToString().TrimStart());
}

FText FText::TrimTrailing(const FText& Text)
{
	return FromString(Text.ToString().TrimEnd());
}

FText FText::TrimPrecedingAndTrailing(const FText& Text)
{
	return FromString(Text.ToString().TrimStartAndEnd());
}

const FString& FText::ToString() const
{
	return Data->Display;
}

FString FText::BuildSourceString() const
{
	return Data->Display;
}

bool FText::IsEmpty() const
{
	return Data->Display.IsEmpty();
}

bool FText::IsEmptyOrWhitespace() const
{
	for (TCHAR C : Data->Display)
	{
		if (!FChar::IsWhitespace(C))
		{
			return false;
		}
	}
	return true;
}

bool FText::IsNumeric() const
{
	return Data->Display.IsNumeric();
}

bool FText::EqualTo(const FText& Other, const ETextComparisonLevel::Type ComparisonLevel) const
{
	return CompareTo(Other, ComparisonLevel) == 0;
}

bool FText::EqualToCaseIgnored(const FText& Other) const
{
	return EqualTo(Other, ETextComparisonLevel::Secondary);
}

int32 FText::CompareTo(const FText& Other, const ETextComparisonLevel::Type ComparisonLevel) const
{
	const bool bIgnoreCase = ComparisonLevel == ETextComparisonLevel::Primary || ComparisonLevel == ETextComparisonLevel::Secondary;
	return Data->Display.Compare(Other.Data->Display, bIgnoreCase ? ESearchCase::IgnoreCase : ESearchCase::CaseSensitive);
}

int32 FText::CompareToCaseIgnored(const FText& Other) const
{
	return CompareTo(Other, ETextComparisonLevel::Secondary);
}

bool FText::IdenticalTo(const FText& Other) const
{
	return &Data.Get() == &Other.Data.Get() || (IsEmpty() && Other.IsEmpty());
}

FText FText::ToUpper() const
{
	return FromString(Data->Display.ToUpper());
}

FText FText::ToLower() const
{
	return FromString(Data->Display.ToLower());
}

bool FText::IsTransient() const
{
	return (Data->Flags & ETextFlag::Transient) != 0;
}

bool FText::IsCultureInvariant() const
{
	return (Data->Flags & ETextFlag::CultureInvariant) != 0;
}

bool FText::IsInitializedFromString() const
{
	return (Data->Flags & ETextFlag::InitializedFromString) != 0;
}

bool FText::ShouldGatherForLocalization() const
{
	return !IsEmpty() && !IsCultureInvariant() && !IsTransient();
}

FString FFormatArgumentValue::ToFormattedString() const
{
	switch (Type)
	{
	case EType::Int:
		return FText::AsNumber(IntValue).ToString();
	case EType::UInt:
		return FText::AsNumber(UIntValue).ToString();
	case EType::Float:
	case EType::Double:
		return FText::AsNumber(DoubleValue).ToString();
	case EType::Text:
	default:
		return TextValue.ToString();
	}
}

void FTextFormat::GetFormatArgumentNames(TArray<FString>& OutArgumentNames) const
{
	Expand(SourceText.ToString(),
		[&OutArgumentNames](const FString& Name) -> const FFormatArgumentValue*
		{
			OutArgumentNames.AddUnique(Name);
			return nullptr;
		});
}

TOptional<FString> FTextInspector::GetNamespace(const FText& Text)
{
	return Text.Data->Namespace;
}

TOptional<FString> FTextInspector::GetKey(const FText& Text)
{
	return Text.Data->Key;
}

const FString* FTextInspector::GetSourceString(const FText& Text)
{
	return &Text.Data->Display;
}

const FString& FTextInspector::GetDisplayString(const FText& Text)
{
	return Text.Data->Display;
}

uint32 FTextInspector::GetFlags(const FText& Text)
{
	return Text.Data->Flags;
}

FInternationalization& FInternationalization::Get()
{
	static FInternationalization Instance;
	return Instance;
}

FText FInternationalization::ForUseOnlyByLocMacroAndGraphNodeTextLiterals_CreateText(const TCHAR* InTextLiteral, const TCHAR* InNamespace, const TCHAR* InKey)
{
	return FText::CreateLocalized(FString(InTextLiteral), FString(InNamespace), FString(InKey));
}

FString FInternationalization::GetCurrentCultureName() const
{
	return TEXT("en");
}

// SSpinBox<NumericType>: a number that is dragged with the mouse or typed in. Every new value is held
// to the minimum and maximum; dragging and typing report each value through OnValueChanged, and the
// end of a drag or a typed commit reports the held value once through OnValueCommitted. The shown
// value follows the Value attribute (read again at every paint).
#pragma once

#include "CoreMinimal.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

template <typename NumericType>
class SSpinBox : public SCompoundWidget
{
public:
	using FOnValueChanged = TDelegate<void(NumericType)>;
	using FOnValueCommitted = TDelegate<void(NumericType, ETextCommit::Type)>;

	SLATE_BEGIN_ARGS(SSpinBox)
		: _Style(&FCoreStyle::Get().GetWidgetStyle<FSpinBoxStyle>(FName(TEXT("SpinBox")))), _Value(0), _MinValue(TOptional<NumericType>()),
		  _MaxValue(TOptional<NumericType>()), _MinSliderValue(TOptional<NumericType>()), _MaxSliderValue(TOptional<NumericType>()), _Delta(0),
		  _MinFractionalDigits(TOptional<int32>(1)), _MaxFractionalDigits(TOptional<int32>(6)),
		  _Font(FCoreStyle::GetDefaultFontStyle(FName(TEXT("Regular")), FCoreStyle::RegularTextSize)), _MinDesiredWidth(0.0f)
	{
	}
	SLATE_STYLE_ARGUMENT(FSpinBoxStyle, Style)
	SLATE_ATTRIBUTE(NumericType, Value)
	SLATE_ATTRIBUTE(TOptional<NumericType>, MinValue)
	SLATE_ATTRIBUTE(TOptional<NumericType>, MaxValue)
	SLATE_ATTRIBUTE(TOptional<NumericType>, MinSliderValue)
	SLATE_ATTRIBUTE(TOptional<NumericType>, MaxSliderValue)
	SLATE_ATTRIBUTE(NumericType, Delta)
	SLATE_ATTRIBUTE(TOptional<int32>, MinFractionalDigits)
	SLATE_ATTRIBUTE(TOptional<int32>, MaxFractionalDigits)
	SLATE_ATTRIBUTE(FSlateFontInfo, Font)
	SLATE_ATTRIBUTE(float, MinDesiredWidth)
	SLATE_EVENT(FOnValueChanged, OnValueChanged)
	SLATE_EVENT(FOnValueCommitted, OnValueCommitted)
	SLATE_EVENT(FSimpleDelegate, OnBeginSliderMovement)
	SLATE_EVENT(FOnValueChanged, OnEndSliderMovement)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs)
	{
		Style = InArgs._Style;
		ValueAttribute = InArgs._Value;
		MinValue = InArgs._MinValue;
		MaxValue = InArgs._MaxValue;
		MinSliderValue = InArgs._MinSliderValue;
		MaxSliderValue = InArgs._MaxSliderValue;
		Delta = InArgs._Delta;
		MinFractionalDigits = InArgs._MinFractionalDigits;
		MaxFractionalDigits = InArgs._MaxFractionalDigits;
		Font = InArgs._Font;
		OnValueChanged = InArgs._OnValueChanged;
		OnValueCommitted = InArgs._OnValueCommitted;
		OnBeginSliderMovement = InArgs._OnBeginSliderMovement;
		OnEndSliderMovement = InArgs._OnEndSliderMovement;
		InternalValue = ValueAttribute.Get();
	}

	NumericType GetValue() const
	{
		return ValueAttribute.Get();
	}
	void SetValue(const TAttribute<NumericType>& InValueAttribute)
	{
		ValueAttribute = InValueAttribute;
		CommitValue(ValueAttribute.Get(), ECommitMethod::CommittedViaCode, ETextCommit::Default);
	}
	NumericType GetMinValue() const
	{
		return MinValue.Get().Get(TNumericLimits<NumericType>::Lowest());
	}
	NumericType GetMaxValue() const
	{
		return MaxValue.Get().Get(TNumericLimits<NumericType>::Max());
	}
	NumericType GetMinSliderValue() const
	{
		return MinSliderValue.Get().Get(GetMinValue());
	}
	NumericType GetMaxSliderValue() const
	{
		return MaxSliderValue.Get().Get(GetMaxValue());
	}
	NumericType GetDelta() const
	{
		return Delta.Get();
	}
	bool IsInSliderMode() const
	{
		return bDragging;
	}

	// ---- Host: input as a user gives it

	/** Host: the mouse goes down on the box and starts to drag. */
	void HostBeginDrag()
	{
		bDragging = true;
		InternalValue = ValueAttribute.Get();
		OnBeginSliderMovement.ExecuteIfBound();
	}
	/** Host: the drag reaches the value (held to the limits, reported through OnValueChanged). */
	void HostDragTo(NumericType NewValue)
	{
		if (!bDragging)
		{
			HostBeginDrag();
		}
		CommitValue(NewValue, ECommitMethod::CommittedViaSpin, ETextCommit::OnEnter);
	}
	/** Host: the mouse is released: the held value is committed once. */
	void HostEndDrag()
	{
		if (!bDragging)
		{
			return;
		}
		bDragging = false;
		OnEndSliderMovement.ExecuteIfBound(InternalValue);
		OnValueCommitted.ExecuteIfBound(InternalValue, ETextCommit::OnEnter);
	}
	/** Host: the user types a number and commits it; text that is not a number leaves the value as it was. */
	void HostTypeValue(const FString& InText, ETextCommit::Type CommitType = ETextCommit::OnEnter)
	{
		const FString Trimmed = InText.TrimStartAndEnd();
		const std::string Utf8(TCHAR_TO_UTF8(*Trimmed));
		char* End = nullptr;
		const double Parsed = std::strtod(Utf8.c_str(), &End);
		if (Utf8.empty() || End == Utf8.c_str() || *End != '\0' || !std::isfinite(Parsed))
		{
			return;
		}
		CommitValue(static_cast<NumericType>(Parsed), ECommitMethod::CommittedViaTypeIn, CommitType);
	}
	/** Host: the value as the box shows it (its fractional digits). */
	FString HostGetDisplayedText() const
	{
		const double Value = static_cast<double>(ValueAttribute.Get());
		const int32 MinDigits = MinFractionalDigits.Get().Get(0);
		const int32 MaxDigits = FMath::Max(MinDigits, MaxFractionalDigits.Get().Get(6));
		char Buffer[64];
		std::snprintf(Buffer, sizeof(Buffer), "%.*f", (int)MaxDigits, Value);
		FString Text = UTF8_TO_TCHAR(Buffer);
		int32 Dot = INDEX_NONE;
		if (Text.FindChar(TEXT('.'), Dot))
		{
			int32 Keep = Text.Len();
			while (Keep > Dot + 1 + MinDigits && Text[Keep - 1] == TEXT('0'))
			{
				--Keep;
			}
			if (Keep == Dot + 1)
			{
				--Keep;
			}
			Text = Text.Left(Keep);
		}
		if (Text == TEXT("-0"))
		{
			Text = TEXT("0");
		}
		return Text;
	}
	const FSpinBoxStyle* HostGetStyle() const
	{
		return Style;
	}
	FSlateFontInfo HostGetFont() const
	{
		return Font.Get();
	}
	virtual void HostPaint() override
	{
		SCompoundWidget::HostPaint();
		ValueAttribute.Get();
		MinValue.Get();
		MaxValue.Get();
	}

private:
	enum class ECommitMethod
	{
		CommittedViaSpin,
		CommittedViaTypeIn,
		CommittedViaCode,
	};

	void CommitValue(NumericType NewValue, ECommitMethod CommitMethod, ETextCommit::Type OriginalCommitInfo)
	{
		const NumericType Step = Delta.Get();
		if (Step != NumericType(0) && CommitMethod != ECommitMethod::CommittedViaCode)
		{
			NewValue = static_cast<NumericType>(std::round(static_cast<double>(NewValue) / static_cast<double>(Step)) * static_cast<double>(Step));
		}
		NewValue = FMath::Clamp(NewValue, GetMinValue(), GetMaxValue());
		InternalValue = NewValue;
		if (!ValueAttribute.IsBound())
		{
			ValueAttribute.Set(NewValue);
		}
		if (CommitMethod == ECommitMethod::CommittedViaCode)
		{
			return;
		}
		OnValueChanged.ExecuteIfBound(NewValue);
		if (CommitMethod == ECommitMethod::CommittedViaTypeIn)
		{
			OnValueCommitted.ExecuteIfBound(NewValue, OriginalCommitInfo);
		}
	}

	const FSpinBoxStyle* Style = nullptr;
	TAttribute<NumericType> ValueAttribute;
	TAttribute<TOptional<NumericType>> MinValue;
	TAttribute<TOptional<NumericType>> MaxValue;
	TAttribute<TOptional<NumericType>> MinSliderValue;
	TAttribute<TOptional<NumericType>> MaxSliderValue;
	TAttribute<NumericType> Delta;
	TAttribute<TOptional<int32>> MinFractionalDigits;
	TAttribute<TOptional<int32>> MaxFractionalDigits;
	TAttribute<FSlateFontInfo> Font;
	FOnValueChanged OnValueChanged;
	FOnValueCommitted OnValueCommitted;
	FSimpleDelegate OnBeginSliderMovement;
	FOnValueChanged OnEndSliderMovement;
	NumericType InternalValue = NumericType(0);
	bool bDragging = false;
};

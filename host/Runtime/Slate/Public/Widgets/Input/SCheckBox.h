// SCheckBox: a box that is ticked, unticked or undetermined, with content beside it. A click asks
// for the opposite state through OnCheckStateChanged; a bound IsChecked decides what is shown.
#pragma once

#include "CoreMinimal.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SLATE_API SCheckBox : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SCheckBox)
		: _Style(&FCoreStyle::Get().GetWidgetStyle<FCheckBoxStyle>(FName(TEXT("Checkbox")))), _IsChecked(ECheckBoxState::Unchecked), _HAlign(HAlign_Fill)
	{
	}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_STYLE_ARGUMENT(FCheckBoxStyle, Style)
	SLATE_EVENT(FOnCheckStateChanged, OnCheckStateChanged)
	SLATE_ATTRIBUTE(ECheckBoxState, IsChecked)
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_ATTRIBUTE(FMargin, Padding)
	SLATE_ATTRIBUTE(FSlateColor, ForegroundColor)
	SLATE_END_ARGS()

	SCheckBox();
	virtual ~SCheckBox() override;

	void Construct(const FArguments& InArgs);

	bool IsChecked() const
	{
		return IsCheckboxChecked.Get() == ECheckBoxState::Checked;
	}
	ECheckBoxState GetCheckedState() const
	{
		return IsCheckboxChecked.Get();
	}
	/** Unchecked and undetermined become checked, checked becomes unchecked. */
	void ToggleCheckedState();
	void SetIsChecked(TAttribute<ECheckBoxState> InIsChecked)
	{
		IsCheckboxChecked = MoveTemp(InIsChecked);
	}

	/** Host: a click (toggles when enabled). */
	void HostClick();
	/** Host: the box image drawn now. */
	const FSlateBrush* HostGetCheckImage() const;
	FMargin HostGetPadding() const;
	const FCheckBoxStyle* HostGetStyle() const
	{
		return Style;
	}
	virtual void HostPaint() override;

private:
	const FCheckBoxStyle* Style = nullptr;
	TAttribute<ECheckBoxState> IsCheckboxChecked;
	FOnCheckStateChanged OnCheckStateChanged;
	TAttribute<FMargin> PaddingOverride;
};

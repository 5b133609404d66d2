// SEditableTextBox: a one-line text field over a background, with a hint shown while it is empty and
// an optional password mode that hides what is typed.
#pragma once

#include "CoreMinimal.h"
#include "Framework/SlateDelegates.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/SBorder.h"

class SLATE_API SEditableTextBox : public SBorder
{
public:
	SLATE_BEGIN_ARGS(SEditableTextBox)
		: _Style(&FCoreStyle::Get().GetWidgetStyle<FEditableTextBoxStyle>(FName(TEXT("NormalEditableTextBox")))), _Text(), _HintText(), _IsReadOnly(false),
		  _IsPassword(false)
	{
	}
	SLATE_STYLE_ARGUMENT(FEditableTextBoxStyle, Style)
	SLATE_ATTRIBUTE(FText, Text)
	SLATE_ATTRIBUTE(FText, HintText)
	SLATE_ATTRIBUTE(FSlateFontInfo, Font)
	SLATE_ATTRIBUTE(FSlateColor, ForegroundColor)
	SLATE_ATTRIBUTE(FSlateColor, BackgroundColor)
	SLATE_ATTRIBUTE(FMargin, Padding)
	SLATE_ATTRIBUTE(bool, IsReadOnly)
	SLATE_ATTRIBUTE(bool, IsPassword)
	SLATE_ATTRIBUTE(float, MinDesiredWidth)
	SLATE_EVENT(FOnTextChanged, OnTextChanged)
	SLATE_EVENT(FOnTextCommitted, OnTextCommitted)
	SLATE_END_ARGS()

	SEditableTextBox();
	virtual ~SEditableTextBox() override;

	void Construct(const FArguments& InArgs);

	/** The text in the field now (what was typed, exactly, blanks included). */
	FText GetText() const;
	void SetText(const TAttribute<FText>& InNewText);
	FText GetHintText() const
	{
		return HintText.Get();
	}
	void SetHintText(const TAttribute<FText>& InHintText)
	{
		HintText = InHintText;
	}
	void SetIsPassword(TAttribute<bool> InIsPassword)
	{
		IsPassword = MoveTemp(InIsPassword);
	}
	bool IsPasswordField() const
	{
		return IsPassword.Get();
	}
	bool IsReadOnlyField() const
	{
		return IsReadOnly.Get();
	}

	/** Host: the user replaces the field's text (runs OnTextChanged). */
	void HostTypeText(const FString& InText);
	/** Host: the user commits the text (Enter or focus moved; runs OnTextCommitted). */
	void HostCommit(ETextCommit::Type CommitType = ETextCommit::OnEnter);
	/** Host: what the field shows: the text (hidden as bullets in password mode), or the hint while empty. */
	FString HostGetDisplayedText() const;
	bool HostIsShowingHint() const;
	FSlateColor HostGetForegroundColor() const;
	FSlateColor HostGetBackgroundColor() const;
	FSlateFontInfo HostGetFont() const;
	FMargin HostGetPadding() const;
	virtual void HostPaint() override;

private:
	const FEditableTextBoxStyle* Style = nullptr;
	TAttribute<FText> BoundText;
	FText EditedText;
	bool bUserEdited = false;
	TAttribute<FText> HintText;
	TAttribute<FSlateFontInfo> FontOverride;
	TAttribute<FSlateColor> ForegroundColorOverride;
	TAttribute<FSlateColor> BackgroundColorOverride;
	TAttribute<FMargin> PaddingOverride;
	TAttribute<bool> IsReadOnly;
	TAttribute<bool> IsPassword;
	FOnTextChanged OnTextChanged;
	FOnTextCommitted OnTextCommitted;
};

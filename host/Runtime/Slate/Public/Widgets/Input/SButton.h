// SButton: a clickable border. It draws its style's normal, hovered, pressed or disabled brush and
// adds the style's normal or pressed padding to its content padding; a click runs OnClicked.
#pragma once

#include "CoreMinimal.h"
#include "Framework/SlateDelegates.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/SBorder.h"

class SLATE_API SButton : public SBorder
{
public:
	SLATE_BEGIN_ARGS(SButton)
		: _ButtonStyle(&FCoreStyle::Get().GetWidgetStyle<FButtonStyle>(FName(TEXT("Button")))),
		  _TextStyle(&FCoreStyle::Get().GetWidgetStyle<FTextBlockStyle>(FName(TEXT("NormalText")))), _HAlign(HAlign_Fill), _VAlign(VAlign_Fill),
		  _ContentPadding(FMargin(4.0f, 2.0f)), _ButtonColorAndOpacity(FLinearColor::White), _ForegroundColor(FSlateColor::UseForeground()),
		  _IsFocusable(true)
	{
	}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_STYLE_ARGUMENT(FButtonStyle, ButtonStyle)
	SLATE_STYLE_ARGUMENT(FTextBlockStyle, TextStyle)
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_ARGUMENT(EVerticalAlignment, VAlign)
	SLATE_ATTRIBUTE(FMargin, ContentPadding)
	SLATE_ATTRIBUTE(FText, Text)
	SLATE_EVENT(FOnClicked, OnClicked)
	SLATE_EVENT(FSimpleDelegate, OnPressed)
	SLATE_EVENT(FSimpleDelegate, OnReleased)
	SLATE_EVENT(FSimpleDelegate, OnHovered)
	SLATE_EVENT(FSimpleDelegate, OnUnhovered)
	SLATE_ATTRIBUTE(FSlateColor, ButtonColorAndOpacity)
	SLATE_ATTRIBUTE(FSlateColor, ForegroundColor)
	SLATE_ARGUMENT(bool, IsFocusable)
	SLATE_END_ARGS()

	SButton();
	virtual ~SButton() override;

	void Construct(const FArguments& InArgs);

	bool IsPressed() const
	{
		return bIsPressed;
	}
	void SetOnClicked(FOnClicked InOnClicked)
	{
		OnClicked = MoveTemp(InOnClicked);
	}
	void SetButtonStyle(const FButtonStyle* InButtonStyle)
	{
		Style = InButtonStyle;
	}
	void SetContentPadding(TAttribute<FMargin> InContentPadding)
	{
		ContentPadding = MoveTemp(InContentPadding);
	}

	/** Host: a click (press and release over the button): runs OnClicked when the button is enabled. */
	FReply HostClick();
	/** Host: the mouse button is held down on the button (it draws its pressed brush and padding). */
	void HostSetPressed(bool bInPressed)
	{
		bIsPressed = bInPressed;
	}
	const FButtonStyle* HostGetStyle() const
	{
		return Style;
	}
	/** Host: content padding plus the style's normal or pressed padding. */
	FMargin HostGetCombinedPadding() const;
	FSlateColor HostGetForegroundColor() const;

private:
	const FSlateBrush* GetBorder() const;

	const FButtonStyle* Style = nullptr;
	TAttribute<FMargin> ContentPadding;
	FOnClicked OnClicked;
	FSimpleDelegate OnPressed;
	FSimpleDelegate OnReleased;
	bool bIsPressed = false;
};

// Buttons, check boxes and editable text boxes.
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Text/STextBlock.h"

// Buttons, check boxes and text boxes take their look from a style, with some values replaced by
// attributes the caller sets. Bound values are read through lambdas or on paint, so the look
// follows the present state. The Host methods stand in for user input: clicking, typing and
// committing run the same delegates a user would trigger. Styles are held by pointer and must
// outlive the widgets.
SButton::SButton() = default;
SButton::~SButton() = default;

void SButton::Construct(const FArguments& InArgs)
{
	Style = InArgs._ButtonStyle ? InArgs._ButtonStyle : &FButtonStyle::GetDefault();
	ContentPadding = InArgs._ContentPadding;
	OnClicked = InArgs._OnClicked;
	OnPressed = InArgs._OnPressed;
	OnReleased = InArgs._OnReleased;

	// A button given a text and no content shows the text in its text style.
	TSharedRef<SWidget> Content = InArgs._Content.Widget;
	// Explicit content wins over the text; the text block is made only when the content is the
	// null widget.
	if (Content == SNullWidget::NullWidget && InArgs._Text.IsSet())
	{
		Content = SNew(STextBlock).Text(InArgs._Text).TextStyle(InArgs._TextStyle);
	}

	// Comes after Style and ContentPadding are set, since the bound lambdas read both. They
	// capture this without owning it, so they must not be used once the button is gone.
	SBorder::Construct(SBorder::FArguments()
		.BorderImage_Lambda([this]() { return GetBorder(); })
		.BorderBackgroundColor(InArgs._ButtonColorAndOpacity)
		.ForegroundColor(InArgs._ForegroundColor)
		.Padding_Lambda([this]() { return HostGetCombinedPadding(); })
		.HAlign(InArgs._HAlign)
		.VAlign(InArgs._VAlign)
		[
			Content
		]);
}

// The first match wins: disabled, then pressed, then hovered, then normal.
const FSlateBrush* SButton::GetBorder() const
{
	if (!IsEnabled())
	{
		return &Style->Disabled;
	}
	if (bIsPressed)
	{
		return &Style->Pressed;
	}
	return IsHovered() ? &Style->Hovered : &Style->Normal;
}

// The style's padding is added to the content padding, not used in its place: 4 from the content
// and 2 from the style give 6 on a side.
FMargin SButton::HostGetCombinedPadding() const
{
	return ContentPadding.Get() + (bIsPressed ? Style->PressedPadding : Style->NormalPadding);
}

// A colour specified on the button wins even when it is disabled; the style colours then follow
// the same order as GetBorder.
FSlateColor SButton::HostGetForegroundColor() const
{
	const FSlateColor Own = ForegroundColorAttribute.Get();
	if (Own.IsColorSpecified())
	{
		return Own;
	}
	if (!IsEnabled())
	{
		return Style->DisabledForeground;
	}
	if (bIsPressed)
	{
		return Style->PressedForeground;
	}
	return IsHovered() ? Style->HoveredForeground : Style->NormalForeground;
}

// A disabled or invisible button runs no delegate. Otherwise pressed, released and clicked run in
// that order, and the reply is the click handler's, or unhandled when none is bound. bIsPressed is
// not changed here.
FReply SButton::HostClick()
{
	if (!IsEnabled() || !GetVisibility().IsVisible())
	{
		return FReply::Unhandled();
	}
	OnPressed.ExecuteIfBound();
	OnReleased.ExecuteIfBound();
	if (OnClicked.IsBound())
	{
		// Keeps the button (and so its bindings) alive for the duration of the click.
		const TSharedRef<SWidget> KeepAlive = AsShared();
		return OnClicked.Execute();
	}
	return FReply::Unhandled();
}

SCheckBox::SCheckBox() = default;
SCheckBox::~SCheckBox() = default;

void SCheckBox::Construct(const FArguments& InArgs)
{
	Style = InArgs._Style ? InArgs._Style : &FCheckBoxStyle::GetDefault();
	IsCheckboxChecked = InArgs._IsChecked;
	OnCheckStateChanged = InArgs._OnCheckStateChanged;
	PaddingOverride = InArgs._Padding;
	ForegroundColorAttribute = InArgs._ForegroundColor;
	ChildSlot.SetHorizontalAlignment(InArgs._HAlign);
	// Bound rather than copied, so an override or style value is looked up again each time the
	// padding is read.
	ChildSlot.SetPadding(TAttribute<FMargin>::Create(TAttribute<FMargin>::FGetter::CreateLambda([this]() { return HostGetPadding(); })));
	ChildSlot.AttachWidget(InArgs._Content.Widget);
}

void SCheckBox::ToggleCheckedState()
{
	const ECheckBoxState State = IsCheckboxChecked.Get();
	// Both unchecked and undetermined turn into checked, so a click never produces undetermined.
	const ECheckBoxState NewState = State == ECheckBoxState::Checked ? ECheckBoxState::Unchecked : ECheckBoxState::Checked;
	// An unbound state is the check box's own; a bound one belongs to whoever answers the binding.
	if (!IsCheckboxChecked.IsBound())
	{
		IsCheckboxChecked.Set(NewState);
	}
	// Runs for a bound state too. The handler has to store the new state, or the binding goes on
	// answering the old one.
	OnCheckStateChanged.ExecuteIfBound(NewState);
}

// The enabled and visible test is made here only; calling ToggleCheckedState directly bypasses it.
void SCheckBox::HostClick()
{
	if (IsEnabled() && GetVisibility().IsVisible())
	{
		// The change handler may drop the last outside reference to the check box.
		const TSharedRef<SWidget> KeepAlive = AsShared();
		ToggleCheckedState();
	}
}

// The undetermined state has one image, hovered or not; the other two have a hover variant.
const FSlateBrush* SCheckBox::HostGetCheckImage() const
{
	switch (IsCheckboxChecked.Get())
	{
	case ECheckBoxState::Checked:
		return IsHovered() ? &Style->CheckedHoveredImage : &Style->CheckedImage;
	case ECheckBoxState::Undetermined:
		return &Style->UndeterminedImage;
	default:
		return IsHovered() ? &Style->UncheckedHoveredImage : &Style->UncheckedImage;
	}
}

FMargin SCheckBox::HostGetPadding() const
{
	return PaddingOverride.IsSet() ? PaddingOverride.Get() : Style->Padding;
}

void SCheckBox::HostPaint()
{
	SCompoundWidget::HostPaint();
	// Evaluated for the binding's sake; the result is not used.
	IsCheckboxChecked.Get();
}

SEditableTextBox::SEditableTextBox() = default;
SEditableTextBox::~SEditableTextBox() = default;

void SEditableTextBox::Construct(const FArguments& InArgs)
{
	Style = InArgs._Style ? InArgs._Style : &FEditableTextBoxStyle::GetDefault();
	BoundText = InArgs._Text;
	// Gives an unbound text box its starting text, since GetText reads the binding only when there
	// is one.
	EditedText = BoundText.Get();
	HintText = InArgs._HintText;
	FontOverride = InArgs._Font;
	ForegroundColorOverride = InArgs._ForegroundColor;
	BackgroundColorOverride = InArgs._BackgroundColor;
	PaddingOverride = InArgs._Padding;
	IsReadOnly = InArgs._IsReadOnly;
	IsPassword = InArgs._IsPassword;
	OnTextChanged = InArgs._OnTextChanged;
	OnTextCommitted = InArgs._OnTextCommitted;

	// Colours and padding are looked up on each read, while the background image stays the normal
	// one chosen here. The overrides must be set before this call.
	SBorder::Construct(SBorder::FArguments()
		.BorderImage(&Style->BackgroundImageNormal)
		.BorderBackgroundColor_Lambda([this]() { return HostGetBackgroundColor(); })
		.ForegroundColor_Lambda([this]() { return HostGetForegroundColor(); })
		.Padding_Lambda([this]() { return HostGetPadding(); }));
}

FText SEditableTextBox::GetText() const
{
	// A bound text is followed until the user types; what was typed is kept from then on.
	if (BoundText.IsBound() && !bUserEdited)
	{
		return BoundText.Get();
	}
	return EditedText;
}

// Discards what the user typed and follows a bound text again. OnTextChanged is not run, as this
// is not a user edit.
void SEditableTextBox::SetText(const TAttribute<FText>& InNewText)
{
	BoundText = InNewText;
	EditedText = BoundText.Get();
	bUserEdited = false;
}

// Replaces the whole text instead of appending to it. A read-only box ignores the call and runs no
// delegate.
void SEditableTextBox::HostTypeText(const FString& InText)
{
	if (IsReadOnly.Get())
	{
		return;
	}
	EditedText = FText::FromString(InText);
	bUserEdited = true;
	OnTextChanged.ExecuteIfBound(EditedText);
}

// Commits what GetText answers, so a bound text the user has not touched is committed as it
// stands. The typed text is kept afterwards.
void SEditableTextBox::HostCommit(ETextCommit::Type CommitType)
{
	OnTextCommitted.ExecuteIfBound(GetText(), CommitType);
}

bool SEditableTextBox::HostIsShowingHint() const
{
	return GetText().IsEmpty();
}

FString SEditableTextBox::HostGetDisplayedText() const
{
	const FString Text = GetText().ToString();
	// Tested before the password case, so the hint is shown in plain text even in a password box.
	if (Text.IsEmpty())
	{
		return HintText.Get().ToString();
	}
	if (IsPassword.Get())
	{
		// One bullet (U+2022) per character typed.
		FString Hidden;
		// Typing "abc" shows three bullets; the stored text is untouched.
		for (int32 Index = 0; Index < Text.Len(); ++Index)
		{
			Hidden.AppendChar(TCHAR(0x2022));
		}
		return Hidden;
	}
	return Text;
}

FSlateColor SEditableTextBox::HostGetForegroundColor() const
{
	return ForegroundColorOverride.IsSet() ? ForegroundColorOverride.Get() : Style->ForegroundColor;
}

FSlateColor SEditableTextBox::HostGetBackgroundColor() const
{
	return BackgroundColorOverride.IsSet() ? BackgroundColorOverride.Get() : Style->BackgroundColor;
}

FSlateFontInfo SEditableTextBox::HostGetFont() const
{
	return FontOverride.IsSet() ? FontOverride.Get() : Style->TextStyle.Font;
}

FMargin SEditableTextBox::HostGetPadding() const
{
	return PaddingOverride.IsSet() ? PaddingOverride.Get() : Style->Padding;
}

// Once the user has typed, GetText no longer evaluates the bound text, so painting does not
// either.
void SEditableTextBox::HostPaint()
{
	SBorder::HostPaint();
	GetText();
	HintText.Get();
	IsPassword.Get();
}

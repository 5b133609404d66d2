// The panel's palette, styles and widget builders.
#include "Panel/QVPanelStyle.h"

#include "Brushes/SlateColorBrush.h"
#include "Brushes/SlateRoundedBoxBrush.h"
#include "Panel/SQuivaraPanel.h"
#include "Styling/AppStyle.h"
#include "Styling/CoreStyle.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Input/SSpinBox.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

namespace QVPanelStyle
{
	namespace
	{
		/** Corner radius of buttons, in Slate units. */
		constexpr float ButtonCornerRadius = 6.0f;
		/** Space between a button's edge and its label: (left, top, right, bottom). */
		const FMargin ButtonPadding(14.0f, 8.0f, 14.0f, 8.0f);

		// The FColor constructor of FLinearColor undoes the sRGB curve, which a plain division by
		// 255 would not. For example, the accent's red of 200 becomes about 0.58, not 0.78, and
		// would look washed out if it were passed on as 0.78.
		FLinearColor FromSrgb(uint8 R, uint8 G, uint8 B)
		{
			return FLinearColor(FColor(R, G, B, 255));
		}
	}

	const FPalette& GetPalette()
	{
		// Built on the first call and kept until the module goes, so callers may hold the returned
		// reference. The immediately called lambda lets the palette be filled field by field and
		// still be const.
		static const FPalette Palette = []
		{
			FPalette Made;
			Made.Accent = FromSrgb(200, 241, 53);
			Made.AccentHovered = FromSrgb(215, 255, 60);
			Made.AccentPressed = FromSrgb(166, 200, 42);
			Made.DarkButton = FromSrgb(28, 28, 38);
			Made.DarkButtonHovered = FromSrgb(44, 44, 58);
			Made.DarkButtonPressed = FromSrgb(20, 20, 28);
			Made.PageBackground = FromSrgb(7, 7, 11);
			Made.CardBackground = FromSrgb(14, 14, 20);
			Made.FieldBackground = FromSrgb(4, 4, 6);
			Made.Muted = FromSrgb(166, 166, 184);
			Made.Black = FromSrgb(0, 0, 0);
			return Made;
		}();
		return Palette;
	}

	FLinearColor GetErrorColor()
	{
		// These numbers are already linear and must not go through FromSrgb, which would darken
		// them.
		return FLinearColor(1.0f, 0.4f, 0.35f, 1.0f);
	}

	FLinearColor GetHoveredRowColor()
	{
		// The low alpha lets the card's colour show through, so the row is only slightly
		// lightened.
		return FLinearColor(1.0f, 1.0f, 1.0f, 0.06f);
	}

	FLinearColor GetSelectedRowColor()
	{
		// Only the alpha changes; the red, green and blue stay those of the accent, so a new
		// accent in the palette carries over to the selection.
		return GetPalette().Accent.CopyWithNewOpacity(0.22f);
	}

	FSlateFontInfo GetFont(bool bBold, float Size)
	{
		return FCoreStyle::GetDefaultFontStyle(bBold ? FName(TEXT("Bold")) : FName(TEXT("Regular")), Size);
	}

	// Starts from a copy, so the application's own style stays as it is and whatever is not set
	// below, such as the disabled look, is inherited from it.
	FButtonStyle MakeButtonStyle(const FLinearColor& Normal, const FLinearColor& Hovered, const FLinearColor& Pressed)
	{
		FButtonStyle Style = FAppStyle::Get().GetWidgetStyle<FButtonStyle>(FName(TEXT("Button")));
		Style.SetNormal(FSlateRoundedBoxBrush(Normal, ButtonCornerRadius));
		Style.SetHovered(FSlateRoundedBoxBrush(Hovered, ButtonCornerRadius));
		Style.SetPressed(FSlateRoundedBoxBrush(Pressed, ButtonCornerRadius));
		// Normal and pressed padding are equal so that the label does not shift while the button
		// is held down.
		Style.SetNormalPadding(ButtonPadding);
		Style.SetPressedPadding(ButtonPadding);
		return Style;
	}

	FTableRowStyle MakeRowStyle()
	{
		// The setters below copy the brush they are given, so these locals may end with the
		// function.
		const FSlateColorBrush Selected(GetSelectedRowColor());
		const FSlateColorBrush None(FLinearColor::Transparent);
		const FSlateColorBrush Hovered(GetHoveredRowColor());
		FTableRowStyle Style = FAppStyle::Get().GetWidgetStyle<FTableRowStyle>(FName(TEXT("TableView.Row")));
		// Active and inactive get the same brush, so a selected row looks the same whether or not
		// the list has keyboard focus.
		Style.SetActiveBrush(Selected);
		Style.SetActiveHoveredBrush(Selected);
		Style.SetInactiveBrush(Selected);
		Style.SetInactiveHoveredBrush(Selected);
		Style.SetActiveHighlightedBrush(Selected);
		Style.SetInactiveHighlightedBrush(Selected);
		// Even and odd rows are both transparent: this removes the striping and lets the card
		// behind the list show.
		Style.SetEvenRowBackgroundBrush(None);
		Style.SetOddRowBackgroundBrush(None);
		Style.SetEvenRowBackgroundHoveredBrush(Hovered);
		Style.SetOddRowBackgroundHoveredBrush(Hovered);
		return Style;
	}
}

// ---- Builders of the panel's pages

void SQuivaraPanel::MakeStyles()
{
	// The styles are members because a button keeps only the pointer it is given
	// (&PrimaryButtonStyle, &SecondaryButtonStyle). They have to live as long as the buttons, and
	// calling this again would change the look of buttons already built.
	const QVPanelStyle::FPalette& Palette = QVPanelStyle::GetPalette();
	PrimaryButtonStyle = QVPanelStyle::MakeButtonStyle(Palette.Accent, Palette.AccentHovered, Palette.AccentPressed);
	SecondaryButtonStyle = QVPanelStyle::MakeButtonStyle(Palette.DarkButton, Palette.DarkButtonHovered, Palette.DarkButtonPressed);
	RowStyle = QVPanelStyle::MakeRowStyle();
}

// Hands the new field back twice: as the return value to be placed in a layout, and through
// OutField so that the panel can read its text later, as SavePanelSettings does. InitialText is
// real content that gets saved; Hint is only drawn while the field is empty and is never part of
// its text.
TSharedRef<SWidget> SQuivaraPanel::MakeTextField(TSharedPtr<SEditableTextBox>& OutField, const FString& InitialText, bool bPassword, const FString& Hint)
{
	SAssignNew(OutField, SEditableTextBox)
		.Text(FText::FromString(InitialText))
		.HintText(FText::FromString(Hint))
		.IsPassword(bPassword)
		.BackgroundColor(QVPanelStyle::GetPalette().FieldBackground)
		.ForegroundColor(FLinearColor::White)
		.Padding(FMargin(8.0f, 6.0f, 8.0f, 6.0f));
	// ToSharedRef requires a valid pointer, which the SAssignNew above has just provided.
	return OutField.ToSharedRef();
}

// The padding of 8 above and 3 below the label ties it to its own content rather than to the row
// before it.
TSharedRef<SWidget> SQuivaraPanel::MakeLabelledRow(const FString& Label, const TSharedRef<SWidget>& Content)
{
	return SNew(SVerticalBox)
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(0.0f, 8.0f, 0.0f, 3.0f)
		[
			SNew(STextBlock)
			.Text(FText::FromString(Label))
			.Font(QVPanelStyle::GetFont(false, 9.0f))
			.ColorAndOpacity(QVPanelStyle::GetPalette().Muted)
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			Content
		];
}

TSharedRef<SWidget> SQuivaraPanel::MakeBoldText(const FText& Text, const FLinearColor& Color)
{
	return SNew(STextBlock)
		.Text(Text)
		.Font(QVPanelStyle::GetFont(true, 10.0f))
		.ColorAndOpacity(Color);
}

// This text does not wrap, which suits short labels; longer explanations use
// QVPanelText::MakeHintParagraph.
TSharedRef<SWidget> SQuivaraPanel::MakeHintText(const FString& Text)
{
	return SNew(STextBlock)
		.Text(FText::FromString(Text))
		.Font(QVPanelStyle::GetFont(false, 9.0f))
		.ColorAndOpacity(QVPanelStyle::GetPalette().Muted);
}

TSharedRef<SWidget> SQuivaraPanel::MakeHeadingText(const FString& Text)
{
	return SNew(STextBlock)
		.Text(FText::FromString(Text))
		.Font(QVPanelStyle::GetFont(true, 11.0f))
		.ColorAndOpacity(FLinearColor::White);
}

// The white brush is tinted by the background colour, so the card becomes a flat area of exactly
// that palette colour.
TSharedRef<SWidget> SQuivaraPanel::MakeCard(const TSharedRef<SWidget>& Content)
{
	return SNew(SBorder)
		.BorderImage(FAppStyle::GetBrush(FName(TEXT("WhiteBrush"))))
		.BorderBackgroundColor(QVPanelStyle::GetPalette().CardBackground)
		.Padding(FMargin(14.0f))
		[
			Content
		];
}

// The row keeps no value of its own: the box polls Getter, and Setter runs at every change, also
// while the user drags. Saving waits for the commit, so a drag does not write the file at each
// step. The commit always calls SaveWindSettings, whatever Getter and Setter touch, so this row
// fits wind values only. The widths are shares: in a row of 400 units the label gets 180 and the
// box 220.
TSharedRef<SWidget> SQuivaraPanel::MakeSpinBoxRow(const FString& Label, float MinValue, float MaxValue, TFunction<float()> Getter, TFunction<void(float)> Setter)
{
	return SNew(SHorizontalBox)
		+ SHorizontalBox::Slot()
		.FillWidth(0.45f)
		.VAlign(VAlign_Center)
		[
			MakeHintText(Label)
		]
		+ SHorizontalBox::Slot()
		.FillWidth(0.55f)
		[
			SNew(SSpinBox<float>)
			.MinValue(MinValue)
			.MaxValue(MaxValue)
			.Value_Lambda(MoveTemp(Getter))
			.OnValueChanged_Lambda(MoveTemp(Setter))
			.OnValueCommitted_Lambda([this](float, ETextCommit::Type) { SaveWindSettings(); })
		];
}

// A click only sets CurrentTab. The label colour, the underline and the page switcher in Construct
// all read that member through lambdas, so they follow without being told. TabIndex must therefore
// be the position of the tab's page among the switcher's slots.
TSharedRef<SWidget> SQuivaraPanel::MakeTabButton(const FText& Label, int32 TabIndex)
{
	// A copy, because the lambdas below capture the colour by value and run long after this
	// function has returned.
	const FLinearColor Accent = QVPanelStyle::GetPalette().Accent;
	return SNew(SVerticalBox)
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			SNew(SButton)
			.ButtonStyle(&SecondaryButtonStyle)
			.HAlign(HAlign_Center)
			.OnClicked_Lambda([this, TabIndex]()
			{
				CurrentTab = TabIndex;
				// Handled ends the click here, so it does not travel on to the parent widgets.
				return FReply::Handled();
			})
			[
				SNew(STextBlock)
				.Text(Label)
				.Font(QVPanelStyle::GetFont(true, 10.0f))
				.ColorAndOpacity_Lambda([this, TabIndex, Accent]() { return FSlateColor(CurrentTab == TabIndex ? Accent : FLinearColor::White); })
			]
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(0.0f, 3.0f, 0.0f, 0.0f)
		[
			// The underline: transparent on the other tabs, so every tab keeps the same height.
			SNew(SBorder)
			.BorderImage(FAppStyle::GetBrush(FName(TEXT("WhiteBrush"))))
			.Padding(FMargin(0.0f))
			.BorderBackgroundColor_Lambda([this, TabIndex, Accent]() { return FSlateColor(CurrentTab == TabIndex ? Accent : FLinearColor::Transparent); })
			[
				SNew(SBox)
				.HeightOverride(2.0f)
			]
		];
}

// Handler is a member function of the panel without parameters, so it cannot tell which button
// called it. The black label is there for contrast with the bright accent.
TSharedRef<SWidget> SQuivaraPanel::MakePrimaryButton(const FText& Label, FReply (SQuivaraPanel::*Handler)())
{
	return SNew(SButton)
		.ButtonStyle(&PrimaryButtonStyle)
		.HAlign(HAlign_Center)
		.OnClicked(this, Handler)
		[
			MakeBoldText(Label, QVPanelStyle::GetPalette().Black)
		];
}

// Uses the same style object as the tab buttons, so a change to SecondaryButtonStyle alters both.
TSharedRef<SWidget> SQuivaraPanel::MakeSecondaryButton(const FText& Label, FReply (SQuivaraPanel::*Handler)())
{
	return SNew(SButton)
		.ButtonStyle(&SecondaryButtonStyle)
		.HAlign(HAlign_Center)
		.OnClicked(this, Handler)
		[
			MakeBoldText(Label, FLinearColor::White)
		];
}

// Option is a pointer to a bool member, so one builder serves any flag of the panel. The box reads
// the flag back through the lambda, which keeps several boxes bound to one flag in step. A state
// other than Checked stores false. The change stays in memory; nothing is saved here.
TSharedRef<SWidget> SQuivaraPanel::MakeOptionCheckBox(const FText& Label, bool SQuivaraPanel::*Option)
{
	return SNew(SCheckBox)
		.IsChecked_Lambda([this, Option]() { return (this->*Option) ? ECheckBoxState::Checked : ECheckBoxState::Unchecked; })
		.OnCheckStateChanged_Lambda([this, Option](ECheckBoxState NewState) { this->*Option = (NewState == ECheckBoxState::Checked); })
		[
			SNew(STextBlock)
			.Text(Label)
			.Font(QVPanelStyle::GetFont(false, 9.0f))
			.ColorAndOpacity(FLinearColor::White)
		];
}

// Brushes, fonts, widget styles, style sets, and the core and application styles with the looks the
// host gives the engine's default widgets (dark editor look).
#include "Brushes/SlateColorBrush.h"
#include "Brushes/SlateNoResource.h"
#include "Brushes/SlateRoundedBoxBrush.h"
#include "Styling/AppStyle.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateTypes.h"

// ---- Brushes

FSlateBrush::FSlateBrush()
	: ImageSize(32.0, 32.0), Margin(0.0f), TintColor(FLinearColor::White), DrawAs(ESlateBrushDrawType::Image), ResourceName(NAME_None), ResourceObject(nullptr)
{
}

void FSlateBrush::SetResourceObject(UObject* InResourceObject)
{
	ResourceObject = InResourceObject;
}

bool FSlateBrush::operator==(const FSlateBrush& Other) const
{
	// Outline settings are compared by radii, colour and width. A field added to the brush must be
	// added here too, or brushes differing only in it compare equal.
	return ImageSize == Other.ImageSize && Margin == Other.Margin && TintColor == Other.TintColor && DrawAs == Other.DrawAs &&
		ResourceName == Other.ResourceName && ResourceObject == Other.ResourceObject && OutlineSettings.CornerRadii == Other.OutlineSettings.CornerRadii &&
		OutlineSettings.Color == Other.OutlineSettings.Color && OutlineSettings.Width == Other.OutlineSettings.Width;
}

const FFontOutlineSettings FFontOutlineSettings::NoOutline;

// ---- Widget styles: defaults are the looks the host's application style gives them.

namespace
{
	FLinearColor Srgb(uint8 R, uint8 G, uint8 B, uint8 A = 255)
	{
		// Converting from FColor turns sRGB bytes into linear values: 192 becomes about 0.53, not
		// 192/255 = 0.75. Alpha is only scaled, so 255 gives 1.
		return FLinearColor(FColor(R, G, B, A));
	}

	const FLinearColor& DefaultForeground()
	{
		// Built on first use, so it is ready whichever static initialiser asks for it first.
		static const FLinearColor Color = Srgb(192, 192, 192);
		return Color;
	}
}

// These names tell style types apart in GetWidgetStyleInternal, so each must stay unique.
const FName FTextBlockStyle::TypeName(TEXT("FTextBlockStyle"));
const FName FButtonStyle::TypeName(TEXT("FButtonStyle"));
const FName FCheckBoxStyle::TypeName(TEXT("FCheckBoxStyle"));
const FName FEditableTextBoxStyle::TypeName(TEXT("FEditableTextBoxStyle"));
const FName FSpinBoxStyle::TypeName(TEXT("FSpinBoxStyle"));
const FName FTableRowStyle::TypeName(TEXT("FTableRowStyle"));
const FName FScrollBoxStyle::TypeName(TEXT("FScrollBoxStyle"));

// UseForeground stands for the foreground colour inherited from the surrounding widgets, so text
// in this style follows its parent until a colour is set.
FTextBlockStyle::FTextBlockStyle()
	: ColorAndOpacity(FSlateColor::UseForeground()), ShadowOffset(0.0, 0.0), ShadowColorAndOpacity(FLinearColor::Black), SelectedBackgroundColor(FSlateColor::UseForeground())
{
}

const FTextBlockStyle& FTextBlockStyle::GetDefault()
{
	// One shared instance, made at the first call. It is separate from the "NormalText" entry that
	// FillDefaultStyle registers, so changing one does not change the other.
	static const FTextBlockStyle Default;
	return Default;
}

FButtonStyle::FButtonStyle()
	: NormalForeground(FSlateColor::UseForeground()), HoveredForeground(FSlateColor::UseForeground()), PressedForeground(FSlateColor::UseForeground()),
	  DisabledForeground(FSlateColor::UseForeground())
{
}

const FButtonStyle& FButtonStyle::GetDefault()
{
	// Has none of the brushes or paddings that FillDefaultStyle gives its "Button" entry.
	static const FButtonStyle Default;
	return Default;
}

// The even padding of 2 applies only to a bare style; the registered "Checkbox" replaces it with 6
// on the left and 0 elsewhere.
FCheckBoxStyle::FCheckBoxStyle() : Padding(FMargin(2.0f)), ForegroundColor(FSlateColor::UseForeground()), CheckedForeground(FSlateColor::UseForeground()) {}

const FCheckBoxStyle& FCheckBoxStyle::GetDefault()
{
	static const FCheckBoxStyle Default;
	return Default;
}

// Two-value margins are horizontal then vertical: 4 left and right, 2 top and bottom.
FEditableTextBoxStyle::FEditableTextBoxStyle()
	: Padding(FMargin(4.0f, 2.0f)), ForegroundColor(FSlateColor::UseForeground()), BackgroundColor(FLinearColor::White), FocusedForegroundColor(FSlateColor::UseForeground())
{
}

const FEditableTextBoxStyle& FEditableTextBoxStyle::GetDefault()
{
	static const FEditableTextBoxStyle Default;
	return Default;
}

FSpinBoxStyle::FSpinBoxStyle() : ForegroundColor(FSlateColor::UseForeground()), TextPadding(FMargin(1.0f)) {}

const FSpinBoxStyle& FSpinBoxStyle::GetDefault()
{
	static const FSpinBoxStyle Default;
	return Default;
}

// Selected text is white while other text inherits its colour.
FTableRowStyle::FTableRowStyle() : TextColor(FSlateColor::UseForeground()), SelectedTextColor(FLinearColor::White) {}

const FTableRowStyle& FTableRowStyle::GetDefault()
{
	static const FTableRowStyle Default;
	return Default;
}

FScrollBoxStyle::FScrollBoxStyle() = default;

const FScrollBoxStyle& FScrollBoxStyle::GetDefault()
{
	static const FScrollBoxStyle Default;
	return Default;
}

// ---- Style sets

FName ISlateStyle::Join(FName First, const ANSICHAR* Second)
{
	// A null specifier means the property name is already the full key.
	if (Second == nullptr)
	{
		return First;
	}
	// No separator is added, so the specifier must bring its own: "Button" with ".Hovered" gives
	// "Button.Hovered", but with "Hovered" it gives "ButtonHovered".
	return FName(*(First.ToString() + UTF8_TO_TCHAR(Second)));
}

FSlateStyleSet::FSlateStyleSet(const FName& InStyleSetName) : StyleSetName(InStyleSetName)
{
	// The engine's "default" brush for a missing name draws a checkerboard; the host's draws nothing.
	DefaultBrush = FSlateNoResource();
}

FSlateStyleSet::~FSlateStyleSet() = default;

void FSlateStyleSet::Set(const FName PropertyName, FSlateBrush* InBrush)
{
	// The set takes ownership of the raw pointer, which must be non-null, made with new and
	// registered only once. Adding under an existing name replaces that brush, so pointers handed
	// out for the old one must no longer be used.
	BrushResources.Add(PropertyName, TSharedRef<FSlateBrush>(InBrush));
}
void FSlateStyleSet::Set(const FName PropertyName, const FSlateFontInfo& InFontInfo)
{
	FontInfoResources.Add(PropertyName, InFontInfo);
}
void FSlateStyleSet::Set(const FName PropertyName, const FLinearColor& InColor)
{
	ColorValues.Add(PropertyName, InColor);
}
void FSlateStyleSet::Set(const FName PropertyName, const FSlateColor& InColor)
{
	// FSlateColor and FLinearColor values live in separate maps, so the overload used here decides
	// which getters find the value.
	SlateColorValues.Add(PropertyName, InColor);
}
void FSlateStyleSet::Set(const FName PropertyName, float InFloat)
{
	FloatValues.Add(PropertyName, InFloat);
}
void FSlateStyleSet::Set(const FName PropertyName, const FMargin& InMargin)
{
	MarginValues.Add(PropertyName, InMargin);
}

const FSlateWidgetStyle* FSlateStyleSet::GetWidgetStyleInternal(const FName DesiredTypeName, const FName StyleName) const
{
	const TSharedRef<FSlateWidgetStyle>* Found = WidgetStyleValues.Find(StyleName);
	// A style of another type counts as missing: asking for "Button" as a text block style gives
	// null, not a pointer to the wrong type.
	if (Found == nullptr || (*Found)->GetTypeName() != DesiredTypeName)
	{
		return nullptr;
	}
	// The style stays owned by the set; callers must not delete it.
	return &Found->Get();
}

const FSlateBrush* FSlateStyleSet::GetBrush(const FName PropertyName, const ANSICHAR* Specifier) const
{
	const TSharedRef<FSlateBrush>* Found = BrushResources.Find(Join(PropertyName, Specifier));
	// Never null: a missing name gives the set's own DefaultBrush, so callers can use the result
	// directly.
	return Found ? &Found->Get() : &DefaultBrush;
}

const FSlateBrush* FSlateStyleSet::GetOptionalBrush(const FName PropertyName, const ANSICHAR* Specifier, const FSlateBrush* const InDefaultBrush) const
{
	const TSharedRef<FSlateBrush>* Found = BrushResources.Find(Join(PropertyName, Specifier));
	// A missing name gives the caller's fallback, which may be null, so this is the way to test
	// whether a brush exists.
	return Found ? &Found->Get() : InDefaultBrush;
}

FSlateFontInfo FSlateStyleSet::GetFontStyle(const FName PropertyName, const ANSICHAR* Specifier) const
{
	const FSlateFontInfo* Found = FontInfoResources.Find(Join(PropertyName, Specifier));
	// Returned by value, so a missing name can simply give a default-constructed font.
	return Found ? *Found : FSlateFontInfo();
}

const FLinearColor& FSlateStyleSet::GetColor(const FName PropertyName, const ANSICHAR* Specifier) const
{
	// Static because the function returns a reference; a local would be gone by the time the
	// caller read it.
	static const FLinearColor Missing(1.0f, 1.0f, 1.0f);
	const FLinearColor* Found = ColorValues.Find(Join(PropertyName, Specifier));
	// Looks only at linear colours. "Foreground" is registered as an FSlateColor, so asking for it
	// here gives the white fallback, while GetSlateColor finds it.
	return Found ? *Found : Missing;
}

const FSlateColor FSlateStyleSet::GetSlateColor(const FName PropertyName, const ANSICHAR* Specifier) const
{
	const FSlateColor* Found = SlateColorValues.Find(Join(PropertyName, Specifier));
	if (Found)
	{
		return *Found;
	}
	// An FSlateColor wins when both maps have the name; a linear colour is wrapped, and a name in
	// neither gives the inherited foreground.
	const FLinearColor* Linear = ColorValues.Find(Join(PropertyName, Specifier));
	return Linear ? FSlateColor(*Linear) : FSlateColor::UseForeground();
}

float FSlateStyleSet::GetFloat(const FName PropertyName, const ANSICHAR* Specifier) const
{
	const float* Found = FloatValues.Find(Join(PropertyName, Specifier));
	// A missing name and a stored 0 look the same to the caller.
	return Found ? *Found : 0.0f;
}

const FMargin& FSlateStyleSet::GetMargin(const FName PropertyName, const ANSICHAR* Specifier) const
{
	static const FMargin Missing(0.0f);
	const FMargin* Found = MarginValues.Find(Join(PropertyName, Specifier));
	return Found ? *Found : Missing;
}

// ---- The core style and the application style

FSlateFontInfo FCoreStyle::GetDefaultFontStyle(const FName TypefaceFontName, const float Size, const FFontOutlineSettings& OutlineSettings)
{
	return FSlateFontInfo(FName(TEXT("Roboto")), TypefaceFontName, Size, OutlineSettings);
}

namespace
{
	/** The looks of the engine's default widgets, as the host draws them. */
	void FillDefaultStyle(FSlateStyleSet& Style)
	{
		// Shades used by several widgets below. Changing Select, for example, alters both checked
		// boxes and the active selected row.
		const FLinearColor Panel = Srgb(36, 36, 36);
		const FLinearColor Input = Srgb(15, 15, 15);
		const FLinearColor Button = Srgb(56, 56, 56);
		const FLinearColor ButtonHovered = Srgb(87, 87, 87);
		const FLinearColor ButtonPressed = Srgb(26, 26, 26);
		const FLinearColor Select = Srgb(0, 112, 224);

		// Brushes are passed as new objects because Set takes ownership of them.
		Style.Set(FName(TEXT("WhiteBrush")), new FSlateColorBrush(FLinearColor::White));
		Style.Set(FName(TEXT("NoBorder")), new FSlateNoResource());
		Style.Set(FName(TEXT("Border")), new FSlateRoundedBoxBrush(Panel, 4.0f));
		Style.Set(FName(TEXT("Brushes.Panel")), new FSlateColorBrush(Panel));
		Style.Set(FName(TEXT("Foreground")), FSlateColor(DefaultForeground()));

		// Kept in a local because the editable text box below uses the same text style.
		const FTextBlockStyle NormalText = FTextBlockStyle()
			.SetFont(FCoreStyle::GetDefaultFontStyle(FName(TEXT("Regular")), FCoreStyle::RegularTextSize))
			.SetColorAndOpacity(FSlateColor::UseForeground());
		Style.Set(FName(TEXT("NormalText")), NormalText);

		// Margins run left, top, right, bottom. Normal and pressed paddings both add up to 3
		// vertically (1.5 + 1.5 and 2.5 + 0.5), so pressing moves the content down by 1 without
		// resizing the button.
		Style.Set(FName(TEXT("Button")), FButtonStyle()
			.SetNormal(FSlateRoundedBoxBrush(Button, 4.0f))
			.SetHovered(FSlateRoundedBoxBrush(ButtonHovered, 4.0f))
			.SetPressed(FSlateRoundedBoxBrush(ButtonPressed, 4.0f))
			.SetDisabled(FSlateRoundedBoxBrush(Srgb(36, 36, 36), 4.0f))
			.SetNormalForeground(FSlateColor(DefaultForeground()))
			.SetHoveredForeground(FSlateColor(FLinearColor::White))
			.SetPressedForeground(FSlateColor(FLinearColor::White))
			.SetDisabledForeground(FSlateColor(Srgb(90, 90, 90)))
			.SetNormalPadding(FMargin(12.0f, 1.5f, 12.0f, 1.5f))
			.SetPressedPadding(FMargin(12.0f, 2.5f, 12.0f, 0.5f)));

		// The third brush argument picks the constructor: a colour means an outline follows, a
		// vector means an image size. Unchecked boxes thus get a 1-wide outline and checked ones
		// none. Both checked images are alike, so hovering shows only on the unchecked box.
		Style.Set(FName(TEXT("Checkbox")), FCheckBoxStyle()
			.SetUncheckedImage(FSlateRoundedBoxBrush(Input, 3.0f, Srgb(72, 72, 72), 1.0f, FVector2D(16.0, 16.0)))
			.SetUncheckedHoveredImage(FSlateRoundedBoxBrush(Input, 3.0f, Srgb(120, 120, 120), 1.0f, FVector2D(16.0, 16.0)))
			.SetCheckedImage(FSlateRoundedBoxBrush(Select, 3.0f, FVector2D(16.0, 16.0)))
			.SetCheckedHoveredImage(FSlateRoundedBoxBrush(Select, 3.0f, FVector2D(16.0, 16.0)))
			.SetUndeterminedImage(FSlateRoundedBoxBrush(Srgb(72, 72, 72), 3.0f, FVector2D(16.0, 16.0)))
			.SetPadding(FMargin(6.0f, 0.0f, 0.0f, 0.0f)));

		// All three background images are the same white box; the dark shade is given once,
		// through SetBackgroundColor, so that is the place to change it.
		Style.Set(FName(TEXT("NormalEditableTextBox")), FEditableTextBoxStyle()
			.SetBackgroundImageNormal(FSlateRoundedBoxBrush(FLinearColor::White, 4.0f))
			.SetBackgroundImageHovered(FSlateRoundedBoxBrush(FLinearColor::White, 4.0f))
			.SetBackgroundImageFocused(FSlateRoundedBoxBrush(FLinearColor::White, 4.0f))
			.SetTextStyle(NormalText)
			.SetPadding(FMargin(8.0f, 3.0f, 8.0f, 4.0f))
			.SetForegroundColor(FSlateColor(DefaultForeground()))
			.SetBackgroundColor(FSlateColor(Input))
			.SetFocusedForegroundColor(FSlateColor(FLinearColor::White)));

		// The outline belongs to the normal background only; the hovered one is a lighter fill
		// without it.
		Style.Set(FName(TEXT("SpinBox")), FSpinBoxStyle()
			.SetBackgroundBrush(FSlateRoundedBoxBrush(Input, 4.0f, Srgb(56, 56, 56), 1.0f))
			.SetHoveredBackgroundBrush(FSlateRoundedBoxBrush(Srgb(26, 26, 26), 4.0f))
			.SetActiveFillBrush(FSlateRoundedBoxBrush(Srgb(72, 72, 72), 4.0f))
			.SetInactiveFillBrush(FSlateRoundedBoxBrush(Srgb(48, 48, 48), 4.0f))
			.SetForegroundColor(FSlateColor(DefaultForeground()))
			.SetTextPadding(FMargin(8.0f, 3.0f)));

		// STableRow looks this entry up by name for its default style, so the name must stay. Even
		// and odd backgrounds have equal colours, so rows show no stripes; giving the odd pair
		// other colours is enough to add them, since the row already picks by index. Selected rows
		// are blue while the list has focus and grey otherwise.
		Style.Set(FName(TEXT("TableView.Row")), FTableRowStyle()
			.SetSelectorFocusedBrush(FSlateNoResource())
			.SetActiveBrush(FSlateColorBrush(Select))
			.SetActiveHoveredBrush(FSlateColorBrush(Srgb(0, 128, 255)))
			.SetInactiveBrush(FSlateColorBrush(Srgb(72, 72, 72)))
			.SetInactiveHoveredBrush(FSlateColorBrush(Srgb(87, 87, 87)))
			.SetEvenRowBackgroundBrush(FSlateColorBrush(Srgb(26, 26, 26)))
			.SetEvenRowBackgroundHoveredBrush(FSlateColorBrush(Srgb(47, 47, 47)))
			.SetOddRowBackgroundBrush(FSlateColorBrush(Srgb(26, 26, 26)))
			.SetOddRowBackgroundHoveredBrush(FSlateColorBrush(Srgb(47, 47, 47)))
			.SetActiveHighlightedBrush(FSlateColorBrush(Srgb(0, 80, 160)))
			.SetInactiveHighlightedBrush(FSlateColorBrush(Srgb(0, 80, 160)))
			.SetTextColor(FSlateColor(DefaultForeground()))
			.SetSelectedTextColor(FSlateColor(FLinearColor::White)));

		// Registered with its defaults so that a lookup by this name finds a style of the right
		// type.
		Style.Set(FName(TEXT("ScrollBox")), FScrollBoxStyle());
	}
}

const ISlateStyle& FCoreStyle::Get()
{
	// Made once, at the first call, and filled before anyone can see it. Default arguments of
	// widgets such as STextBlock look styles up here, so this may run as soon as the first widget
	// is declared.
	static const TUniquePtr<FSlateStyleSet> Style = []
	{
		TUniquePtr<FSlateStyleSet> Made = MakeUnique<FSlateStyleSet>(FName(TEXT("CoreStyle")));
		FillDefaultStyle(*Made);
		return Made;
	}();
	return *Style;
}

const ISlateStyle& FAppStyle::Get()
{
	// A second set with the same contents under another name. Both come from FillDefaultStyle, so
	// a look changed there changes in both, while an entry added to one set does not appear in the
	// other.
	static const TUniquePtr<FSlateStyleSet> Style = []
	{
		TUniquePtr<FSlateStyleSet> Made = MakeUnique<FSlateStyleSet>(FName(TEXT("EditorStyle")));
		FillDefaultStyle(*Made);
		return Made;
	}();
	return *Style;
}

const FName FAppStyle::GetAppStyleSetName()
{
	// Goes through Get, so asking for the name also creates the style when it does not exist yet.
	return Get().GetStyleSetName();
}

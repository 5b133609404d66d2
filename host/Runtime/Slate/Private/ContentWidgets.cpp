// Text blocks and images.
#include "Widgets/Images/SImage.h"
#include "Widgets/Text/STextBlock.h"

// Text blocks and images copy their arguments at construction and read them again on each paint.
// Painting draws nothing here: it evaluates the attributes, so bound getters run as they would on
// screen. A font or colour left unset comes from the text style.
STextBlock::STextBlock() = default;
STextBlock::~STextBlock() = default;

void STextBlock::Construct(const FArguments& InArgs)
{
	BoundText = InArgs._Text;
	// Copied by value, so the caller's style need not outlive the widget.
	TextStyle = InArgs._TextStyle ? *InArgs._TextStyle : FTextBlockStyle::GetDefault();
	Font = InArgs._Font;
	ColorAndOpacity = InArgs._ColorAndOpacity;
	AutoWrapText = InArgs._AutoWrapText;
	WrapTextAt = InArgs._WrapTextAt;
	Margin = InArgs._Margin;
	Justification = InArgs._Justification;
}

FSlateFontInfo STextBlock::GetFont() const
{
	return Font.IsSet() ? Font.Get() : TextStyle.Font;
}

FSlateColor STextBlock::GetColorAndOpacity() const
{
	return ColorAndOpacity.IsSet() ? ColorAndOpacity.Get() : TextStyle.ColorAndOpacity;
}

void STextBlock::HostPaint()
{
	SLeafWidget::HostPaint();
	PaintedText = BoundText.Get();
	PaintedColor = GetColorAndOpacity();
	// The result is dropped; the call is there to run a bound getter.
	GetFont();
	AutoWrapText.Get();
}

SImage::SImage() = default;
SImage::~SImage() = default;

void SImage::Construct(const FArguments& InArgs)
{
	Image = InArgs._Image;
	ColorAndOpacity = InArgs._ColorAndOpacity;
	DesiredSizeOverride = InArgs._DesiredSizeOverride;
}

void SImage::HostPaint()
{
	SLeafWidget::HostPaint();
	Image.Get();
	ColorAndOpacity.Get();
}

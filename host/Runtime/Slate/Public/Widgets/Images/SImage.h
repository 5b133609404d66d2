// SImage: draws a brush (a texture for a logo, a colour fill) at the brush's image size.
#pragma once

#include "CoreMinimal.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateBrush.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

// Leaf widget that keeps its brush and tint as attributes, so either can be a fixed value or a
// bound getter. Construct takes the declarative arguments, the setters later swap a whole
// attribute, replacing any earlier binding, and the Host getters evaluate whatever is current at
// the call.
class SLATE_API SImage : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SImage) : _Image(FCoreStyle::Get().GetBrush(FName(TEXT("Default")))), _ColorAndOpacity(FLinearColor::White) {}
	SLATE_ATTRIBUTE(const FSlateBrush*, Image)
	SLATE_ATTRIBUTE(FSlateColor, ColorAndOpacity)
	SLATE_ATTRIBUTE(TOptional<FVector2D>, DesiredSizeOverride)
	SLATE_END_ARGS()

	SImage();
	virtual ~SImage() override;

	void Construct(const FArguments& InArgs);

	void SetImage(TAttribute<const FSlateBrush*> InImage)
	{
		Image = MoveTemp(InImage);
	}
	void SetColorAndOpacity(TAttribute<FSlateColor> InColorAndOpacity)
	{
		ColorAndOpacity = MoveTemp(InColorAndOpacity);
	}

	/** Host: the brush drawn now. */
	const FSlateBrush* HostGetImage() const
	{
		return Image.Get();
	}
	FSlateColor HostGetColorAndOpacity() const
	{
		return ColorAndOpacity.Get();
	}
	virtual void HostPaint() override;

private:
	// Holds a plain pointer that owns nothing, so the brush must outlive each read of this
	// attribute.
	TAttribute<const FSlateBrush*> Image;
	TAttribute<FSlateColor> ColorAndOpacity;
	TAttribute<TOptional<FVector2D>> DesiredSizeOverride;
};

// FSlateBrush: how a widget's background or image is drawn (kind, tint, size, rounded outline, and
// the texture object or named resource behind an image).
#pragma once

#include "CoreMinimal.h"
#include "Layout/Margin.h"
#include "Styling/SlateColor.h"

class UObject;

namespace ESlateBrushDrawType
{
	enum Type : uint8
	{
		NoDrawType,
		Box,
		Border,
		Image,
		RoundedBox,
	};
}

namespace ESlateBrushRoundingType
{
	enum Type : uint8
	{
		FixedRadius,
		HalfHeightRadius,
	};
}

/** The rounded outline of a rounded-box brush: corner radii (top left, top right, bottom right, bottom left), colour and width. */
struct FSlateBrushOutlineSettings
{
	FSlateBrushOutlineSettings() = default;
	FSlateBrushOutlineSettings(float InUniformRadius) : CornerRadii(InUniformRadius, InUniformRadius, InUniformRadius, InUniformRadius) {}
	FSlateBrushOutlineSettings(const FVector4& InRadius) : CornerRadii(InRadius) {}
	FSlateBrushOutlineSettings(float InUniformRadius, const FSlateColor& InColor, float InWidth)
		: CornerRadii(InUniformRadius, InUniformRadius, InUniformRadius, InUniformRadius), Color(InColor), Width(InWidth)
	{
	}

	FVector4 CornerRadii = FVector4(0.0, 0.0, 0.0, 0.0);
	FSlateColor Color = FLinearColor::Transparent;
	float Width = 0.0f;
	ESlateBrushRoundingType::Type RoundingType = ESlateBrushRoundingType::FixedRadius;
	bool bUseBrushTransparency = false;
};

struct SLATECORE_API FSlateBrush
{
	FSlateBrush();
	virtual ~FSlateBrush() = default;

	FSlateBrush(const FSlateBrush&) = default;
	FSlateBrush& operator=(const FSlateBrush&) = default;

	/** The object drawn by an image brush (a texture), or null. */
	UObject* GetResourceObject() const
	{
		return ResourceObject;
	}
	void SetResourceObject(UObject* InResourceObject);

	FName GetResourceName() const
	{
		return ResourceName;
	}
	const FVector2D& GetImageSize() const
	{
		return ImageSize;
	}
	void SetImageSize(const FVector2D& InImageSize)
	{
		ImageSize = InImageSize;
	}

	FLinearColor GetTint(const FLinearColor& InForegroundColor = FLinearColor::White) const
	{
		return TintColor.GetColor(InForegroundColor);
	}

	bool operator==(const FSlateBrush& Other) const;
	bool operator!=(const FSlateBrush& Other) const
	{
		return !(*this == Other);
	}

	/** Size of the image in Slate units; (0, 0) means none. */
	FVector2D ImageSize;
	/** Margin of a box or border brush. */
	FMargin Margin;
	FSlateColor TintColor;
	FSlateBrushOutlineSettings OutlineSettings;
	ESlateBrushDrawType::Type DrawAs;

protected:
	FName ResourceName;
	UObject* ResourceObject;
};

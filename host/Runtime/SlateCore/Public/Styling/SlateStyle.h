// FSlateStyleSet: an ISlateStyle filled with Set(name, value) calls.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Margin.h"
#include "Styling/ISlateStyle.h"

#include <type_traits>

// Holds the values of a named style set in one map per kind of value. The Set overloads choose the
// map from the type of the value, and the getters of ISlateStyle read them back by name. The
// inherited GetWidgetStyle template reaches this class through GetWidgetStyleInternal, passing the
// style's type name along with the joined name.
class SLATECORE_API FSlateStyleSet : public ISlateStyle
{
public:
	explicit FSlateStyleSet(const FName& InStyleSetName);
	virtual ~FSlateStyleSet() override;

	virtual const FName& GetStyleSetName() const override
	{
		return StyleSetName;
	}

	// The constraint keeps this template to widget styles. Without it, a plain 4 would match the
	// template exactly and be preferred to the float overload.
	template <typename WidgetStyleType, typename = std::enable_if_t<std::is_base_of_v<FSlateWidgetStyle, WidgetStyleType>>>
	void Set(const FName PropertyName, const WidgetStyleType& InStyleDefinition)
	{
		// Stores its own copy, so the caller's definition may be a temporary.
		WidgetStyleValues.Add(PropertyName, MakeShared<WidgetStyleType>(InStyleDefinition));
	}
	/** Takes ownership of the brush. */
	void Set(const FName PropertyName, FSlateBrush* InBrush);
	void Set(const FName PropertyName, const FSlateFontInfo& InFontInfo);
	void Set(const FName PropertyName, const FLinearColor& InColor);
	void Set(const FName PropertyName, const FSlateColor& InColor);
	void Set(const FName PropertyName, float InFloat);
	void Set(const FName PropertyName, const FMargin& InMargin);

	virtual const FSlateBrush* GetBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;
	virtual const FSlateBrush* GetOptionalBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr, const FSlateBrush* const DefaultBrush = nullptr) const override;
	virtual FSlateFontInfo GetFontStyle(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;
	virtual const FLinearColor& GetColor(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;
	virtual const FSlateColor GetSlateColor(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;
	virtual float GetFloat(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;
	virtual const FMargin& GetMargin(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;

protected:
	virtual const FSlateWidgetStyle* GetWidgetStyleInternal(const FName DesiredTypeName, const FName StyleName) const override;

private:
	FName StyleSetName;
	// Keyed by name alone, so styles of different types share one set of names. The shared
	// references keep each style at its address when the map grows, which matters to widgets that
	// hold pointers to them.
	TMap<FName, TSharedRef<FSlateWidgetStyle>> WidgetStyleValues;
	TMap<FName, TSharedRef<FSlateBrush>> BrushResources;
	TMap<FName, FSlateFontInfo> FontInfoResources;
	TMap<FName, FLinearColor> ColorValues;
	TMap<FName, FSlateColor> SlateColorValues;
	TMap<FName, float> FloatValues;
	TMap<FName, FMargin> MarginValues;
	FSlateBrush DefaultBrush;
};

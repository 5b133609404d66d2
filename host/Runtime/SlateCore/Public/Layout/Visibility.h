// EVisibility: whether a widget is shown, takes up space and can be clicked.
#pragma once

#include "CoreMinimal.h"

struct SLATECORE_API EVisibility
{
	/** Shown and clickable. */
	static const EVisibility Visible;
	/** Not shown and takes up no space. */
	static const EVisibility Collapsed;
	/** Not shown but takes up its space. */
	static const EVisibility Hidden;
	/** Shown, neither it nor its children can be clicked. */
	static const EVisibility HitTestInvisible;
	/** Shown, it cannot be clicked but its children can. */
	static const EVisibility SelfHitTestInvisible;
	static const EVisibility All;

	EVisibility() : Value(VIS_Visible) {}

	bool operator==(const EVisibility& Other) const
	{
		return Value == Other.Value;
	}
	bool operator!=(const EVisibility& Other) const
	{
		return Value != Other.Value;
	}
	bool IsVisible() const
	{
		return Value != VIS_Collapsed && Value != VIS_Hidden;
	}
	bool IsHitTestVisible() const
	{
		return Value == VIS_Visible || Value == VIS_SelfHitTestInvisible;
	}
	bool AreChildrenHitTestVisible() const
	{
		return Value != VIS_HitTestInvisible && Value != VIS_Collapsed && Value != VIS_Hidden;
	}
	FString ToString() const;

private:
	enum EVisibilityValue : uint8
	{
		VIS_Visible,
		VIS_Collapsed,
		VIS_Hidden,
		VIS_HitTestInvisible,
		VIS_SelfHitTestInvisible,
		VIS_All
	};
	explicit EVisibility(EVisibilityValue InValue) : Value(InValue) {}

	EVisibilityValue Value;
};

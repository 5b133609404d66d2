// SHorizontalBox and SVerticalBox: a row or a column of slots, each sized to its child (auto) or
// given a share of the space left (fill, by weight), with padding and alignment.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SPanel.h"

class SLATECORE_API SBoxPanel : public SPanel
{
public:
	/** How a slot is sized along the box: its child's desired size, or a weighted share of the space left. */
	enum ESizeRule
	{
		SizeRule_Auto,
		SizeRule_Stretch,
		SizeRule_StretchContent,
	};

	class FSlot : public FAlignedSlot
	{
	public:
		ESizeRule GetSizeRule() const
		{
			return SizeRule;
		}
		float GetSizeValue() const
		{
			return SizeValue.Get();
		}
		void SetAutoSize()
		{
			SizeRule = SizeRule_Auto;
		}
		void SetFillSize(TAttribute<float> InValue)
		{
			SizeRule = SizeRule_Stretch;
			SizeValue = MoveTemp(InValue);
		}

	private:
		ESizeRule SizeRule = SizeRule_Stretch;
		TAttribute<float> SizeValue = 1.0f;
	};

	EOrientation GetOrientation() const
	{
		return Orientation;
	}
	int32 NumSlots() const
	{
		return Children.Num();
	}
	const FSlot& GetSlot(int32 SlotIndex) const
	{
		return Children[SlotIndex];
	}
	void ClearChildren()
	{
		Children.Empty();
	}

	virtual void HostGetChildren(TArray<TSharedRef<SWidget>>& OutChildren, bool bAllChildren) const override;

protected:
	explicit SBoxPanel(EOrientation InOrientation) : Orientation(InOrientation) {}

	template <typename SlotArgumentsType>
	void AddSlotsFrom(const TArray<SlotArgumentsType>& InSlots)
	{
		// The declarative syntax hands the slots over in a const argument list; the panel takes them (as the engine does).
		for (SlotArgumentsType& Args : const_cast<TArray<SlotArgumentsType>&>(InSlots))
		{
			Children.Add(std::unique_ptr<FSlot>(Args.StealSlot().release()));
		}
	}

	EOrientation Orientation;
	TPanelChildren<FSlot> Children;
};

class SLATECORE_API SHorizontalBox : public SBoxPanel
{
public:
	class FSlot : public SBoxPanel::FSlot
	{
	public:
		struct FSlotArguments : public TSlotArgumentsBase<FSlot, FSlotArguments>
		{
			FSlotArguments& AutoWidth()
			{
				GetSlot().SetAutoSize();
				return *this;
			}
			FSlotArguments& FillWidth(TAttribute<float> InStretchCoefficient)
			{
				GetSlot().SetFillSize(MoveTemp(InStretchCoefficient));
				return *this;
			}
		};
	};

	static FSlot::FSlotArguments Slot()
	{
		return FSlot::FSlotArguments();
	}

	SLATE_BEGIN_ARGS(SHorizontalBox) {}
	SLATE_SLOT_ARGUMENT(FSlot, Slots)
	SLATE_END_ARGS()

	SHorizontalBox() : SBoxPanel(Orient_Horizontal) {}
	void Construct(const FArguments& InArgs);
};

class SLATECORE_API SVerticalBox : public SBoxPanel
{
public:
	class FSlot : public SBoxPanel::FSlot
	{
	public:
		struct FSlotArguments : public TSlotArgumentsBase<FSlot, FSlotArguments>
		{
			FSlotArguments& AutoHeight()
			{
				GetSlot().SetAutoSize();
				return *this;
			}
			FSlotArguments& FillHeight(TAttribute<float> InStretchCoefficient)
			{
				GetSlot().SetFillSize(MoveTemp(InStretchCoefficient));
				return *this;
			}
		};
	};

	static FSlot::FSlotArguments Slot()
	{
		return FSlot::FSlotArguments();
	}

	SLATE_BEGIN_ARGS(SVerticalBox) {}
	SLATE_SLOT_ARGUMENT(FSlot, Slots)
	SLATE_END_ARGS()

	SVerticalBox() : SBoxPanel(Orient_Vertical) {}
	void Construct(const FArguments& InArgs);
};

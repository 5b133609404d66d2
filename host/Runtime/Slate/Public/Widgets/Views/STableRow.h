// STableRow<ItemType>: one row of a list view: a border whose brush follows the row's state (its
// style's selected brushes, active or inactive by the list's keyboard focus, or the even/odd row
// background, hovered or not) around the row's content.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Views/ITypedTableView.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Views/ITableRow.h"
#include "Widgets/Views/STableViewBase.h"

// Draws one list entry and forwards clicks to the list that owns it. The row stores neither its
// item nor whether it is selected: GetItem asks the owner which item belongs to this widget, and
// the selection test and HostClick work from that answer. The list sets the index, which decides
// between even and odd backgrounds. The owner is held weakly, so a row that outlives its list has
// no item and counts as unselected.
template <typename ItemType>
class STableRow : public ITableRow, public SBorder
{
public:
	SLATE_BEGIN_ARGS(STableRow) : _Style(&FCoreStyle::Get().GetWidgetStyle<FTableRowStyle>(FName(TEXT("TableView.Row")))), _Padding(FMargin(0.0f)), _ShowSelection(true) {}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_STYLE_ARGUMENT(FTableRowStyle, Style)
	SLATE_ATTRIBUTE(FMargin, Padding)
	SLATE_ARGUMENT(bool, ShowSelection)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, const TSharedRef<STableViewBase>& InOwnerTableView)
	{
		Style = InArgs._Style;
		bShowSelection = InArgs._ShowSelection;
		OwnerTablePtr = InOwnerTableView;
		// The owner must be a table view of this same ItemType. This plain pointer does not keep
		// the list alive, so OwnerTablePtr is checked before each use of it.
		OwnerTyped = dynamic_cast<ITypedTableView<ItemType>*>(&InOwnerTableView.Get());
		// The brush is bound to a lambda, so selection, focus, hover and index changes show when
		// it is next read, with no notification.
		SBorder::Construct(SBorder::FArguments()
			.Padding(InArgs._Padding)
			.BorderImage_Lambda([this]() { return GetBorder(); })
			[
				InArgs._Content.Widget
			]);
	}

	virtual TSharedRef<SWidget> AsWidget() override
	{
		return SharedThis(this);
	}
	virtual TSharedPtr<SWidget> GetContent() override
	{
		return SBorder::GetContent();
	}
	virtual void SetIndexInList(int32 InIndexInList) override
	{
		IndexInList = InIndexInList;
	}
	virtual int32 GetIndexInList() override
	{
		return IndexInList;
	}

	bool IsItemSelected() const
	{
		const ItemType* Item = GetItem();
		return Item != nullptr && OwnerTablePtr.IsValid() && OwnerTyped->Private_IsItemSelected(*Item);
	}
	const FTableRowStyle* HostGetStyle() const
	{
		return Style;
	}
	/** Host: a click on the row: its list selects it. */
	void HostClick()
	{
		const ItemType* Item = GetItem();
		if (Item != nullptr && OwnerTablePtr.IsValid())
		{
			OwnerTyped->Private_OnItemClicked(*Item);
		}
	}

private:
	const ItemType* GetItem() const
	{
		// Null until the list has recorded this row, and again after the list is gone.
		return OwnerTablePtr.IsValid() ? OwnerTyped->Private_ItemFromWidget(this) : nullptr;
	}

	const FSlateBrush* GetBorder() const
	{
		const TSharedPtr<STableViewBase> Owner = OwnerTablePtr.Pin();
		const bool bIsActive = Owner.IsValid() && Owner->HasAnyUserFocusOrFocusedDescendants();
		// Selection wins over the even/odd background, and hover then picks the variant: a
		// selected, hovered row in an unfocused list gets InactiveHoveredBrush.
		if (bShowSelection && IsItemSelected())
		{
			if (bIsActive)
			{
				return IsHovered() ? &Style->ActiveHoveredBrush : &Style->ActiveBrush;
			}
			return IsHovered() ? &Style->InactiveHoveredBrush : &Style->InactiveBrush;
		}
		// Indexes start at 0, so the first row is even.
		const bool bEvenEntryIndex = (IndexInList % 2) == 0;
		if (IsHovered())
		{
			return bEvenEntryIndex ? &Style->EvenRowBackgroundHoveredBrush : &Style->OddRowBackgroundHoveredBrush;
		}
		return bEvenEntryIndex ? &Style->EvenRowBackgroundBrush : &Style->OddRowBackgroundBrush;
	}

	const FTableRowStyle* Style = nullptr;
	TWeakPtr<STableViewBase> OwnerTablePtr;
	ITypedTableView<ItemType>* OwnerTyped = nullptr;
	int32 IndexInList = 0;
	bool bShowSelection = true;
};

// SListView<ItemType>: a vertical list of rows, one per item of an array it does not own. Rows are
// made by OnGenerateRow at the paint after RequestListRefresh (a row whose item is still in the array
// is kept; rows of removed items go, and those items leave the selection).
#pragma once

#include "CoreMinimal.h"
#include "Framework/Views/ITypedTableView.h"
#include "Types/SlateEnums.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Views/ITableRow.h"
#include "Widgets/Views/STableViewBase.h"

// Matches the caller's item array to row widgets and keeps the selection. Construct and
// SetItemsSource store the array pointer and ask for a refresh; HostPaint then does the matching
// in RegenerateRows, so GeneratedRows can lag behind the array until that paint. Rows call back
// through the Private_ methods, which find their item in GeneratedRows and read or change
// SelectedItems. OnSelectionChanged fires after SelectedItems has been updated, so a handler sees
// the new state. The array must stay alive while the list points to it, and ItemType needs
// operator== and a default value.
template <typename ItemType>
class SListView : public STableViewBase, public ITypedTableView<ItemType>
{
public:
	using NullableItemType = ItemType;
	using FOnGenerateRow = TDelegate<TSharedRef<ITableRow>(ItemType, const TSharedRef<STableViewBase>&)>;
	using FOnSelectionChanged = TDelegate<void(NullableItemType, ESelectInfo::Type)>;
	using FOnMouseButtonDoubleClick = TDelegate<void(ItemType)>;

	SLATE_BEGIN_ARGS(SListView) : _ListItemsSource(nullptr), _SelectionMode(ESelectionMode::Multi), _ItemHeight(16.0f), _ClearSelectionOnClick(true) {}
	SLATE_ARGUMENT(const TArray<ItemType>*, ListItemsSource)
	SLATE_EVENT(FOnGenerateRow, OnGenerateRow)
	SLATE_EVENT(FOnSelectionChanged, OnSelectionChanged)
	SLATE_EVENT(FOnMouseButtonDoubleClick, OnMouseButtonDoubleClick)
	SLATE_ATTRIBUTE(ESelectionMode::Type, SelectionMode)
	SLATE_ATTRIBUTE(float, ItemHeight)
	SLATE_ARGUMENT(bool, ClearSelectionOnClick)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs)
	{
		ItemsSource = InArgs._ListItemsSource;
		OnGenerateRow = InArgs._OnGenerateRow;
		OnSelectionChanged = InArgs._OnSelectionChanged;
		OnDoubleClick = InArgs._OnMouseButtonDoubleClick;
		SelectionMode = InArgs._SelectionMode;
		// No row is made during construction; the flag makes the first paint build them.
		bItemsNeedRefresh = true;
	}

	void SetItemsSource(const TArray<ItemType>* InListItemsSource)
	{
		ItemsSource = InListItemsSource;
		RequestListRefresh();
	}
	const TArray<ItemType>* GetItems() const
	{
		return ItemsSource;
	}

	TArray<ItemType> GetSelectedItems() const
	{
		return SelectedItems;
	}
	int32 GetNumItemsSelected() const
	{
		return SelectedItems.Num();
	}
	bool IsItemSelected(const ItemType& InItem) const
	{
		return SelectedItems.Contains(InItem);
	}
	void SetSelection(ItemType SoleSelectedItem, ESelectInfo::Type SelectInfo = ESelectInfo::Direct)
	{
		// With selection off, both the stored selection and the delegate are left alone.
		if (SelectionMode.Get() == ESelectionMode::None)
		{
			return;
		}
		// The item is not looked up in the array here; one that is not in it drops out of the
		// selection at the next regeneration.
		SelectedItems.Empty();
		SelectedItems.Add(SoleSelectedItem);
		OnSelectionChanged.ExecuteIfBound(SoleSelectedItem, SelectInfo);
	}
	void SetItemSelection(ItemType InItem, bool bSelected, ESelectInfo::Type SelectInfo = ESelectInfo::Direct)
	{
		if (bSelected)
		{
			// The single modes hold at most one item, so the earlier one goes before the new one
			// is added.
			if (SelectionMode.Get() == ESelectionMode::Single || SelectionMode.Get() == ESelectionMode::SingleToggle)
			{
				SelectedItems.Empty();
			}
			if (SelectionMode.Get() != ESelectionMode::None)
			{
				SelectedItems.AddUnique(InItem);
			}
		}
		else
		{
			SelectedItems.Remove(InItem);
		}
		OnSelectionChanged.ExecuteIfBound(InItem, SelectInfo);
	}
	void ClearSelection()
	{
		if (SelectedItems.Num() > 0)
		{
			SelectedItems.Empty();
			// There is no item to report, so handlers get a default-constructed ItemType (null for
			// pointer items).
			OnSelectionChanged.ExecuteIfBound(ItemType(), ESelectInfo::Direct);
		}
	}

	/** The row widget generated for the item, or null when none is. */
	TSharedPtr<ITableRow> WidgetFromItem(const ItemType& InItem) const
	{
		for (const FGeneratedRow& Row : GeneratedRows)
		{
			if (Row.Item == InItem)
			{
				return Row.Widget;
			}
		}
		return nullptr;
	}
	int32 GetNumGeneratedChildren() const
	{
		return GeneratedRows.Num();
	}

	// ---- What its rows ask of it

	virtual bool Private_IsItemSelected(const ItemType& TheItem) const override
	{
		return SelectedItems.Contains(TheItem);
	}
	virtual const ItemType* Private_ItemFromWidget(const ITableRow* TheWidget) const override
	{
		for (const FGeneratedRow& Row : GeneratedRows)
		{
			if (Row.Widget.Get() == TheWidget)
			{
				// Points into GeneratedRows, so the result is good only until the rows are next
				// regenerated.
				return &Row.Item;
			}
		}
		return nullptr;
	}
	/** A click on a row: selects it as the selection mode says. */
	virtual void Private_OnItemClicked(ItemType TheItem) override
	{
		switch (SelectionMode.Get())
		{
		case ESelectionMode::None:
			return;
		case ESelectionMode::SingleToggle:
			if (SelectedItems.Contains(TheItem))
			{
				// Clicking the selected row again leaves nothing selected; this is the one mode
				// where a click can deselect.
				SelectedItems.Empty();
				OnSelectionChanged.ExecuteIfBound(ItemType(), ESelectInfo::OnMouseClick);
				return;
			}
			SetSelection(TheItem, ESelectInfo::OnMouseClick);
			return;
		// Single and Multi both end with just the clicked item selected.
		default:
			SetSelection(TheItem, ESelectInfo::OnMouseClick);
			return;
		}
	}
	virtual ESelectionMode::Type Private_GetSelectionMode() const override
	{
		return SelectionMode.Get();
	}

	// ---- Host

	/** Host: the rows generated, in item order. */
	TArray<TSharedRef<ITableRow>> HostGetRows() const
	{
		TArray<TSharedRef<ITableRow>> Rows;
		for (const FGeneratedRow& Row : GeneratedRows)
		{
			// ToSharedRef needs a valid pointer; RegenerateRows stores a row only when its widget
			// is valid.
			Rows.Add(Row.Widget.ToSharedRef());
		}
		return Rows;
	}
	/** Host: how many rows OnGenerateRow has made so far. */
	int32 HostGetGenerateCount() const
	{
		return GenerateCount;
	}
	virtual void HostGetChildren(TArray<TSharedRef<SWidget>>& OutChildren, bool bAllChildren) const override
	{
		(void)bAllChildren;
		for (const FGeneratedRow& Row : GeneratedRows)
		{
			OutChildren.Add(Row.Widget->AsWidget());
		}
	}
	virtual void HostPaint() override
	{
		STableViewBase::HostPaint();
		if (bItemsNeedRefresh)
		{
			RegenerateRows();
		}
	}

private:
	struct FGeneratedRow
	{
		// A copy rather than a reference into the array, so the row can still be matched after the
		// array has changed.
		ItemType Item;
		TSharedPtr<ITableRow> Widget;
	};

	void RegenerateRows()
	{
		// Cleared before any delegate runs, so a refresh asked for during generation is kept for
		// the next paint.
		bItemsNeedRefresh = false;
		TArray<FGeneratedRow> Old = MoveTemp(GeneratedRows);
		GeneratedRows.Empty();
		if (bRebuildAll)
		{
			// With no old rows left to match, each item gets a newly generated widget.
			Old.Empty();
			bRebuildAll = false;
		}
		// AsShared works only when the list is already held by a shared pointer.
		const TSharedRef<STableViewBase> Owner = StaticCastSharedRef<STableViewBase>(AsShared());
		if (ItemsSource != nullptr)
		{
			for (int32 Index = 0; Index < ItemsSource->Num(); ++Index)
			{
				const ItemType& Item = (*ItemsSource)[Index];
				TSharedPtr<ITableRow> Widget;
				for (int32 OldIndex = 0; OldIndex < Old.Num(); ++OldIndex)
				{
					if (Old[OldIndex].Item == Item)
					{
						Widget = Old[OldIndex].Widget;
						// Each old row is used once, so equal items never share a widget. Going
						// from A, B, C to C, A, D keeps the rows of C and A with indexes 0 and 1,
						// generates one for D, and drops B's with Old.
						Old.RemoveAt(OldIndex);
						break;
					}
				}
				if (!Widget.IsValid() && OnGenerateRow.IsBound())
				{
					// The new row is not in GeneratedRows yet, so it cannot find its item while
					// the delegate runs.
					Widget = OnGenerateRow.Execute(Item, Owner);
					++GenerateCount;
				}
				if (Widget.IsValid())
				{
					// Kept rows are renumbered too, since their position may have changed.
					Widget->SetIndexInList(Index);
					GeneratedRows.Add(FGeneratedRow{Item, Widget});
				}
			}
		}
		// Items that left the array leave the selection.
		const int32 Before = SelectedItems.Num();
		SelectedItems.RemoveAll([this](const ItemType& Selected) { return ItemsSource == nullptr || !ItemsSource->Contains(Selected); });
		if (SelectedItems.Num() != Before)
		{
			// One call covers all the removals and passes the first item still selected: with A
			// and B selected and A removed, it reports B.
			OnSelectionChanged.ExecuteIfBound(SelectedItems.Num() > 0 ? SelectedItems[0] : ItemType(), ESelectInfo::Direct);
		}
	}

	const TArray<ItemType>* ItemsSource = nullptr;
	FOnGenerateRow OnGenerateRow;
	FOnSelectionChanged OnSelectionChanged;
	FOnMouseButtonDoubleClick OnDoubleClick;
	TAttribute<ESelectionMode::Type> SelectionMode;
	TArray<ItemType> SelectedItems;
	TArray<FGeneratedRow> GeneratedRows;
	int32 GenerateCount = 0;
};

// The selection modes of list views and what a row asks of the list that made it.
#pragma once

#include "CoreMinimal.h"
#include "Types/SlateEnums.h"

namespace ESelectionMode
{
	enum Type : int
	{
		/** Nothing can be selected. */
		None,
		/** One item at a time; clicking another replaces it. */
		Single,
		/** One item at a time; clicking the selected item clears it. */
		SingleToggle,
		/** Any number of items. */
		Multi,
	};
}

class ITableRow;

template <typename ItemType>
class ITypedTableView
{
public:
	virtual ~ITypedTableView() = default;
	virtual bool Private_IsItemSelected(const ItemType& TheItem) const = 0;
	virtual const ItemType* Private_ItemFromWidget(const ITableRow* TheWidget) const = 0;
	virtual void Private_OnItemClicked(ItemType TheItem) = 0;
	virtual ESelectionMode::Type Private_GetSelectionMode() const = 0;
};

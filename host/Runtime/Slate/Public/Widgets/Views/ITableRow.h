// ITableRow: what a list view asks of each row widget it generates.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/SWidget.h"

class ITableRow
{
public:
	virtual ~ITableRow() = default;

	/** The row as a widget. */
	virtual TSharedRef<SWidget> AsWidget() = 0;
	/** The row's content (what the generator put inside it). */
	virtual TSharedPtr<SWidget> GetContent() = 0;
	virtual void SetIndexInList(int32 InIndexInList) = 0;
	virtual int32 GetIndexInList() = 0;
	virtual void InitializeRow() {}
	virtual void ResetRow() {}
};

// The base of list views.
#include "Widgets/Views/STableViewBase.h"

// Requests only set flags, so asking repeatedly has the effect of asking once.
STableViewBase::STableViewBase() = default;
STableViewBase::~STableViewBase() = default;

void STableViewBase::RequestListRefresh()
{
	bItemsNeedRefresh = true;
}

void STableViewBase::RebuildList()
{
	bItemsNeedRefresh = true;
	bRebuildAll = true;
}

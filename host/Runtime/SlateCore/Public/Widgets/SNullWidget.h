// SNullWidget: the empty widget that stands in for "no content".
#pragma once

#include "Widgets/SWidget.h"

class SLATECORE_API SNullWidget
{
public:
	/** One shared empty widget: draws nothing and takes up no space. */
	static TSharedRef<SWidget> NullWidget;
};

// SLeafWidget: a widget without children (text, images).
#pragma once

#include "Widgets/SWidget.h"

class SLATECORE_API SLeafWidget : public SWidget
{
public:
	virtual ~SLeafWidget() override;
};

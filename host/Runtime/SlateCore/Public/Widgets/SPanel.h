// SPanel: a widget that arranges any number of slots.
#pragma once

#include "Widgets/SWidget.h"

class SLATECORE_API SPanel : public SWidget
{
public:
	virtual ~SPanel() override;
};

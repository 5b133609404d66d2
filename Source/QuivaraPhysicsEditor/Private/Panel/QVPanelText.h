// The panel's paragraph and option text looks.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/SWidget.h"

namespace QVPanelText
{
	/** A hint paragraph: Regular 8, muted, wrapped to the panel's width. */
	TSharedRef<SWidget> MakeHintParagraph(const FText& Text);
	/** The content of a Settings check box: the option title (Bold 9, white) above its hint paragraph. */
	TSharedRef<SWidget> MakeTitledOption(const FText& Title, const FText& Hint);
}

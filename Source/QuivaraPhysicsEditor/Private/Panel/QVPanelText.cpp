// The panel's paragraph and option text looks.
#include "Panel/QVPanelText.h"

#include "Panel/QVPanelStyle.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

namespace QVPanelText
{
	// Wrapping follows the width the layout gives the text, so the paragraph grows taller in a
	// narrow panel and needs a slot of automatic height.
	TSharedRef<SWidget> MakeHintParagraph(const FText& Text)
	{
		return SNew(STextBlock)
			.Text(Text)
			.Font(QVPanelStyle::GetFont(false, 8.0f))
			.ColorAndOpacity(QVPanelStyle::GetPalette().Muted)
			.AutoWrapText(true);
	}

	// Being the check box's content, both texts are clickable and toggle it.
	TSharedRef<SWidget> MakeTitledOption(const FText& Title, const FText& Hint)
	{
		return SNew(SVerticalBox)
			+ SVerticalBox::Slot()
			.AutoHeight()
			[
				SNew(STextBlock)
				.Text(Title)
				.Font(QVPanelStyle::GetFont(true, 9.0f))
				.ColorAndOpacity(FLinearColor::White)
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			[
				MakeHintParagraph(Hint)
			];
	}
}

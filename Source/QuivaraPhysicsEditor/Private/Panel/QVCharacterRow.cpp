// One row of the Characters or Animals list: number, name and status.
#include "Panel/QVPanelStyle.h"
#include "Panel/SQuivaraPanel.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/STableRow.h"

namespace
{
	/** The row's status column: what the portal said, or what a ready record brings. */
	FString MakeStatusText(const FPortalCharacter& Character, bool bReady)
	{
		// Until the record is ready, the portal's own text is shown unchanged, whatever the flags
		// say.
		if (!bReady)
		{
			return Character.Status;
		}
		// The animal test comes first, so bCloth has no effect on an animal and bHair none on a
		// character.
		if (Character.bAnimal)
		{
			return Character.bHair ? TEXT("ready \u00B7 animal \u00B7 mane & tail physics") : TEXT("ready \u00B7 animal");
		}
		return Character.bCloth ? TEXT("ready \u00B7 cloth & hair") : TEXT("ready");
	}
}

TSharedRef<ITableRow> SQuivaraPanel::OnGenerateCharacterRow(FCharPtr Item, const TSharedRef<STableViewBase>& OwnerTable)
{
	const QVPanelStyle::FPalette& Palette = QVPanelStyle::GetPalette();
	// The whole text must match, in any letter case: "Completed" is ready, "completed with errors"
	// is not.
	const bool bReady = Item->Status.Equals(TEXT("completed"), ESearchCase::IgnoreCase);
	const FLinearColor Muted = Palette.Muted.CopyWithNewOpacity(1.0f);
	const FLinearColor Accent = Palette.Accent.CopyWithNewOpacity(1.0f);

	// Texts and colours are computed once here, not bound, so a later change to Item shows only
	// when the row is generated again. The style is passed by address, so RowStyle must outlive
	// the row.
	return SNew(STableRow<FCharPtr>, OwnerTable)
		.Style(&RowStyle)
		[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot()
			.AutoWidth()
			.Padding(FMargin(4.0f, 3.0f))
			[
				SNew(STextBlock)
				.Text(FText::FromString(Item->Number))
				.ColorAndOpacity(Muted)
			]
			+ SHorizontalBox::Slot()
			.FillWidth(1.0f)
			.Padding(FMargin(8.0f, 3.0f))
			[
				SNew(STextBlock)
				.Text(FText::FromString(Item->Name))
				.ColorAndOpacity(FLinearColor::White)
			]
			+ SHorizontalBox::Slot()
			.AutoWidth()
			.Padding(FMargin(4.0f, 3.0f))
			[
				SNew(STextBlock)
				.Text(FText::FromString(MakeStatusText(*Item, bReady)))
				.ColorAndOpacity(bReady ? Accent : Muted)
			]
		];
}

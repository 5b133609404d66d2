// The panel's construction, page layout and status line.
#include "Panel/SQuivaraPanel.h"

#include "Widgets/Text/STextBlock.h"

#define LOCTEXT_NAMESPACE "QuivaraPanel"

SQuivaraPanel::SQuivaraPanel() = default;

SQuivaraPanel::~SQuivaraPanel() = default;

void SQuivaraPanel::Construct(const FArguments& InArgs)
{
	(void)InArgs;
	LoadPanelSettings();
	ChildSlot
	[
		SAssignNew(StatusText, STextBlock)
		.Text(LOCTEXT("Ready", "Open the Account tab, paste your token and press Connect."))
	];
}

void SQuivaraPanel::SetStatus(const FString& Message, bool bError)
{
	StatusText->SetText(FText::FromString(Message));
	StatusText->SetColorAndOpacity(bError ? FLinearColor(1.0f, 0.4f, 0.35f, 1.0f) : FLinearColor(FColor(200, 241, 53)));
}

#undef LOCTEXT_NAMESPACE

// The panel's character list: the request behind Connect and both Refresh buttons, and its answer.
#include "Panel/SQuivaraPanel.h"

#include "Portal/QVCharacterList.h"
#include "Portal/QVPortalClient.h"
#include "Portal/QVPortalLog.h"
#include "Widgets/Views/SListView.h"

FReply SQuivaraPanel::OnRefreshClicked()
{
	if (bBusy)
	{
		return FReply::Handled();
	}
	SavePanelSettings();
	bBusy = true;
	SetStatus(QVCharacterList::LoadingMessage, false);
	// The answer may come after the tab was closed: it then finds no panel and changes nothing.
	const TWeakPtr<SQuivaraPanel> WeakPanel = StaticCastSharedRef<SQuivaraPanel>(AsShared());
	SendPortalRequest(QVPortalClient::ListPath,
		[WeakPanel](bool bOk, const TArray<uint8>& Body, const FString& Error)
		{
			if (const TSharedPtr<SQuivaraPanel> Panel = WeakPanel.Pin())
			{
				Panel->OnCharacterListReceived(bOk, Body, Error);
				return;
			}
			UE_LOG(LogQVPortal, Log, TEXT("The character list arrived after its panel was closed; it is not shown."));
		});
	return FReply::Handled();
}

void SQuivaraPanel::OnCharacterListReceived(bool bOk, const TArray<uint8>& Body, const FString& Error)
{
	bBusy = false;
	if (!bOk)
	{
		SetStatus(QVCharacterList::FailureStatus(Error), true);
		return;
	}
	TArray<FCharPtr> Characters;
	TArray<FCharPtr> Animals;
	if (!QVCharacterList::ParseListAnswer(Body, Characters, Animals))
	{
		SetStatus(QVCharacterList::UnexpectedAnswerMessage, true);
		return;
	}
	CharacterItems = MoveTemp(Characters);
	AnimalItems = MoveTemp(Animals);
	if (CharacterList.IsValid())
	{
		CharacterList->RequestListRefresh();
	}
	if (AnimalList.IsValid())
	{
		AnimalList->RequestListRefresh();
	}
	if (CurrentTab > 1)
	{
		CurrentTab = 0;
	}
	SetStatus(QVCharacterList::CountStatus(CharacterItems.Num(), AnimalItems.Num()), false);
}

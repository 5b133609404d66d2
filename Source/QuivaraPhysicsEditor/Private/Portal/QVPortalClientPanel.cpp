// The panel's side of the portal client: the two fields it reads at the moment of each request.
#include "Panel/SQuivaraPanel.h"

#include "Portal/QVPortalClient.h"
#include "Widgets/Input/SEditableTextBox.h"

FString SQuivaraPanel::GetServerUrl() const
{
	return QVPortalClient::TrimServerUrl(ServerUrlBox.IsValid() ? ServerUrlBox->GetText().ToString() : FString());
}

void SQuivaraPanel::SendPortalRequest(const FString& Path, FPortalCallback Callback)
{
	const FString Token = TokenBox.IsValid() ? TokenBox->GetText().ToString().TrimStartAndEnd() : FString();
	QVPortalClient::Send(GetServerUrl(), Token, Path, MoveTemp(Callback));
}

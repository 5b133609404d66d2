// Temporary stand-ins for the panel's portal side: stored settings, portal client, list answer and
// download step. The portal branch replaces this whole file with its own sources
// (Private/Portal/*.cpp and Private/Panel/QVPanelSettings.cpp); delete it when those land.
#include "Panel/SQuivaraPanel.h"

#include "Misc/ConfigCacheIni.h"
#include "Widgets/Input/SEditableTextBox.h"

namespace
{
	const TCHAR* const StandInSection = TEXT("QuivaraPhysics.Portal");
}

FReply SQuivaraPanel::OnRefreshClicked()
{
	return FReply::Handled();
}

void SQuivaraPanel::OnCharacterListReceived(bool bOk, const TArray<uint8>& Body, const FString& Error)
{
	(void)bOk;
	(void)Body;
	(void)Error;
	bBusy = false;
}

FReply SQuivaraPanel::OnImportThirdPersonClicked()
{
	return OnDownloadClicked(true);
}

FReply SQuivaraPanel::OnImportOnlyClicked()
{
	return OnDownloadClicked(false);
}

FReply SQuivaraPanel::OnDownloadClicked(bool bThirdPerson)
{
	(void)bThirdPerson;
	return FReply::Handled();
}

FString SQuivaraPanel::GetServerUrl() const
{
	FString Url = ServerUrlBox.IsValid() ? ServerUrlBox->GetText().ToString().TrimStartAndEnd() : FString();
	while (Url.EndsWith(TEXT("/")))
	{
		// LeftChopInline keeps the left part and drops one character from the end. An empty string
		// ends the loop, so a field holding only slashes gives an empty address.
		Url.LeftChopInline(1);
	}
	return Url;
}

void SQuivaraPanel::SendPortalRequest(const FString& Path, FPortalCallback Callback)
{
	(void)Path;
	Callback(false, TArray<uint8>(), TEXT("Could not reach the server. Is the portal running and the address right?"));
}

void SQuivaraPanel::SavePanelSettings()
{
}

void SQuivaraPanel::LoadPanelSettings()
{
	if (GConfig)
	{
		// GetBool writes its output only when the key is found, so an absent key keeps the
		// member's initial value, which is true for both options.
		GConfig->GetBool(StandInSection, TEXT("ShareSkeleton"), bShareSkeleton, GEditorPerProjectIni);
		GConfig->GetBool(StandInSection, TEXT("Retarget"), bRetarget, GEditorPerProjectIni);
	}
	// Without a stored token the panel opens on the Account page (2), otherwise on Characters (0).
	CurrentTab = LoadStoredToken().IsEmpty() ? 2 : 0;
}

FString SQuivaraPanel::LoadPanelSetting(const FString& Key, const FString& DefaultValue)
{
	FString Value;
	if (GConfig && GConfig->GetString(StandInSection, *Key, Value, GEditorPerProjectIni) && !Value.IsEmpty())
	{
		return Value;
	}
	return DefaultValue;
}

FString SQuivaraPanel::LoadStoredToken()
{
	// The empty default makes a missing and a blank token look the same, which is what
	// LoadPanelSettings tests.
	return LoadPanelSetting(TEXT("Token"), FString());
}

FString SQuivaraPanel::GetDefaultServerUrl()
{
	return TEXT("https://127.0.0.1:8443");
}

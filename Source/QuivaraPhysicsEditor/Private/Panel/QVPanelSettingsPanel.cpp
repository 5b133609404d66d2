// The panel's stored settings: read once while the panel is made, written just before it talks
// to the portal.
#include "Panel/SQuivaraPanel.h"

#include "CoreGlobals.h"
#include "Misc/ConfigCacheIni.h"
#include "Panel/QVPanelSettings.h"
#include "Widgets/Input/SEditableTextBox.h"

namespace
{
	// A field that was never made reads as empty text, so saving does not depend on which pages
	// exist.
	FString FieldText(const TSharedPtr<SEditableTextBox>& Field)
	{
		return Field.IsValid() ? Field->GetText().ToString() : FString();
	}
}

// GetBool leaves its output alone when the key is absent, so the values the two flags already hold
// act as their defaults. The text settings are not read here; the pages fetch them as they build
// their fields. The opening tab is Account (2) without a token and Characters (0) with one.
void SQuivaraPanel::LoadPanelSettings()
{
	if (GConfig != nullptr)
	{
		GConfig->GetBool(QVPanelSettings::Section, QVPanelSettings::ShareSkeletonKey, bShareSkeleton, GEditorPerProjectIni);
		GConfig->GetBool(QVPanelSettings::Section, QVPanelSettings::RetargetKey, bRetarget, GEditorPerProjectIni);
	}
	// A token of blanks counts as stored.
	CurrentTab = LoadStoredToken().IsEmpty() ? 2 : 0;
}

FString SQuivaraPanel::LoadPanelSetting(const FString& Key, const FString& DefaultValue)
{
	return QVPanelSettings::LoadString(Key, DefaultValue);
}

FString SQuivaraPanel::LoadStoredToken()
{
	return QVPanelSettings::LoadToken();
}

FString SQuivaraPanel::GetDefaultServerUrl()
{
	return QVPanelSettings::DefaultServerUrl();
}

void SQuivaraPanel::SavePanelSettings()
{
	if (GConfig == nullptr)
	{
		return;
	}
	using namespace QVPanelSettings;
	// A cleared field is written as an empty value, which LoadString later turns back into the
	// default.
	GConfig->SetString(Section, ServerUrlKey, *FieldText(ServerUrlBox), GEditorPerProjectIni);
	SaveToken(FieldText(TokenBox));
	GConfig->SetString(Section, SkeletonKey, *FieldText(SkeletonBox), GEditorPerProjectIni);
	GConfig->SetBool(Section, ShareSkeletonKey, bShareSkeleton, GEditorPerProjectIni);
	GConfig->SetBool(Section, RetargetKey, bRetarget, GEditorPerProjectIni);
	GConfig->SetString(Section, FolderKey, *FieldText(FolderBox), GEditorPerProjectIni);
	GConfig->SetString(Section, BlueprintKey, *FieldText(BlueprintBox), GEditorPerProjectIni);
	// Writes the file now instead of at some later flush; false keeps its cached copy loaded.
	GConfig->Flush(false, GEditorPerProjectIni);
}

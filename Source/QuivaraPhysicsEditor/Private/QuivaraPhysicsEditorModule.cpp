// The editor module: the nomad tab that holds the portal panel and its Tools menu entry.
#include "Framework/Application/SlateApplication.h"
#include "Framework/Docking/TabManager.h"
#include "Modules/ModuleManager.h"
#include "Panel/SQuivaraPanel.h"
#include "ToolMenus.h"
#include "Widgets/Docking/SDockTab.h"

#define LOCTEXT_NAMESPACE "QuivaraPhysicsEditor"

namespace
{
	const FName QuivaraPortalTabName(TEXT("QuivaraPortalPanel"));

	/** The Tools menu entry's action: opens the panel's tab, or brings the open one to the front. */
	void OpenPortalPanel()
	{
		FGlobalTabmanager::Get()->TryInvokeTab(QuivaraPortalTabName);
	}

	/** A new tab with a new panel; the tab owns the panel. */
	TSharedRef<SDockTab> SpawnPortalPanelTab(const FSpawnTabArgs& Args)
	{
		(void)Args;
		return SNew(SDockTab)
			.TabRole(ETabRole::NomadTab)
			[
				SNew(SQuivaraPanel)
			];
	}
}

class FQuivaraPhysicsEditorModule : public IModuleInterface
{
public:
	virtual void StartupModule() override
	{
		FGlobalTabmanager::Get()
			->RegisterNomadTabSpawner(QuivaraPortalTabName, FOnSpawnTab::CreateStatic(&SpawnPortalPanelTab))
			.SetDisplayName(LOCTEXT("TabTitle", "Quivara"))
			.SetMenuType(ETabSpawnerMenuType::Hidden);

		// Shut-down removes the callback by this object, so its handle is not kept.
		UToolMenus::RegisterStartupCallback(FSimpleMulticastDelegate::FDelegate::CreateRaw(this, &FQuivaraPhysicsEditorModule::RegisterMenus));
	}

	virtual void ShutdownModule() override
	{
		UToolMenus::UnRegisterStartupCallback(this);
		UToolMenus::UnregisterOwner(this);
		// An open panel is left alone; it lives until its tab closes.
		if (FSlateApplication::IsInitialized())
		{
			FGlobalTabmanager::Get()->UnregisterNomadTabSpawner(QuivaraPortalTabName);
		}
	}

	void RegisterMenus()
	{
		UToolMenus::Get()->PushOwner(this);
		UToolMenu* Menu = UToolMenus::Get()->ExtendMenu(FName(TEXT("LevelEditor.MainMenu.Tools")));
		FToolMenuSection& Section = Menu->AddSection(FName(TEXT("Quivara")), LOCTEXT("Section", "Quivara"));
		Section.AddMenuEntry(FName(TEXT("QuivaraPortal")),
			LOCTEXT("OpenPanel", "Quivara Characters"),
			LOCTEXT("OpenPanelTip", "Sign in and import your rigged characters, with cloth and hair physics set up."),
			FSlateIcon(),
			FUIAction(FExecuteAction::CreateStatic(&OpenPortalPanel), EUIActionRepeatMode::RepeatDisabled),
			EUserInterfaceActionType::Button);
		UToolMenus::Get()->PopOwner(this);
	}
};

IMPLEMENT_MODULE(FQuivaraPhysicsEditorModule, QuivaraPhysicsEditor)

#undef LOCTEXT_NAMESPACE

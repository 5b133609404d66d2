// The editor module: its hidden nomad tab, the Tools menu entry that opens it, and shut-down.
#include "PanelTestFixture.h"

#include "Framework/Docking/TabManager.h"
#include "HostOnly/ToolMenusHost.h"
#include "Modules/ModuleManager.h"
#include "ToolMenus.h"
#include "Widgets/Docking/SDockTab.h"

using namespace UE::SlateTesting;

namespace
{
	// Loads and unloads the editor module and follows the way from the Tools menu entry to the tab
	// and the panel inside it. Tests run the entry's action, then look the tab up by its id in the
	// global tab manager. The menus and loaded modules are global too, so the fixture resets the
	// menus around each test and unloads a module that is still loaded. The last two tests cover
	// the edges of the module's life: loading before the menus are ready and unloading after Slate
	// has stopped.
	const FName ModuleName(TEXT("QuivaraPhysicsEditor"));
	const FName TabId(TEXT("QuivaraPortalPanel"));
	const FName ToolsMenu(TEXT("LevelEditor.MainMenu.Tools"));

	/** The Tools menu's "Quivara" section, or null. */
	FToolMenuSection* QuivaraSection()
	{
		UToolMenu* Menu = UToolMenus::Get()->FindMenu(ToolsMenu);
		return Menu ? Menu->FindSection(FName(TEXT("Quivara"))) : nullptr;
	}

	/** Runs the Tools menu entry as a click would. */
	bool ChooseMenuEntry()
	{
		FToolMenuSection* Section = QuivaraSection();
		FToolMenuEntry* Entry = Section ? Section->FindEntry(FName(TEXT("QuivaraPortal"))) : nullptr;
		// The checks run from left to right, so a missing section, entry or action gives false
		// before anything null is used.
		return Entry != nullptr && Entry->Action.GetUIAction() != nullptr && Entry->Action.GetUIAction()->Execute();
	}

	TSharedPtr<SQuivaraPanel> PanelOf(const TSharedPtr<SDockTab>& Tab)
	{
		if (!Tab.IsValid())
		{
			return nullptr;
		}
		// The cast is unchecked, so pass only tabs whose content is the panel.
		return StaticCastSharedRef<SQuivaraPanel>(Tab->GetContent());
	}
}

class FEditorModuleTest : public FPanelTest
{
protected:
	void SetUp() override
	{
		FPanelTest::SetUp();
		UE::ToolMenus::Host::Reset();
	}

	void TearDown() override
	{
		// Some tests unload the module themselves. Otherwise it is unloaded here, before the menus
		// are reset and the base fixture is torn down, so its shut-down still finds both in place.
		if (FModuleManager::Get().IsModuleLoaded(ModuleName))
		{
			FModuleManager::Get().UnloadModule(ModuleName);
		}
		UE::ToolMenus::Host::Reset();
		FPanelTest::TearDown();
	}

	void LoadEditorModule()
	{
		ASSERT_NE(FModuleManager::Get().LoadModule(ModuleName), nullptr);
	}
};

TEST_F(FEditorModuleTest, ToolsMenuShowsOneEntryAndTheWindowMenuNone)
{
	LoadEditorModule();
	const FToolMenuSection* Section = QuivaraSection();
	ASSERT_NE(Section, nullptr);
	EXPECT_EQ(Section->Label.Get().ToString(), TEXT("Quivara"));
	ASSERT_EQ(Section->Blocks.Num(), 1);
	const FToolMenuEntry& Entry = Section->Blocks[0];
	EXPECT_EQ(Entry.Name, FName(TEXT("QuivaraPortal")));
	EXPECT_EQ(Entry.Label.Get().ToString(), TEXT("Quivara Characters"));
	EXPECT_EQ(Entry.ToolTip.Get().ToString(), TEXT("Sign in and import your rigged characters, with cloth and hair physics set up."));
	EXPECT_EQ(Entry.UserInterfaceActionType, EUserInterfaceActionType::Button);
	EXPECT_FALSE(Entry.Icon.Get().IsSet());
	// Translations are looked up by namespace and key, so these are checked apart from the visible
	// text.
	EXPECT_EQ(FTextInspector::GetNamespace(Entry.Label.Get()).Get(FString()), TEXT("QuivaraPhysicsEditor"));
	EXPECT_EQ(FTextInspector::GetKey(Entry.Label.Get()).Get(FString()), TEXT("OpenPanel"));

	EXPECT_TRUE(FGlobalTabmanager::Get()->HasNomadTabSpawner(TabId));
	// The tab can be opened by its id, yet it adds no entry of its own to the Window menu.
	EXPECT_TRUE(FGlobalTabmanager::Get()->HostGetWindowMenuEntries().IsEmpty());
}

TEST_F(FEditorModuleTest, ChoosingTheEntryOpensOneTabAndClosingItDestroysThePanel)
{
	LoadEditorModule();
	ASSERT_TRUE(ChooseMenuEntry());
	const TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->FindExistingLiveTab(TabId);
	ASSERT_TRUE(Tab.IsValid());
	EXPECT_EQ(Tab->GetTabRole(), ETabRole::NomadTab);
	EXPECT_EQ(Tab->GetTabLabel().ToString(), TEXT("Quivara"));
	// Held weakly so the test itself does not keep the panel alive. Each Pin below lasts for one
	// statement, which lets the check after closing see the panel destroyed.
	const TWeakPtr<SQuivaraPanel> FirstPanel = PanelOf(Tab);
	ASSERT_TRUE(FirstPanel.IsValid());
	// No token is stored yet, so the panel opens on page 2. The second panel, made after a token
	// is stored, opens on page 0.
	EXPECT_EQ(FirstPanel.Pin()->CurrentTab, 2);

	// A second choice brings the same tab forward: one tab, one panel.
	ASSERT_TRUE(ChooseMenuEntry());
	EXPECT_EQ(FGlobalTabmanager::Get()->HostGetLiveTabs().Num(), 1);
	EXPECT_EQ(FGlobalTabmanager::Get()->HostGetForegroundTab(), Tab);
	EXPECT_EQ(PanelOf(FGlobalTabmanager::Get()->FindExistingLiveTab(TabId)), FirstPanel.Pin());

	// The panel is painted as part of the application while its tab is open.
	TickApplication();
	EXPECT_GT(FirstPanel.Pin()->StatusText->HostGetPaintCount(), 0);

	ASSERT_TRUE(Tab->RequestCloseTab());
	EXPECT_FALSE(FirstPanel.IsValid());

	// A new panel reads the stored settings again and chooses its first page again.
	StoreLegacyToken(TEXT("tok"));
	ASSERT_TRUE(ChooseMenuEntry());
	const TSharedPtr<SQuivaraPanel> SecondPanel = PanelOf(FGlobalTabmanager::Get()->FindExistingLiveTab(TabId));
	ASSERT_TRUE(SecondPanel.IsValid());
	EXPECT_EQ(SecondPanel->CurrentTab, 0);
}

TEST_F(FEditorModuleTest, ShutDownRemovesTheEntryAndLeavesAnOpenPanelWorking)
{
	LoadEditorModule();
	ASSERT_TRUE(ChooseMenuEntry());
	// Strong pointers to the tab and panel, so both outlive the unloading of the module that made
	// them.
	const TSharedPtr<SDockTab> Tab = FGlobalTabmanager::Get()->FindExistingLiveTab(TabId);
	const TSharedPtr<SQuivaraPanel> Panel = PanelOf(Tab);

	ASSERT_TRUE(FModuleManager::Get().UnloadModule(ModuleName));
	EXPECT_EQ(QuivaraSection(), nullptr);
	EXPECT_FALSE(FGlobalTabmanager::Get()->HasNomadTabSpawner(TabId));
	EXPECT_EQ(UE::ToolMenus::Host::GetPendingStartupCallbackCount(), 0);

	// The open panel keeps working until its tab closes.
	EXPECT_TRUE(Tab->GetContent() == StaticCastSharedRef<SWidget>(Panel.ToSharedRef()));
	FSlateDriver Driver(Tab.ToSharedRef());
	// Clicking through to another page shows that the panel's handlers still work after shut-down,
	// not just that the widget still exists.
	ASSERT_TRUE(Driver.ClickButton(TEXT("Settings")));
	EXPECT_EQ(Panel->CurrentTab, 3);
}

TEST_F(FEditorModuleTest, MenuEntryWaitsForTheMenuSystem)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bBecomesReady;
	};
	for (const FCase& Case : {FCase{TEXT("ready later"), true}, FCase{TEXT("never ready"), false}})
	{
		SCOPED_TRACE(FString(Case.Name));
		UE::ToolMenus::Host::Reset();
		// Must come before loading: with the menus not ready, the module leaves one startup
		// callback waiting instead of adding its entry at once.
		UE::ToolMenus::Host::SetMenusReady(false);
		LoadEditorModule();
		EXPECT_EQ(QuivaraSection(), nullptr);
		EXPECT_EQ(UE::ToolMenus::Host::GetPendingStartupCallbackCount(), 1);
		if (Case.bBecomesReady)
		{
			// Becoming ready runs the waiting callback straight away, so the section can be
			// checked on the next line.
			UE::ToolMenus::Host::SetMenusReady(true);
			ASSERT_NE(QuivaraSection(), nullptr);
			EXPECT_TRUE(ChooseMenuEntry());
		}
		// Shut-down removes a callback still waiting, so it can never run on a module that is gone.
		ASSERT_TRUE(FModuleManager::Get().UnloadModule(ModuleName));
		EXPECT_EQ(UE::ToolMenus::Host::GetPendingStartupCallbackCount(), 0);
		// In the case that was never ready, this would run a callback left behind by the module.
		// The section staying null shows that there was none.
		UE::ToolMenus::Host::SetMenusReady(true);
		EXPECT_EQ(QuivaraSection(), nullptr);
		// The first case opened a tab, which must not carry over into the second.
		FGlobalTabmanager::Get()->HostReset();
	}
}

TEST_F(FEditorModuleTest, ShutDownAfterTheUIFrameworkStoppedLeavesTheTabManagerAlone)
{
	LoadEditorModule();
	// Stops Slate while the module is still loaded, so its shut-down has to cope without the UI
	// framework.
	FSlateApplication::Shutdown();
	ASSERT_FALSE(FSlateApplication::IsInitialized());
	ASSERT_TRUE(FModuleManager::Get().UnloadModule(ModuleName));
	EXPECT_EQ(QuivaraSection(), nullptr);
	// The spawner is still registered because shut-down skips the tab manager once Slate is gone,
	// while the menu entry is removed as usual.
	EXPECT_TRUE(FGlobalTabmanager::Get()->HasNomadTabSpawner(TabId));
}

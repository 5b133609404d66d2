// The panel's first page, pages and tab strip, Settings options, shared Third Person options, status line.
#include "PanelTestFixture.h"

#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SWidgetSwitcher.h"

using namespace UE::SlateTesting;

namespace
{
	// Drives the panel through its widgets and checks that the widgets and the panel's own fields
	// agree. In each test MakePanel builds the panel and paints it once, then the driver D()
	// clicks, ticks or types. A stored token has to be written before MakePanel, because the first
	// page is already settled when that call returns. The order of this array is the tab
	// numbering, so CurrentTab 2 is Account and the page switcher's index uses the same numbers.
	const TCHAR* const TabLabels[] = {TEXT("Characters"), TEXT("Animals"), TEXT("Account"), TEXT("Settings")};
}

TEST_F(FPanelTest, FirstPageFollowsTheStoredToken)
{
	struct FCase
	{
		const TCHAR* StoredToken;
		int32 ExpectedTab;
	};
	// A token of blanks counts as stored: the test is on the raw value.
	const FCase Cases[] = {{TEXT(""), 2}, {TEXT("tok-123"), 0}, {TEXT("   "), 0}};
	for (const FCase& Case : Cases)
	{
		// The text is wrapped in FString because the fixture has a stream operator for that type,
		// which writes it as UTF-8.
		SCOPED_TRACE(FString(Case.StoredToken));
		// A project of its own per case, so no stored token carries over.
		FScopedTestProject CaseProject;
		// Stored before the panel exists, since the panel picks its page from it: "tok-123" opens
		// Characters, tab 0.
		StoreLegacyToken(Case.StoredToken);
		const TSharedRef<SQuivaraPanel> Panel = MakePanel();
		EXPECT_EQ(Panel->CurrentTab, Case.ExpectedTab);
		// Takes the first switcher found, so the page switcher has to stay the first one in the
		// tree.
		const TSharedPtr<SWidgetSwitcher> Switcher = D().FindAll<SWidgetSwitcher>()[0];
		EXPECT_EQ(Switcher->GetActiveWidgetIndex(), Case.ExpectedTab);

		// Only the current tab has the accent label and underline; the others keep a transparent underline.
		for (int32 Tab = 0; Tab < 4; ++Tab)
		{
			const bool bCurrent = Tab == Case.ExpectedTab;
			// TextColor resolves the label's colour against a white foreground.
			EXPECT_TRUE(SameColor(TextColor(TabLabels[Tab]), bCurrent ? QVPanelTest::Accent() : FLinearColor::White)) << FString(TabLabels[Tab]);
			// TabUnderline goes from the button to its parent column and takes slot 1, so the
			// underline must stay directly after the button.
			const FLinearColor Underline = TabUnderline(TabLabels[Tab])->GetBorderBackgroundColor().GetSpecifiedColor();
			EXPECT_TRUE(SameColor(Underline, bCurrent ? QVPanelTest::Accent() : FLinearColor::Transparent)) << FString(TabLabels[Tab]);
		}

		// The same text is expected in every case: a stored token fills the field but does not
		// connect by itself, which is also why the character list is still empty below.
		EXPECT_EQ(Panel->StatusText->GetText().ToString(), TEXT("Open the Account tab, paste your token and press Connect."));
		EXPECT_TRUE(SameColor(Panel->StatusText->GetColorAndOpacity().GetSpecifiedColor(), QVPanelTest::Muted()));
		// The field shows the token untrimmed, so three stored blanks come back as three blanks.
		EXPECT_EQ(Panel->TokenBox->GetText().ToString(), Case.StoredToken);
		EXPECT_TRUE(Panel->CharacterItems.IsEmpty());
		EXPECT_EQ(Panel->CharacterList->GetNumGeneratedChildren(), 0);
	}
}

TEST_F(FPanelTest, TokenFieldIsAPasswordWithItsHint)
{
	const TSharedRef<SQuivaraPanel> Panel = MakePanel();
	const TSharedPtr<SEditableTextBox> Token = D().FindTextBoxAfterLabel(TEXT("API token"));
	ASSERT_TRUE(Token.IsValid());
	// Compares pointers: the box found by its label must be the very widget the panel keeps, not
	// just one with the same text.
	EXPECT_EQ(Token, Panel->TokenBox);
	EXPECT_TRUE(Token->IsPasswordField());
	// With nothing typed, the displayed text is the hint rather than bullets.
	EXPECT_EQ(Token->HostGetDisplayedText(), TEXT("paste your token"));
	D().Type(Token.ToSharedRef(), TEXT("secret"));
	EXPECT_EQ(Token->GetText().ToString(), TEXT("secret"));
	// One bullet per character, so the six letters typed give six bullets, while GetText still
	// returns the plain text.
	EXPECT_EQ(Token->HostGetDisplayedText(), TEXT("\u2022\u2022\u2022\u2022\u2022\u2022"));
}

TEST_F(FPanelTest, TabButtonsSwitchPages)
{
	const TSharedRef<SQuivaraPanel> Panel = MakePanel();
	// No token is stored here, so the panel opens on Account and the lookups below start from that
	// page.
	ASSERT_EQ(Panel->CurrentTab, 2);
	EXPECT_TRUE(D().IsShown(D().FindButton(TEXT("Connect")).ToSharedRef()));
	EXPECT_FALSE(D().FindText(TEXT("Import")).IsValid());

	// The second round clicks the tab that is already current, which must leave the page as it is.
	for (int32 Click = 0; Click < 2; ++Click)
	{
		ASSERT_TRUE(D().ClickButton(TEXT("Settings")));
		D().Paint();
		EXPECT_EQ(Panel->CurrentTab, 3);
		EXPECT_TRUE(D().FindText(TEXT("Import")).IsValid());
		EXPECT_FALSE(D().FindButton(TEXT("Connect")).IsValid());
	}
	ASSERT_TRUE(D().ClickButton(TEXT("Animals")));
	// No paint comes between the click and these checks, so the page has to change with the click
	// itself.
	EXPECT_EQ(Panel->CurrentTab, 1);
	EXPECT_TRUE(D().FindButton(TEXT("Import and ride it  (press Play right away)")).IsValid());
	EXPECT_TRUE(D().FindButton(TEXT("Refresh my animals")).IsValid());
	EXPECT_FALSE(D().FindButton(TEXT("Refresh my characters")).IsValid());
}

TEST_F(FPanelTest, SettingsPageShowsDefaultsAndTheSkeletonOptions)
{
	const TSharedRef<SQuivaraPanel> Panel = MakePanel();
	D().ClickButton(TEXT("Settings"));
	D().Paint();

	EXPECT_EQ(Panel->SkeletonBox->GetText().ToString(), TEXT("/Game/Characters/Mannequins/Meshes/SK_Mannequin"));
	EXPECT_EQ(Panel->FolderBox->GetText().ToString(), TEXT("/Game/Quivara"));
	EXPECT_TRUE(Panel->BlueprintBox->GetText().IsEmpty());
	// The value stays empty and the path is only a hint, so an untouched field can be told from a
	// typed path.
	EXPECT_EQ(Panel->BlueprintBox->HostGetDisplayedText(), TEXT("/Game/ThirdPerson/Blueprints/BP_ThirdPersonCharacter"));

	const TSharedRef<SCheckBox> Share = D().FindCheckBox(TEXT("Use the UE5 Mannequin skeleton of my project")).ToSharedRef();
	// Passing true finds the box although it is not on show yet: the shared skeleton starts
	// ticked, which hides this option.
	const TSharedRef<SCheckBox> Retarget = D().FindCheckBox(TEXT("Retarget the Mannequin animations to it"), true).ToSharedRef();
	EXPECT_TRUE(Share->IsChecked());
	EXPECT_TRUE(Retarget->IsChecked());

	// Ticked: the skeleton field shows, the retarget option does not; unticking swaps them, ticking swaps back.
	const bool ExpectedSkeletonShown[] = {true, false, true};
	// Step 0 checks the starting state without a click; steps 1 and 2 toggle first, giving
	// unticked and then ticked.
	for (int32 Step = 0; Step < 3; ++Step)
	{
		SCOPED_TRACE(Step);
		if (Step > 0)
		{
			ASSERT_TRUE(D().Toggle(Share));
		}
		D().Paint();
		EXPECT_EQ(Panel->bShareSkeleton, ExpectedSkeletonShown[Step]);
		EXPECT_EQ(D().IsShown(Panel->SkeletonBox.ToSharedRef()), ExpectedSkeletonShown[Step]);
		EXPECT_EQ(D().IsShown(Retarget), !ExpectedSkeletonShown[Step]);
	}
	// Unticking the retarget option is the panel's own state only: nothing is stored.
	ASSERT_TRUE(D().Toggle(Share));
	// The loop ends with the shared skeleton ticked, so the toggle just before this one unticks it
	// and brings the retarget option on show.
	ASSERT_TRUE(D().Toggle(Retarget));
	EXPECT_FALSE(Panel->bRetarget);
	EXPECT_FALSE(Retarget->IsChecked());
}

TEST_F(FPanelTest, ThirdPersonOptionsAreSharedByBothPages)
{
	// With a token stored the panel opens on Characters, where the first pair of boxes is looked
	// up.
	StoreLegacyToken(TEXT("tok"));
	const TSharedRef<SQuivaraPanel> Panel = MakePanel();
	ASSERT_EQ(Panel->CurrentTab, 0);
	const TSharedRef<SCheckBox> CharsLevel = D().FindCheckBox(TEXT("Use it in the level that is open now")).ToSharedRef();
	const TSharedRef<SCheckBox> CharsDefault = D().FindCheckBox(TEXT("Also make it the project's default game mode")).ToSharedRef();
	EXPECT_TRUE(CharsLevel->IsChecked());
	EXPECT_FALSE(CharsDefault->IsChecked());

	ASSERT_TRUE(D().Toggle(CharsDefault));
	D().ClickButton(TEXT("Animals"));
	D().Paint();
	// Looked up again after the page change: the label is the same, but each page has its own
	// widget, as the inequality below confirms.
	const TSharedRef<SCheckBox> AnimalsLevel = D().FindCheckBox(TEXT("Use it in the level that is open now")).ToSharedRef();
	const TSharedRef<SCheckBox> AnimalsDefault = D().FindCheckBox(TEXT("Also make it the project's default game mode")).ToSharedRef();
	EXPECT_NE(AnimalsLevel, CharsLevel);
	// The tick was made on the Characters page, so this box must read the panel's shared state.
	EXPECT_TRUE(AnimalsDefault->IsChecked());

	ASSERT_TRUE(D().Toggle(AnimalsLevel));
	EXPECT_FALSE(Panel->bUseInLevel);
	EXPECT_TRUE(Panel->bSetDefaultGameMode);
	// The box on the page left behind follows too. A check box that kept its own state would still
	// be ticked here.
	EXPECT_FALSE(CharsLevel->IsChecked());
}

TEST_F(FPanelTest, StatusLineColours)
{
	const TSharedRef<SQuivaraPanel> Panel = MakePanel();
	struct FCase
	{
		const TCHAR* Message;
		bool bError;
		FLinearColor Expected;
	};
	// The third message has angle brackets and must be painted letter for letter, not read as
	// markup.
	const FCase Cases[] = {
		{TEXT("Token rejected."), true, FLinearColor(1.0f, 0.4f, 0.35f, 1.0f)},
		{TEXT("2 characters and 0 animals. Select one and press Import."), false, QVPanelTest::Accent()},
		{TEXT("<b>not markup</b>"), true, FLinearColor(1.0f, 0.4f, 0.35f, 1.0f)},
	};
	for (const FCase& Case : Cases)
	{
		Panel->SetStatus(Case.Message, Case.bError);
		// The checks below read what the last paint drew, so without this paint they would see the
		// previous message.
		D().Paint();
		EXPECT_EQ(Panel->StatusText->HostGetPaintedText().ToString(), Case.Message);
		EXPECT_TRUE(SameColor(Panel->StatusText->HostGetPaintedColor().GetSpecifiedColor(), Case.Expected)) << FString(Case.Message);
	}
	EXPECT_TRUE(Panel->StatusText->GetAutoWrapText());
}

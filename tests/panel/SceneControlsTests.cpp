// The scene wind and body jiggle cards: edits reach the settings objects at once and the project's
// default Game configuration on check box changes, spin box commits and the reset.
#include "PanelTestFixture.h"

#include "Widgets/Input/SSpinBox.h"

using namespace UE::SlateTesting;

namespace
{
	// Tests the wind and jiggle controls in both directions: an edit must reach the settings
	// object and then the saved file, and a change to the settings object must show in the
	// controls after a paint. Every test starts on the painted Settings page with the default
	// values. GetValues tells what is in memory and SavedSection what is on disk, and the
	// difference between the two is how the drag test sees that nothing is saved before the
	// commit. The headers keep their brackets because they are searched for as they stand in the
	// file.
	const TCHAR* const WindSection = TEXT("[/Script/QuivaraPhysics.QuivaraWindSettings]");
	const TCHAR* const JiggleSection = TEXT("[/Script/QuivaraPhysics.QuivaraJiggleSettings]");
}

class FSceneControlsTest : public FPanelTest
{
protected:
	void SetUp() override
	{
		// Must come first: it registers the plugin folder and puts the settings back to their
		// defaults before the panel is built on them.
		FPanelTest::SetUp();
		MakePanel();
		D().ClickButton(TEXT("Settings"));
		D().Paint();
	}

	/** The lines of one section of the saved DefaultGame.ini; empty when the section is absent. */
	FString SavedSection(const TCHAR* Header) const
	{
		const FString Ini = Project.ReadFile(TEXT("Config/DefaultGame.ini"));
		const int32 Start = Ini.Find(Header);
		if (Start == INDEX_NONE)
		{
			return FString();
		}
		// A section ends at the next line that begins with a bracket; the line break in the
		// pattern keeps a bracket inside a value from ending it early. With the header at 0 and
		// the next such break at 40, Mid(0, 40) is returned; the last section runs to the end of
		// the file.
		const int32 Next = Ini.Find(TEXT("\n["), ESearchCase::CaseSensitive, ESearchDir::FromStart, Start + 1);
		return Next == INDEX_NONE ? Ini.Mid(Start) : Ini.Mid(Start, Next - Start);
	}

	TSharedRef<SSpinBox<float>> Spin(const TCHAR* Label)
	{
		const TSharedPtr<SSpinBox<float>> Box = D().FindSpinBox(Label);
		// A wrong label stops the run here, so callers can use the returned reference without a
		// test of their own.
		check(Box.IsValid());
		return Box.ToSharedRef();
	}
};

TEST_F(FSceneControlsTest, CheckBoxesWriteTheSettingsAtOnce)
{
	struct FCase
	{
		const TCHAR* Label;
		const TCHAR* Section;
	};
	const FCase Cases[] = {{TEXT("Scene wind (the same wind for every character)"), WindSection}, {TEXT("Chest and glute jiggle"), JiggleSection}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Label));
		const TSharedRef<SCheckBox> Box = D().FindCheckBox(Case.Label).ToSharedRef();
		EXPECT_TRUE(Box->IsChecked());
		ASSERT_TRUE(D().Toggle(Box));
		EXPECT_FALSE(Box->IsChecked());
		// The file is read straight after the toggle, with no paint or other commit in between.
		EXPECT_TRUE(SavedSection(Case.Section).Contains(TEXT("bEnabled=False"))) << SavedSection(Case.Section);
		ASSERT_TRUE(D().Toggle(Box));
		// True is the default, yet it has to be written out: a save that skipped default values
		// would fail here.
		EXPECT_TRUE(SavedSection(Case.Section).Contains(TEXT("bEnabled=True")));
	}
	EXPECT_TRUE(UQuivaraWindSettings::GetValues().bEnabled);
	EXPECT_TRUE(UQuivaraJiggleSettings::GetValues().bEnabled);
}

TEST_F(FSceneControlsTest, DraggingChangesTheWindAtOnceAndSavesOnlyTheCommit)
{
	const TSharedRef<SSpinBox<float>> Strength = Spin(TEXT("Strength"));
	EXPECT_EQ(Strength->GetValue(), 40.0f);
	Strength->HostBeginDrag();
	// Whole numbers within the 0 to 300 range, so they pass through unchanged and can be compared
	// exactly.
	for (float Value : {60.0f, 90.0f, 120.0f})
	{
		Strength->HostDragTo(Value);
		EXPECT_EQ(UQuivaraWindSettings::GetValues().Strength, Value);
		// Also holds while the section is absent, since SavedSection then returns an empty text.
		EXPECT_FALSE(SavedSection(WindSection).Contains(TEXT("Strength=")));
	}
	// Releasing the mouse is the commit, and it saves only the last value, 120.
	Strength->HostEndDrag();
	EXPECT_TRUE(SavedSection(WindSection).Contains(TEXT("Strength=120.000000"))) << SavedSection(WindSection);
	EXPECT_EQ(Strength->GetValue(), 120.0f);
}

TEST_F(FSceneControlsTest, TypedValuesAreHeldToTheirLimits)
{
	struct FCase
	{
		const TCHAR* Label;
		const TCHAR* Typed;
		float Expected;
	};
	// The rows run in order on one panel, and the last depends on the one before: 2.5 is held to
	// 2, then text that is not a number leaves that 2 in place.
	const FCase Cases[] = {
		{TEXT("Gustiness"), TEXT("5"), 1.0f},
		{TEXT("Strength"), TEXT("-20"), 0.0f},
		{TEXT("Strength"), TEXT("301"), 300.0f},
		{TEXT("Direction X (world)"), TEXT("-3"), -1.0f},
		{TEXT("Amount (0 = rigid, 2 = very bouncy)"), TEXT("2.5"), 2.0f},
		{TEXT("Amount (0 = rigid, 2 = very bouncy)"), TEXT("not a number"), 2.0f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Label) + TEXT(" <- ") + Case.Typed);
		const TSharedRef<SSpinBox<float>> Box = Spin(Case.Label);
		D().TypeValue(Box, Case.Typed);
		EXPECT_EQ(Box->GetValue(), Case.Expected);
	}
	EXPECT_EQ(UQuivaraWindSettings::GetValues().Gustiness, 1.0f);
	EXPECT_EQ(UQuivaraJiggleSettings::GetValues().Amount, 2.0f);
	// The file gets the limited value, not the 2.5 that was typed.
	EXPECT_TRUE(SavedSection(JiggleSection).Contains(TEXT("Amount=2.000000"))) << SavedSection(JiggleSection);
}

TEST_F(FSceneControlsTest, DirectionRowsChangeOneComponentWithoutNormalising)
{
	D().TypeValue(Spin(TEXT("Direction Z (world)")), TEXT("0.5"));
	// The default direction is (0, -1, 0), and only Z changes. Its length is now about 1.118, so
	// normalising would have given roughly (0, -0.894, 0.447).
	EXPECT_EQ(UQuivaraWindSettings::GetValues().Direction, FVector(0.0, -1.0, 0.5));
	D().Drag(Spin(TEXT("Direction X (world)")), {0.25f});
	// The second edit must start from the current vector: Z keeps the 0.5 set before. Both 0.25
	// and 0.5 are exact in binary, so the comparison needs no tolerance.
	EXPECT_EQ(UQuivaraWindSettings::GetValues().Direction, FVector(0.25, -1.0, 0.5));
	EXPECT_TRUE(SavedSection(WindSection).Contains(TEXT("Direction=(X=0.250000,Y=-1.000000,Z=0.500000)"))) << SavedSection(WindSection);
}

TEST_F(FSceneControlsTest, ResetRestoresEveryValueAndSavesBoth)
{
	// Every value set here differs from its default, so a reset that missed one would show up
	// below.
	UQuivaraWindSettings::FValues Wind;
	Wind.bEnabled = false;
	Wind.Strength = 200.0f;
	Wind.Direction = FVector(1.0, 0.0, 0.0);
	Wind.Gustiness = 0.1f;
	Wind.GustSpeed = 3.0f;
	// Written straight to the settings object, past the panel, to stand for a change made
	// elsewhere.
	GetMutableDefault<UQuivaraWindSettings>()->SetValues(Wind);
	GetMutableDefault<UQuivaraJiggleSettings>()->SetValues(UQuivaraJiggleSettings::FValues{false, 0.3f});

	// A change made elsewhere (Project Settings) shows in the controls without reopening the panel.
	D().Paint();
	EXPECT_EQ(Spin(TEXT("Strength"))->GetValue(), 200.0f);
	EXPECT_FALSE(D().FindCheckBox(TEXT("Chest and glute jiggle"))->IsChecked());

	ASSERT_TRUE(D().ClickButton(TEXT("Reset wind and jiggle to defaults")));
	D().Paint();
	EXPECT_TRUE(D().FindCheckBox(TEXT("Scene wind (the same wind for every character)"))->IsChecked());
	EXPECT_TRUE(D().FindCheckBox(TEXT("Chest and glute jiggle"))->IsChecked());
	struct FCase
	{
		const TCHAR* Label;
		float Expected;
	};
	const FCase Cases[] = {{TEXT("Strength"), 40.0f}, {TEXT("Gustiness"), 0.6f}, {TEXT("Direction X (world)"), 0.0f}, {TEXT("Direction Y (world)"), -1.0f},
		{TEXT("Direction Z (world)"), 0.0f}, {TEXT("Amount (0 = rigid, 2 = very bouncy)"), 1.0f}};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Spin(Case.Label)->GetValue(), Case.Expected) << FString(Case.Label);
	}
	// GustSpeed is not in the table above, so it is checked in the settings object and in the file
	// instead.
	EXPECT_EQ(UQuivaraWindSettings::GetValues().GustSpeed, 0.5f);
	EXPECT_TRUE(SavedSection(WindSection).Contains(TEXT("GustSpeed=0.500000"))) << SavedSection(WindSection);
	// One button covers both cards, so the jiggle section must be saved as well, with its default
	// written out.
	EXPECT_TRUE(SavedSection(JiggleSection).Contains(TEXT("Amount=1.000000"))) << SavedSection(JiggleSection);
}

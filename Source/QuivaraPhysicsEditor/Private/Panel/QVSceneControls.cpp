// The Settings page's scene wind, body jiggle and reset cards. They edit the class default objects
// of the two project settings classes (the objects Project Settings edits and physics nodes read),
// through the classes' locked value copies; check box changes, spin box commits and the reset write
// the project's default Game configuration.
#include "Panel/QVPanelStyle.h"
#include "Panel/QVPanelText.h"
#include "Panel/SQuivaraPanel.h"
#include "QuivaraJiggleSettings.h"
#include "QuivaraWindSettings.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SSpinBox.h"
#include "Widgets/SBoxPanel.h"

// Builds three cards of the Settings page whose controls take their state from the settings
// classes instead of from panel members. A control polls GetValues for what it shows; a change
// takes a copy of all values, alters one and hands the whole copy back through SetValues. Editing
// and saving are separate steps: a spin box edits at every change and saves on commit, while a
// check box does both at once. The edit has to come first, because saving writes what the class
// default object holds at that moment.
#define LOCTEXT_NAMESPACE "QuivaraPanel"

namespace
{
	// Returns the one shared default object in writable form. It belongs to the class, so callers
	// must neither destroy it nor treat it as a private copy.
	UQuivaraWindSettings* GetWindDefaults()
	{
		return UQuivaraWindSettings::StaticClass()->GetDefaultObject<UQuivaraWindSettings>();
	}

	UQuivaraJiggleSettings* GetJiggleDefaults()
	{
		return UQuivaraJiggleSettings::StaticClass()->GetDefaultObject<UQuivaraJiggleSettings>();
	}

	/** Changes one wind value in memory (physics nodes see it at their next step); nothing is saved. */
	template <typename EditType>
	void EditWind(EditType&& Edit)
	{
		// Start from the current values, not from a fresh FValues: SetValues receives the whole
		// set, so a fresh one would also replace the values that Edit does not touch.
		UQuivaraWindSettings::FValues Values = UQuivaraWindSettings::GetValues();
		Edit(Values);
		GetWindDefaults()->SetValues(Values);
	}

	// The jiggle counterpart of EditWind: it copies, edits and sets in memory. The caller decides
	// when to call SaveJiggleSettings.
	template <typename EditType>
	void EditJiggle(EditType&& Edit)
	{
		UQuivaraJiggleSettings::FValues Values = UQuivaraJiggleSettings::GetValues();
		Edit(Values);
		GetJiggleDefaults()->SetValues(Values);
	}

	ECheckBoxState ToCheckState(bool bTicked)
	{
		return bTicked ? ECheckBoxState::Checked : ECheckBoxState::Unchecked;
	}
}

// Takes no values: it writes what the default object holds, so the edit must have gone through
// EditWind before this call.
void SQuivaraPanel::SaveWindSettings()
{
	// A failed write is the engine's warning in the log; the values stay in memory.
	GetWindDefaults()->TryUpdateDefaultConfigFile(FString(), true);
}

void SQuivaraPanel::SaveJiggleSettings()
{
	GetJiggleDefaults()->TryUpdateDefaultConfigFile(FString(), true);
}

// Updates no widget, because the check boxes and spin boxes of both cards poll GetValues and pick
// up the restored values by themselves. It also needs no call to the save functions here.
FReply SQuivaraPanel::OnResetSettingsClicked()
{
	// Each reset restores its defaults (the wind's gust speed included) and saves itself.
	GetWindDefaults()->ResetToDefaults();
	GetJiggleDefaults()->ResetToDefaults();
	return FReply::Handled();
}

// The spin boxes limit what can be entered: strength 0 to 300, gustiness 0 to 1, each direction
// component -1 to 1. The components are edited one at a time and not normalised here, so X = 1, Y
// = 1, Z = 0 is stored as a vector of length about 1.41. Direction holds doubles while the boxes
// work in floats, hence the casts both ways.
TSharedRef<SWidget> SQuivaraPanel::MakeSceneWindCard()
{
	return MakeCard(
		SNew(SVerticalBox)
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			MakeHeadingText(TEXT("Scene wind"))
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(0.0f, 8.0f, 0.0f, 0.0f)
		[
			SNew(SCheckBox)
			.IsChecked_Lambda([]() { return ToCheckState(UQuivaraWindSettings::GetValues().bEnabled); })
			.OnCheckStateChanged_Lambda([this](ECheckBoxState NewState)
			{
				// NewState is captured by the inner lambda, which EditWind runs at once on its
				// copy of the values.
				EditWind([NewState](UQuivaraWindSettings::FValues& Values) { Values.bEnabled = (NewState == ECheckBoxState::Checked); });
				// A tick has no separate commit event, unlike a spin box, so it is saved right
				// away.
				SaveWindSettings();
			})
			[
				QVPanelText::MakeTitledOption(LOCTEXT("SceneWind", "Scene wind (the same wind for every character)"),
					LOCTEXT("SceneWindHint", "Every character you import follows this wind, in any level. Saved with your project (Project Settings > Plugins > Quivara Scene Wind)."))
			]
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(0.0f, 8.0f, 0.0f, 0.0f)
		[
			MakeSpinBoxRow(TEXT("Strength"), 0.0f, 300.0f,
				[]() { return UQuivaraWindSettings::GetValues().Strength; },
				[](float NewValue) { EditWind([NewValue](UQuivaraWindSettings::FValues& Values) { Values.Strength = NewValue; }); })
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(0.0f, 4.0f, 0.0f, 0.0f)
		[
			MakeSpinBoxRow(TEXT("Gustiness"), 0.0f, 1.0f,
				[]() { return UQuivaraWindSettings::GetValues().Gustiness; },
				[](float NewValue) { EditWind([NewValue](UQuivaraWindSettings::FValues& Values) { Values.Gustiness = NewValue; }); })
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(0.0f, 4.0f, 0.0f, 0.0f)
		[
			MakeSpinBoxRow(TEXT("Direction X (world)"), -1.0f, 1.0f,
				[]() { return static_cast<float>(UQuivaraWindSettings::GetValues().Direction.X); },
				[](float NewValue) { EditWind([NewValue](UQuivaraWindSettings::FValues& Values) { Values.Direction.X = static_cast<double>(NewValue); }); })
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(0.0f, 4.0f, 0.0f, 0.0f)
		[
			MakeSpinBoxRow(TEXT("Direction Y (world)"), -1.0f, 1.0f,
				[]() { return static_cast<float>(UQuivaraWindSettings::GetValues().Direction.Y); },
				[](float NewValue) { EditWind([NewValue](UQuivaraWindSettings::FValues& Values) { Values.Direction.Y = static_cast<double>(NewValue); }); })
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(0.0f, 4.0f, 0.0f, 0.0f)
		[
			MakeSpinBoxRow(TEXT("Direction Z (world)"), -1.0f, 1.0f,
				[]() { return static_cast<float>(UQuivaraWindSettings::GetValues().Direction.Z); },
				[](float NewValue) { EditWind([NewValue](UQuivaraWindSettings::FValues& Values) { Values.Direction.Z = static_cast<double>(NewValue); }); })
		]);
}

// The amount row repeats the layout of MakeSpinBoxRow, with the same 0.45 to 0.55 split, instead
// of calling it, because that builder's commit saves the wind settings and would leave a new
// amount unsaved. The amount is limited to 0 to 2.
TSharedRef<SWidget> SQuivaraPanel::MakeBodyJiggleCard()
{
	return MakeCard(
		SNew(SVerticalBox)
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			MakeHeadingText(TEXT("Body jiggle"))
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(0.0f, 8.0f, 0.0f, 0.0f)
		[
			SNew(SCheckBox)
			.IsChecked_Lambda([]() { return ToCheckState(UQuivaraJiggleSettings::GetValues().bEnabled); })
			.OnCheckStateChanged_Lambda([this](ECheckBoxState NewState)
			{
				EditJiggle([NewState](UQuivaraJiggleSettings::FValues& Values) { Values.bEnabled = (NewState == ECheckBoxState::Checked); });
				// Must follow EditJiggle; in the other order the file would get the state from
				// before the click.
				SaveJiggleSettings();
			})
			[
				QVPanelText::MakeTitledOption(LOCTEXT("Jiggle", "Chest and glute jiggle"),
					LOCTEXT("JiggleHint", "Characters rigged with the Body jiggle option bounce when they run, jump or stop. Saved with your project (Project Settings > Plugins > Quivara Body Jiggle)."))
			]
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(0.0f, 8.0f, 0.0f, 0.0f)
		[
			SNew(SHorizontalBox)
			+ SHorizontalBox::Slot()
			.FillWidth(0.45f)
			.VAlign(VAlign_Center)
			[
				MakeHintText(TEXT("Amount (0 = rigid, 2 = very bouncy)"))
			]
			+ SHorizontalBox::Slot()
			.FillWidth(0.55f)
			[
				SNew(SSpinBox<float>)
				.MinValue(0.0f)
				.MaxValue(2.0f)
				.Value_Lambda([]() { return UQuivaraJiggleSettings::GetValues().Amount; })
				.OnValueChanged_Lambda([](float NewValue) { EditJiggle([NewValue](UQuivaraJiggleSettings::FValues& Values) { Values.Amount = NewValue; }); })
				.OnValueCommitted_Lambda([this](float, ETextCommit::Type) { SaveJiggleSettings(); })
			]
		]);
}

// The button acts at once, without asking for confirmation. Its handler resets only the two
// project-wide settings classes; the settings of a single character, which the hint mentions, are
// not touched. It sets no ButtonStyle and so keeps the engine's default look.
TSharedRef<SWidget> SQuivaraPanel::MakeResetCard()
{
	return MakeCard(
		SNew(SVerticalBox)
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			MakeHeadingText(TEXT("Reset settings"))
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(0.0f, 6.0f, 0.0f, 0.0f)
		[
			QVPanelText::MakeHintParagraph(LOCTEXT("ResetHint", "Puts the scene wind and the body jiggle back to the plugin defaults. To reset one character's cloth, hair and collision settings, select its Quivara Physics node in the animation blueprint and press Reset Settings To Defaults."))
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(0.0f, 8.0f, 0.0f, 0.0f)
		[
			SNew(SButton)
			.Text(LOCTEXT("ResetBtn", "Reset wind and jiggle to defaults"))
			.OnClicked(this, &SQuivaraPanel::OnResetSettingsClicked)
		]);
}

#undef LOCTEXT_NAMESPACE

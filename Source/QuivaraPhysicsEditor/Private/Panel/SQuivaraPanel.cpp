// The panel's construction: logo, header, tab strip, the four pages and the status line.
#include "Panel/SQuivaraPanel.h"

#include "Engine/Texture2D.h"
#include "ImageUtils.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Panel/QVPanelStyle.h"
#include "Panel/QVPanelText.h"
#include "Styling/AppStyle.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SScrollBox.h"
#include "Widgets/Layout/SWidgetSwitcher.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/SListView.h"

// Builds the panel's whole widget tree once, in Construct, after the styles, the logo and the
// stored flags have been prepared. All four pages are made up front, hidden ones included, so the
// text fields they assign to members exist whichever tab is open and can be read when the settings
// are saved. CurrentTab links the tab buttons to the page switcher, and most other state is
// likewise read through lambdas, so a change shows without a rebuild. The pages fetch their stored
// texts while they are being built, and buttons lead to handlers that report through the status
// line.
#define LOCTEXT_NAMESPACE "QuivaraPanel"

namespace
{
	/** The logo is drawn at this size, in Slate units. */
	const FVector2D LogoSize(188.0, 48.0);

	// This path and DefaultFolder serve twice: as the field's text when nothing is stored, and as
	// the hint once the user clears it.
	const TCHAR* const DefaultSkeletonPath = TEXT("/Game/Characters/Mannequins/Meshes/SK_Mannequin");
	const TCHAR* const DefaultFolder = TEXT("/Game/Quivara");
	// Used as a hint only. The Blueprint field is optional, so it starts empty instead of naming
	// an asset the project may not have.
	const TCHAR* const BlueprintHint = TEXT("/Game/ThirdPerson/Blueprints/BP_ThirdPersonCharacter");
}

SQuivaraPanel::SQuivaraPanel() = default;

SQuivaraPanel::~SQuivaraPanel() = default;

void SQuivaraPanel::Construct(const FArguments& InArgs)
{
	(void)InArgs;
	// The palette is a static object, so this reference stays valid beyond the function.
	const QVPanelStyle::FPalette& Palette = QVPanelStyle::GetPalette();

	// Every button, card and row refers to these styles, so they exist before the first widget.
	MakeStyles();
	// Has to precede MakeHeader, which looks at LogoBrush once while it is being built; a logo
	// loaded later would not appear.
	LoadLogo();
	// Sets the opening tab and the two import flags before any widget reads them.
	LoadPanelSettings();

	// The order of the switcher's slots is a contract: 0 Characters, 1 Animals, 2 Account, 3
	// Settings. MakeTabStrip passes these numbers, and LoadPanelSettings picks 0 or 2, so
	// inserting or moving a page means changing all three places. The switcher's slot fills the
	// height left over by the header, tabs and status line, which take only what they need.
	ChildSlot
	[
		SNew(SBorder)
		.BorderImage(FAppStyle::GetBrush(FName(TEXT("WhiteBrush"))))
		.BorderBackgroundColor(Palette.PageBackground)
		.Padding(FMargin(18.0f))
		[
			SNew(SVerticalBox)
			+ SVerticalBox::Slot()
			.AutoHeight()
			.Padding(0.0f, 0.0f, 0.0f, 10.0f)
			[
				MakeHeader()
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			.Padding(0.0f, 0.0f, 0.0f, 10.0f)
			[
				MakeTabStrip()
			]
			+ SVerticalBox::Slot()
			.FillHeight(1.0f)
			[
				SNew(SWidgetSwitcher)
				.WidgetIndex_Lambda([this]() { return CurrentTab; })
				+ SWidgetSwitcher::Slot()
				[
					MakeListPage(false)
				]
				+ SWidgetSwitcher::Slot()
				[
					MakeListPage(true)
				]
				+ SWidgetSwitcher::Slot()
				[
					MakeAccountPage()
				]
				+ SWidgetSwitcher::Slot()
				[
					MakeSettingsPage()
				]
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			.Padding(0.0f, 10.0f, 0.0f, 0.0f)
			[
				SAssignNew(StatusText, STextBlock)
				.AutoWrapText(true)
				.ColorAndOpacity(Palette.Muted)
				.Text(LOCTEXT("Ready", "Open the Account tab, paste your token and press Connect."))
			]
		]
	];
}

// StatusText is used without a check, so this may be called only after Construct has made the
// status line, which is the last part of the tree. Messages that are not errors appear in the
// accent colour; the muted colour belongs to the first text alone.
void SQuivaraPanel::SetStatus(const FString& Message, bool bError)
{
	StatusText->SetText(FText::FromString(Message));
	StatusText->SetColorAndOpacity(bError ? QVPanelStyle::GetErrorColor() : QVPanelStyle::GetPalette().Accent);
}

// Goes from the plugin's folder to the file's bytes, then to a texture and finally to a brush. The
// members are set only after every step has succeeded, so a valid LogoBrush means that the logo is
// complete.
void SQuivaraPanel::LoadLogo()
{
	// Any failure leaves the panel without a logo, silently: the header then shows its texts alone.
	const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(TEXT("QuivaraPhysics"));
	if (!Plugin.IsValid())
	{
		return;
	}
	// The path starts from the plugin's own folder, so it holds whether the plugin sits in the
	// project or in the engine.
	const FString LogoPath = FPaths::Combine(Plugin->GetBaseDir(), TEXT("Resources/QuivaraLogo.png"));
	TArray<uint8> Bytes;
	if (!FFileHelper::LoadFileToArray(Bytes, *LogoPath))
	{
		return;
	}
	// Decodes the image bytes into a new texture; null means that they could not be read as an
	// image.
	UTexture2D* Texture = FImageUtils::ImportBufferAsTexture2D(Bytes);
	if (Texture == nullptr)
	{
		return;
	}
	// Keeps the texture alive for the panel. The brush below is a plain shared object that the
	// garbage collector does not look into, so its reference alone would not prevent collection.
	LogoTexture.Reset(Texture);
	LogoBrush = MakeShared<FSlateBrush>();
	LogoBrush->SetResourceObject(Texture);
	// The size is fixed, not taken from the image, so a file with other proportions than 188 to 48
	// would be drawn distorted.
	LogoBrush->ImageSize = LogoSize;
	LogoBrush->DrawAs = ESlateBrushDrawType::Image;
}

// Without a logo the box is collapsed, not just hidden: it takes no width, the texts move to the
// left, and the null brush is never drawn. SImage keeps the raw brush pointer, so LogoBrush must
// outlive the header.
TSharedRef<SWidget> SQuivaraPanel::MakeHeader()
{
	const QVPanelStyle::FPalette& Palette = QVPanelStyle::GetPalette();
	return SNew(SHorizontalBox)
		+ SHorizontalBox::Slot()
		.AutoWidth()
		.VAlign(VAlign_Center)
		[
			SNew(SBox)
			.WidthOverride(static_cast<float>(LogoSize.X))
			.HeightOverride(static_cast<float>(LogoSize.Y))
			.Visibility(LogoBrush.IsValid() ? EVisibility::Visible : EVisibility::Collapsed)
			[
				SNew(SImage)
				.Image(LogoBrush.Get())
			]
		]
		+ SHorizontalBox::Slot()
		.FillWidth(1.0f)
		.VAlign(VAlign_Center)
		.Padding(14.0f, 0.0f, 0.0f, 0.0f)
		[
			SNew(SVerticalBox)
			+ SVerticalBox::Slot()
			.AutoHeight()
			[
				SNew(STextBlock)
				.Text(LOCTEXT("Title", "Import your rigged characters"))
				.Font(QVPanelStyle::GetFont(true, 15.0f))
				.ColorAndOpacity(FLinearColor::White)
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			[
				SNew(STextBlock)
				.Text(LOCTEXT("Sub", "Cloth and hair physics are set up automatically."))
				.Font(QVPanelStyle::GetFont(false, 9.0f))
				.ColorAndOpacity(Palette.Muted)
			]
		];
}

// Equal fill shares make the four tabs equally wide. The paddings of 4 on facing sides add up to a
// gap of 8 between tabs, with none at the outer edges.
TSharedRef<SWidget> SQuivaraPanel::MakeTabStrip()
{
	return SNew(SHorizontalBox)
		+ SHorizontalBox::Slot()
		.FillWidth(1.0f)
		.Padding(0.0f, 0.0f, 4.0f, 0.0f)
		[
			MakeTabButton(LOCTEXT("TabChars", "Characters"), 0)
		]
		+ SHorizontalBox::Slot()
		.FillWidth(1.0f)
		.Padding(4.0f, 0.0f, 4.0f, 0.0f)
		[
			MakeTabButton(LOCTEXT("TabAnimals", "Animals"), 1)
		]
		+ SHorizontalBox::Slot()
		.FillWidth(1.0f)
		.Padding(4.0f, 0.0f, 4.0f, 0.0f)
		[
			MakeTabButton(LOCTEXT("TabAccount", "Account"), 2)
		]
		+ SHorizontalBox::Slot()
		.FillWidth(1.0f)
		.Padding(4.0f, 0.0f, 0.0f, 0.0f)
		[
			MakeTabButton(LOCTEXT("TabSettings", "Settings"), 3)
		];
}

// Called once for each kind, so that both lists exist side by side with their own items and
// selection. The kind selects the list, the items and the texts; the button handlers are the same
// on both pages and are not told the kind, so one that needs it must work it out from the panel's
// state.
TSharedRef<SWidget> SQuivaraPanel::MakeListPage(bool bAnimals)
{
	const QVPanelStyle::FPalette& Palette = QVPanelStyle::GetPalette();
	// Must be a reference: SAssignNew below then fills the AnimalList or CharacterList member
	// rather than a local pointer.
	TSharedPtr<SListView<FCharPtr>>& List = bAnimals ? AnimalList : CharacterList;
	// The list view keeps the address of this array, not a copy, so it has to be a member. After
	// its contents change, the list needs a refresh request to show them.
	TArray<FCharPtr>& Items = bAnimals ? AnimalItems : CharacterItems;

	// Both pages bind the same two members, so they always show the same two states.
	const FText LevelLabel = bAnimals ? LOCTEXT("TPLevelA", "Use it in the level that is open now") : LOCTEXT("TPLevel", "Use it in the level that is open now");
	const FText DefaultLabel =
		bAnimals ? LOCTEXT("TPDefaultA", "Also make it the project's default game mode") : LOCTEXT("TPDefault", "Also make it the project's default game mode");

	// Only the list's slot fills the free height, so a long list scrolls inside its own area and
	// the import buttons below stay in view.
	return SNew(SVerticalBox)
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(0.0f, 0.0f, 0.0f, 8.0f)
		[
			MakeSecondaryButton(bAnimals ? LOCTEXT("RefreshAnimals", "Refresh my animals") : LOCTEXT("Refresh", "Refresh my characters"), &SQuivaraPanel::OnRefreshClicked)
		]
		+ SVerticalBox::Slot()
		.FillHeight(1.0f)
		[
			SNew(SBorder)
			.BorderImage(FAppStyle::GetBrush(FName(TEXT("WhiteBrush"))))
			.BorderBackgroundColor(Palette.CardBackground)
			.Padding(FMargin(6.0f))
			[
				SAssignNew(List, SListView<FCharPtr>)
				.ListItemsSource(&Items)
				.SelectionMode(ESelectionMode::Single)
				.OnGenerateRow(this, &SQuivaraPanel::OnGenerateCharacterRow)
			]
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(0.0f, 12.0f, 0.0f, 0.0f)
		[
			SNew(SVerticalBox)
			+ SVerticalBox::Slot()
			.AutoHeight()
			[
				MakePrimaryButton(bAnimals ? LOCTEXT("ImportAnimalTP", "Import and ride it  (press Play right away)")
										   : LOCTEXT("ImportTP", "Import with Third Person  (press Play right away)"),
					&SQuivaraPanel::OnImportThirdPersonClicked)
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			.Padding(0.0f, 4.0f, 0.0f, 0.0f)
			[
				QVPanelText::MakeHintParagraph(bAnimals
					? LOCTEXT("ImportAnimalTPHint", "Makes the animal a character you can drive: hold forward and it walks, trots, canters and gallops as it speeds up (Quivara Gait, no animation clips). Mane and tail hair physics are set up too. Works in any project.")
					: LOCTEXT("ImportTPHint", "Adds Epic's Third Person content to this project if it is missing, imports the character, and sets up a character Blueprint and game mode that use it. Works in any project."))
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			.Padding(0.0f, 4.0f, 0.0f, 0.0f)
			[
				MakeOptionCheckBox(LevelLabel, &SQuivaraPanel::bUseInLevel)
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			.Padding(0.0f, 2.0f, 0.0f, 0.0f)
			[
				MakeOptionCheckBox(DefaultLabel, &SQuivaraPanel::bSetDefaultGameMode)
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			.Padding(0.0f, 10.0f, 0.0f, 0.0f)
			[
				MakeSecondaryButton(bAnimals ? LOCTEXT("ImportAnimal", "Import only (mesh, skeleton and hair physics)") : LOCTEXT("Import", "Import only (no Third Person setup)"),
					&SQuivaraPanel::OnImportOnlyClicked)
			]
		];
}

// Connect runs the same handler as the Refresh buttons of the list pages, so connecting and
// refreshing are one operation. The token field is masked and starts with the stored token.
TSharedRef<SWidget> SQuivaraPanel::MakeAccountPage()
{
	// Used both as the fallback text and as the hint, so a user who clears the field still sees
	// which address applies by default.
	const FString DefaultServer = GetDefaultServerUrl();
	// The key "ServerUrl" is spelled out here, while SavePanelSettings writes under
	// QVPanelSettings::ServerUrlKey. The two must stay equal, or a saved address would not be
	// found again.
	return MakeCard(
		SNew(SVerticalBox)
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			MakeHeadingText(TEXT("Sign in"))
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(0.0f, 4.0f, 0.0f, 0.0f)
		[
			QVPanelText::MakeHintParagraph(LOCTEXT("AccountHint", "Create a token in the portal on the Plugins & Tokens page, paste it here and press Connect."))
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			MakeLabelledRow(TEXT("Server (the Quivara portal address)"), MakeTextField(ServerUrlBox, LoadPanelSetting(TEXT("ServerUrl"), DefaultServer), false, DefaultServer))
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			MakeLabelledRow(TEXT("API token"), MakeTextField(TokenBox, LoadStoredToken(), true, TEXT("paste your token")))
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(0.0f, 14.0f, 0.0f, 0.0f)
		[
			MakePrimaryButton(LOCTEXT("Connect", "Connect"), &SQuivaraPanel::OnRefreshClicked)
		]);
}

// The four cards together can be taller than the panel, so this page scrolls as a whole, unlike
// the list pages.
TSharedRef<SWidget> SQuivaraPanel::MakeSettingsPage()
{
	return SNew(SScrollBox)
		+ SScrollBox::Slot()
		[
			SNew(SVerticalBox)
			+ SVerticalBox::Slot()
			.AutoHeight()
			.Padding(0.0f, 0.0f, 0.0f, 10.0f)
			[
				MakeImportCard()
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			[
				MakeSceneWindCard()
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			.Padding(0.0f, 10.0f, 0.0f, 0.0f)
			[
				MakeBodyJiggleCard()
			]
			+ SVerticalBox::Slot()
			.AutoHeight()
			.Padding(0.0f, 10.0f, 0.0f, 0.0f)
			[
				MakeResetCard()
			]
		];
}

// bShareSkeleton decides which of two rows is visible: the skeleton path when it is ticked, the
// retarget option when it is not. The lambdas swap them as soon as the box changes. The hidden row
// is collapsed, not destroyed, so SkeletonBox keeps its text and bRetarget its value, and
// SavePanelSettings still writes both.
TSharedRef<SWidget> SQuivaraPanel::MakeImportCard()
{
	// Ticking a box here changes only the member; it reaches the configuration at the next
	// SavePanelSettings. The keys "Skeleton", "Folder" and "Blueprint" must match the constants
	// that function writes under.
	return MakeCard(
		SNew(SVerticalBox)
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			MakeHeadingText(TEXT("Import"))
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(0.0f, 8.0f, 0.0f, 0.0f)
		[
			SNew(SCheckBox)
			.IsChecked_Lambda([this]() { return bShareSkeleton ? ECheckBoxState::Checked : ECheckBoxState::Unchecked; })
			.OnCheckStateChanged_Lambda([this](ECheckBoxState NewState) { bShareSkeleton = (NewState == ECheckBoxState::Checked); })
			[
				QVPanelText::MakeTitledOption(LOCTEXT("ShareSkel", "Use the UE5 Mannequin skeleton of my project"),
					LOCTEXT("ShareSkelHint", "Ticked: the character shares the Mannequin skeleton, so the Mannequin animations play on it. Unticked (\"keep my skeleton\"): it keeps its own skeleton, so no bone gets squeezed onto the Mannequin's proportions."))
			]
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		.Padding(0.0f, 6.0f, 0.0f, 0.0f)
		[
			SNew(SBox)
			.Visibility_Lambda([this]() { return bShareSkeleton ? EVisibility::Collapsed : EVisibility::Visible; })
			[
				SNew(SCheckBox)
				.IsChecked_Lambda([this]() { return bRetarget ? ECheckBoxState::Checked : ECheckBoxState::Unchecked; })
				.OnCheckStateChanged_Lambda([this](ECheckBoxState NewState) { bRetarget = (NewState == ECheckBoxState::Checked); })
				[
					QVPanelText::MakeTitledOption(LOCTEXT("Retarget", "Retarget the Mannequin animations to it"),
						LOCTEXT("RetargetHint", "Makes an IK Rig for the Mannequin and one for the character, an IK Retargeter between them, then copies the character Blueprint's Animation Blueprint and every animation it plays, retargeted. Import with Third Person uses this. It takes a minute or two."))
				]
			]
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			SNew(SBox)
			.Visibility_Lambda([this]() { return bShareSkeleton ? EVisibility::Visible : EVisibility::Collapsed; })
			[
				MakeLabelledRow(TEXT("Skeleton to share (the UE5 Mannequin skeleton of your project)"),
					MakeTextField(SkeletonBox, LoadPanelSetting(TEXT("Skeleton"), DefaultSkeletonPath), false, DefaultSkeletonPath))
			]
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			MakeLabelledRow(TEXT("Import into folder"), MakeTextField(FolderBox, LoadPanelSetting(TEXT("Folder"), DefaultFolder), false, DefaultFolder))
		]
		+ SVerticalBox::Slot()
		.AutoHeight()
		[
			MakeLabelledRow(TEXT("Replace the mesh of this character Blueprint (optional)"),
				MakeTextField(BlueprintBox, LoadPanelSetting(TEXT("Blueprint"), FString()), false, BlueprintHint))
		]);
}

#undef LOCTEXT_NAMESPACE

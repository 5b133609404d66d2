// The "Quivara Characters" panel: header with logo and title, four tab buttons, the Characters,
// Animals, Account and Settings pages, and a status line.
#pragma once

#include "CoreMinimal.h"
#include "Input/Reply.h"
#include "Portal/QVPortalTypes.h"
#include "Styling/SlateTypes.h"
#include "UObject/StrongObjectPtr.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class ITableRow;
class SEditableTextBox;
class STableViewBase;
class STextBlock;
class UTexture2D;
struct FSlateBrush;
template <typename ItemType>
class SListView;

class SQuivaraPanel : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SQuivaraPanel) {}
	SLATE_END_ARGS()

	SQuivaraPanel();
	virtual ~SQuivaraPanel() override;

	/** Builds the styles, the logo brush and every page; reads the stored settings. */
	void Construct(const FArguments& InArgs);

	/** Shows a message (plain text) in the status line, in the error colour or the accent colour. */
	void SetStatus(const FString& Message, bool bError);

	// ---- Portal steps (list, download and import)

	/** "Connect", "Refresh my characters" and "Refresh my animals": asks the portal for the list. */
	FReply OnRefreshClicked();
	/** The list answer: fills both lists, shows the counts. */
	void OnCharacterListReceived(bool bOk, const TArray<uint8>& Body, const FString& Error);
	/** One row of either list: number, name and status. */
	TSharedRef<ITableRow> OnGenerateCharacterRow(FCharPtr Item, const TSharedRef<STableViewBase>& OwnerTable);
	FReply OnImportThirdPersonClicked();
	FReply OnImportOnlyClicked();
	/** Downloads the selected row's files and imports them. */
	FReply OnDownloadClicked(bool bThirdPerson);

	// ---- Portal client

	/** The portal's base address from the server field: trimmed, without trailing slashes. */
	FString GetServerUrl() const;
	/** Sends one authorised GET for base address + Path; Callback runs once, later, on the game thread. */
	void SendPortalRequest(const FString& Path, FPortalCallback Callback);

	// ---- Stored settings

	/** Writes every stored value from the fields and options (just before a portal request). */
	void SavePanelSettings();
	/** Reads ShareSkeleton, Retarget and the first page from the stored settings (construction). */
	void LoadPanelSettings();
	/** A stored text setting, or the default when the key is absent or its value is empty. */
	static FString LoadPanelSetting(const FString& Key, const FString& DefaultValue);
	/** The stored API token (protected storage, else the older plain-text key); empty when none. */
	static FString LoadStoredToken();
	/** The portal address used when none is stored. */
	static FString GetDefaultServerUrl();

	// ---- Panel state, read and written by the portal steps

	TSharedPtr<SEditableTextBox> ServerUrlBox;
	TSharedPtr<SEditableTextBox> TokenBox;
	TSharedPtr<SEditableTextBox> SkeletonBox;
	TSharedPtr<SEditableTextBox> FolderBox;
	TSharedPtr<SEditableTextBox> BlueprintBox;
	TSharedPtr<STextBlock> StatusText;
	TSharedPtr<SListView<FCharPtr>> CharacterList;
	TArray<FCharPtr> CharacterItems;
	TSharedPtr<SListView<FCharPtr>> AnimalList;
	TArray<FCharPtr> AnimalItems;
	/** A list request or a download and import is running. */
	bool bBusy = false;
	/** The page shown: 0 Characters, 1 Animals, 2 Account, 3 Settings. */
	int32 CurrentTab = 0;
	/** Import onto the shared Mannequin skeleton. */
	bool bShareSkeleton = true;
	/** Retarget the Mannequin animations when the character keeps its own skeleton. */
	bool bRetarget = true;
	/** A Third Person import also sets the open level's game mode override (both pages; not stored). */
	bool bUseInLevel = true;
	/** A Third Person import also sets the project's default game mode (both pages; not stored). */
	bool bSetDefaultGameMode = false;
	/** The decoded logo, kept alive while LogoBrush draws it and released with the panel. */
	TStrongObjectPtr<UTexture2D> LogoTexture;
	/** The header logo; null when no logo could be loaded. */
	TSharedPtr<FSlateBrush> LogoBrush;
	FButtonStyle PrimaryButtonStyle;
	FButtonStyle SecondaryButtonStyle;
	FTableRowStyle RowStyle;

private:
	// ---- Construction steps
	void MakeStyles();
	void LoadLogo();
	TSharedRef<SWidget> MakeHeader();
	TSharedRef<SWidget> MakeTabStrip();
	TSharedRef<SWidget> MakeListPage(bool bAnimals);
	TSharedRef<SWidget> MakeAccountPage();
	TSharedRef<SWidget> MakeSettingsPage();
	TSharedRef<SWidget> MakeImportCard();

	// ---- Widget builders
	TSharedRef<SWidget> MakeTextField(TSharedPtr<SEditableTextBox>& OutField, const FString& InitialText, bool bPassword, const FString& Hint);
	TSharedRef<SWidget> MakeLabelledRow(const FString& Label, const TSharedRef<SWidget>& Content);
	TSharedRef<SWidget> MakeBoldText(const FText& Text, const FLinearColor& Color);
	TSharedRef<SWidget> MakeHintText(const FString& Text);
	TSharedRef<SWidget> MakeHeadingText(const FString& Text);
	TSharedRef<SWidget> MakeCard(const TSharedRef<SWidget>& Content);
	TSharedRef<SWidget> MakeSpinBoxRow(const FString& Label, float MinValue, float MaxValue, TFunction<float()> Getter, TFunction<void(float)> Setter);
	TSharedRef<SWidget> MakeTabButton(const FText& Label, int32 TabIndex);
	TSharedRef<SWidget> MakePrimaryButton(const FText& Label, FReply (SQuivaraPanel::*Handler)());
	TSharedRef<SWidget> MakeSecondaryButton(const FText& Label, FReply (SQuivaraPanel::*Handler)());
	TSharedRef<SWidget> MakeOptionCheckBox(const FText& Label, bool SQuivaraPanel::*Option);

	// ---- Scene wind and body jiggle cards
	TSharedRef<SWidget> MakeSceneWindCard();
	TSharedRef<SWidget> MakeBodyJiggleCard();
	TSharedRef<SWidget> MakeResetCard();
	void SaveWindSettings();
	void SaveJiggleSettings();
	FReply OnResetSettingsClicked();
};

// The headless widget tree keeps the engine's semantics the panel relies on: spin box limits and
// events, check box toggling, list refresh and selection, what a paint reaches, dock tabs, PNG import.
#include "CoreMinimal.h"
#include "Engine/Texture2D.h"
#include "Framework/Docking/TabManager.h"
#include "ImageUtils.h"
#include "Misc/FileHelper.h"
#include "Testing/SlateDriver.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/Layout/SWidgetSwitcher.h"
#include "Widgets/SBoxPanel.h"

#include <gtest/gtest.h>

using namespace UE::SlateTesting;

TEST(SlateWidgets, SpinBoxHoldsValuesToItsLimitsAndCommitsOnce)
{
	TArray<float> Changed;
	TArray<float> Committed;
	float Bound = 40.0f;
	const TSharedRef<SSpinBox<float>> Spin = SNew(SSpinBox<float>)
		.MinValue(0.0f)
		.MaxValue(300.0f)
		.Value_Lambda([&Bound]() { return Bound; })
		.OnValueChanged_Lambda([&](float Value) { Changed.Add(Value); Bound = Value; })
		.OnValueCommitted_Lambda([&](float Value, ETextCommit::Type) { Committed.Add(Value); });

	FSlateDriver(Spin).Drag(Spin, {80.0f, 500.0f, 120.0f});
	EXPECT_EQ(Changed, (TArray<float>{80.0f, 300.0f, 120.0f}));
	EXPECT_EQ(Committed, (TArray<float>{120.0f}));

	Spin->HostTypeValue(TEXT("-5"));
	Spin->HostTypeValue(TEXT("abc"));
	EXPECT_EQ(Committed, (TArray<float>{120.0f, 0.0f}));
	EXPECT_EQ(Spin->GetValue(), 0.0f);
	// A bound value follows its owner, whatever was typed last.
	Bound = 42.5f;
	EXPECT_EQ(Spin->GetValue(), 42.5f);
	EXPECT_EQ(Spin->HostGetDisplayedText(), TEXT("42.5"));
}

TEST(SlateWidgets, CheckBoxAsksForTheOppositeState)
{
	struct FCase
	{
		ECheckBoxState Shown;
		ECheckBoxState Asked;
	};
	const FCase Cases[] = {{ECheckBoxState::Unchecked, ECheckBoxState::Checked}, {ECheckBoxState::Checked, ECheckBoxState::Unchecked},
		{ECheckBoxState::Undetermined, ECheckBoxState::Checked}};
	for (const FCase& Case : Cases)
	{
		TArray<ECheckBoxState> Asked;
		const TSharedRef<SCheckBox> Bound = SNew(SCheckBox)
			.IsChecked_Lambda([&Case]() { return Case.Shown; })
			.OnCheckStateChanged_Lambda([&Asked](ECheckBoxState NewState) { Asked.Add(NewState); });
		Bound->HostClick();
		EXPECT_EQ(Asked, TArray<ECheckBoxState>{Case.Asked});
		// A bound state belongs to its owner: the box shows what the binding says.
		EXPECT_EQ(Bound->GetCheckedState(), Case.Shown);
	}
	const TSharedRef<SCheckBox> Own = SNew(SCheckBox);
	Own->HostClick();
	EXPECT_TRUE(Own->IsChecked());
}

TEST(SlateWidgets, PaintReachesOnlyVisibleWidgetsAndTheShownPage)
{
	TSharedPtr<STextBlock> Collapsed;
	TSharedPtr<STextBlock> PageA;
	TSharedPtr<STextBlock> PageB;
	int32 Page = 0;
	const TSharedRef<SWidget> Root = SNew(SVerticalBox)
		+ SVerticalBox::Slot()[SAssignNew(Collapsed, STextBlock).Visibility(EVisibility::Collapsed)]
		+ SVerticalBox::Slot()
		[
			SNew(SWidgetSwitcher).WidgetIndex_Lambda([&Page]() { return Page; })
			+ SWidgetSwitcher::Slot()[SAssignNew(PageA, STextBlock).Text(FText::FromString(TEXT("A")))]
			+ SWidgetSwitcher::Slot()[SAssignNew(PageB, STextBlock).Text(FText::FromString(TEXT("B")))]
		];
	FSlateDriver Driver(Root);
	Driver.Paint();
	Page = 1;
	Driver.Paint();
	EXPECT_EQ(Collapsed->HostGetPaintCount(), 0);
	EXPECT_EQ(PageA->HostGetPaintCount(), 1);
	EXPECT_EQ(PageB->HostGetPaintCount(), 1);
	EXPECT_FALSE(Driver.FindText(TEXT("A")).IsValid());
	EXPECT_TRUE(Driver.FindText(TEXT("A"), true).IsValid());
}

TEST(SlateWidgets, ListRegeneratesRowsForNewItemsOnly)
{
	using FItem = TSharedPtr<int32>;
	TArray<FItem> Items = {MakeShared<int32>(1), MakeShared<int32>(2)};
	int32 Generated = 0;
	const TSharedRef<SListView<FItem>> List = SNew(SListView<FItem>)
		.ListItemsSource(&Items)
		.SelectionMode(ESelectionMode::Single)
		.OnGenerateRow_Lambda([&Generated](FItem Item, const TSharedRef<STableViewBase>& Owner) -> TSharedRef<ITableRow>
		{
			++Generated;
			return SNew(STableRow<FItem>, Owner)[SNew(STextBlock).Text(FText::AsNumber(*Item))];
		});
	FSlateDriver Driver(List);
	EXPECT_EQ(List->GetNumGeneratedChildren(), 0);
	Driver.Paint();
	EXPECT_EQ(Generated, 2);
	ASSERT_TRUE(Driver.SelectRow(List, 1));
	ASSERT_TRUE(Driver.SelectRow(List, 0));
	EXPECT_EQ(List->GetSelectedItems(), TArray<FItem>{Items[0]});

	Items.Add(MakeShared<int32>(3));
	Driver.Paint();
	EXPECT_EQ(Generated, 2) << "rows wait for a refresh request";
	List->RequestListRefresh();
	Driver.Paint();
	EXPECT_EQ(Generated, 3);
	EXPECT_EQ(FSlateDriver::GetTexts(List->HostGetRows()[2]->AsWidget()), TArray<FString>{TEXT("3")});
}

TEST(SlateWidgets, NomadTabsAreSingleInstanceAndClosingReleasesTheContent)
{
	FScopedSlateApplication Slate;
	int32 Spawned = 0;
	TWeakPtr<SWidget> Content;
	FGlobalTabmanager::Get()
		->RegisterNomadTabSpawner(FName(TEXT("TestTab")), FOnSpawnTab::CreateLambda([&](const FSpawnTabArgs&)
		{
			++Spawned;
			TSharedRef<SWidget> Made = SNew(STextBlock);
			Content = Made;
			return SNew(SDockTab).TabRole(ETabRole::NomadTab)[Made];
		}))
		.SetDisplayName(FText::FromString(TEXT("Test")))
		.SetMenuType(ETabSpawnerMenuType::Hidden);
	const TSharedPtr<SDockTab> First = FGlobalTabmanager::Get()->TryInvokeTab(FName(TEXT("TestTab")));
	const TSharedPtr<SDockTab> Second = FGlobalTabmanager::Get()->TryInvokeTab(FName(TEXT("TestTab")));
	EXPECT_EQ(First, Second);
	EXPECT_EQ(Spawned, 1);
	EXPECT_TRUE(FGlobalTabmanager::Get()->HostGetWindowMenuEntries().IsEmpty());
	EXPECT_FALSE(FGlobalTabmanager::Get()->TryInvokeTab(FName(TEXT("NoSuchTab"))).IsValid());

	// Unregistering leaves the open tab; closing it lets its content go.
	EXPECT_TRUE(FGlobalTabmanager::Get()->UnregisterNomadTabSpawner(FName(TEXT("TestTab"))));
	EXPECT_TRUE(FGlobalTabmanager::Get()->FindExistingLiveTab(FName(TEXT("TestTab"))).IsValid());
	EXPECT_TRUE(Content.IsValid());
	First->RequestCloseTab();
	EXPECT_FALSE(Content.IsValid());
	EXPECT_FALSE(FGlobalTabmanager::Get()->FindExistingLiveTab(FName(TEXT("TestTab"))).IsValid());
}

TEST(ImageUtils, DecodesPngAndRefusesAnythingElse)
{
	TArray<uint8> Logo;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Logo, UTF8_TO_TCHAR(QV_TEST_FIXTURES_DIR "/../../Resources/QuivaraLogo.png")));
	UTexture2D* Texture = FImageUtils::ImportBufferAsTexture2D(Logo);
	ASSERT_NE(Texture, nullptr);
	EXPECT_EQ(Texture->GetSizeX(), 376);
	EXPECT_EQ(Texture->GetSizeY(), 96);
	EXPECT_EQ(Texture->HostGetPixels().Num(), 376 * 96 * 4);
	EXPECT_TRUE(Texture->SRGB);
	EXPECT_EQ(Texture->HostGetResourceUpdateCount(), 1);

	const TArray<uint8> Truncated(Logo.GetData(), Logo.Num() / 2);
	const TArray<uint8> NotAnImage = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
	const TArray<uint8> Empty;
	for (const TArray<uint8>* Bytes : {&Truncated, &NotAnImage, &Empty})
	{
		EXPECT_EQ(FImageUtils::ImportBufferAsTexture2D(*Bytes), nullptr);
	}
}

// A snapshot of the panel: the HTML page always, the PNG when a headless browser is installed.
#include "PanelTestFixture.h"

#include "HAL/FileManager.h"
#include "Misc/Paths.h"
#include "Testing/SlateSnapshot.h"

using namespace UE::SlateTesting;

TEST_F(FPanelTest, SnapshotWritesAPageAndAScreenshot)
{
	const TSharedRef<SQuivaraPanel> Panel = MakePanel();
	const FString Html = MakeSnapshotHtml(Panel, 520, 760);
	EXPECT_TRUE(Html.Contains(TEXT("Import your rigged characters")));
	EXPECT_TRUE(Html.Contains(TEXT("data:image/png;base64,")));
	// The shown page only: the Settings page's texts are not on the Account page.
	EXPECT_FALSE(Html.Contains(TEXT("Scene wind")));

	if (FindHeadlessBrowser().IsEmpty())
	{
		GTEST_SKIP() << "no headless browser installed";
	}
	const FString Base = Project.GetPath(TEXT("Saved/Snapshot/Account"));
	IFileManager::Get().MakeDirectory(*FPaths::GetPath(Base), true);
	FString Error;
	ASSERT_TRUE(WriteSnapshot(Panel, Base, 520, 760, &Error)) << Error;
	EXPECT_GT(IFileManager::Get().FileSize(*(Base + TEXT(".png"))), 1000);
}

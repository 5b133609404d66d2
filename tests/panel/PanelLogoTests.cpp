// The header logo: loaded from the plugin's Resources folder, or left out without a trace.
#include "PanelTestFixture.h"

#include "Engine/Texture2D.h"
#include "HAL/FileManager.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Layout/SBox.h"

using namespace UE::SlateTesting;

namespace
{
	/** The box around the logo image (the header's first slot). */
	TSharedRef<SBox> LogoBox(const FSlateDriver& Driver)
	{
		// Passing true also takes in images that are not shown, so the box can be found while it
		// is collapsed. The logo has to stay the first image in the tree.
		const TSharedRef<SImage> Image = Driver.FindAll<SImage>(true)[0];
		// The cast is unchecked, so the image's direct parent must remain an SBox.
		return StaticCastSharedRef<SBox>(Driver.FindParent(Image).ToSharedRef());
	}
}

TEST_F(FPanelTest, LogoLoadsFromThePluginFolder)
{
	const TSharedRef<SQuivaraPanel> Panel = MakePanel();
	ASSERT_TRUE(Panel->LogoBrush.IsValid());
	ASSERT_TRUE(Panel->LogoTexture.IsValid());
	EXPECT_EQ(Panel->LogoBrush->GetResourceObject(), Panel->LogoTexture.Get());
	EXPECT_EQ(Panel->LogoBrush->ImageSize, FVector2D(188.0, 48.0));
	EXPECT_EQ(Panel->LogoBrush->DrawAs, ESlateBrushDrawType::Image);
	// Only a non-empty picture is required: the drawn size comes from the brush and the box, both
	// 188 by 48, whatever the file's own size.
	EXPECT_GT(Panel->LogoTexture->GetSizeX(), 0);
	EXPECT_GT(Panel->LogoTexture->GetSizeY(), 0);
	const TSharedRef<SBox> Box = LogoBox(D());
	EXPECT_TRUE(D().IsShown(Box));
	EXPECT_EQ(Box->HostGetWidthOverride().Get(), 188.0f);
	EXPECT_EQ(Box->HostGetHeightOverride().Get(), 48.0f);
	// Compares addresses: the image draws the brush the panel owns, so that brush has to live as
	// long as the image uses it.
	EXPECT_EQ(D().FindAll<SImage>()[0]->HostGetImage(), Panel->LogoBrush.Get());
}

TEST_F(FPanelTest, WithoutAUsableLogoTheHeaderShowsItsTextsAlone)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bRegisterPlugin;
		const char* LogoBytes;
	};
	const FCase Cases[] = {
		{TEXT("no plugin entry"), false, nullptr},
		{TEXT("no logo file"), true, nullptr},
		{TEXT("corrupt logo"), true, "\x89PNG\r\n\x1a\nnot really a picture"},
		{TEXT("empty logo"), true, ""},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Name));
		// SetUp has registered the real plugin folder, which would supply a logo in every case.
		UE::Projects::Host::UnregisterPluginDir(TEXT("QuivaraPhysics"));
		const FString PluginFolder = Project.GetPath(TEXT("FakePlugin"));
		// All cases share one project and one folder name, so files from the case before are
		// removed first.
		IFileManager::Get().DeleteDirectory(*PluginFolder, false, true);
		if (Case.bRegisterPlugin)
		{
			UE::Projects::Host::RegisterPluginDir(TEXT("QuivaraPhysics"), PluginFolder);
			IFileManager::Get().MakeDirectory(*(PluginFolder / TEXT("Resources")), true);
			// A null pointer leaves the Resources folder without a logo file.
			if (Case.LogoBytes != nullptr)
			{
				ASSERT_TRUE(Project.WriteFile(TEXT("FakePlugin/Resources/QuivaraLogo.png"), UTF8_TO_TCHAR(Case.LogoBytes)));
			}
		}
		const TSharedRef<SQuivaraPanel> Panel = MakePanel();
		EXPECT_FALSE(Panel->LogoBrush.IsValid());
		EXPECT_FALSE(Panel->LogoTexture.IsValid());
		const TSharedRef<SBox> Box = LogoBox(D());
		// The box stays in the tree but is collapsed, which in Slate takes up no space, so no gap
		// is left beside the texts.
		EXPECT_EQ(Box->GetVisibility(), EVisibility::Collapsed);
		EXPECT_FALSE(D().IsShown(Box));
		EXPECT_TRUE(D().FindText(TEXT("Import your rigged characters")).IsValid());
	}
}

// A fresh project, the UI framework running and the plugin's folder known, for one panel test.
#pragma once

#include "CoreMinimal.h"
#include "HostOnly/PluginsHost.h"
#include "Misc/ConfigCacheIni.h"
#include "Panel/SQuivaraPanel.h"
#include "QuivaraJiggleSettings.h"
#include "QuivaraWindSettings.h"
#include "Testing/ScopedTestProject.h"
#include "Testing/SlateDriver.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/SBoxPanel.h"

#include <gtest/gtest.h>

#include <ostream>

/** Engine strings in test messages and traces, as UTF-8. */
inline std::ostream& operator<<(std::ostream& Out, const FString& Text)
{
	return Out << TCHAR_TO_UTF8(*Text);
}
inline void PrintTo(const FString& Text, std::ostream* Out)
{
	*Out << TCHAR_TO_UTF8(*Text);
}

class FPanelTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		UE::Projects::Host::RegisterPluginDir(TEXT("QuivaraPhysics"), PluginDir());
		// The settings objects outlive tests: every test starts from the plugin defaults.
		GetMutableDefault<UQuivaraWindSettings>()->SetValues(UQuivaraWindSettings::FValues());
		GetMutableDefault<UQuivaraJiggleSettings>()->SetValues(UQuivaraJiggleSettings::FValues());
	}

	void TearDown() override
	{
		UE::Projects::Host::UnregisterPluginDir(TEXT("QuivaraPhysics"));
	}

	static FString PluginDir()
	{
		return FString(UTF8_TO_TCHAR(QV_PLUGIN_DIR));
	}

	/** A stored plain-text token, as an older installation left it. */
	void StoreLegacyToken(const FString& Token) const
	{
		GConfig->SetString(TEXT("QuivaraPhysics.Portal"), TEXT("Token"), *Token, GEditorPerProjectIni);
	}

	/** A new panel with a driver, painted once. */
	TSharedRef<SQuivaraPanel> MakePanel()
	{
		TSharedRef<SQuivaraPanel> Panel = SNew(SQuivaraPanel);
		Driver = MakeUnique<UE::SlateTesting::FSlateDriver>(Panel);
		Driver->Paint();
		return Panel;
	}

	UE::SlateTesting::FSlateDriver& D()
	{
		return *Driver;
	}

	/** The underline below a tab button (the border in the button's second slot). */
	TSharedRef<SBorder> TabUnderline(const FString& TabLabel)
	{
		const TSharedPtr<SButton> Button = D().FindButton(TabLabel);
		check(Button.IsValid());
		const TSharedPtr<SWidget> Column = D().FindParent(Button.ToSharedRef());
		const SVerticalBox* Box = static_cast<const SVerticalBox*>(Column.Get());
		return StaticCastSharedRef<SBorder>(Box->GetSlot(1).GetWidget());
	}

	FLinearColor TextColor(const FString& Text)
	{
		const TSharedPtr<STextBlock> Block = D().FindText(Text, true);
		check(Block.IsValid());
		return Block->GetColorAndOpacity().GetColor(FLinearColor::White);
	}

	FScopedTestProject Project;
	UE::SlateTesting::FScopedSlateApplication Slate;
	TUniquePtr<UE::SlateTesting::FSlateDriver> Driver;
};

namespace QVPanelTest
{
	inline FLinearColor Accent()
	{
		return UE::SlateTesting::Srgb(200, 241, 53);
	}
	inline FLinearColor Muted()
	{
		return UE::SlateTesting::Srgb(166, 166, 184);
	}
}

// The panel's stored settings: strings read with their defaults, the token in the real Secret
// Service keyring (tools/keyring-session.sh), a legacy plain-text token moved without loss, and a
// store that is missing or refuses to write.
#include <gtest/gtest.h>

#include "CoreGlobals.h"
#include "HostOnly/StringConversion.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Panel/QVPanelSettings.h"
#include "Portal/QVTokenStore.h"
#include "Testing/ScopedLogCapture.h"
#include "Testing/ScopedTestProject.h"

#include <cstdlib>

namespace
{
	bool HasKeyring()
	{
		return std::getenv("QV_KEYRING_SESSION") != nullptr;
	}

#define QV_REQUIRE_KEYRING() \
	if (!HasKeyring()) \
	{ \
		GTEST_SKIP() << "needs the Secret Service: run inside tools/keyring-session.sh (tools/test.sh does)"; \
	}

	FString IniText()
	{
		FString Text;
		FFileHelper::LoadFileToString(Text, *GEditorPerProjectIni);
		return Text;
	}

	void PlantLegacyToken(const FScopedTestProject& Project, const FString& Token)
	{
		ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("[QuivaraPhysics.Portal]\nToken=") + Token + TEXT("\nFolder=/Game/Kept\n"), *GEditorPerProjectIni));
		Project.ReloadConfig();
		FString Read;
		ASSERT_TRUE(GConfig->GetString(QVPanelSettings::Section, TEXT("Token"), Read, GEditorPerProjectIni));
		ASSERT_EQ(Read, Token);
	}

	/** A store standing in for protected storage that is missing, or that refuses writes. */
	class FFailingStore final : public IQVTokenStore
	{
	public:
		explicit FFailingStore(EQVTokenStoreResult InReadResult, EQVTokenStoreResult InWriteResult)
			: ReadResult(InReadResult), WriteResult(InWriteResult) {}
		EQVTokenStoreResult Read(FString& OutToken) override { OutToken.Empty(); return ReadResult; }
		EQVTokenStoreResult Write(const FString&) override { ++Writes; return WriteResult; }
		EQVTokenStoreResult Remove() override { return WriteResult; }
		EQVTokenStoreResult ReadResult;
		EQVTokenStoreResult WriteResult;
		int32 Writes = 0;
	};

	struct FScopedStoreOverride
	{
		explicit FScopedStoreOverride(TSharedPtr<IQVTokenStore> Store) { QVTokenStore::SetOverride(Store); }
		~FScopedStoreOverride() { QVTokenStore::SetOverride(nullptr); }
	};
}

TEST(QVPanelSettings, StringsReadWithTheirDefaults)
{
	FScopedTestProject Project;
	GConfig->SetString(QVPanelSettings::Section, TEXT("Skeleton"), TEXT("  /Game/Padded"), GEditorPerProjectIni);
	GConfig->SetString(QVPanelSettings::Section, TEXT("Folder"), TEXT(""), GEditorPerProjectIni);
	GConfig->SetString(QVPanelSettings::Section, TEXT("Blueprint"), TEXT("/Game/BP"), GEditorPerProjectIni);
	GConfig->Flush(false, GEditorPerProjectIni);
	Project.ReloadConfig();
	EXPECT_EQ(QVPanelSettings::LoadString(TEXT("Skeleton"), QVPanelSettings::DefaultSkeleton), TEXT("  /Game/Padded"));
	EXPECT_EQ(QVPanelSettings::LoadString(TEXT("Folder"), QVPanelSettings::DefaultFolder), TEXT("/Game/Quivara"));
	EXPECT_EQ(QVPanelSettings::LoadString(TEXT("Blueprint"), FString()), TEXT("/Game/BP"));
	EXPECT_EQ(QVPanelSettings::LoadString(TEXT("ServerUrl"), QVPanelSettings::DefaultServerUrl()), QVPanelSettings::DefaultServerUrl());
	EXPECT_TRUE(QVPanelSettings::DefaultServerUrl().StartsWith(TEXT("https://")));
}

TEST(QVPanelSettings, TokenRoundTripsThroughTheKeyringPerProjectAndNeverTheIni)
{
	QV_REQUIRE_KEYRING();
	// The project made last is the open one.
	FScopedTestProject Other(TEXT("QVOther"));
	FScopedTestProject Project;
	const FString Token = TEXT("  qv-secret-\u00e9-token ");
	const TSharedRef<IQVTokenStore> Mine = QVTokenStore::MakePlatformStore(Project.GetDir());
	const TSharedRef<IQVTokenStore> Theirs = QVTokenStore::MakePlatformStore(Other.GetDir());
	FString Read;
	EXPECT_EQ(Mine->Read(Read), EQVTokenStoreResult::NotFound);
	ASSERT_EQ(Mine->Write(Token), EQVTokenStoreResult::Ok);
	ASSERT_EQ(Theirs->Write(TEXT("theirs")), EQVTokenStoreResult::Ok);

	// A second store object (a later editor run) finds it, exactly as typed.
	ASSERT_EQ(QVTokenStore::MakePlatformStore(Project.GetDir())->Read(Read), EQVTokenStoreResult::Ok);
	EXPECT_EQ(Read, Token);
	ASSERT_EQ(Theirs->Read(Read), EQVTokenStoreResult::Ok);
	EXPECT_EQ(Read, TEXT("theirs"));

	// Saving through the panel settings: the keyring holds it, the configuration file does not.
	QVTokenStore::SetOverride(nullptr);
	EXPECT_TRUE(QVPanelSettings::SaveToken(TEXT("panel-token")));
	GConfig->Flush(false, GEditorPerProjectIni);
	EXPECT_EQ(QVPanelSettings::LoadToken(), TEXT("panel-token"));
	EXPECT_FALSE(IniText().Contains(TEXT("panel-token")));

	// An empty field removes this project's entry and only this one.
	EXPECT_TRUE(QVPanelSettings::SaveToken(FString()));
	EXPECT_EQ(Mine->Read(Read), EQVTokenStoreResult::NotFound);
	EXPECT_EQ(QVPanelSettings::LoadToken(), TEXT(""));
	ASSERT_EQ(Theirs->Read(Read), EQVTokenStoreResult::Ok);
	EXPECT_EQ(Theirs->Remove(), EQVTokenStoreResult::Ok);
	EXPECT_EQ(Theirs->Remove(), EQVTokenStoreResult::Ok);
}

TEST(QVPanelSettings, LegacyPlainTokenMovesIntoTheKeyringOnFirstRead)
{
	QV_REQUIRE_KEYRING();
	FScopedTestProject Project;
	PlantLegacyToken(Project, TEXT("legacy-token"));
	EXPECT_EQ(QVPanelSettings::LoadToken(), TEXT("legacy-token"));
	// The plain key is gone from the file on disk; the other keys stay.
	EXPECT_FALSE(IniText().Contains(TEXT("legacy-token")));
	EXPECT_TRUE(IniText().Contains(TEXT("/Game/Kept")));
	FString Read;
	ASSERT_EQ(QVTokenStore::Get()->Read(Read), EQVTokenStoreResult::Ok);
	EXPECT_EQ(Read, TEXT("legacy-token"));
	// A later panel reads it from the keyring.
	Project.ReloadConfig();
	EXPECT_EQ(QVPanelSettings::LoadToken(), TEXT("legacy-token"));
	QVTokenStore::Get()->Remove();
}

TEST(QVPanelSettings, TokenIsNeverLostWhenTheStoreIsMissingOrRefuses)
{
	FScopedTestProject Project;
	struct FCase
	{
		const char* Label;
		EQVTokenStoreResult ReadResult;
		EQVTokenStoreResult WriteResult;
	};
	const FCase Cases[] = {
		{"store unavailable", EQVTokenStoreResult::Unavailable, EQVTokenStoreResult::Unavailable},
		{"write refused", EQVTokenStoreResult::NotFound, EQVTokenStoreResult::Failed},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		const TSharedRef<FFailingStore> Store = MakeShared<FFailingStore>(Case.ReadResult, Case.WriteResult);
		FScopedStoreOverride Override(Store);
		PlantLegacyToken(Project, TEXT("legacy-secret"));
		FScopedLogCapture Log;

		// Reading keeps the plain copy: it is the only one.
		EXPECT_EQ(QVPanelSettings::LoadToken(), TEXT("legacy-secret"));
		EXPECT_TRUE(IniText().Contains(TEXT("legacy-secret")));

		// Saving (a portal button) keeps it too, and claims nothing.
		EXPECT_FALSE(QVPanelSettings::SaveToken(TEXT("legacy-secret")));
		FString Read;
		EXPECT_TRUE(GConfig->GetString(QVPanelSettings::Section, TEXT("Token"), Read, GEditorPerProjectIni));
		EXPECT_EQ(Read, TEXT("legacy-secret"));
		// Never a new plain-text copy of a typed token.
		EXPECT_FALSE(QVPanelSettings::SaveToken(TEXT("typed-secret")));
		GConfig->Flush(false, GEditorPerProjectIni);
		EXPECT_FALSE(IniText().Contains(TEXT("typed-secret")));

		// Warnings say what happened without the token.
		bool bWarned = false;
		for (const FCapturedLogLine& Line : Log.GetLines())
		{
			EXPECT_FALSE(Line.Message.Contains(TEXT("secret"))) << Line.Message;
			bWarned |= Line.Verbosity == ELogVerbosity::Warning;
		}
		EXPECT_TRUE(bWarned);

		// Signing out with an empty field drops the plain copy whatever the store says.
		QVPanelSettings::SaveToken(FString());
		EXPECT_FALSE(GConfig->GetString(QVPanelSettings::Section, TEXT("Token"), Read, GEditorPerProjectIni));
	}
}

// A module built as a shared library: LoadModule opens "UnrealEditor-<Name>.so" from the binaries
// folder and calls its exported InitializeModule; its static objects (console variable, log
// category, stat) live exactly as long as the library is loaded.
#include "CoreMinimal.h"
#include "HAL/IConsoleManager.h"
#include "Modules/ModuleManager.h"
#include "Testing/ScopedLogCapture.h"
#include "Testing/StatsTesting.h"

#include <gtest/gtest.h>

TEST(Modules, SharedLibraryModuleLoadsThroughItsExportedEntry)
{
	FModuleManager& Manager = FModuleManager::Get();
	ASSERT_TRUE(Manager.ModuleExists(TEXT("QVHostModuleFixture"))) << "the fixture library is built next to the test executable";
	EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(TEXT("qvtest.Fixture.Value")), nullptr);

	FScopedLogCapture Capture;
	ASSERT_NE(Manager.LoadModule(TEXT("QVHostModuleFixture")), nullptr);
	EXPECT_EQ(Capture.Count(TEXT("LogQVHostModuleFixture"), ELogVerbosity::Log, TEXT("fixture started with 7")), 1);
	IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("qvtest.Fixture.Value"));
	ASSERT_NE(Variable, nullptr);
	EXPECT_EQ(Variable->GetInt(), 7);
	const UE::Testing::FStatReading Stat = UE::Testing::ReadStat(TEXT("QV Fixture Work"));
	ASSERT_TRUE(Stat.bFound);
	EXPECT_EQ(Stat.Info.GroupName, TEXT("STATGROUP_Anim"));

	Variable->Set(TEXT("3"));
	EXPECT_TRUE(Manager.UnloadModule(TEXT("QVHostModuleFixture")));
	EXPECT_EQ(Capture.Count(TEXT("LogQVHostModuleFixture"), ELogVerbosity::Log, TEXT("fixture shut down")), 1);
	EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(TEXT("qvtest.Fixture.Value")), nullptr);
	EXPECT_FALSE(UE::Testing::ReadStat(TEXT("QV Fixture Work")).bFound);

	// Reloaded, the variable comes back with the value it had, as after a live reload.
	ASSERT_NE(Manager.LoadModule(TEXT("QVHostModuleFixture")), nullptr);
	EXPECT_EQ(Capture.Count(nullptr, ELogVerbosity::Log, TEXT("fixture started with 3")), 1);
	EXPECT_TRUE(Manager.UnloadModule(TEXT("QVHostModuleFixture")));
}

TEST(Modules, MissingModuleFailsWithAWarning)
{
	FScopedLogCapture Capture;
	EXPECT_EQ(FModuleManager::Get().LoadModule(TEXT("QVNoSuchModule")), nullptr);
	EXPECT_EQ(Capture.Count(TEXT("LogModuleManager")), 0);
	EXPECT_EQ(FModuleManager::Get().LoadModule(TEXT("QVNoSuchModule"), ELoadModuleFlags::LogFailures), nullptr);
	EXPECT_EQ(Capture.Count(TEXT("LogModuleManager"), ELogVerbosity::Warning), 1);
	EXPECT_FALSE(FModuleManager::Get().ModuleExists(TEXT("QVNoSuchModule")));
}

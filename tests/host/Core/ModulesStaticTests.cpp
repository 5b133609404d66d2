// IMPLEMENT_MODULE in a static build: the module registers itself and LoadModule finds it
// without loading any library.
#define IS_MONOLITHIC 1

#include "CoreMinimal.h"
#include "Modules/ModuleManager.h"

#include <gtest/gtest.h>

namespace
{
	int32 GStartups = 0;
	int32 GShutdowns = 0;
}

class FQVStaticTestModule : public FDefaultModuleImpl
{
public:
	virtual void StartupModule() override
	{
		++GStartups;
	}

	virtual void ShutdownModule() override
	{
		++GShutdowns;
	}
};

IMPLEMENT_MODULE(FQVStaticTestModule, QVStaticTestModule)

TEST(Modules, StaticallyImplementedModuleLoadsAndUnloads)
{
	FModuleManager& Manager = FModuleManager::Get();
	EXPECT_TRUE(Manager.ModuleExists(TEXT("QVStaticTestModule")));
	EXPECT_FALSE(Manager.IsModuleLoaded(TEXT("QVStaticTestModule")));
	EXPECT_EQ(Manager.GetModule(TEXT("QVStaticTestModule")), nullptr);

	IModuleInterface* Module = Manager.LoadModule(TEXT("QVStaticTestModule"));
	ASSERT_NE(Module, nullptr);
	EXPECT_EQ(GStartups, 1);
	EXPECT_EQ(&FModuleManager::LoadModuleChecked<FQVStaticTestModule>(TEXT("QVStaticTestModule")), Module);
	EXPECT_EQ(GStartups, 1);
	EXPECT_TRUE(Manager.IsModuleLoaded(TEXT("qvstatictestmodule")));

	EXPECT_TRUE(Manager.UnloadModule(TEXT("QVStaticTestModule")));
	EXPECT_EQ(GShutdowns, 1);
	EXPECT_FALSE(Manager.IsModuleLoaded(TEXT("QVStaticTestModule")));
	EXPECT_FALSE(Manager.UnloadModule(TEXT("QVStaticTestModule")));
	ASSERT_NE(Manager.LoadModule(TEXT("QVStaticTestModule")), nullptr);
	EXPECT_EQ(GStartups, 2);
	Manager.UnloadModule(TEXT("QVStaticTestModule"));
}

TEST(Modules, DefaultImplementationsKeepTheInterfaceDefaults)
{
	FDefaultModuleImpl Default;
	FDefaultGameModuleImpl Game;
	EXPECT_TRUE(Default.SupportsDynamicReloading());
	EXPECT_TRUE(Default.SupportsAutomaticShutdown());
	EXPECT_FALSE(Default.IsGameModule());
	EXPECT_TRUE(Game.IsGameModule());
}

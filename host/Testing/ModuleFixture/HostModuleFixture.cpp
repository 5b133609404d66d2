// A module as a plugin writes one: a console variable, a log category and a cycle stat registered
// by static objects, and the engine's module entry. The module tests load and unload it.
#include "HAL/IConsoleManager.h"
#include "Logging/LogMacros.h"
#include "Modules/ModuleManager.h"
#include "Stats/Stats.h"

DEFINE_LOG_CATEGORY_STATIC(LogQVHostModuleFixture, Log, All);

DECLARE_CYCLE_STAT(TEXT("QV Fixture Work"), STAT_QVFixtureWork, STATGROUP_Anim);

static TAutoConsoleVariable<int32> CVarQVFixtureValue(TEXT("qvtest.Fixture.Value"), 7, TEXT("Registered by the module fixture library."));

class FQVHostModuleFixture : public FDefaultModuleImpl
{
public:
	virtual void StartupModule() override
	{
		SCOPE_CYCLE_COUNTER(STAT_QVFixtureWork);
		UE_LOG(LogQVHostModuleFixture, Log, TEXT("fixture started with %d"), CVarQVFixtureValue.GetValueOnGameThread());
	}

	virtual void ShutdownModule() override
	{
		UE_LOG(LogQVHostModuleFixture, Log, TEXT("fixture shut down"));
	}
};

IMPLEMENT_MODULE(FQVHostModuleFixture, QVHostModuleFixture)

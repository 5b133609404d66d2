// Console variables: registration by static objects, case-insensitive lookup, text parsing,
// SetBy priorities, the thread-aware reads, and race-free reads while the game thread sets.
#include "CoreMinimal.h"
#include "Async/ParallelFor.h"
#include "HAL/IConsoleManager.h"
#include "HostOnly/ConsoleVariablesHost.h"
#include "Testing/ScopedConsoleVariable.h"
#include "Testing/ScopedLogCapture.h"
#include "Testing/ScopedWorkerCount.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

static TAutoConsoleVariable<int32> CVarQVTestInt(TEXT("qvtest.Cvar.Int"), 3, TEXT("An integer for the host tests."));
static TAutoConsoleVariable<float> CVarQVTestFloat(TEXT("qvtest.Cvar.Float"), 0.25f, TEXT("A float for the host tests."));
static TAutoConsoleVariable<bool> CVarQVTestBool(TEXT("qvtest.Cvar.Bool"), false, TEXT("A bool for the host tests."));
static TAutoConsoleVariable<FString> CVarQVTestString(TEXT("qvtest.Cvar.String"), TEXT("abc"), TEXT("A string for the host tests."));
static TAutoConsoleVariable<int32> CVarQVTestReadOnly(TEXT("qvtest.Cvar.ReadOnly"), 1, TEXT("Read-only."), ECVF_ReadOnly);
static TAutoConsoleVariable<int32> CVarQVTestRenderSafe(TEXT("qvtest.Cvar.RenderSafe"), 0, TEXT("Render-thread safe."), ECVF_RenderThreadSafe);

TEST(ConsoleVariables, RegisteredByStaticObjectsAndFoundIgnoringCase)
{
	IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("QVTEST.cvar.INT"));
	ASSERT_NE(Variable, nullptr);
	EXPECT_EQ(Variable, CVarQVTestInt.AsVariable());
	EXPECT_STREQ(TCHAR_TO_UTF8(Variable->GetHelp()), "An integer for the host tests.");
	EXPECT_EQ((uint32)Variable->GetFlags(), (uint32)ECVF_SetByConstructor);
	EXPECT_TRUE(Variable->IsVariableInt());
	EXPECT_EQ(Variable->GetInt(), 3);
	EXPECT_EQ(Variable->GetString(), TEXT("3"));
	EXPECT_EQ(IConsoleManager::Get().FindTConsoleVariableDataInt(TEXT("qvtest.cvar.int")), Variable->AsVariableInt());
	EXPECT_EQ(IConsoleManager::Get().FindTConsoleVariableDataFloat(TEXT("qvtest.cvar.int")), nullptr);
	EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(TEXT("qvtest.Cvar.Missing")), nullptr);
	EXPECT_EQ(CVarQVTestString.GetValueOnGameThread(), TEXT("abc"));
	EXPECT_FLOAT_EQ(CVarQVTestFloat->GetFloat(), 0.25f);
	EXPECT_EQ(CVarQVTestFloat->GetString(), TEXT("0.25"));

	{
		TAutoConsoleVariable<int32> Scoped(TEXT("qvtest.Cvar.Scoped"), 1, TEXT("Lives for one scope."));
		EXPECT_NE(IConsoleManager::Get().FindConsoleVariable(TEXT("qvtest.Cvar.Scoped")), nullptr);
	}
	// The owner's destruction (a library unloading) unregisters the variable.
	EXPECT_EQ(IConsoleManager::Get().FindConsoleVariable(TEXT("qvtest.Cvar.Scoped")), nullptr);
}

TEST(ConsoleVariables, TextIsParsedAsTheVariablesType)
{
	struct FCase
	{
		const TCHAR* Text;
		int32 Int;
		float Float;
		bool bBool;
	};
	const FCase Cases[] = {
		{ TEXT("7"), 7, 7.0f, true },
		{ TEXT("1.9"), 1, 1.9f, true },
		{ TEXT("-3"), -3, -3.0f, true },
		{ TEXT("0"), 0, 0.0f, false },
		{ TEXT("abc"), 0, 0.0f, false },
		{ TEXT("true"), 0, 0.0f, true },
		{ TEXT("Off"), 0, 0.0f, false },
		{ TEXT("1e2"), 1, 100.0f, true },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Text));
		FScopedConsoleVariable Int(TEXT("qvtest.Cvar.Int"), Case.Text);
		FScopedConsoleVariable Float(TEXT("qvtest.Cvar.Float"), Case.Text);
		FScopedConsoleVariable Bool(TEXT("qvtest.Cvar.Bool"), Case.Text);
		EXPECT_EQ(CVarQVTestInt.GetValueOnGameThread(), Case.Int);
		EXPECT_FLOAT_EQ(CVarQVTestFloat.GetValueOnGameThread(), Case.Float);
		EXPECT_EQ(CVarQVTestBool.GetValueOnGameThread(), Case.bBool);
	}
	// Bools reach integer variables as 1 and 0.
	CVarQVTestInt->Set(true);
	EXPECT_EQ(CVarQVTestInt.GetValueOnGameThread(), 1);
	UE::Host::RestoreConsoleVariable(CVarQVTestInt.AsVariable(), TEXT("3"), ECVF_SetByConstructor);
}

TEST(ConsoleVariables, LowerPrioritySetsAndConsoleSetsOfReadOnlyVariablesAreIgnored)
{
	FScopedConsoleVariable Restore(TEXT("qvtest.Cvar.Int"), 3);
	FScopedConsoleVariable RestoreReadOnly(TEXT("qvtest.Cvar.ReadOnly"), 1);
	FScopedLogCapture Capture;
	IConsoleVariable* Variable = CVarQVTestInt.AsVariable();

	Variable->Set(TEXT("10"), ECVF_SetByConsole);
	Variable->Set(TEXT("11"), ECVF_SetByCode);
	EXPECT_EQ(Variable->GetInt(), 10);
	EXPECT_EQ(Capture.Count(nullptr, ELogVerbosity::Warning, TEXT("lower priority")), 1);
	Variable->Set(TEXT("12"), ECVF_SetByConsole);
	EXPECT_EQ(Variable->GetInt(), 12);
	EXPECT_STREQ(TCHAR_TO_UTF8(GetConsoleVariableSetByName(Variable->GetFlags())), "Console");

	IConsoleVariable* ReadOnly = CVarQVTestReadOnly.AsVariable();
	ReadOnly->Set(TEXT("5"), ECVF_SetByConsole);
	EXPECT_EQ(ReadOnly->GetInt(), 1);
	ReadOnly->Set(TEXT("6"), ECVF_SetByCode);
	EXPECT_EQ(ReadOnly->GetInt(), 6);

	EXPECT_TRUE(UE::Host::ExecConsoleCommand(TEXT("qvtest.cvar.int 13")));
	EXPECT_EQ(Variable->GetInt(), 13);
	EXPECT_FALSE(UE::Host::ExecConsoleCommand(TEXT("qvtest.Cvar.Missing 1")));
}

TEST(ConsoleVariables, ScopedSetRestoresValueAndSetBy)
{
	CVarQVTestInt->Set(TEXT("4"), ECVF_SetByConsole);
	{
		FScopedConsoleVariable Scoped(TEXT("qvtest.Cvar.Int"), 99);
		ASSERT_TRUE(Scoped.IsValid());
		EXPECT_EQ(CVarQVTestInt.GetValueOnGameThread(), 99);
	}
	EXPECT_EQ(CVarQVTestInt.GetValueOnGameThread(), 4);
	EXPECT_EQ((uint32)CVarQVTestInt->GetFlags() & ECVF_SetByMask, (uint32)ECVF_SetByConsole);
	UE::Host::RestoreConsoleVariable(CVarQVTestInt.AsVariable(), TEXT("3"), ECVF_SetByConstructor);
	EXPECT_FALSE(FScopedConsoleVariable(TEXT("qvtest.Cvar.Missing"), 1).IsValid());
}

TEST(ConsoleVariables, WorkersSeeAGameThreadSetAtOnce)
{
	// With no separate rendering thread a set reaches both copies at once, render-thread safe or not.
	FScopedWorkerCount Workers(2);
	const struct
	{
		const TCHAR* Name;
		TAutoConsoleVariable<int32>* Variable;
	} Cases[] = {
		{ TEXT("qvtest.Cvar.Int"), &CVarQVTestInt },
		{ TEXT("qvtest.Cvar.RenderSafe"), &CVarQVTestRenderSafe },
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Name));
		FScopedConsoleVariable Set(Case.Name, 21);
		ASSERT_TRUE(IsInGameThread());
		EXPECT_EQ(Case.Variable->GetValueOnAnyThread(), 21);
		int32 OnWorker = 0;
		int32 OnWorkerForced = 0;
		bool bWorkerIsGameThread = true;
		ParallelFor(1, [&](int32)
		{
			bWorkerIsGameThread = IsInGameThread();
			OnWorker = Case.Variable->GetValueOnAnyThread();
			OnWorkerForced = Case.Variable->GetValueOnAnyThread(true);
		});
		EXPECT_FALSE(bWorkerIsGameThread);
		EXPECT_EQ(OnWorker, 21);
		EXPECT_EQ(OnWorkerForced, 21);
		EXPECT_EQ(Case.Variable->GetValueOnRenderThread(), 21);
	}
}

TEST(ConsoleVariables, ReadsDuringSetsAreWholeValues)
{
	FScopedConsoleVariable Restore(TEXT("qvtest.Cvar.Int"), 0);
	std::atomic<bool> bStop{false};
	std::atomic<int32> BadReads{0};
	std::thread Reader([&]
	{
		while (!bStop.load())
		{
			const int32 Value = CVarQVTestInt.GetValueOnAnyThread();
			if (Value != 0 && Value != 1000000)
			{
				++BadReads;
			}
		}
	});
	for (int32 Round = 0; Round < 2000; ++Round)
	{
		CVarQVTestInt->Set(Round % 2 ? TEXT("1000000") : TEXT("0"));
	}
	bStop = true;
	Reader.join();
	EXPECT_EQ(BadReads.load(), 0);
}

TEST(ConsoleVariables, ReRegistrationAfterUnloadKeepsTheValue)
{
	{
		TAutoConsoleVariable<int32> First(TEXT("qvtest.Cvar.Reloaded"), 1, TEXT("First registration."));
		First->Set(TEXT("9"));
	}
	TAutoConsoleVariable<int32> Second(TEXT("qvtest.Cvar.Reloaded"), 1, TEXT("Second registration."));
	EXPECT_EQ(Second.GetValueOnGameThread(), 9);
	EXPECT_STREQ(TCHAR_TO_UTF8(Second->GetHelp()), "Second registration.");
	EXPECT_TRUE(UE::Host::GetConsoleVariableNames(TEXT("qvtest.cvar.re")).Contains(TEXT("qvtest.Cvar.Reloaded")));
}

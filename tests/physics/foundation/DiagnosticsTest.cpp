// Console variables, stats and the shared profiling sums of the runtime module.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "HAL/CriticalSection.h"
#include "HAL/IConsoleManager.h"
#include "Physics/QVPhysicsConstants.h"
#include "Misc/ScopeLock.h"
#include "HostOnly/StatsRegistry.h"
#include "Misc/OutputDevice.h"
#include "Misc/OutputDeviceRedirector.h"
#include "QuivaraPhysicsDiagnostics.h"

namespace
{
	// Collects the lines logged to one category.
	class FLineCapture : public FOutputDevice
	{
	public:
		explicit FLineCapture(const TCHAR* InCategory)
			: Category(InCategory)
		{
			GLog->AddOutputDevice(this);
		}

		~FLineCapture() override
		{
			GLog->RemoveOutputDevice(this);
		}

		void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& InCategory) override
		{
			if (InCategory == Category)
			{
				FScopeLock Lock(&Mutex);
				Lines.Add(FString(V));
			}
		}

		bool CanBeUsedOnAnyThread() const override
		{
			return true;
		}

		FCriticalSection Mutex;
		FName Category;
		TArray<FString> Lines;
	};
}

TEST(QVDiagnostics, ConsoleVariablesAreRegisteredWithDefaultZeroAndTheirHelp)
{
	struct FCase
	{
		const TCHAR* Name;
		const TCHAR* Help;
	};
	const FCase Cases[] = {
		{TEXT("qv.Physics.Ablate"),
			TEXT("Debug: bit mask of stages to skip. 1 hard collision, 2 output projection, 4 soft collision, 8 edge collision, 16 ring constraint.")},
		{TEXT("qv.Physics.PreCollision"), TEXT("Debug: 1 = run the older in-loop soft collision passes too (same as the node option Pre Collision).")},
		{TEXT("qv.Physics.Profile"), TEXT("1 = log the average cost of the Quivara physics node every 300 evaluations.")},
	};
	for (const FCase& Case : Cases)
	{
		IConsoleVariable* Var = IConsoleManager::Get().FindConsoleVariable(Case.Name);
		ASSERT_NE(Var, nullptr) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_EQ(Var->GetInt(), 0);
		EXPECT_EQ(FString(Var->GetHelp()), FString(Case.Help));
	}
}

TEST(QVDiagnostics, AblateBitsSetOnTheGameThreadAreSeenByWorkers)
{
	IConsoleVariable* Var = IConsoleManager::Get().FindConsoleVariable(TEXT("qv.Physics.Ablate"));
	ASSERT_NE(Var, nullptr);
	Var->Set(TEXT("5"), ECVF_SetByCode);
	int32 SeenByWorker = -1;
	std::thread([&] { SeenByWorker = QVPhysicsCVars::Ablate.GetValueOnAnyThread(); }).join();
	Var->Set(TEXT("0"), ECVF_SetByCode);

	// 5 = skip the hard and the soft collision; the projection, edges and rings still run.
	EXPECT_EQ(SeenByWorker, 5);
	EXPECT_NE(SeenByWorker & QVPhysics::EAblateStage::HardCollision, 0);
	EXPECT_NE(SeenByWorker & QVPhysics::EAblateStage::SoftCollision, 0);
	EXPECT_EQ(SeenByWorker & (QVPhysics::EAblateStage::OutputProjection | QVPhysics::EAblateStage::EdgeCollision | QVPhysics::EAblateStage::RingConstraint), 0);
}

TEST(QVDiagnostics, TheThreeStatsAreInTheAnimGroup)
{
	for (const TCHAR* Name : {TEXT("QV Physics Evaluate"), TEXT("QV Physics Simulate"), TEXT("QV Physics Output")})
	{
		UE::Host::FStatInfo Info;
		ASSERT_TRUE(UE::Host::FindStat(Name, Info)) << TCHAR_TO_UTF8(Name);
		EXPECT_EQ(Info.GroupName, FString(TEXT("STATGROUP_Anim")));
		EXPECT_EQ(Info.GroupDescription, FString(TEXT("Anim")));
		EXPECT_EQ(Info.GroupCategory, FString(TEXT("STATCAT_Advanced")));
		EXPECT_TRUE(Info.bCycleStat);
		EXPECT_TRUE(Info.bClearEveryFrame);
	}
	// Nothing times these two.
	UE::Host::FStatInfo Simulate, Output;
	ASSERT_TRUE(UE::Host::FindStat(TEXT("STAT_QVPhysicsSimulate"), Simulate));
	ASSERT_TRUE(UE::Host::FindStat(TEXT("STAT_QVPhysicsOutput"), Output));
	EXPECT_EQ(Simulate.CallCount + Simulate.LastFrameCallCount + Output.CallCount + Output.LastFrameCallCount, 0);
}

TEST(QVDiagnostics, ProfileSumsFromManyThreadsReportOncePer300Evaluations)
{
	QVPhysicsProfile::Reset();
	FLineCapture Capture(TEXT("LogQuivaraPhysics"));

	// 8 threads × 150 evaluations = 1200 = four reports; every evaluation counted once.
	std::vector<std::thread> Threads;
	for (int32 T = 0; T < 8; ++T)
	{
		Threads.emplace_back([] {
			for (int32 I = 0; I < 150; ++I)
			{
				FQVProfileSample Sample;
				Sample.TotalSeconds = 0.002;
				Sample.SimulateSeconds = 0.001;
				Sample.WriteBackSeconds = 0.0005;
				Sample.Steps = 2;
				Sample.WarmUps = I == 0 ? 1 : 0;
				QVPhysicsProfile::AddEvaluation(Sample);
			}
		});
	}
	for (std::thread& T : Threads)
	{
		T.join();
	}

	ASSERT_EQ(Capture.Lines.Num(), 4);
	for (const FString& Line : Capture.Lines)
	{
		EXPECT_TRUE(Line.StartsWith(TEXT("[qv-prof] avg per evaluation: total 2.000 ms (simulate 1.000 ms, write-back 0.500 ms), 2.00 steps/eval, ")))
			<< TCHAR_TO_UTF8(*Line);
	}
	const FQVProfileSums Left = QVPhysicsProfile::Read();
	EXPECT_EQ(Left.ProfileEvaluations, 0);
	EXPECT_EQ(Left.ProfileTotalSeconds, 0.0);
}

#include "QuivaraPhysicsDiagnostics.h"

#include "HAL/CriticalSection.h"
#include "Misc/ScopeLock.h"

DEFINE_LOG_CATEGORY(LogQuivaraPhysics);

namespace QVPhysicsCVars
{
	TAutoConsoleVariable<int32> Ablate(
		TEXT("qv.Physics.Ablate"),
		0,
		TEXT("Debug: bit mask of stages to skip. 1 hard collision, 2 output projection, 4 soft collision, 8 edge collision, 16 ring constraint."),
		ECVF_Default);

	TAutoConsoleVariable<int32> PreCollision(
		TEXT("qv.Physics.PreCollision"),
		0,
		TEXT("Debug: 1 = run the older in-loop soft collision passes too (same as the node option Pre Collision)."),
		ECVF_Default);

	TAutoConsoleVariable<int32> Profile(
		TEXT("qv.Physics.Profile"),
		0,
		TEXT("1 = log the average cost of the Quivara physics node every 300 evaluations."),
		ECVF_Default);
}

namespace
{
	// Evaluations from many animation worker threads add to one record; a lock keeps the add, the report and the
	// reset one step. Held for a few additions, once per evaluation, and only while profiling is on.
	FCriticalSection GProfileLock;
	FQVProfileSums GProfileSums;

	constexpr int32 EvaluationsPerReport = 300;
}

namespace QVPhysicsProfile
{
	void AddEvaluation(const FQVProfileSample& Sample)
	{
		FQVProfileSums Due;
		bool bReportDue = false;
		{
			FScopeLock Lock(&GProfileLock);
			GProfileSums.ProfileTotalSeconds += Sample.TotalSeconds;
			GProfileSums.ProfileSimulateSeconds += Sample.SimulateSeconds;
			GProfileSums.ProfileWriteBackSeconds += Sample.WriteBackSeconds;
			GProfileSums.ProfileEvaluations += 1;
			GProfileSums.ProfileSteps += Sample.Steps;
			GProfileSums.ProfileWarmUps += Sample.WarmUps;
			if (GProfileSums.ProfileEvaluations > EvaluationsPerReport - 1)
			{
				Due = GProfileSums;
				bReportDue = true;
				GProfileSums = FQVProfileSums();
			}
		}

		// The report is made from the copy taken under the lock; no other caller can see or report the same sums.
		if (bReportDue && UE_LOG_ACTIVE(LogQuivaraPhysics, Log))
		{
			const double Evaluations = static_cast<double>(Due.ProfileEvaluations);
			const float StepsPerEvaluation = static_cast<float>(Due.ProfileSteps) / static_cast<float>(Due.ProfileEvaluations);
			UE_LOG(LogQuivaraPhysics, Log,
				TEXT("[qv-prof] avg per evaluation: total %.3f ms (simulate %.3f ms, write-back %.3f ms), %.2f steps/eval, %d warm-ups"),
				Due.ProfileTotalSeconds / Evaluations * 1000.0,
				Due.ProfileSimulateSeconds / Evaluations * 1000.0,
				Due.ProfileWriteBackSeconds / Evaluations * 1000.0,
				static_cast<double>(StepsPerEvaluation),
				Due.ProfileWarmUps);
		}
	}

	FQVProfileSums Read()
	{
		FScopeLock Lock(&GProfileLock);
		return GProfileSums;
	}

	void Reset()
	{
		FScopeLock Lock(&GProfileLock);
		GProfileSums = FQVProfileSums();
	}
}

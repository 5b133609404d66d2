// The physics node's cost: the Hero sample at the node's defaults with 1/60 s frames, scaling
// with chains, joints per chain and capsules, a crowd of 64 on 1 and 8 workers, and heap
// allocations in steady state. Every case runs the host animation runner, so its wall time includes
// the run cycle under the node (BM_AnimRuntime_HeroBodyOnly is that part alone); node_us_per_eval is
// the node's own evaluation, read from its cycle stat.
#include "AnimNode_QuivaraPhysics.h"
#include "BenchAllocations.h"
#include "BenchRigs.h"
#include "Components/SkeletalMeshComponent.h"
#include "HAL/PlatformTime.h"
#include "HostOnly/AnimationRunner.h"
#include "HostOnly/HostPoseSources.h"
#include "HostOnly/StatsRegistry.h"
#include "HostOnly/WorkerPool.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr float FrameSeconds = 1.f / 60.f;
	/** Frames run before timing: initialisation, warm-up and settling happen there. */
	constexpr int32 SettleFrames = 120;

	/** Average solver steps per evaluation of the node's fixed-rate loop at 60 frames per second. */
	double StepsPerEvaluation(const FAnimNode_QuivaraPhysics& Node)
	{
		return FMath::Max(Node.SimulationFrequency, 1.f) * FrameSeconds * FMath::Max(Node.SubSteps, 1);
	}

	/** The physics node's evaluation stat: seconds and evaluations timed since the stats frame began. */
	UE::Host::FStatInfo NodeEvaluateStat()
	{
		UE::Host::FStatInfo Info;
		UE::Host::FindStat(TEXT("STAT_QVPhysicsEvaluate"), Info);
		return Info;
	}

	/** What the timed loop saw: wall time, heap allocations and the node's own evaluation time. */
	struct FLoopMeasure
	{
		FLoopMeasure()
		{
			UE::Host::AdvanceStatsFrame();
		}

		double StartSeconds = FPlatformTime::Seconds();
		uint64_t StartAllocations = BenchAllocations::Count();
		uint64_t StartNodeAllocations = BenchAllocations::SkeletalControlCount();
	};

	/**
	 * Counters of the timed loop: microseconds per evaluation (wall time; an evaluation is one
	 * character's frame), nanoseconds per joint-step (one chain joint through one solver step) and
	 * heap allocations per evaluation.
	 */
	void ReportCounters(benchmark::State& State, const FLoopMeasure& Measure, int32 EvaluationsPerIteration, double JointStepsPerEvaluation)
	{
		const double Seconds = FPlatformTime::Seconds() - Measure.StartSeconds;
		const uint64_t Allocations = BenchAllocations::Count() - Measure.StartAllocations;
		const double Evaluations = FMath::Max((double)State.iterations() * EvaluationsPerIteration, 1.0);
		State.counters["us_per_eval"] = 1e6 * Seconds / Evaluations;
		if (JointStepsPerEvaluation > 0.0)
		{
			State.counters["ns_per_joint_step"] = 1e9 * Seconds / (Evaluations * JointStepsPerEvaluation);
		}
		// Everything the frame allocates, the host's pose building included, and what the node's evaluation itself does.
		State.counters["allocs_per_eval"] = (double)Allocations / Evaluations;
		State.counters["node_allocs_per_eval"] = (double)(BenchAllocations::SkeletalControlCount() - Measure.StartNodeAllocations) / Evaluations;
		const UE::Host::FStatInfo Node = NodeEvaluateStat();
		if (Node.CallCount > 0)
		{
			// Summed over the workers: the cost of one evaluation, however many run at once.
			State.counters["node_us_per_eval"] = 1e6 * Node.Seconds / Node.CallCount;
		}
	}

	/** Times one character's frames on the calling thread. */
	void RunSingle(benchmark::State& State, BenchRigs::FCharacter Character)
	{
		FHostAnimationRunner Runner;
		Runner.SetUseWorkers(false);
		Runner.AddComponent(Character.Component);
		Runner.Run(SettleFrames, FrameSeconds);
		const double JointSteps = Character.Physics
			? BenchRigs::CountChainJoints(*Character.Component, *Character.Physics) * StepsPerEvaluation(*Character.Physics)
			: 0.0;
		const FLoopMeasure Measure;
		for (auto _ : State)
		{
			Runner.Tick(FrameSeconds);
		}
		ReportCounters(State, Measure, 1, JointSteps);
		if (Character.Physics)
		{
			State.SetLabel(TCHAR_TO_UTF8(*Character.Physics->GetSummary()));
		}
	}

	void BM_QuivaraPhysics_HeroDefaults(benchmark::State& State)
	{
		RunSingle(State, BenchRigs::MakeCharacter(BenchRigs::HeroMesh()));
	}
	BENCHMARK(BM_QuivaraPhysics_HeroDefaults)->Unit(benchmark::kMicrosecond);
	// The same with a fixed number of evaluations, for instruction counts under callgrind (tools/callgrind-physics.sh): the
	// difference of the two runs is the steady state alone, set-up and settling cancelled out.
	BENCHMARK(BM_QuivaraPhysics_HeroDefaults)->Name("BM_QuivaraPhysics_HeroFixed")->Iterations(20)->Unit(benchmark::kMicrosecond);
	BENCHMARK(BM_QuivaraPhysics_HeroDefaults)->Name("BM_QuivaraPhysics_HeroFixed")->Iterations(120)->Unit(benchmark::kMicrosecond);

	void BM_AnimRuntime_HeroBodyOnly(benchmark::State& State)
	{
		RunSingle(State, BenchRigs::MakeCharacter(BenchRigs::HeroMesh(), false));
	}
	BENCHMARK(BM_AnimRuntime_HeroBodyOnly)->Unit(benchmark::kMicrosecond);

	void BM_QuivaraPhysics_ChainCount(benchmark::State& State)
	{
		RunSingle(State, BenchRigs::MakeCharacter(BenchRigs::MakeSkirtedBody((int32)State.range(0), 5)));
	}
	BENCHMARK(BM_QuivaraPhysics_ChainCount)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

	void BM_QuivaraPhysics_JointsPerChain(benchmark::State& State)
	{
		RunSingle(State, BenchRigs::MakeCharacter(BenchRigs::MakeSkirtedBody(12, (int32)State.range(0))));
	}
	BENCHMARK(BM_QuivaraPhysics_JointsPerChain)->Arg(3)->Arg(5)->Arg(9)->Arg(17)->Unit(benchmark::kMicrosecond);

	void BM_QuivaraPhysics_CapsuleCount(benchmark::State& State)
	{
		BenchRigs::FCharacter Character = BenchRigs::MakeCharacter(BenchRigs::MakeSkirtedBody(12, 5));
		BenchRigs::SetCapsuleCount(*Character.Physics, (int32)State.range(0));
		RunSingle(State, Character);
	}
	BENCHMARK(BM_QuivaraPhysics_CapsuleCount)->Arg(0)->Arg(4)->Arg(8)->Arg(14)->Arg(28)->Unit(benchmark::kMicrosecond);

	/**
	 * The crowd's speed-up across workers, against the run on one worker of this process (the first case): of the whole
	 * frame (frame_speedup) and of the worker phase, where the physics nodes run (node_speedup; node_share is the nodes'
	 * summed evaluation time over that phase's wall time, so 1 would be nothing but nodes); and the host's serial
	 * game-thread share of a frame (serial_ms_per_frame).
	 */
	void ReportCrowdSpeedUp(benchmark::State& State, int32 Workers, double WallSeconds, double WorkerPhaseSeconds, double GameThreadSeconds)
	{
		static double OneWorkerFrameSeconds = 0.0;
		static double OneWorkerPhaseSeconds = 0.0;
		const double Frames = FMath::Max((double)State.iterations(), 1.0);
		const UE::Host::FStatInfo Node = NodeEvaluateStat();
		if (Workers == 1)
		{
			OneWorkerFrameSeconds = WallSeconds / Frames;
			OneWorkerPhaseSeconds = WorkerPhaseSeconds / Frames;
			if (WorkerPhaseSeconds > 0.0)
			{
				State.counters["node_share"] = Node.Seconds / WorkerPhaseSeconds;
			}
		}
		State.counters["serial_ms_per_frame"] = 1e3 * GameThreadSeconds / Frames;
		if (OneWorkerFrameSeconds > 0.0 && WallSeconds > 0.0 && WorkerPhaseSeconds > 0.0)
		{
			State.counters["frame_speedup"] = OneWorkerFrameSeconds / (WallSeconds / Frames);
			State.counters["node_speedup"] = OneWorkerPhaseSeconds / (WorkerPhaseSeconds / Frames);
		}
	}

	/** 64 Heroes on their own paths, evaluated on the worker pool with range(0) workers. */
	void BM_QuivaraPhysics_Crowd64(benchmark::State& State)
	{
		const int32 PreviousWorkers = UE::Host::GetWorkerThreadCount();
		UE::Host::SetWorkerThreadCount((int32)State.range(0));
		FHostAnimationRunner Runner;
		TArray<BenchRigs::FCharacter> Crowd;
		for (int32 Index = 0; Index < 64; ++Index)
		{
			BenchRigs::FCharacter& Character = Crowd.Add_GetRef(BenchRigs::MakeCharacter(BenchRigs::HeroMesh()));
			Character.Body->StartPhase = 0.37f * Index;
			FHostComponentMotion Motion;
			Motion.Start = FTransform(FRotator(0.0, 37.0 * Index, 0.0), FVector(300.0 * (Index % 8), 300.0 * (Index / 8), 0.0));
			Motion.Run(1e6, 150.0 + 4.0 * Index, Index % 2 ? 20.0 : -20.0);
			Runner.AddComponent(Character.Component, Motion);
		}
		Runner.Run(SettleFrames, FrameSeconds);
		const double JointSteps = BenchRigs::CountChainJoints(*Crowd[0].Component, *Crowd[0].Physics) * StepsPerEvaluation(*Crowd[0].Physics);
		const double WorkerPhaseStart = Runner.GetWorkerPhaseSeconds();
		const double GameThreadStart = Runner.GetGameThreadSeconds();
		const double WallStart = FPlatformTime::Seconds();
		const FLoopMeasure Measure;
		for (auto _ : State)
		{
			Runner.Tick(FrameSeconds);
		}
		// Per character: the crowd's wall time shared out, so the worker speed-up shows directly.
		ReportCounters(State, Measure, Crowd.Num(), JointSteps);
		ReportCrowdSpeedUp(State, (int32)State.range(0), FPlatformTime::Seconds() - WallStart, Runner.GetWorkerPhaseSeconds() - WorkerPhaseStart,
			Runner.GetGameThreadSeconds() - GameThreadStart);
		UE::Host::SetWorkerThreadCount(PreviousWorkers);
	}
	BENCHMARK(BM_QuivaraPhysics_Crowd64)->ArgName("workers")->Arg(1)->Arg(2)->Arg(4)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);
}

// The gait node's per-frame cost on the Horse (four-legged) and Spider (many-legged) samples: one evaluation in steady
// state at a walk and a faster gait, and one game-thread pre-update with its ground traces in a host world on flat
// ground and on a ramp. Only the node's own calls are timed (manual time): the node is wrapped by a subclass that
// measures its evaluation and pre-update, while the animation runtime and the world run the frame around them.
#include "AnimNode_QuivaraGait.h"
#include "BenchAllocations.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "HostFbx/HostFbxAssets.h"
#include "HostOnly/AnimationRunner.h"
#include "HostOnly/ComponentMotionScript.h"
#include "HostOnly/HostAnimInstance.h"
#include "HostOnly/HostCollisionScene.h"
#include "HostOnly/HostWorld.h"
#include "Misc/Paths.h"
#include "Templates/Casts.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace
{
	constexpr float FrameSeconds = 1.f / 60.f;
	/** Frames run before timing: rig building, the first evaluation's working arrays and the gait settling. */
	constexpr int32 SettleFrames = 180;

	// Ground speeds, cm/s. The Horse's hip is 140 cm high: it walks below about 200 cm/s and trots from about
	// 260 cm/s to 450 cm/s. The Spider's speeds are shares of its natural top speed: it walks (wave gait) up to
	// about a fifth of it and runs (tripod gait) above.
	constexpr double HorseWalkSpeed = 150.0;
	constexpr double HorseTrotSpeed = 320.0;
	constexpr double SpiderWalkShare = 0.1;
	constexpr double SpiderRunShare = 0.8;

	/** Capsule half height of the host's default character; the mesh hangs this far below the capsule centre. */
	constexpr double CapsuleHalfHeight = 88.0;

	USkeletalMesh* SampleMesh(const TCHAR* RelativePath)
	{
		FString Error;
		USkeletalMesh* Mesh = HostFbx::ImportSkeletalMesh(FPaths::Combine(FString(TEXT(QV_BENCH_SAMPLES_DIR)), RelativePath), Error);
		if (Mesh == nullptr)
		{
			std::fprintf(stderr, "cannot import the sample %s: %s\n", TCHAR_TO_UTF8(RelativePath), TCHAR_TO_UTF8(*Error));
		}
		return Mesh;
	}

	USkeletalMesh* HorseMesh()
	{
		static USkeletalMesh* Mesh = SampleMesh(TEXT("Horse/Horse.fbx"));
		return Mesh;
	}

	USkeletalMesh* SpiderMesh()
	{
		static USkeletalMesh* Mesh = SampleMesh(TEXT("Spider/Spider.fbx"));
		return Mesh;
	}

	/** Wall time and heap allocations of one kind of call, summed over calls. */
	struct FCallMeasure
	{
		double Seconds = 0.0;
		uint64_t Allocations = 0;
		int64_t Calls = 0;

		void Reset() { *this = FCallMeasure(); }
	};

	/** Adds the time and allocations of its own lifetime to a measure. */
	class FMeasureScope
	{
	public:
		explicit FMeasureScope(FCallMeasure& InMeasure)
			: Measure(InMeasure)
			, StartAllocations(BenchAllocations::Count())
			, Start(std::chrono::steady_clock::now())
		{
		}

		~FMeasureScope()
		{
			const std::chrono::steady_clock::time_point End = std::chrono::steady_clock::now();
			Measure.Allocations += BenchAllocations::Count() - StartAllocations;
			Measure.Seconds += std::chrono::duration<double>(End - Start).count();
			++Measure.Calls;
		}

	private:
		FCallMeasure& Measure;
		uint64_t StartAllocations;
		std::chrono::steady_clock::time_point Start;
	};

	/** The gait node, its evaluation and pre-update measured. */
	struct FMeasuredGaitNode : public FAnimNode_QuivaraGait
	{
		FCallMeasure Evaluation;
		FCallMeasure PreUpdateCalls;

		virtual void PreUpdate(const UAnimInstance* InAnimInstance) override
		{
			FMeasureScope Scope(PreUpdateCalls);
			FAnimNode_QuivaraGait::PreUpdate(InAnimInstance);
		}

	protected:
		virtual void EvaluateSkeletalControl_AnyThread(FComponentSpacePoseContext& Output, TArray<FBoneTransform>& OutBoneTransforms) override
		{
			FMeasureScope Scope(Evaluation);
			FAnimNode_QuivaraGait::EvaluateSkeletalControl_AnyThread(Output, OutBoneTransforms);
		}
	};

	/** Iteration time from the node's measure, and its microseconds and allocations per call as counters. */
	void ReportCalls(benchmark::State& State, const FCallMeasure& Measure, const char* TimeCounter, const char* AllocationCounter)
	{
		const double Calls = FMath::Max(static_cast<double>(Measure.Calls), 1.0);
		State.counters[TimeCounter] = 1e6 * Measure.Seconds / Calls;
		State.counters[AllocationCounter] = static_cast<double>(Measure.Allocations) / Calls;
	}

	/**
	 * One character's gait evaluations while it runs straight ahead at Speed cm/s, moved by a script (the node measures
	 * its velocity from the displacement), timed after Settle frames. No world: the node assumes flat ground and makes
	 * no traces.
	 */
	void RunEvaluation(benchmark::State& State, USkeletalMesh* Mesh, double Speed, int32 Settle = SettleFrames)
	{
		if (Mesh == nullptr)
		{
			State.SkipWithError("sample mesh missing");
			return;
		}
		USkeletalMeshComponent* Component = NewObject<USkeletalMeshComponent>();
		Component->SetSkeletalMesh(Mesh);
		Component->SetAnimInstanceClass(UHostAnimInstance::StaticClass());
		FMeasuredGaitNode& Node = Cast<UHostAnimInstance>(Component->GetAnimInstance())->AddComponentSpaceNode<FMeasuredGaitNode>();

		FHostAnimationRunner Runner;
		Runner.SetUseWorkers(false);
		FHostComponentMotion Motion;
		Motion.Run(1e9, Speed);
		Runner.AddComponent(Component, Motion);
		Runner.Run(Settle, FrameSeconds);
		if (Node.Evaluation.Calls == 0)
		{
			State.SkipWithError("the gait node found no rig on the sample");
			return;
		}

		Node.Evaluation.Reset();
		for (auto _ : State)
		{
			const double Before = Node.Evaluation.Seconds;
			Runner.Tick(FrameSeconds);
			State.SetIterationTime(Node.Evaluation.Seconds - Before);
		}
		ReportCalls(State, Node.Evaluation, "us_per_eval", "allocs_per_eval");
		State.SetLabel(TCHAR_TO_UTF8(*FString::Printf(TEXT("%.0f cm/s, %s"), Speed, *Node.CurrentGait.ToString())));
	}

	double SpiderSpeed(double Share)
	{
		USkeletalMesh* Mesh = SpiderMesh();
		return Mesh != nullptr ? Share * FAnimNode_QuivaraGait::MaxNaturalSpeed(Mesh->GetRefSkeleton(), 1.0f) : 0.0;
	}

	void BM_QuivaraGait_HorseWalk(benchmark::State& State)
	{
		RunEvaluation(State, HorseMesh(), HorseWalkSpeed);
	}
	BENCHMARK(BM_QuivaraGait_HorseWalk)->UseManualTime()->Unit(benchmark::kMicrosecond);
	// Fixed numbers of evaluations, for instruction counts under callgrind (tools/callgrind-gait.sh): the difference of
	// the two runs is the steady state alone, set-up and settling cancelled out.
	BENCHMARK(BM_QuivaraGait_HorseWalk)->Name("BM_QuivaraGait_HorseWalkFixed")->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);
	BENCHMARK(BM_QuivaraGait_HorseWalk)->Name("BM_QuivaraGait_HorseWalkFixed")->Iterations(120)->UseManualTime()->Unit(benchmark::kMicrosecond);

	// Five minutes of steady walking first: smoothed values that decay toward zero (idle life, the resting hooves, the
	// acceleration) have long settled, and must not have become slow subnormal numbers.
	constexpr int32 FiveMinutesOfFrames = 5 * 60 * 60;

	void BM_QuivaraGait_HorseWalkAfterMinutes(benchmark::State& State)
	{
		RunEvaluation(State, HorseMesh(), HorseWalkSpeed, FiveMinutesOfFrames);
	}
	BENCHMARK(BM_QuivaraGait_HorseWalkAfterMinutes)->UseManualTime()->Unit(benchmark::kMicrosecond);

	void BM_QuivaraGait_HorseTrot(benchmark::State& State)
	{
		RunEvaluation(State, HorseMesh(), HorseTrotSpeed);
	}
	BENCHMARK(BM_QuivaraGait_HorseTrot)->UseManualTime()->Unit(benchmark::kMicrosecond);

	void BM_QuivaraGait_SpiderWalk(benchmark::State& State)
	{
		RunEvaluation(State, SpiderMesh(), SpiderSpeed(SpiderWalkShare));
	}
	BENCHMARK(BM_QuivaraGait_SpiderWalk)->UseManualTime()->Unit(benchmark::kMicrosecond);

	void BM_QuivaraGait_SpiderRun(benchmark::State& State)
	{
		RunEvaluation(State, SpiderMesh(), SpiderSpeed(SpiderRunShare));
	}
	BENCHMARK(BM_QuivaraGait_SpiderRun)->UseManualTime()->Unit(benchmark::kMicrosecond);
	BENCHMARK(BM_QuivaraGait_SpiderRun)->Name("BM_QuivaraGait_SpiderRunFixed")->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);
	BENCHMARK(BM_QuivaraGait_SpiderRun)->Name("BM_QuivaraGait_SpiderRunFixed")->Iterations(120)->UseManualTime()->Unit(benchmark::kMicrosecond);

	enum class EGround : int64_t
	{
		Flat = 0,
		Ramp = 1,
	};

	// The ramp: a 12 degree slope rising along +X from X = 0, 60 m long and wide; the character circles on it.
	constexpr double RampDegrees = 12.0;
	constexpr double RampSize = 6000.0;
	constexpr double CircleCentreX = 2500.0;
	/** Turn of the walking direction, rad/s: at the capped walk speed the circle is about 5 m across. */
	constexpr double CircleTurnRate = 0.5;
	constexpr float CircleWalkSpeed = 250.0f;

	/**
	 * One pre-update of the gait node (owner motion, turn rate, scale and the ground traces under the feet) on a
	 * character walking in a circle on flat ground or on a ramp, in a host world ticked frame by frame. The
	 * evaluations of those frames are reported beside it.
	 */
	void RunPreUpdate(benchmark::State& State, USkeletalMesh* Mesh)
	{
		if (Mesh == nullptr)
		{
			State.SkipWithError("sample mesh missing");
			return;
		}
		const EGround Ground = static_cast<EGround>(State.range(0));
		FHostWorld World;
		FVector Start(CircleCentreX, 0.0, CapsuleHalfHeight);
		if (Ground == EGround::Flat)
		{
			World.GetCollision().AddGround(0.0);
		}
		else
		{
			World.GetCollision().AddRamp(FVector(0.0, 0.0, 0.0), FVector(1.0, 0.0, 0.0), RampDegrees, RampSize, RampSize);
			Start.Z += FMath::Tan(FMath::DegreesToRadians(RampDegrees)) * CircleCentreX + 10.0;
		}
		ACharacter* Character = World.Spawn<ACharacter>(Start);
		Character->GetCharacterMovement()->MaxWalkSpeed = CircleWalkSpeed;
		USkeletalMeshComponent* Component = Character->GetMesh();
		Component->SetRelativeTransform(FTransform(FVector(0.0, 0.0, -CapsuleHalfHeight)));
		Component->SetSkeletalMesh(Mesh);
		Component->SetAnimInstanceClass(UHostAnimInstance::StaticClass());
		FMeasuredGaitNode& Node = Cast<UHostAnimInstance>(Component->GetAnimInstance())->AddComponentSpaceNode<FMeasuredGaitNode>();
		World.BeginPlay();

		const auto Walk = [Character](int32, double Time)
		{
			const double Heading = CircleTurnRate * Time;
			Character->AddMovementInput(FVector(FMath::Cos(Heading), FMath::Sin(Heading), 0.0));
		};
		World.Run(SettleFrames, FrameSeconds, Walk);
		if (Node.Evaluation.Calls == 0)
		{
			State.SkipWithError("the gait node found no rig on the sample");
			return;
		}

		Node.PreUpdateCalls.Reset();
		Node.Evaluation.Reset();
		for (auto _ : State)
		{
			const double Before = Node.PreUpdateCalls.Seconds;
			Walk(0, World.GetTime());
			World.Tick(FrameSeconds);
			State.SetIterationTime(Node.PreUpdateCalls.Seconds - Before);
		}
		ReportCalls(State, Node.PreUpdateCalls, "us_per_call", "allocs_per_call");
		// The evaluations of the same frames (on the worker pool), which follow the traced ground.
		ReportCalls(State, Node.Evaluation, "eval_us", "eval_allocs");
		State.SetLabel(Ground == EGround::Flat ? "flat ground" : "ramp");
	}

	void BM_QuivaraGait_HorsePreUpdate(benchmark::State& State)
	{
		RunPreUpdate(State, HorseMesh());
	}
	BENCHMARK(BM_QuivaraGait_HorsePreUpdate)->ArgName("ramp")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

	void BM_QuivaraGait_SpiderPreUpdate(benchmark::State& State)
	{
		RunPreUpdate(State, SpiderMesh());
	}
	BENCHMARK(BM_QuivaraGait_SpiderPreUpdate)->ArgName("ramp")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
}

#include "Physics/QVFixedStep.h"

#include "Physics/QVPhysicsConstants.h"

namespace QVPhysics
{
	FFixedStepPlan BeginFixedSteps(float& Accumulator, float SimulationFrequency, int32 MaxStepsPerFrame, float DeltaTime)
	{
		FFixedStepPlan Plan;
		Plan.Rate = FMath::Max(SimulationFrequency, MinSimulationFrequency);
		Plan.Step = 1.0f / Plan.Rate;
		Plan.MaxSteps = FMath::Clamp(MaxStepsPerFrame, 1, MaxStepsPerFrameLimit);
		Plan.FrameSeconds = FMath::Min(static_cast<float>(Plan.MaxSteps) * Plan.Step, DeltaTime);
		Accumulator += Plan.FrameSeconds;
		return Plan;
	}

	float StepEndFraction(const FFixedStepPlan& Plan, float Accumulator)
	{
		if (!(Plan.FrameSeconds > 0.0f))
		{
			// No time passed: the pose cannot be placed in time, so go straight to this evaluation's.
			return 1.0f;
		}
		const float AfterStepEnd = Accumulator - Plan.Step;
		return FMath::Clamp(1.0f - AfterStepEnd / Plan.FrameSeconds, 0.0f, 1.0f);
	}

	float OutputBlend(const FFixedStepPlan& Plan, float Accumulator)
	{
		return FMath::Clamp(Plan.Rate * Accumulator, 0.0f, 1.0f);
	}

	int32 ClampSubSteps(int32 SubSteps)
	{
		return FMath::Clamp(SubSteps, 1, MaxSubSteps);
	}

	int32 ClampWarmUpFrames(int32 WarmUpFrames)
	{
		return FMath::Clamp(WarmUpFrames, 0, MaxWarmUpFrames);
	}

	float WorldScaleOf(const FVector& Scale)
	{
		return FMath::Max(static_cast<float>(Scale.GetAbsMax()), MinWorldScale);
	}

	float RotationAngleDeg(const FQuat& A, const FQuat& B)
	{
		const double Dot = A | B;
		const double Cosine = FMath::Clamp(2.0 * Dot * Dot - 1.0, -1.0, 1.0);
		return static_cast<float>(FMath::RadiansToDegrees(FMath::Acos(Cosine)));
	}

	bool IsTeleport(const FVector& PrevLocation, const FQuat& PrevRotation, const FVector& Location, const FQuat& Rotation,
		float DistanceThresholdCm, float RotationThresholdDeg)
	{
		const float Distance = static_cast<float>((PrevLocation - Location).Size());
		const float Angle = RotationAngleDeg(Rotation, PrevRotation);
		return Distance > DistanceThresholdCm || Angle > RotationThresholdDeg;
	}

}

// Frame-rate independence: the fixed-rate step clock with its capped intake and output blend, the teleport test, and
// the clamps that keep a node's step counts within their documented ranges.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVPhysicsConstants.h"

namespace QVPhysics
{
	/** The fixed-step clock of one evaluation. */
	struct FFixedStepPlan
	{
		// Steps per second (at least 1) and the step length, s.
		float Rate = 90.0f;
		float Step = 1.0f / 90.0f;
		// Most steps this evaluation may run.
		int32 MaxSteps = 5;
		// Time this evaluation added to the accumulator, s: the span over which the body moved from the previous
		// evaluation's pose to this one's.
		float FrameSeconds = 0.0f;
	};

	/**
	 * Adds this frame's time to the accumulator, capped at MaxStepsPerFrame steps so a long frame never causes a spiral of
	 * catch-up steps, and plans the steps. MaxStepsPerFrame is clamped to 1..10 and the frequency to at least 1 Hz.
	 */
	FFixedStepPlan BeginFixedSteps(float& Accumulator, float SimulationFrequency, int32 MaxStepsPerFrame, float DeltaTime);

	/** Whether step StepIndex is due: the accumulator holds a whole step and the frame's step limit is not reached. */
	inline bool IsStepDue(const FFixedStepPlan& Plan, float Accumulator, int32 StepIndex)
	{
		return Accumulator >= Plan.Step && StepIndex < Plan.MaxSteps;
	}

	/**
	 * How far through the frame's motion, from the previous evaluation's pose (0) to this one's (1), the step that is due
	 * ends, given the accumulator before the step: the time left in it after the step lies between the step's end and this
	 * evaluation. Placing every step's body at its own moment keeps the steps' input the same at any frame rate. A step
	 * that ends before the frame began gives 0; a frame that added no time gives 1.
	 */
	float StepEndFraction(const FFixedStepPlan& Plan, float Accumulator);

	/** How far the output is blended from the last step's start toward its end: the accumulator's leftover share of a step. */
	float OutputBlend(const FFixedStepPlan& Plan, float Accumulator);

	/** Solver sub-steps per step, 1..8. */
	int32 ClampSubSteps(int32 SubSteps);

	/** Warm-up frames, 0..300. */
	int32 ClampWarmUpFrames(int32 WarmUpFrames);

	/** Largest absolute component of a component scale, at least 0.01. */
	float WorldScaleOf(const FVector& Scale);

	/**
	 * Whether the component jumped since the previous evaluation: it moved farther than DistanceThresholdCm or turned by
	 * more than RotationThresholdDeg (both strict).
	 */
	bool IsTeleport(const FVector& PrevLocation, const FQuat& PrevRotation, const FVector& Location, const FQuat& Rotation,
		float DistanceThresholdCm, float RotationThresholdDeg);

	/** The angle between two rotations, degrees, single precision. */
	float RotationAngleDeg(const FQuat& A, const FQuat& B);

	/**
	 * The world rotation of a bone that the animation gives AnimRotation and that the simulation swings from direction
	 * AnimDirection to SimDirection (both unit or zero): the shortest rotation between them applied after AnimRotation.
	 */
	FORCEINLINE FQuat SwungRotation(const FVector& AnimDirection, const FVector& SimDirection, const FQuat& AnimRotation)
	{
		return FQuat::FindBetweenNormals(AnimDirection, SimDirection) * AnimRotation;
	}

	/**
	 * A world position brought into component space: minus the component location, rotated by the inverse component
	 * rotation, divided per axis by the component scale (0 for an axis whose scale has magnitude 1e-8 or less).
	 */
	FORCEINLINE FVector WorldToComponent(const FVector& World, const FVector& Location, const FQuat& Rotation, const FVector& Scale)
	{
		const FVector Local = Rotation.Inverse().RotateVector(World - Location);
		auto Divide = [](double Value, double AxisScale)
		{
			return FMath::Abs(AxisScale) <= SafeNormalTolerance ? 0.0 : Value / AxisScale;
		};
		return FVector(Divide(Local.X, Scale.X), Divide(Local.Y, Scale.Y), Divide(Local.Z, Scale.Z));
	}

	/**
	 * FTransform::TransformPosition of one component transform for many points, with the same operations (the scale, the
	 * rotation, then the location), held by value so that writing the results cannot make it read the transform again;
	 * an exact unit scale is left out, as multiplying by 1 gives the value itself.
	 */
	struct FComponentToWorld
	{
		FQuat Rotation;
		FVector Location;
		FVector Scale;
		bool bUnitScale;

		explicit FComponentToWorld(const FTransform& Transform)
			: Rotation(Transform.GetRotation())
			, Location(Transform.GetTranslation())
			, Scale(Transform.GetScale3D())
			, bUnitScale(Scale.X == 1.0 && Scale.Y == 1.0 && Scale.Z == 1.0)
		{
		}

		FORCEINLINE FVector operator()(const FVector& Position) const
		{
			return Rotation.RotateVector(bUnitScale ? Position : Scale * Position) + Location;
		}
	};

	/**
	 * WorldToComponent for many points of one component transform: the inverse rotation taken once, and where the scale
	 * is exactly 1 on every axis (the usual case) the division left out, as dividing by 1 gives the value itself.
	 */
	struct FWorldToComponent
	{
		FVector Location;
		FQuat InverseRotation;
		FVector Scale;
		bool bUnitScale;

		FWorldToComponent(const FVector& InLocation, const FQuat& Rotation, const FVector& InScale)
			: Location(InLocation)
			, InverseRotation(Rotation.Inverse())
			, Scale(InScale)
			, bUnitScale(InScale.X == 1.0 && InScale.Y == 1.0 && InScale.Z == 1.0)
		{
		}

		FORCEINLINE FVector operator()(const FVector& World) const
		{
			const FVector Local = InverseRotation.RotateVector(World - Location);
			if (bUnitScale)
			{
				return Local;
			}
			auto Divide = [](double Value, double AxisScale)
			{
				return FMath::Abs(AxisScale) <= SafeNormalTolerance ? 0.0 : Value / AxisScale;
			};
			return FVector(Divide(Local.X, Scale.X), Divide(Local.Y, Scale.Y), Divide(Local.Z, Scale.Z));
		}
	};
}

#include "Gait/QVMultiLegGait.h"

#include "Gait/QVGaitConstants.h"
#include "Gait/QVRigidFrame.h"
#include "Gait/QVTrigMemo.h"

#include <cstring>

namespace QVGait
{
	namespace
	{
		// The tripod gait fades in between these speed fractions (3.333... = 1 / 0.3).
		constexpr double TripodStart = 0.35;
		constexpr double TripodRate = 3.3333333333333335;

		// Duty factors of the pure wave and the pure tripod gait.
		constexpr double WaveDuty = 0.75;
		constexpr double TripodDuty = 0.5;

		// Below this speed fraction the legs do not step.
		constexpr double MinStepFraction = 0.02;

		// Step rate: sqrt(981 / hip height) x (0.55 x fraction + 0.45).
		constexpr double StepRateSlope = 0.55;
		constexpr double StepRateBase = 0.45;

		// Foot lift: (0.12 x tripod weight + 0.22) x hip height.
		constexpr double TripodLift = 0.12;
		constexpr double BaseLift = 0.22;

		// Above full speed the fraction grows by this share of the excess, up to the cap.
		constexpr double OverspeedShare = 0.3;
		constexpr double MaxFraction = 1.6;
		constexpr int32 FractionSearchSteps = 24;

		constexpr double MultiLegTurnStepShare = 0.8;
		constexpr double SpeedFractionRate = 4.0;
		constexpr double MaxStanceShare = 1.15;
		constexpr double PhasePull = 6.0;
		// A foot in the air when the legs stop stepping finishes its swing at this many cycles per second.
		constexpr double StandingSwingCarry = 2.0;
		constexpr double IdleFade = 20.0;
		constexpr double GroundRate = 20.0;
		constexpr double BodyRate = 11.11111111111111;
		constexpr double HeadYawRate = 10.0;
		constexpr double MaxHeadYaw = 0.8;
		constexpr double MultiLegAnchorReach = 1.5;
		constexpr int32 FabrikIterations = 12;
		constexpr double FabrikToleranceShare = 1e-4;

		constexpr double MinTimingDuty = 0.001;
		constexpr double TinySpeed = 1e-6;

		/** The gaits a many-legged rig shows in CurrentGait. */
		enum class EMultiLegGait : uint8
		{
			Stand,
			Walk,
			Run,
		};

		FName MultiLegGaitName(EMultiLegGait Gait)
		{
			static const FName Names[3] = { FName(StandName), FName(TEXT("walk")), FName(RunName) };
			return Names[static_cast<uint8>(Gait)];
		}

		// The tripod gait counts as a run from this weight on.
		constexpr double RunTripodWeight = 0.5;

		double TripodWeightAt(double Fraction)
		{
			const double A = FMath::Clamp((Fraction - TripodStart) * TripodRate, 0.0, 1.0);
			return FMath::SmoothStep(0.0, 1.0, A);
		}

		FVector2D Unit2D(const FVector2D& V)
		{
			const double SizeSquared = V.X * V.X + V.Y * V.Y;
			if (SizeSquared > 1e-8)
			{
				const double Size = FMath::Sqrt(SizeSquared);
				return FVector2D(V.X / Size, V.Y / Size);
			}
			return FVector2D(0.0, 0.0);
		}

		double Size2D(const FVector2D& V)
		{
			return FMath::Sqrt(V.X * V.X + V.Y * V.Y);
		}

	}

	double MultiLegWaveOffset(const FMultiLegSolver& Solver, const FMultiLegLimb& Limb)
	{
		const double Pairs = static_cast<double>(Solver.PairCount);
		return Wrap01(((Pairs - static_cast<double>(Limb.Pair)) / Pairs + static_cast<double>(Limb.Side)) * 0.5);
	}

	double MultiLegPhaseAtCycleStart(double Offset)
	{
		return Wrap01(-Offset);
	}

	namespace
	{
		/**
		 * The unit direction from Root to Tip across the ground (rig X and Z), zero when they nearly coincide, kept as it
		 * is when already of unit length.
		 */
		FVector2D AcrossDirection(const FVector& Tip, const FVector& Root)
		{
			FVector2D Across(Tip.X - Root.X, Tip.Z - Root.Z);
			const double SizeSquared = Across.X * Across.X + Across.Y * Across.Y;
			if (SizeSquared < 1e-8)
			{
				return FVector2D(0.0, 0.0);
			}
			if (SizeSquared != 1.0)
			{
				const double Size = FMath::Sqrt(SizeSquared);
				Across = FVector2D(Across.X / Size, Across.Y / Size);
			}
			return Across;
		}

		/** The gait of MultiLegGaitInto without the phase offsets; returns the tripod weight. */
		double MultiLegGaitTiming(const FMultiLegSolver& Solver, double Fraction, FMultiLegGaitParams& Out)
		{
			const double W = TripodWeightAt(Fraction);
			Out.TripodWeight = W;
			Out.DutyFactor = WaveDuty * (1.0 - W) + TripodDuty * W;
			Out.StepFrequency = 0.0;
			Out.StanceLength = 0.0;
			Out.Speed = 0.0;
			if (Fraction >= MinStepFraction)
			{
				const double F = FMath::Sqrt(Gravity / Solver.HipHeight) * (StepRateSlope * Fraction + StepRateBase);
				Out.StepFrequency = F;
				if (F > 0.0)
				{
					const double D = Out.DutyFactor;
					Out.StanceLength = FMath::Min(Solver.Reach * Fraction * F / FMath::Max(D, MinTimingDuty) * D / F, Solver.Reach);
					Out.Speed = Out.StanceLength * F / D;
				}
			}
			Out.StepHeight = (TripodLift * W + BaseLift) * Solver.HipHeight;
			return W;
		}

		/** The wave phase of a limb and the angle of its tripod set, as MultiLegGaitInto blends them. */
		void LimbPhaseAngles(const FMultiLegSolver& Solver, const FMultiLegLimb& Limb, double& OutWave, double& OutTripod)
		{
			OutWave = MultiLegWaveOffset(Solver, Limb);
			const int64 Set = (static_cast<int64>(Limb.Pair) + static_cast<int64>(Limb.Side)) % 2;
			OutTripod = Pi * static_cast<double>(Set);
		}

		/** Each limb's phase offset at tripod weight W: wave phases along each side blended on the circle toward the two tripod sets. */
		void MultiLegPhaseOffsets(const FMultiLegSolver& Solver, double W, TArray<double>& OutOffsets)
		{
			const int32 LimbCount = Solver.Limbs.Num();
			OutOffsets.SetNumUninitialized(LimbCount);
			for (int32 Index = 0; Index < LimbCount; ++Index)
			{
				const FMultiLegLimb& Limb = Solver.Limbs[Index];
				double Y;
				double X;
				if (Limb.bPrepared)
				{
					Y = (1.0 - W) * Limb.WaveSin + W * Limb.TripodSin;
					X = (1.0 - W) * Limb.WaveCos + W * Limb.TripodCos;
				}
				else
				{
					double Wave;
					double Tripod;
					LimbPhaseAngles(Solver, Limb, Wave, Tripod);
					Y = (1.0 - W) * FMath::Sin(TwoPi * Wave) + W * FMath::Sin(Tripod);
					X = (1.0 - W) * FMath::Cos(TwoPi * Wave) + W * FMath::Cos(Tripod);
				}
				OutOffsets[Index] = Wrap01(FMath::Atan2(Y, X) * InvTwoPi);
			}
		}
	}

	double MultiLegGaitSpeed(const FMultiLegSolver& Solver, double Fraction)
	{
		FMultiLegGaitParams Timing;
		MultiLegGaitTiming(Solver, Fraction, Timing);
		return Timing.Speed;
	}

	void PrepareMultiLegLimbs(FMultiLegSolver& Solver)
	{
		Solver.Scratch.bHaveFraction = false;
		Solver.Scratch.bHaveOffsets = false;
		Solver.Scratch.bHavePitched = false;
		BuildMultiLegBoneOrder(Solver);
		for (FMultiLegLimb& Limb : Solver.Limbs)
		{
			double Wave;
			double Tripod;
			LimbPhaseAngles(Solver, Limb, Wave, Tripod);
			Limb.WaveSin = FMath::Sin(TwoPi * Wave);
			Limb.WaveCos = FMath::Cos(TwoPi * Wave);
			Limb.TripodSin = FMath::Sin(Tripod);
			Limb.TripodCos = FMath::Cos(Tripod);

			const int32 JointCount = Limb.Bones.Num();
			Limb.RefPlanePoints.Reset();
			Limb.RefSegments.Reset();
			Limb.bPrepared = JointCount >= 2 && Limb.RefPositions.Num() == JointCount;
			if (!Limb.bPrepared)
			{
				continue;
			}
			const FVector& Tip = Limb.TipPosition;
			const FVector& Root = Limb.RefPositions[0];
			const FVector2D RefAcross = AcrossDirection(Tip, Root);
			Limb.RefAcross = RefAcross;
			for (int32 Index = 0; Index < JointCount; ++Index)
			{
				const FVector& R = Limb.RefPositions[Index];
				Limb.RefPlanePoints.Add(FVector2D((R.X - Root.X) * RefAcross.X + (R.Z - Root.Z) * RefAcross.Y, R.Y - Root.Y));
				const int32 A = Index < JointCount - 1 ? Index : Index - 1;
				Limb.RefSegments.Add(Limb.RefPositions[A + 1] - Limb.RefPositions[A]);
			}
		}
	}

	void BuildMultiLegBoneOrder(FMultiLegSolver& Solver)
	{
		const int32 BoneCount = Solver.BoneNames.Num();
		Solver.BodyPassBones.Reset();
		Solver.CompletedBones.Reset();
		Solver.OutputBones.Reset();
		TArray<bool> Done;
		Done.Init(false, BoneCount);
		const auto Parent = [&Solver](int32 Bone) { return Solver.BoneParents.IsValidIndex(Bone) ? Solver.BoneParents[Bone] : INDEX_NONE; };
		for (int32 Bone = 0; Bone < BoneCount; ++Bone)
		{
			const int32 P = Parent(Bone);
			const bool bOrdinary = Solver.BoneFlags.IsValidIndex(Bone) && Solver.BoneFlags[Bone] == EGaitBoneFlag::Ordinary;
			if (bOrdinary && (P == INDEX_NONE || (Done.IsValidIndex(P) && Done[P])))
			{
				Solver.BodyPassBones.Add(Bone);
				Done[Bone] = true;
			}
		}
		Solver.DoneAfterBody = Done;
		for (const FMultiLegLimb& Limb : Solver.Limbs)
		{
			for (const int32 Bone : Limb.Bones)
			{
				if (Done.IsValidIndex(Bone))
				{
					Done[Bone] = true;
				}
			}
		}
		for (int32 Bone = 0; Bone < BoneCount; ++Bone)
		{
			const int32 P = Parent(Bone);
			if (!Done[Bone] && P != INDEX_NONE && Done.IsValidIndex(P) && Done[P])
			{
				Solver.CompletedBones.Add(Bone);
				Done[Bone] = true;
			}
		}
		for (int32 Bone = 0; Bone < BoneCount; ++Bone)
		{
			if (Done[Bone] && Parent(Bone) != INDEX_NONE)
			{
				Solver.OutputBones.Add(Bone);
			}
		}
		// A limb's frames are read by a bone hanging from them that is not its own next joint (a bone below the tip,
		// another limb's root).
		Solver.LimbFramesOutputOnly.Init(true, Solver.Limbs.Num());
		for (int32 LimbIndex = 0; LimbIndex < Solver.Limbs.Num(); ++LimbIndex)
		{
			const TArray<int32>& Joints = Solver.Limbs[LimbIndex].Bones;
			for (int32 Bone = 0; Bone < BoneCount; ++Bone)
			{
				const int32 P = Parent(Bone);
				const int32 Joint = P != INDEX_NONE ? Joints.Find(P) : INDEX_NONE;
				if (Joint != INDEX_NONE && !(Joints.IsValidIndex(Joint + 1) && Joints[Joint + 1] == Bone))
				{
					Solver.LimbFramesOutputOnly[LimbIndex] = false;
				}
			}
		}
		Solver.BoneOrderCount = BoneCount;
	}

	void MultiLegGaitInto(const FMultiLegSolver& Solver, double Fraction, FMultiLegGaitParams& Out)
	{
		MultiLegPhaseOffsets(Solver, MultiLegGaitTiming(Solver, Fraction, Out), Out.PhaseOffsets);
	}

	FMultiLegGaitParams MultiLegGaitAt(const FMultiLegSolver& Solver, double Fraction)
	{
		FMultiLegGaitParams Result;
		MultiLegGaitInto(Solver, Fraction, Result);
		return Result;
	}

	double MultiLegSpeedFraction(const FMultiLegSolver& Solver, double Speed)
	{
		if (!(Speed > 0.0))
		{
			return 0.0;
		}
		const double FullSpeed = MultiLegGaitSpeed(Solver, 1.0);
		if (Speed >= FullSpeed)
		{
			return FMath::Min(1.0 + OverspeedShare * (Speed / FMath::Max(FullSpeed, TinySpeed) - 1.0), MaxFraction);
		}
		double Lo = 0.0;
		double Hi = 1.0;
		for (int32 Step = 0; Step < FractionSearchSteps; ++Step)
		{
			const double Mid = (Lo + Hi) / 2.0;
			if (MultiLegGaitSpeed(Solver, Mid) < Speed)
			{
				Lo = Mid;
			}
			else
			{
				Hi = Mid;
			}
		}
		return (Lo + Hi) / 2.0;
	}

	namespace
	{
		/** One chain of a FABRIK solve: its points (root first), segment lengths, root, target and whether it still moves. */
		struct FFabrikChain
		{
			FVector2D* P;
			const double* Lengths;
			int32 Count;
			FVector2D Root;
			FVector2D Target;
			bool bActive;
		};

		/**
		 * The chain of Count points (Count within both arrays) before its passes: done at once when it has no segment
		 * or cannot reach the target (then laid straight at it), else left active.
		 */
		FORCEINLINE FFabrikChain StartFabrik(FVector2D* P, const double* Lengths, int32 Count, const FVector2D& Target)
		{
			FFabrikChain Chain{ P, Lengths, Count, FVector2D(0.0, 0.0), Target, false };
			if (Count < 2)
			{
				return Chain;
			}
			Chain.Root = P[0];
			const FVector2D Root = P[0];
			double Total = 0.0;
			for (int32 Index = 0; Index < Count - 1; ++Index)
			{
				Total += Lengths[Index];
			}
			const double Distance = Size2D(Target - Root);
			if (Total <= Distance)
			{
				// Out of reach: a straight limb pointing at the target.
				const FVector2D Along = (Target - Root) / FMath::Max(Distance, 1e-9);
				for (int32 Index = 1; Index < Count; ++Index)
				{
					P[Index] = P[Index - 1] + Along * Lengths[Index - 1];
				}
				return Chain;
			}
			Chain.bActive = true;
			return Chain;
		}

		/** One backward and forward pass of an active chain; false when its end is then within Tolerance of the target. */
		FORCEINLINE bool FabrikPass(const FFabrikChain& Chain, double Tolerance)
		{
			// Copies: the points written below could otherwise be the chain's own fields, read again after every write.
			FVector2D* P = Chain.P;
			const double* Lengths = Chain.Lengths;
			const int32 Count = Chain.Count;
			const FVector2D Root = Chain.Root;
			const FVector2D Target = Chain.Target;
			P[Count - 1] = Target;
			// Back to the second point: the first is set back to the root next, whatever the pass would give it.
			for (int32 Index = Count - 2; Index >= 1; --Index)
			{
				P[Index] = P[Index + 1] + Unit2D(P[Index] - P[Index + 1]) * Lengths[Index];
			}
			P[0] = Root;
			for (int32 Index = 1; Index < Count; ++Index)
			{
				P[Index] = P[Index - 1] + Unit2D(P[Index] - P[Index - 1]) * Lengths[Index - 1];
			}
			return !(Size2D(Target - P[Count - 1]) < Tolerance);
		}

		/**
		 * SolveFabrik2D of many chains at once, each as alone: every pass goes over the chains still moving in turn, so
		 * that the passes of different chains (independent of one another) overlap in the processor.
		 */
		void SolveFabrikChains(FFabrikChain* Chains, int32 ChainCount, double Tolerance)
		{
			for (int32 Iteration = 0; Iteration < FabrikIterations; ++Iteration)
			{
				bool bAnyActive = false;
				for (int32 Index = 0; Index < ChainCount; ++Index)
				{
					FFabrikChain& Chain = Chains[Index];
					if (Chain.bActive)
					{
						Chain.bActive = FabrikPass(Chain, Tolerance);
						bAnyActive |= Chain.bActive;
					}
				}
				if (!bAnyActive)
				{
					return;
				}
			}
		}
	}

	void SolveFabrik2D(TArray<FVector2D>& Points, const TArray<double>& SegmentLengths, const FVector2D& Target, double Tolerance)
	{
		// Count is within both arrays: they are read through their data.
		const int32 Count = FMath::Min(Points.Num(), SegmentLengths.Num() + 1);
		FFabrikChain Chain = StartFabrik(Points.GetData(), SegmentLengths.GetData(), Count, Target);
		SolveFabrikChains(&Chain, 1, Tolerance);
	}

	namespace
	{
		/** Whether the limb's reference plane points and segments were made by PrepareMultiLegLimbs (else they are worked out from its reference positions). */
		FORCEINLINE bool LimbReferencesPrepared(const FMultiLegLimb& Limb)
		{
			const int32 JointCount = Limb.Bones.Num();
			return Limb.bPrepared && Limb.RefPlanePoints.Num() == JointCount && Limb.RefSegments.Num() == JointCount;
		}

		/** A limb's plane this evaluation (PrepareMultiLimb): its root joint, up and across axes and its target in the plane. */
		struct FMultiLimbPlane
		{
			FVector Hip;
			FVector Up;
			FVector Across;
			FVector2D Target;
		};

		/**
		 * The first part of EvaluateMultiLimb (a limb of at least two joints): the limb's plane, and its reference joints
		 * in that plane written to Plane (one per joint), ready for the FABRIK solve. Reads of Frames: the root's parent.
		 */
		FORCEINLINE FMultiLimbPlane PrepareMultiLimb(const FMultiLegSolver& Solver, const TArray<FRigidFrame>& Frames, const FMultiLegLimb& Limb, const FVector& Target,
			const FRigidFrame& Pitch, FVector2D* Plane, const FMultiLimbPitched& Pitched)
		{
			const int32 JointCount = Limb.Bones.Num();
			// The limb hangs from its parent's frame this evaluation; a limb rooted at the skeleton root starts from its
			// reference. Only the root's position is needed: the origin of the parent's frame composed with the root's.
			// The limb's joints and reference positions hold JointCount (at least two) entries, and its bones and their
			// parents index the rig's arrays and the pose, which hold one entry per rig bone: read through their data.
			const int32 RootBone = Limb.Bones.GetData()[0];
			const int32 Parent = Solver.BoneParents.GetData()[RootBone];
			const FVector Hip = Parent == INDEX_NONE ? GetOrigin(Solver.RigRefFrames.GetData()[RootBone])
				: TransformPoint(Frames.GetData()[Parent], GetOrigin(Solver.LocalRefFrames.GetData()[RootBone]));
			const FVector Up = *Pitched.Up;
			const FVector& Tip = Limb.TipPosition;
			const FVector& Root = Limb.RefPositions.GetData()[0];

			// The limb's vertical plane: toward the target, or along its reference extent when the target is straight above or below.
			const FVector ToTarget = Target - Hip;
			FVector Across = ToTarget - FVector::DotProduct(ToTarget, Up) * Up;
			if (Across.SizeSquared() < 1e-12)
			{
				Across = RotateVector(Pitch, FVector(Tip.X - Root.X, 0.0, Tip.Z - Root.Z));
			}
			if (Across.SizeSquared() > 1e-8)
			{
				Across = Across / Across.Size();
			}

			if (LimbReferencesPrepared(Limb))
			{
				const FVector2D* RefPlane = Limb.RefPlanePoints.GetData();
				for (int32 Index = 0; Index < JointCount; ++Index)
				{
					Plane[Index] = RefPlane[Index];
				}
			}
			else
			{
				const FVector2D RefAcross = AcrossDirection(Tip, Root);
				for (int32 Index = 0; Index < JointCount; ++Index)
				{
					const FVector& R = Limb.RefPositions[Index];
					Plane[Index] = FVector2D((R.X - Root.X) * RefAcross.X + (R.Z - Root.Z) * RefAcross.Y, R.Y - Root.Y);
				}
			}
			return FMultiLimbPlane{ Hip, Up, Across, FVector2D(FVector::DotProduct(ToTarget, Across), FVector::DotProduct(ToTarget, Up)) };
		}

		/** The FABRIK chain of a prepared limb (its plane points in Plane). */
		FORCEINLINE FFabrikChain StartMultiLimbFabrik(const FMultiLegLimb& Limb, const FMultiLimbPlane& LimbPlane, FVector2D* Plane)
		{
			return StartFabrik(Plane, Limb.SegmentLengths.GetData(), FMath::Min(Limb.Bones.Num(), Limb.SegmentLengths.Num() + 1), LimbPlane.Target);
		}

		/**
		 * The last part of EvaluateMultiLimb: the solved plane points back in rig space (into Solved, one per joint) and
		 * the limb's bones posed along them. Writes of Frames: the limb's bones.
		 */
		FORCEINLINE void FinishMultiLimb(TArray<FRigidFrame>& Frames, const FMultiLegLimb& Limb, const FMultiLimbPlane& LimbPlane, const FVector2D* Plane,
			FVector* Solved, const FMultiLimbPitched& Pitched)
		{
			const int32 JointCount = Limb.Bones.Num();
			const FVector& Hip = LimbPlane.Hip;
			const FVector& Across = LimbPlane.Across;
			const FVector& Up = LimbPlane.Up;
			for (int32 Index = 0; Index < JointCount; ++Index)
			{
				Solved[Index] = Hip + Plane[Index].X * Across + Plane[Index].Y * Up;
			}

			// Each bone turned from its reference direction (carried by the pitch) onto its solved segment; only the
			// rotations of the compositions count, the origin is the solved joint. The last bone has no segment of its
			// own: it takes the turn of the one before. The limb's bones index the pitched references and the pose,
			// which hold one entry per rig bone: read through their data.
			const int32* LimbBones = Limb.Bones.GetData();
			FRigidFrame* FrameData = Frames.GetData();
			const FRigidFrame* PitchedFrames = Pitched.RefFrames;
			const FVector* PitchedSegments = Pitched.RefSegments;
			FRigidFrame Turn = IdentityFrame;
			for (int32 Index = 0; Index < JointCount; ++Index)
			{
				if (Index < JointCount - 1)
				{
					Turn = RotationBetween(PitchedSegments[Index], Solved[Index + 1] - Solved[Index]);
				}
				const int32 Bone = LimbBones[Index];
				FRigidFrame Frame = Pitched.bOutputOnly ? ComposeRotationsTwoColumns(Turn, PitchedFrames[Bone]) : ComposeRotations(Turn, PitchedFrames[Bone]);
				SetOrigin(Frame, Solved[Index]);
				FrameData[Bone] = Frame;
			}
		}
	}

	void EvaluateMultiLimb(const FMultiLegSolver& Solver, TArray<FRigidFrame>& Frames, const FMultiLegLimb& Limb, const FVector& Target, const FRigidFrame& Pitch,
		TArray<FVector2D>& PlanePoints, TArray<FVector>& Joints, const FMultiLimbPitched& Pitched)
	{
		const int32 JointCount = Limb.Bones.Num();
		if (JointCount < 2)
		{
			return;
		}
		// The scratch arrays are resized only when the limb's joint count is new to them (the resize itself is out of line).
		if (PlanePoints.Num() != JointCount)
		{
			PlanePoints.SetNumUninitialized(JointCount);
		}
		if (Joints.Num() != JointCount)
		{
			Joints.SetNumUninitialized(JointCount);
		}
		FVector2D* Plane = PlanePoints.GetData();
		const FMultiLimbPlane LimbPlane = PrepareMultiLimb(Solver, Frames, Limb, Target, Pitch, Plane, Pitched);
		FFabrikChain Chain = StartMultiLimbFabrik(Limb, LimbPlane, Plane);
		SolveFabrikChains(&Chain, 1, FabrikToleranceShare * Solver.HipHeight);
		FinishMultiLimb(Frames, Limb, LimbPlane, Plane, Joints.GetData(), Pitched);
	}

	namespace
	{
		// Body bob of the tripod run and of idle breathing, shares of the hip height; the idle clock's rate, rad/s.
		constexpr double RunBob = 0.012;
		constexpr double IdleBob = 0.006;
		// Head turn: the look ahead counts motion across at least this share of the ground speed forward; idle looks
		// around; turning turns the head against the turn rate; the head takes this share of the yaw and the abdomen
		// sways with the stride and turns against the head.
		constexpr double LookForwardShare = 0.2;
		constexpr double IdleLookRate = 1.9477874994277955;
		constexpr double IdleLookPhase = 1.3;
		constexpr double IdleLook = 0.1;
		constexpr double IdleGlanceRate = 0.5654866933822632;
		constexpr double IdleGlance = 0.25;
		constexpr double HeadTurnRate = 0.3;
		constexpr double HeadYawShare = 0.6;
		constexpr double AbdomenSway = 0.05;
		constexpr double AbdomenCounterTurn = 0.25;
		// Below this ground speed (cm/s) the rig has no heading of its own and looks straight ahead.
		constexpr double MinHeadingSpeed = 1.0;

		/** What the stages of one many-legged evaluation share. Rig space: X side, Y up, Z forward. */
		struct FMultiLegFrame
		{
			const FMultiLegFrameInput& Input;
			/** RigToWorldFrame of the rig's BodyFrame and the component transform, and its inverse. */
			FRigidFrame WorldFromRig;
			FRigidFrame RigFromWorld;
			/** Rig-space velocity (cm/s), its size across the ground and its heading across the ground. */
			FVector Velocity;
			double GroundSpeed;
			double HeadingX;
			double HeadingZ;
			/** The effective speed: the ground speed, or turning on the spot counted as a walk. */
			double Speed;
			/** The step cycle as an angle, and how much idle life shows. */
			double Theta = 0.0;
			double Idle = 0.0;
			/** The body's pitch frame, its up axis and the pelvis's rise. */
			FRigidFrame Pitch;
			FVector Up;
			double Bob = 0.0;
		};

		/** Speed and heading in rig space and the effective speed. */
		FMultiLegFrame BeginMultiLegFrame(const FMultiLegSolver& Solver, const FMultiLegFrameInput& Input)
		{
			const FRigidFrame WorldFromRig = RigToWorldFrame(Solver.BodyFrame, Input.ComponentTransform);
			FMultiLegFrame Frame{ Input, WorldFromRig, InverseFrame(WorldFromRig) };
			const FVector V = Input.SpeedOverride >= 0.0 ? FVector(0.0, 0.0, Input.SpeedOverride)
				: RotateVector(InverseFrame(Solver.BodyFrame), Input.ComponentTransform.GetRotation().UnrotateVector(Input.OwnerVelocity));
			const double GroundSpeed = FMath::Sqrt(V.X * V.X + V.Z * V.Z);
			Frame.Velocity = V;
			Frame.GroundSpeed = GroundSpeed;
			Frame.HeadingX = GroundSpeed > MinHeadingSpeed ? V.X / GroundSpeed : 0.0;
			Frame.HeadingZ = GroundSpeed > MinHeadingSpeed ? V.Z / GroundSpeed : 1.0;
			Frame.Speed = FMath::Max(FMath::Abs(Input.TurnRate) * Solver.HipHeight * Input.TurnStepping * MultiLegTurnStepShare, GroundSpeed);
			return Frame;
		}

		/** The smoothed speed fraction and the gait of this frame (in the solver's scratch record); returns its name. */
		EMultiLegGait ChooseMultiLegGait(FMultiLegSolver& Solver, const FMultiLegFrame& Frame)
		{
			const double Dt = Frame.Input.DeltaTime;
			FMultiLegScratch& Scratch = Solver.Scratch;
			FMultiLegGaitParams& G = Scratch.Gait;
			// The fraction search and the phase offsets depend on nothing that changes between frames but the speed and
			// the tripod weight: when those repeat, so do their results.
			const double FractionSpeed = Frame.Speed / FMath::Max(0.5 * Frame.Input.MaxStepRateBoost, 0.5);
			if (!Scratch.bHaveFraction || !(Scratch.FractionSpeed == FractionSpeed))
			{
				Scratch.Fraction = MultiLegSpeedFraction(Solver, FractionSpeed);
				Scratch.FractionSpeed = FractionSpeed;
				Scratch.bHaveFraction = true;
			}
			if (!(Scratch.SharesDt == Dt))
			{
				Scratch.SpeedFractionShare = FollowShare(SpeedFractionRate, Dt);
				Scratch.GroundShare = FollowShare(GroundRate, Dt);
				Scratch.BodyShare = FollowShare(BodyRate, Dt);
				Scratch.HeadYawShare = FollowShare(HeadYawRate, Dt);
				Scratch.SharesDt = Dt;
			}
			FollowByShare(Solver.SpeedFraction, Scratch.Fraction, Scratch.SpeedFractionShare);
			const double TripodWeight = MultiLegGaitTiming(Solver, FMath::Min(Solver.SpeedFraction, 1.0), G);
			if (!Scratch.bHaveOffsets || !(Scratch.OffsetsWeight == TripodWeight) || G.PhaseOffsets.Num() != Solver.Limbs.Num())
			{
				MultiLegPhaseOffsets(Solver, TripodWeight, G.PhaseOffsets);
				Scratch.OffsetsWeight = TripodWeight;
				Scratch.bHaveOffsets = true;
			}
			if (Solver.SpeedFraction > 1.0)
			{
				G.StepFrequency *= Solver.SpeedFraction;
			}
			if (G.StepFrequency > 0.0)
			{
				G.StanceLength = FMath::Min(Frame.Speed * G.DutyFactor / G.StepFrequency, MaxStanceShare * Solver.Reach);
				return G.TripodWeight >= RunTripodWeight ? EMultiLegGait::Run : EMultiLegGait::Walk;
			}
			return EMultiLegGait::Stand;
		}

		/** Whether each per-limb array of the solver holds an entry for every limb (the rig builder sizes them so). */
		bool LimbStatesSized(const FMultiLegSolver& Solver)
		{
			const int32 LimbCount = Solver.Limbs.Num();
			return Solver.LimbPhase.Num() >= LimbCount && Solver.LimbGround.Num() >= LimbCount && Solver.LimbLiftOffGround.Num() >= LimbCount
				&& Solver.bLimbPlanted.Num() >= LimbCount && Solver.bLimbSwingStarted.Num() >= LimbCount && Solver.LimbPlantedFoot.Num() >= LimbCount
				&& Solver.LimbSwingStart.Num() >= LimbCount && Solver.LimbFootTarget.Num() >= LimbCount;
		}

		/** Step clock; each limb runs at the step rate and is pulled toward its gait offset, which it lags. */
		void AdvanceMultiLegSteps(FMultiLegSolver& Solver, FMultiLegFrame& Frame)
		{
			const double Dt = Frame.Input.DeltaTime;
			const FMultiLegGaitParams& G = Solver.Scratch.Gait;
			const double F = G.StepFrequency;
			const int32 LimbCount = Solver.Limbs.Num();
			// Checked once here, the per-limb arrays are read through their data below.
			check(LimbStatesSized(Solver) && G.PhaseOffsets.Num() >= LimbCount);
			double* LimbPhase = Solver.LimbPhase.GetData();
			const double* PhaseOffsets = G.PhaseOffsets.GetData();
			const bool* bLimbPlanted = Solver.bLimbPlanted.GetData();
			const bool* bLimbSwingStarted = Solver.bLimbSwingStarted.GetData();
			// A limb with offset o lands o of a cycle after the cycle starts.
			Solver.CyclePhase = Wrap01(Solver.CyclePhase + Dt * F);
			for (int32 Index = 0; Index < LimbCount; ++Index)
			{
				double& Phase = LimbPhase[Index];
				const double Error = Wrap01(Solver.CyclePhase - PhaseOffsets[Index] - Phase + 0.5) - 0.5;
				const double Before = Phase;
				const bool bOnGround = !(F > 0.0 && Before >= G.DutyFactor);
				Phase = Wrap01(Before + PulledAdvance(Dt * F, PhasePull * Error * Dt, bOnGround));
				if (F > 0.0 && bLimbPlanted[Index] && Before >= G.DutyFactor)
				{
					// A foot that stood still in the airborne part of its cycle (the animal stood) lifts off now, at the
					// start of its swing, rather than appearing in the middle of it.
					Phase = G.DutyFactor;
				}
				else if (!(F > 0.0) && bLimbSwingStarted[Index] && Before >= G.DutyFactor)
				{
					// Coming to a stand with a foot in the air: it finishes its step and lands, rather than dropping onto
					// its rest point at once.
					Phase = Before + StandingSwingCarry * Dt;
					if (Phase >= 1.0)
					{
						Phase = 0.0;
					}
				}
			}
			Frame.Theta = TwoPi * Solver.CyclePhase;
			Solver.Clock += Dt;
			Frame.Idle = FMath::Clamp(1.0 - IdleFade * Solver.SpeedFraction, 0.0, 1.0) * Frame.Input.IdleLife;
		}

		/** Ground under the front and hind limbs: body height and pitch, the body's bob and the head's turn. */
		void MoveMultiLegBody(FMultiLegSolver& Solver, FMultiLegFrame& Frame)
		{
			const double H = Solver.HipHeight;
			const int32 LimbCount = Solver.Limbs.Num();
			double FrontGround = 0.0;
			double HindGround = 0.0;
			double FrontZ = 0.0;
			double HindZ = 0.0;
			int32 FrontCount = 0;
			int32 HindCount = 0;
			// The shares of this step length (ChooseMultiLegGait made them).
			const double GroundShare = Solver.Scratch.GroundShare;
			for (int32 Index = 0; Index < LimbCount; ++Index)
			{
				FollowByShare(Solver.SmoothedLimbGround[Index], Solver.LimbGround[Index], GroundShare);
				const FMultiLegLimb& Limb = Solver.Limbs[Index];
				if (Limb.RefPositions[0].Z < 0.0)
				{
					HindGround += Solver.SmoothedLimbGround[Index];
					HindZ += Limb.TipPosition.Z;
					++HindCount;
				}
				else
				{
					FrontGround += Solver.SmoothedLimbGround[Index];
					FrontZ += Limb.TipPosition.Z;
					++FrontCount;
				}
			}
			FrontGround = FrontCount > 0 ? FrontGround / FrontCount : 0.0;
			HindGround = HindCount > 0 ? HindGround / HindCount : FrontGround;
			FrontZ = FrontCount > 0 ? FrontZ / FrontCount : 0.0;
			HindZ = HindCount > 0 ? HindZ / HindCount : 0.0;
			const double BodyShare = Solver.Scratch.BodyShare;
			FollowByShare(Solver.BodyHeight, (FrontGround + HindGround) / 2.0, BodyShare);
			FMultiLegScratch& Scratch = Solver.Scratch;
			FollowByShare(Solver.BodyPitch, Atan2Of(&Scratch.BodyPitchAtan, FrontGround - HindGround, FMath::Max(FrontZ - HindZ, 0.5 * H)), BodyShare);

			const FMultiLegGaitParams& G = Solver.Scratch.Gait;
			Frame.Pitch = AxisAngleUnitOf(MakeUnitAxis(FVector(1.0, 0.0, 0.0)), -Solver.BodyPitch, &Scratch.PitchTurn);
			Frame.Up = RotateVector(Frame.Pitch, FVector(0.0, 1.0, 0.0));
			// Idle breathing joins the run's bob; without idle life it is a zero that changes the bob only when that is zero.
			const double RunBobHeight = FMath::Cos(2.0 * Frame.Theta) * H * RunBob * G.TripodWeight * Frame.Input.BodyMotionScale;
			const double IdleBobHeight = IdleTermVanishes(Frame.Idle, RunBobHeight) ? 0.0 : FMath::Sin(Solver.Clock * HalfPi) * H * IdleBob * Frame.Idle;
			Frame.Bob = RunBobHeight + IdleBobHeight + Solver.BodyHeight;

			const FVector& V = Frame.Velocity;
			const double Look = Frame.GroundSpeed > MinHeadingSpeed ? Atan2Of(&Scratch.LookAtan, V.X, FMath::Max(LookForwardShare * Frame.GroundSpeed, V.Z)) : 0.0;
			// Looking around joins the turn and the look; without idle life it is a zero that changes neither unless both are zero.
			const double TurnLook = HeadTurnRate * Frame.Input.TurnRate;
			const double IdleLookAround = IdleTermVanishes(Frame.Idle, TurnLook) || IdleTermVanishes(Frame.Idle, Look) ? 0.0
				: (FMath::Sin(IdleLookRate * Solver.Clock + IdleLookPhase) * IdleLook + FMath::Sin(IdleGlanceRate * Solver.Clock) * IdleGlance) * Frame.Idle;
			FollowByShare(Solver.HeadYaw, FMath::Clamp((IdleLookAround - TurnLook + Look) * Frame.Input.TurnLead, -MaxHeadYaw, MaxHeadYaw),
				Solver.Scratch.HeadYawShare);
		}

		/** Body bones from the reference pose: the pelvis with the body's pitch and bob, the head and abdomen turned. */
		void PoseMultiLegBody(FMultiLegSolver& Solver, const FMultiLegFrame& Frame)
		{
			const int32 BoneCount = Solver.BoneNames.Num();
			TArray<FRigidFrame>& Frames = Solver.Scratch.Frames;
			TArray<bool>& Done = Solver.Scratch.Done;
			// Frames are written before they are read (the limbs' parents are seen to after this pass), so only the
			// done bits are set: those the pass leaves, known from the rig.
			if (Solver.BoneOrderCount != BoneCount)
			{
				BuildMultiLegBoneOrder(Solver);
			}
			Frames.SetNumUninitialized(BoneCount);
			Done.SetNumUninitialized(BoneCount);
			std::memcpy(Done.GetData(), Solver.DoneAfterBody.GetData(), sizeof(bool) * BoneCount);
			// Every rig array holds BoneCount entries (the rig builder sizes them so): read through their data. The pass
			// takes the ordinary bones that are roots or hang from a bone it posed before.
			const int32* Parents = Solver.BoneParents.GetData();
			const FRigidFrame* RefFrames = Solver.RigRefFrames.GetData();
			const FRigidFrame* LocalFrames = Solver.LocalRefFrames.GetData();
			FRigidFrame* FrameData = Frames.GetData();
			for (const int32 Bone : Solver.BodyPassBones)
			{
				const int32 Parent = Parents[Bone];
				FRigidFrame Pose = Parent == INDEX_NONE ? RefFrames[Bone] : ComposeFramesInLanes(FrameData[Parent], LocalFrames[Bone]);
				if (Bone == Solver.PelvisBone)
				{
					Pose = ComposeAboutPivot(RefFrames[Bone], Frame.Pitch, FVector::ZeroVector);
					Pose.Origin[1] += Frame.Bob;
				}
				else if (Bone == Solver.HeadBone)
				{
					Pose = ComposeAboutPivot(Pose, AxisAngleUnitOf(MakeUnitAxis(Frame.Up), HeadYawShare * Solver.HeadYaw, &Solver.Scratch.HeadTurn), GetOrigin(Pose));
				}
				else if (Bone == Solver.AbdomenBone)
				{
					const double Sway = FMath::Sin(Frame.Theta) * Frame.Input.BodyMotionScale * AbdomenSway * FMath::Min(Solver.SpeedFraction, 1.0)
						- AbdomenCounterTurn * Solver.HeadYaw;
					Pose = ComposeAboutPivot(Pose, AxisAngleMatrix(Frame.Up, Sway), GetOrigin(Pose));
				}
				FrameData[Bone] = Pose;
			}
		}

		/**
		 * Where one limb's foot goes this frame (rig space): held at its world anchor in stance, in an arc to its landing
		 * point in swing. Index is a limb's; the caller checked LimbStatesSized, so the arrays are read through their data.
		 */
		FORCEINLINE FVector PlaceMultiLegFoot(FMultiLegSolver& Solver, const FMultiLegFrame& Frame, int32 Index)
		{
			const FMultiLegGaitParams& G = Solver.Scratch.Gait;
			const FRigidFrame& ToWorld = Frame.WorldFromRig;
			const FRigidFrame& ToRig = Frame.RigFromWorld;
			const FVector& V = Frame.Velocity;
			const double H = Solver.HipHeight;
			const double F = G.StepFrequency;
			const double Duty = G.DutyFactor;
			const double Stance = G.StanceLength;
			const FMultiLegLimb& Limb = Solver.Limbs.GetData()[Index];
			const FVector& Tip = Limb.TipPosition;
			const double Phase = Solver.LimbPhase.GetData()[Index];
			// The limb's state, each array entry taken once (the caller checked that the arrays hold every limb).
			bool& bSwingStarted = Solver.bLimbSwingStarted.GetData()[Index];
			bool& bPlanted = Solver.bLimbPlanted.GetData()[Index];
			FVector& PlantedFoot = Solver.LimbPlantedFoot.GetData()[Index];
			FVector& FootTarget = Solver.LimbFootTarget.GetData()[Index];
			double& LiftOffGround = Solver.LimbLiftOffGround.GetData()[Index];
			const double Ground = Solver.LimbGround.GetData()[Index];
			FVector Foot;
			if (Phase >= Duty && (F > 0.0 || bSwingStarted))
			{
				FVector& SwingStart = Solver.LimbSwingStart.GetData()[Index];
				if (!bSwingStarted)
				{
					SwingStart = bPlanted ? PlantedFoot : TransformPoint(ToWorld, Tip);
					bSwingStarted = true;
				}
				bPlanted = false;

				const double S = (Phase - Duty) / (1.0 - Duty);
				// Standing, a foot finishing its step lands where the body is now.
				const double TimeLeft = F > 0.0 ? (1.0 - S) * (1.0 - Duty) / F : 0.0;

				// The lift-off point falls behind as the body runs on; only a start further off than that (a teleport)
				// is given up for the rest point, which would otherwise throw a running foot forward in mid-swing.
				FVector Start = TransformPoint(ToRig, SwingStart);
				Start.Y = Tip.Y;
				const double SwingSeconds = F > 0.0 ? (1.0 - Duty) / F : 0.0;
				const double RunOn = 0.5 * Stance + Frame.GroundSpeed * FMath::Clamp(S, 0.0, 1.0) * SwingSeconds;
				if (PlanarDistance(Tip, Start) > MultiLegAnchorReach * H + RunOn)
				{
					Start = Tip;
				}
				const FVector Landing(Tip.X + 0.5 * Stance * Frame.HeadingX + TimeLeft * V.X, Tip.Y, Tip.Z + 0.5 * Stance * Frame.HeadingZ + TimeLeft * V.Z);
				FootTarget = TransformPoint(ToWorld, Landing);

				// The foot comes down onto the ground traced under its landing point, not onto the smoothed ground the
				// body follows: a running swing is over before the smoothing catches up with a slope, and the foot would
				// land sunk into it.
				const double Travel = FMath::SmoothStep(0.0, 1.0, FMath::Clamp(S, 0.0, 1.0));
				Foot.X = (1.0 - Travel) * Start.X + Travel * Landing.X;
				Foot.Z = (1.0 - Travel) * Start.Z + Travel * Landing.Z;
				Foot.Y = Tip.Y + (1.0 - Travel) * LiftOffGround + Travel * Ground
					+ FMath::Sin(Pi * S) * Frame.Input.StepHeightScale * G.StepHeight;
				return Foot;
			}

			if (!bPlanted)
			{
				const double Progress = F > 0.0 ? Phase / Duty : 0.5;
				const double Ahead = (0.5 - Progress) * Stance;
				PlantedFoot = TransformPoint(ToWorld, FVector(Tip.X + Ahead * Frame.HeadingX, Tip.Y, Tip.Z + Ahead * Frame.HeadingZ));
				bPlanted = true;
			}
			bSwingStarted = false;

			FVector Planted = TransformPoint(ToRig, PlantedFoot);
			Planted.Y = Tip.Y;
			if (PlanarDistance(Tip, Planted) > MultiLegAnchorReach * H)
			{
				PlantedFoot = TransformPoint(ToWorld, Tip);
				Planted = Tip;
			}
			FootTarget = TransformPoint(ToWorld, Planted);
			// A planted foot stands on the ground traced under it.
			Foot = FVector(Planted.X, Tip.Y + Ground, Planted.Z);
			LiftOffGround = Ground;
			return Foot;
		}

		/** The limbs' reference rotations and segments under this frame's pitch, made again only when the pitch has changed. */
		void PitchMultiLegReferences(FMultiLegSolver& Solver, const FRigidFrame& Pitch)
		{
			FMultiLegScratch& Scratch = Solver.Scratch;
			const int32 BoneCount = Solver.RigRefFrames.Num();
			int32 SegmentCount = 0;
			for (const FMultiLegLimb& Limb : Solver.Limbs)
			{
				SegmentCount += Limb.Bones.Num();
			}
			if (Scratch.bHavePitched && Scratch.PitchedRefFrames.Num() == BoneCount && Scratch.PitchedRefSegments.Num() == SegmentCount
				&& std::memcmp(Scratch.PitchedFor, Pitch.Rotation, sizeof(Scratch.PitchedFor)) == 0)
			{
				return;
			}
			Scratch.PitchedRefFrames.SetNumUninitialized(BoneCount);
			Scratch.PitchedRefSegments.SetNumUninitialized(SegmentCount);
			const FRigidFrame* RefFrames = Solver.RigRefFrames.GetData();
			FRigidFrame* PitchedFrames = Scratch.PitchedRefFrames.GetData();
			FVector* PitchedSegments = Scratch.PitchedRefSegments.GetData();
			for (const FMultiLegLimb& Limb : Solver.Limbs)
			{
				const int32 JointCount = Limb.Bones.Num();
				const bool bPrepared = LimbReferencesPrepared(Limb);
				for (int32 Index = 0; Index < JointCount; ++Index)
				{
					const int32 Bone = Limb.Bones[Index];
					PitchedFrames[Bone] = ComposeRotationsAboutX(Pitch, RefFrames[Bone]);
					FVector Reference = FVector::ZeroVector;
					if (Index < JointCount - 1)
					{
						Reference = bPrepared ? Limb.RefSegments[Index] : Limb.RefPositions[Index + 1] - Limb.RefPositions[Index];
					}
					PitchedSegments[Index] = RotateVectorAboutX(Pitch, Reference);
				}
				PitchedSegments += JointCount;
			}
			std::memcpy(Scratch.PitchedFor, Pitch.Rotation, sizeof(Scratch.PitchedFor));
			Scratch.bHavePitched = true;
		}

		/** The pitched references of limb Index, whose segments start at Segments (PitchMultiLegReferences made them). */
		FORCEINLINE FMultiLimbPitched LimbPitched(const FMultiLegSolver& Solver, const FMultiLegFrame& Frame, int32 Index, const FVector* Segments)
		{
			return FMultiLimbPitched{ Solver.Scratch.PitchedRefFrames.GetData(), Segments,
				Solver.LimbFramesOutputOnly.IsValidIndex(Index) && Solver.LimbFramesOutputOnly.GetData()[Index], &Frame.Up };
		}

		/** Limbs solved side by side at most this many at a time. */
		constexpr int32 SideBySideLimbs = 8;

		/**
		 * Whether the limbs can be solved side by side: no limb hangs from a bone of a limb (whose frame a solve in turn
		 * would have posed first), and the scratch plane points of a group of them fit.
		 */
		bool LimbsSolveSideBySide(const FMultiLegSolver& Solver)
		{
			const int32* Parents = Solver.BoneParents.GetData();
			for (const FMultiLegLimb& Limb : Solver.Limbs)
			{
				if (Limb.Bones.Num() < 2)
				{
					continue;
				}
				const int32 Parent = Parents[Limb.Bones[0]];
				if (Parent != INDEX_NONE && (!Solver.BoneFlags.IsValidIndex(Parent) || Solver.BoneFlags[Parent] == EGaitBoneFlag::LegSolved))
				{
					return false;
				}
			}
			return true;
		}

		/**
		 * PoseMultiLegLimbs' placing and solving of every limb when LimbsSolveSideBySide: each group of limbs placed and
		 * made ready in turn, their FABRIK chains solved side by side (the passes of one chain wait on one another's
		 * square roots and divisions; those of different chains overlap), then posed in turn. Each limb's values are
		 * those of the solve one limb at a time: no limb reads what another writes.
		 */
		void PoseMultiLegLimbsSideBySide(FMultiLegSolver& Solver, const FMultiLegFrame& Frame)
		{
			FMultiLegScratch& Scratch = Solver.Scratch;
			const FVector* PitchedSegments = Scratch.PitchedRefSegments.GetData();
			const int32 LimbCount = Solver.Limbs.Num();
			const double Tolerance = FabrikToleranceShare * Solver.HipHeight;
			for (int32 First = 0; First < LimbCount; First += SideBySideLimbs)
			{
				const int32 End = FMath::Min(First + SideBySideLimbs, LimbCount);
				// Plane points for the group's limbs one after another, and room for the joints of its longest limb.
				int32 PointCount = 0;
				int32 MostJoints = 0;
				for (int32 Index = First; Index < End; ++Index)
				{
					const int32 JointCount = Solver.Limbs.GetData()[Index].Bones.Num();
					PointCount += JointCount;
					MostJoints = FMath::Max(MostJoints, JointCount);
				}
				if (Scratch.PlanePoints.Num() != PointCount)
				{
					Scratch.PlanePoints.SetNumUninitialized(PointCount);
				}
				if (Scratch.Joints.Num() != MostJoints)
				{
					Scratch.Joints.SetNumUninitialized(MostJoints);
				}

				FMultiLimbPlane Planes[SideBySideLimbs];
				FFabrikChain Chains[SideBySideLimbs];
				FMultiLimbPitched Pitched[SideBySideLimbs];
				FVector2D* LimbPoints[SideBySideLimbs];
				int32 ChainCount = 0;
				FVector2D* Points = Scratch.PlanePoints.GetData();
				const FVector* GroupSegments = PitchedSegments;
				for (int32 Index = First; Index < End; ++Index)
				{
					const int32 Slot = Index - First;
					const FVector Foot = PlaceMultiLegFoot(Solver, Frame, Index);
					const FMultiLegLimb& Limb = Solver.Limbs.GetData()[Index];
					Pitched[Slot] = LimbPitched(Solver, Frame, Index, GroupSegments);
					LimbPoints[Slot] = Points;
					if (Limb.Bones.Num() >= 2)
					{
						Planes[Slot] = PrepareMultiLimb(Solver, Scratch.Frames, Limb, Foot, Frame.Pitch, Points, Pitched[Slot]);
						Chains[ChainCount++] = StartMultiLimbFabrik(Limb, Planes[Slot], Points);
					}
					GroupSegments += Limb.Bones.Num();
					Points += Limb.Bones.Num();
				}
				SolveFabrikChains(Chains, ChainCount, Tolerance);
				bool* Done = Scratch.Done.GetData();
				for (int32 Index = First; Index < End; ++Index)
				{
					const int32 Slot = Index - First;
					const FMultiLegLimb& Limb = Solver.Limbs.GetData()[Index];
					if (Limb.Bones.Num() >= 2)
					{
						FinishMultiLimb(Scratch.Frames, Limb, Planes[Slot], LimbPoints[Slot], Scratch.Joints.GetData(), Pitched[Slot]);
					}
					for (const int32 Bone : Limb.Bones)
					{
						// Limb bones are rig bones: within the done bits, which hold one per rig bone.
						Done[Bone] = true;
					}
				}
				PitchedSegments = GroupSegments;
			}
		}

		/** Every limb placed and solved; a limb hangs from its parent's frame as posed, or from the identity when the parent was not posed. */
		void PoseMultiLegLimbs(FMultiLegSolver& Solver, const FMultiLegFrame& Frame)
		{
			FMultiLegScratch& Scratch = Solver.Scratch;
			PitchMultiLegReferences(Solver, Frame.Pitch);
			const FVector* PitchedSegments = Scratch.PitchedRefSegments.GetData();
			for (const FMultiLegLimb& Limb : Solver.Limbs)
			{
				const int32 Parent = Limb.Bones.Num() >= 2 ? Solver.BoneParents[Limb.Bones[0]] : INDEX_NONE;
				if (Parent != INDEX_NONE && !Scratch.Done[Parent])
				{
					Scratch.Frames[Parent] = IdentityFrame;
				}
			}
			check(LimbStatesSized(Solver));
			if (LimbsSolveSideBySide(Solver))
			{
				PoseMultiLegLimbsSideBySide(Solver, Frame);
				return;
			}
			for (int32 Index = 0; Index < Solver.Limbs.Num(); ++Index)
			{
				const FVector Foot = PlaceMultiLegFoot(Solver, Frame, Index);
				const FMultiLegLimb& Limb = Solver.Limbs[Index];
				EvaluateMultiLimb(Solver, Scratch.Frames, Limb, Foot, Frame.Pitch, Scratch.PlanePoints, Scratch.Joints, LimbPitched(Solver, Frame, Index, PitchedSegments));
				PitchedSegments += Limb.Bones.Num();
				bool* Done = Scratch.Done.GetData();
				for (const int32 Bone : Limb.Bones)
				{
					// Limb bones are rig bones: within the done bits, which hold one per rig bone.
					Done[Bone] = true;
				}
			}
		}

		/** Bones below the limbs and anything else hanging from a posed bone. */
		void CompleteMultiLegPose(FMultiLegSolver& Solver)
		{
			// The body pass sized the scratch arrays to the rig's bone count, as every rig array is, and made the lists.
			FRigidFrame* Frames = Solver.Scratch.Frames.GetData();
			bool* Done = Solver.Scratch.Done.GetData();
			const int32* Parents = Solver.BoneParents.GetData();
			const FRigidFrame* LocalFrames = Solver.LocalRefFrames.GetData();
			for (const int32 Bone : Solver.CompletedBones)
			{
				ComposeFramesInLanesInto(Frames[Parents[Bone]], LocalFrames[Bone], Frames[Bone]);
				Done[Bone] = true;
			}
		}
	}

	FName EvaluateMultiLegPose(FMultiLegSolver& Solver, const FMultiLegFrameInput& Input)
	{
		FMultiLegFrame Frame = BeginMultiLegFrame(Solver, Input);
		const EMultiLegGait Gait = ChooseMultiLegGait(Solver, Frame);
		AdvanceMultiLegSteps(Solver, Frame);
		MoveMultiLegBody(Solver, Frame);
		PoseMultiLegBody(Solver, Frame);
		PoseMultiLegLimbs(Solver, Frame);
		CompleteMultiLegPose(Solver);
		Solver.bFeetValid = true;
		return MultiLegGaitName(Gait);
	}
}

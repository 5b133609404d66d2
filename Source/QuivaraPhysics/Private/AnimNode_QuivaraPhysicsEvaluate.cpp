// Per-frame evaluation of the physics node: world-space targets from the pose, teleports, warm-up, the fixed-rate
// step loop, the blended and projected output, the bone write-back, profiling and debug drawing.
#include "AnimNode_QuivaraPhysics.h"

#include "Animation/AnimInstanceProxy.h"
#include "AnimNode_QuivaraPhysicsSim.h"
#include "HAL/PlatformTime.h"
#include "Physics/QVBoneSwing.h"
#include "Physics/QVChainLanes.h"
#include "Physics/QVClothConstraints.h"
#include "Physics/QVOutputProjection.h"
#include "Physics/QVFixedStep.h"
#include "Physics/QVLaneMath.h"
#include "Physics/QVPhysicsConstants.h"
#include "Physics/QVSegmentMath.h"
#include "QuivaraPhysicsDiagnostics.h"
#include "Stats/Stats.h"

// Only the evaluation is timed; the other two are listed in the Anim group for comparison with other nodes.
DECLARE_CYCLE_STAT(TEXT("QV Physics Evaluate"), STAT_QVPhysicsEvaluate, STATGROUP_Anim);
DECLARE_CYCLE_STAT(TEXT("QV Physics Simulate"), STAT_QVPhysicsSimulate, STATGROUP_Anim);
DECLARE_CYCLE_STAT(TEXT("QV Physics Output"), STAT_QVPhysicsOutput, STATGROUP_Anim);

namespace
{
	/**
	 * Carries the free joints of a chain of kind Kind along with part of the root's motion over the step ending at
	 * fraction F1 of the frame; returns the shift.
	 */
	FVector ApplyWorldInertiaOf(FAnimNode_QuivaraPhysics::FChain& Chain, const QVPhysics::FChainKind& Kind, float F1)
	{
		if (!Kind.bValid || !(Kind.WorldInertia < 1.0f) || !Chain.bInitialized)
		{
			return FVector::ZeroVector;
		}
		// Carry the free joints along with part of the root's motion over this step, so they feel only the rest of it. The
		// motion is measured from where the previous step left the root, which lies further back when frames ran no step:
		// their motion is carried too.
		const FVector& Start = Chain.AnimStartPositions[0];
		const FVector& Target = Chain.AnimTargetPositions[0];
		const FVector Shift = ((Start + (Target - Start) * F1) - Chain.Positions[0]) * (1.0f - Kind.WorldInertia);
		const int32 NumPoints = Chain.Positions.Num();
		check(Chain.PrevPositions.Num() >= NumPoints);
		FVector* Positions = Chain.Positions.GetData();
		FVector* PrevPositions = Chain.PrevPositions.GetData();
		for (int32 Joint = Kind.Pin() + 1; Joint < NumPoints; ++Joint)
		{
			Positions[Joint] += Shift;
			PrevPositions[Joint] += Shift;
		}
		return Shift;
	}

	/**
	 * Adds zero to Probe for every finite value and not a number for any other: times 0, a finite value gives 0 and an
	 * infinite one or one that is not a number gives not a number, which the sum keeps. One test at the end then says
	 * whether everything read was finite.
	 */
	FORCEINLINE void ProbeFinite(double& Probe, const FVector& V)
	{
		Probe += V.X * 0.0 + V.Y * 0.0 + V.Z * 0.0;
	}

	/**
	 * The output of a chain: its points blended by Alpha from the last step's start toward its result.
	 *
	 * The blend shows a chain as the solver had it up to a step ago, while the body is drawn where it is this frame: a
	 * running character's pinned joints would trail the bones they hang from by up to a step of its motion. So the blended
	 * chain is carried with its root to this frame's pose: the pinned joints are exactly the animation and the free ones
	 * keep their blended shape and their bone lengths. One pass, parents first: a joint is blended, carried and put back
	 * at its bone length from its parent's final place, which is what blending every joint, then carrying every joint,
	 * then restoring every length gives.
	 */
	void BlendToThisFrame(const FAnimNode_QuivaraPhysics::FChain& Chain, int32 PinnedSegments, float Alpha, TArray<FVector>& Out)
	{
		const int32 NumPoints = Out.Num();
		check(Chain.StepStartPositions.Num() >= NumPoints && Chain.Positions.Num() == NumPoints);
		FVector* Points = Out.GetData();
		const FVector* StepStart = Chain.StepStartPositions.GetData();
		const FVector* Positions = Chain.Positions.GetData();
		if (NumPoints == 0 || Chain.AnimTargetPositions.Num() != NumPoints)
		{
			// No pose to carry to: the blend alone.
			for (int32 Joint = 0; Joint < NumPoints; ++Joint)
			{
				Points[Joint] = StepStart[Joint] + (Positions[Joint] - StepStart[Joint]) * Alpha;
			}
			return;
		}
		// Sizes checked above: the rows are read and written through their data.
		const FVector* AnimTarget = Chain.AnimTargetPositions.GetData();
		const float* RestLengths = Chain.RestLengths.GetData();
		const int32 NumRest = Chain.RestLengths.Num();
		const FVector Carry = AnimTarget[0] - (StepStart[0] + (Positions[0] - StepStart[0]) * Alpha);
		const int32 NumPinned = FMath::Min(PinnedSegments + 1, NumPoints);
		for (int32 Joint = 0; Joint < NumPinned; ++Joint)
		{
			Points[Joint] = AnimTarget[Joint];
		}
		for (int32 Joint = NumPinned; Joint < NumPoints; ++Joint)
		{
			Points[Joint] = (StepStart[Joint] + (Positions[Joint] - StepStart[Joint]) * Alpha) + Carry;
			// A straight blend between two states of a chain that swung far in one step shortens its segments: the blended
			// direction is kept at the bone length.
			if (Joint >= 1 && Joint - 1 < NumRest)
			{
				const FVector Edge = Points[Joint] - Points[Joint - 1];
				// FVector::Size, its root taken in a vector register: the same IEEE root, without a call into the library.
				const double SquareSum = Edge.SizeSquared();
				const float Length = static_cast<float>(VectorGetComponent(VectorSqrt(VectorLoadDouble1(&SquareSum)), 0));
				if (Length > QVPhysics::MinLengthCm)
				{
					Points[Joint] = Points[Joint - 1] + Edge * RestLengths[Joint - 1] / Length;
				}
			}
		}
	}

	/** The scale of a bone's component-space transform, made when the pose has yet to make it. */
	FORCENOINLINE FVector ComponentSpaceScaleOf(FCSPose<FCompactPose>& Pose, FCompactPoseBoneIndex BoneIndex)
	{
		return Pose.GetComponentSpaceTransform(BoneIndex).GetScale3D();
	}

	/** Sets the bone at Out: its swung rotation and location with the scale its component-space transform has. */
	FORCEINLINE void WriteBone(FBoneTransform* Out, FCSPose<FCompactPose>& Pose, int32 BoneIndex, const FQuat& Rotation, const FVector& Location)
	{
		const FCompactPoseBoneIndex CompactIndex(BoneIndex);
		Out->BoneIndex = CompactIndex;
		// The pose read brought every chain bone into component space: its entry is read as it stands.
		check(Pose.GetPose().IsValidIndex(CompactIndex));
		const FVector Scale =
			Pose.GetComponentSpaceFlags().GetData()[BoneIndex] != 0 ? Pose.GetPose()[CompactIndex].GetScale3D() : ComponentSpaceScaleOf(Pose, CompactIndex);
		Out->Transform = FTransform(Rotation, Location, Scale);
	}

	/**
	 * Up to four free joints the write-back has yet to swing, from any chains, and where they go: the output list is
	 * sized for every written bone up front and filled in order.
	 */
	struct FPendingSwings
	{
		QVPhysics::FSwingJoint Joints[4];
		int32 Bones[4];
		int32 Num = 0;
		// Whether every bone written so far has a larger index than the one before (compact indices are never negative).
		bool bAscending = true;
		int32 PreviousBone = INDEX_NONE;
		FBoneTransform* Next = nullptr;
	};

	/** Writes lane Lane of Swung as the pending bone of that lane. */
	template <uint32 Lane>
	FORCEINLINE void WriteLane(const FPendingSwings& Pending, FCSPose<FCompactPose>& Pose, const QVPhysics::FSwungLanes& Swung)
	{
		WriteBone(Pending.Next + Lane, Pose, Pending.Bones[Lane], QVPhysics::Lanes::Get<Lane>(Swung.Rotation), QVPhysics::Lanes::Get<Lane>(Swung.Location));
	}

	/** Swings and writes the pending joints, in their order; lanes past them repeat the first and are not written. */
	FORCEINLINE void SwingPending(FPendingSwings& Pending, FCSPose<FCompactPose>& Pose, const QVPhysics::FWorldToComponentLanes& ToComponentLanes,
		const QVPhysics::FWorldToComponent& ToComponent)
	{
		const int32 Num = Pending.Num;
		for (int32 Lane = 0; Lane < Num; ++Lane)
		{
			Pending.bAscending &= Pending.PreviousBone < Pending.Bones[Lane];
			Pending.PreviousBone = Pending.Bones[Lane];
		}
		for (int32 Lane = Num; Lane < 4; ++Lane)
		{
			Pending.Joints[Lane] = Pending.Joints[0];
		}
		QVPhysics::FSwungLanes Swung;
		if (Num > 1 && QVPhysics::SwingFourLanes(Pending.Joints, ToComponentLanes, Swung))
		{
			WriteLane<0>(Pending, Pose, Swung);
			WriteLane<1>(Pending, Pose, Swung);
			if (Num > 2)
			{
				WriteLane<2>(Pending, Pose, Swung);
			}
			if (Num > 3)
			{
				WriteLane<3>(Pending, Pose, Swung);
			}
		}
		else
		{
			// A single joint, or a half-turn among them: one joint at a time.
			for (int32 Lane = 0; Lane < Num; ++Lane)
			{
				const QVPhysics::FSwungBone One = QVPhysics::SwingBone(Pending.Joints[Lane], ToComponent);
				WriteBone(Pending.Next + Lane, Pose, Pending.Bones[Lane], One.Rotation, One.Location);
			}
		}
		Pending.Next += Num;
		Pending.Num = 0;
	}

	/** Up to four chain joints the pose read has yet to bring into world space, from any chains. */
	struct FPendingJoints
	{
		const FTransform* Bones[QVPhysics::Lanes::NumLanes];
		FVector* Positions[QVPhysics::Lanes::NumLanes];
		FQuat* Rotations[QVPhysics::Lanes::NumLanes];
		int32 Num = 0;
	};

	/** The component transform in every lane: its rotation and location, and its scale unless that is exactly 1. */
	struct FComponentToWorldLanes
	{
		QVPhysics::Lanes::FQuats Rotation;
		QVPhysics::Lanes::FVectors Location;
		QVPhysics::Lanes::FVectors Scale;
		bool bUnitScale;

		explicit FComponentToWorldLanes(const QVPhysics::FComponentToWorld& ToWorld)
			: Rotation(QVPhysics::Lanes::Splat(ToWorld.Rotation))
			, Location(QVPhysics::Lanes::Splat(ToWorld.Location))
			, Scale(QVPhysics::Lanes::Splat(ToWorld.Scale))
			, bUnitScale(ToWorld.bUnitScale)
		{
		}

		/** FComponentToWorld of four component-space points: the scale (unless exactly 1), the rotation, the location. */
		FORCEINLINE QVPhysics::Lanes::FVectors operator()(const QVPhysics::Lanes::FVectors& Local) const
		{
			using namespace QVPhysics::Lanes;
			const FVectors Scaled =
				bUnitScale ? Local : FVectors{VectorMultiply(Scale.X, Local.X), VectorMultiply(Scale.Y, Local.Y), VectorMultiply(Scale.Z, Local.Z)};
			return Add(RotateVector(Rotation, Scaled), Location);
		}
	};

	/** Probe (ProbeFinite) in every lane. */
	FORCEINLINE void ProbeFiniteLanes(VectorRegister4Double& Probe, const VectorRegister4Double& Value)
	{
		Probe = VectorAdd(Probe, VectorMultiply(Value, VectorZeroDouble()));
	}

	/** Writes lane i of Value to *Out[i] for the first Num lanes (Num 1 to 4). */
	template <typename LanesType, typename ValueType>
	FORCEINLINE void WriteLanes(const LanesType& Value, ValueType* const (&Out)[QVPhysics::Lanes::NumLanes], int32 Num)
	{
		using QVPhysics::Lanes::Get;
		*Out[0] = Get<0>(Value);
		if (Num > 1)
		{
			*Out[1] = Get<1>(Value);
		}
		if (Num > 2)
		{
			*Out[2] = Get<2>(Value);
		}
		if (Num > 3)
		{
			*Out[3] = Get<3>(Value);
		}
	}

	/**
	 * Writes the pending joints' world positions (FComponentToWorld of their component-space locations) and rotations (the
	 * component rotation times theirs), four lanes at once, and probes what they read and wrote; a lane past the pending
	 * joints repeats the first and is not written.
	 */
	void ReadPendingJoints(FPendingJoints& Pending, const FComponentToWorldLanes& ToWorld, VectorRegister4Double& Probe)
	{
		using namespace QVPhysics::Lanes;
		const int32 Num = Pending.Num;
		const FTransform* const B[NumLanes] = {Pending.Bones[0], Pending.Bones[Num > 1 ? 1 : 0], Pending.Bones[Num > 2 ? 2 : 0], Pending.Bones[Num > 3 ? 3 : 0]};
		// Each result is probed and written as soon as it is made, so little stays in the registers at once.
		const FVectors World = ToWorld(Gather(B[0]->GetTranslation(), B[1]->GetTranslation(), B[2]->GetTranslation(), B[3]->GetTranslation()));
		ProbeFiniteLanes(Probe, World.X);
		ProbeFiniteLanes(Probe, World.Y);
		ProbeFiniteLanes(Probe, World.Z);
		WriteLanes(World, Pending.Positions, Num);
		const FQuats Rotation = Multiply(ToWorld.Rotation, Gather(B[0]->GetRotation(), B[1]->GetRotation(), B[2]->GetRotation(), B[3]->GetRotation()));
		ProbeFiniteLanes(Probe, Rotation.X);
		ProbeFiniteLanes(Probe, Rotation.Y);
		ProbeFiniteLanes(Probe, Rotation.Z);
		ProbeFiniteLanes(Probe, Rotation.W);
		WriteLanes(Rotation, Pending.Rotations, Num);
		const FVectors Scale = Gather(B[0]->GetScale3D(), B[1]->GetScale3D(), B[2]->GetScale3D(), B[3]->GetScale3D());
		ProbeFiniteLanes(Probe, Scale.X);
		ProbeFiniteLanes(Probe, Scale.Y);
		ProbeFiniteLanes(Probe, Scale.Z);
		Pending.Num = 0;
	}

	/** World position of a compact-pose bone: the component transform applied to its component-space location. */
	FORCEINLINE FVector WorldPositionOf(FCSPose<FCompactPose>& Pose, int32 CompactIndex, const QVPhysics::FComponentToWorld& ToWorld)
	{
		return ToWorld(Pose.GetComponentSpaceTransform(FCompactPoseBoneIndex(CompactIndex)).GetLocation());
	}
}

void FAnimNode_QuivaraPhysics::EvaluateSkeletalControl_AnyThread(FComponentSpacePoseContext& Output, TArray<FBoneTransform>& OutBoneTransforms)
{
	check(OutBoneTransforms.Num() == 0);
	if (Chains.Num() == 0)
	{
		return;
	}
	SCOPE_CYCLE_COUNTER(STAT_QVPhysicsEvaluate);
	const double StartSeconds = FPlatformTime::Seconds();

	const FTransform& ComponentTransform = Output.AnimInstanceProxy->GetComponentTransform();
	if (ComponentTransform.GetTranslation().ContainsNaN() || ComponentTransform.GetRotation().ContainsNaN() || ComponentTransform.GetScale3D().ContainsNaN())
	{
		// A broken frame writes nothing and counts as a teleport: the chains restart from the next finite pose.
		RestartChains();
		return;
	}
	WorldScale = QVPhysics::WorldScaleOf(ComponentTransform.GetScale3D());
	ComponentRotation = ComponentTransform.GetRotation();
	ComponentHeight = static_cast<float>(ComponentTransform.GetTranslation().Z);

	DetectTeleport(ComponentTransform);
	if (!ReadAnimatedPose(Output.Pose, ComponentTransform))
	{
		RestartChains();
		return;
	}
	const bool bAnyChainInitialised = PrepareChains();
	const double SetupSeconds = FPlatformTime::Seconds();

	// The kinds resolved once for the whole evaluation, warm-up, steps and output: resolving is a pure function of the
	// node's kinds.
	FQVPhysicsNodeSim::FResolvedKinds ResolvedKinds;
	FQVPhysicsNodeSim::ResolveKinds(*this, ResolvedKinds);
	FQVProfileSample Sample;
	Sample.WarmUps = WarmUpChains(bAnyChainInitialised, ResolvedKinds);
	float BlendAlpha = 0.0f;
	Sample.Steps = AdvanceFixedSteps(BlendAlpha, ResolvedKinds);
	const double LoopSeconds = FPlatformTime::Seconds();

	// One view and one table of the capsules' final axes serve the output of every chain.
	const QVPhysics::FSimContext Context = FQVPhysicsNodeSim::MakeContext(*this, ResolvedKinds);
	QVPhysics::FPassCapsuleList OutputCapsules;
	bool bOutputCapsulesBuilt = false;
	uint64 OutputGroups[2] = {0, 0};
	// The ablation switch read once for the output of every chain.
	const bool bProjectOutput = bCollide && (QVPhysicsCVars::Ablate.GetValueOnAnyThread() & QVPhysics::EAblateStage::OutputProjection) == 0;
	if (OutputRows.Num() != Chains.Num())
	{
		OutputRows.SetNum(Chains.Num());
	}
	for (int32 ChainIndex = 0; ChainIndex < Chains.Num(); ++ChainIndex)
	{
		const FChain& Chain = Chains[ChainIndex];
		const QVPhysics::FChainKind Kind = Context.Kind(Chain);
		if (!Kind.bValid)
		{
			continue;
		}
		const int32 NumPoints = Chain.Positions.Num();
		TArray<FVector>& OutputScratch = OutputRows[ChainIndex];
		if (OutputScratch.Num() != NumPoints)
		{
			OutputScratch.SetNum(NumPoints);
		}
		BlendToThisFrame(Chain, Kind.Pin(), BlendAlpha, OutputScratch);
		if (bGroundPlane && Kind.IsCloth())
		{
			const float Floor = GroundHeightCm * WorldScale + ComponentHeight;
			for (int32 Joint = Kind.Pin() + 1; Joint < NumPoints; ++Joint)
			{
				OutputScratch[Joint].Z = FMath::Max(OutputScratch[Joint].Z, static_cast<double>(Floor));
			}
		}
		if (bProjectOutput && !Kind.IsBody())
		{
			if (!bOutputCapsulesBuilt)
			{
				// The reach of the cape kind is read by the output of cape chains alone.
				bool bCapes = false;
				for (const FChain& Other : Chains)
				{
					bCapes |= Other.bIsCape;
				}
				QVPhysics::BuildPassCapsules(Context, OutputCapsules, bCapes);
				OutputGroups[0] = QVPhysics::GroupMask(OutputCapsules, false);
				OutputGroups[1] = QVPhysics::GroupMask(OutputCapsules, true);
				bOutputCapsulesBuilt = true;
			}
			QVPhysics::ProjectOutput(Context, OutputCapsules, OutputGroups[Kind.IsHair() ? 1 : 0], Chain, Kind, OutputScratch);
		}
	}
	// The output has read the target row: the animated row takes it in trade for the last step's pose, so the bones are
	// swung from this frame's pose and the next evaluation starts from it (PrepareChains takes it as the start), while the
	// next pose is read into the traded row.
	for (FChain& Chain : Chains)
	{
		Swap(Chain.AnimPositions, Chain.AnimTargetPositions);
	}
	const bool bSorted = WriteBackBones(ResolvedKinds, Output.Pose, ComponentTransform, OutBoneTransforms);

	// The chains write their bones parents first; when the chains' own order already gives ascending bones the sort is
	// skipped (the indices are unique, so a sorted list is the sort's own result).
	if (!bSorted)
	{
		OutBoneTransforms.Sort(FCompareBoneTransformIndex());
	}
	const double EndSeconds = FPlatformTime::Seconds();

	if (QVPhysicsCVars::Profile.GetValueOnAnyThread() > 0)
	{
		Sample.TotalSeconds = EndSeconds - StartSeconds;
		Sample.SimulateSeconds = LoopSeconds - SetupSeconds;
		Sample.WriteBackSeconds = EndSeconds - LoopSeconds;
		QVPhysicsProfile::AddEvaluation(Sample);
	}

#if ENABLE_DRAW_DEBUG
	if (bDrawDebug)
	{
		for (const FRuntimeCapsule& Capsule : RuntimeCapsules)
		{
			Output.AnimInstanceProxy->AnimDrawDebugLine(Capsule.AxisA, Capsule.AxisB, FColor::Cyan, false, -1.0f, 1.0f, SDPG_World);
		}
	}
#endif
}

void FAnimNode_QuivaraPhysics::DetectTeleport(const FTransform& ComponentTransform)
{
	const FVector Location = ComponentTransform.GetLocation();
	const FQuat Rotation = ComponentTransform.GetRotation();
	if (bHasPrevTransform
		&& QVPhysics::IsTeleport(PrevComponentLocation, PrevComponentRotation, Location, Rotation, TeleportDistanceThresholdCm,
			TeleportRotationThresholdDeg))
	{
		// Snap to the new pose instead of swinging across the jump; the capsules jump too instead of sweeping.
		for (FChain& Chain : Chains)
		{
			Chain.bInitialized = false;
		}
		bCapsuleStartsValid = false;
	}
	PrevComponentLocation = Location;
	PrevComponentRotation = Rotation;
	bHasPrevTransform = true;
}

void FAnimNode_QuivaraPhysics::RestartChains()
{
	for (FChain& Chain : Chains)
	{
		Chain.bInitialized = false;
	}
	bCapsuleStartsValid = false;
	bHasPrevTransform = false;
}

bool FAnimNode_QuivaraPhysics::ReadAnimatedPose(FCSPose<FCompactPose>& Pose, const FTransform& ComponentTransform)
{
	// Not a number or infinite anywhere in what is read makes the whole pose unusable.
	double Probe = 0.0;
	const QVPhysics::FComponentToWorld ToWorld(ComponentTransform);
	const FComponentToWorldLanes ToWorldLanes(ToWorld);
	VectorRegister4Double ProbeLanes = VectorZeroDouble();
	// The capsules' axes two capsules at a time (lanes A, B, A, B), the odd one on its own.
	const int32 NumCapsules = RuntimeCapsules.Num();
	FRuntimeCapsule* Capsules = RuntimeCapsules.GetData();
	int32 CapsuleIndex = 0;
	for (; CapsuleIndex + 2 <= NumCapsules; CapsuleIndex += 2)
	{
		FRuntimeCapsule& First = Capsules[CapsuleIndex];
		FRuntimeCapsule& Second = Capsules[CapsuleIndex + 1];
		const FTransform& FirstA = Pose.GetComponentSpaceTransform(FCompactPoseBoneIndex(First.BoneIndexA));
		const FTransform& FirstB = Pose.GetComponentSpaceTransform(FCompactPoseBoneIndex(First.BoneIndexB));
		const FTransform& SecondA = Pose.GetComponentSpaceTransform(FCompactPoseBoneIndex(Second.BoneIndexA));
		const FTransform& SecondB = Pose.GetComponentSpaceTransform(FCompactPoseBoneIndex(Second.BoneIndexB));
		const QVPhysics::Lanes::FVectors World =
			ToWorldLanes(QVPhysics::Lanes::Gather(FirstA.GetTranslation(), FirstB.GetTranslation(), SecondA.GetTranslation(), SecondB.GetTranslation()));
		// The end's lift on the B lanes only; the A lanes keep their height (the probe of Z + 0 says what Z's would).
		const VectorRegister4Double Lifted = VectorAdd(World.Z,
			MakeVectorRegisterDouble(0.0, static_cast<double>(First.EndUpCm * WorldScale), 0.0, static_cast<double>(Second.EndUpCm * WorldScale)));
		ProbeFiniteLanes(ProbeLanes, World.X);
		ProbeFiniteLanes(ProbeLanes, World.Y);
		ProbeFiniteLanes(ProbeLanes, Lifted);
		const QVPhysics::Lanes::FVectors LiftedWorld = {World.X, World.Y, Lifted};
		First.TargetA = QVPhysics::Lanes::Get<0>(World);
		First.TargetB = QVPhysics::Lanes::Get<1>(LiftedWorld);
		Second.TargetA = QVPhysics::Lanes::Get<2>(World);
		Second.TargetB = QVPhysics::Lanes::Get<3>(LiftedWorld);
	}
	for (; CapsuleIndex < NumCapsules; ++CapsuleIndex)
	{
		FRuntimeCapsule& Capsule = Capsules[CapsuleIndex];
		Capsule.TargetA = WorldPositionOf(Pose, Capsule.BoneIndexA, ToWorld);
		Capsule.TargetB = WorldPositionOf(Pose, Capsule.BoneIndexB, ToWorld);
		Capsule.TargetB.Z += Capsule.EndUpCm * WorldScale;
		ProbeFinite(Probe, Capsule.TargetA);
		ProbeFinite(Probe, Capsule.TargetB);
	}
	// The chains' joints are read four at a time, across chains.
	FPendingJoints Pending;
	for (FChain& Chain : Chains)
	{
		const int32 NumJoints = Chain.BoneIndices.Num();
		check(NumJoints >= 2);
		// Sized once: the rows keep their length from one evaluation to the next.
		if (Chain.AnimTargetPositions.Num() != NumJoints + 1 || Chain.AnimRotations.Num() != NumJoints)
		{
			Chain.AnimTargetPositions.SetNum(NumJoints + 1);
			Chain.AnimRotations.SetNum(NumJoints);
		}
		// Sized just above: read and written through their data.
		const int32* BoneIndices = Chain.BoneIndices.GetData();
		FVector* AnimPositions = Chain.AnimTargetPositions.GetData();
		FQuat* AnimRotations = Chain.AnimRotations.GetData();
		for (int32 Joint = 0; Joint < NumJoints; ++Joint)
		{
			Pending.Bones[Pending.Num] = &Pose.GetComponentSpaceTransform(FCompactPoseBoneIndex(BoneIndices[Joint]));
			Pending.Positions[Pending.Num] = &AnimPositions[Joint];
			Pending.Rotations[Pending.Num] = &AnimRotations[Joint];
			if (++Pending.Num == QVPhysics::Lanes::NumLanes)
			{
				ReadPendingJoints(Pending, ToWorldLanes, ProbeLanes);
			}
		}
	}
	if (Pending.Num > 0)
	{
		ReadPendingJoints(Pending, ToWorldLanes, ProbeLanes);
	}
	for (FChain& Chain : Chains)
	{
		const int32 NumJoints = Chain.BoneIndices.Num();
		FVector* AnimPositions = Chain.AnimTargetPositions.GetData();
		AnimPositions[NumJoints] = AnimPositions[NumJoints - 1] + (AnimPositions[NumJoints - 1] - AnimPositions[NumJoints - 2]) * QVPhysics::TipExtension;
	}
	if (VectorMaskBits(VectorCompareEQ(ProbeLanes, VectorZeroDouble())) != 0b1111)
	{
		return false;
	}
	return Probe == 0.0;
}

bool FAnimNode_QuivaraPhysics::PrepareChains()
{
	for (FRuntimeCapsule& Capsule : RuntimeCapsules)
	{
		if (!bCapsuleStartsValid)
		{
			Capsule.StartA = Capsule.TargetA;
			Capsule.StartB = Capsule.TargetB;
		}
		Capsule.AxisA = Capsule.TargetA;
		Capsule.AxisB = Capsule.TargetB;
	}

	// The rows trade places instead of being copied. The pose was read into the target row; the animated row holds the
	// previous evaluation's target (the evaluation's end put it there) and becomes this one's start, and the animated row
	// keeps what the start held: the step loop writes every point of it before a step reads it. Only a chain that starts
	// afresh, and the warm-up that follows, read it first: then it takes the pose.
	bool bAnyChainInitialised = false;
	for (FChain& Chain : Chains)
	{
		Swap(Chain.AnimStartPositions, Chain.AnimPositions);
		if (!Chain.bInitialized)
		{
			QVPhysics::CopyInto(Chain.AnimPositions, Chain.AnimTargetPositions);
			InitChain(Chain);
			bAnyChainInitialised = true;
			QVPhysics::CopyInto(Chain.AnimStartPositions, Chain.AnimTargetPositions);
		}
		if (Chain.AnimStartPositions.Num() != Chain.AnimTargetPositions.Num())
		{
			QVPhysics::CopyInto(Chain.AnimStartPositions, Chain.AnimTargetPositions);
		}
		if (Chain.AnimPositions.Num() != Chain.AnimTargetPositions.Num())
		{
			QVPhysics::CopyInto(Chain.AnimPositions, Chain.AnimTargetPositions);
		}
	}
	if (bAnyChainInitialised)
	{
		for (FChain& Chain : Chains)
		{
			QVPhysics::CopyInto(Chain.AnimPositions, Chain.AnimTargetPositions);
		}
	}
	return bAnyChainInitialised;
}

int32 FAnimNode_QuivaraPhysics::WarmUpChains(bool bAnyChainInitialised, const FResolvedKindRow& ResolvedKinds)
{
	const int32 Frames = QVPhysics::ClampWarmUpFrames(WarmUpFrames);
	if (!bAnyChainInitialised || Frames <= 0)
	{
		return 0;
	}
	// The chains settle on this evaluation's pose, with the capsules held there too, before the first frame is shown.
	const int32 NumSubSteps = QVPhysics::ClampSubSteps(SubSteps);
	const float Dt = QVPhysics::WarmUpStepSeconds / static_cast<float>(NumSubSteps);
	QVPhysics::FIntegrationPlan IntegrationPlan;
	QVPhysics::FRingPlan RingPlan;
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		for (int32 SubStep = 0; SubStep < NumSubSteps; ++SubStep)
		{
			FQVPhysicsNodeSim::StepChains(*this, Dt, ResolvedKinds, &IntegrationPlan, &RingPlan);
		}
	}
	return 1;
}

int32 FAnimNode_QuivaraPhysics::AdvanceFixedSteps(float& OutBlendAlpha, const FResolvedKindRow& ResolvedKinds)
{
	const QVPhysics::FFixedStepPlan Plan = QVPhysics::BeginFixedSteps(StepAccumulator, SimulationFrequency, MaxStepsPerFrame, LastDeltaTime);
	const int32 NumSubSteps = QVPhysics::ClampSubSteps(SubSteps);
	const float Dt = Plan.Step / static_cast<float>(NumSubSteps);
	// The chains' grouping for the integration and the ring constraint's strips, kept from earlier evaluations or made by
	// the first step, and kept by the others.
	FQVPhysicsSolverCache& Plans = FQVPhysicsNodeSim::StepPlans(*this, ResolvedKinds);

	int32 Steps = 0;
	for (int32 StepIndex = 0; QVPhysics::IsStepDue(Plan, StepAccumulator, StepIndex); ++StepIndex)
	{
		// The body and the animated pose move from the previous evaluation's pose to this one's over the frame's time;
		// each step sees them where they are at the step's own end, whatever the frame rate.
		const float F1 = QVPhysics::StepEndFraction(Plan, StepAccumulator);
		// Only the frame's last step keeps its start state for the output blend: an earlier step's would be overwritten.
		const bool bLastStep = !QVPhysics::IsStepDue(Plan, StepAccumulator - Plan.Step, StepIndex + 1);
		for (FRuntimeCapsule& Capsule : RuntimeCapsules)
		{
			Capsule.AxisA = Capsule.StartA + (Capsule.TargetA - Capsule.StartA) * F1;
			Capsule.AxisB = Capsule.StartB + (Capsule.TargetB - Capsule.StartB) * F1;
		}
		for (FChain& Chain : Chains)
		{
			const QVPhysics::FChainKind Kind = ResolvedKinds.IsValidIndex(Chain.KindIndex) ? ResolvedKinds[Chain.KindIndex] : QVPhysics::FChainKind();
			const FVector InertiaShift = ApplyWorldInertiaOf(Chain, Kind, F1);
			const int32 NumAnimPoints = Chain.AnimPositions.Num();
			check(Chain.AnimStartPositions.Num() >= NumAnimPoints && Chain.AnimTargetPositions.Num() >= NumAnimPoints);
			FVector* AnimPositions = Chain.AnimPositions.GetData();
			const FVector* AnimStart = Chain.AnimStartPositions.GetData();
			const FVector* AnimTarget = Chain.AnimTargetPositions.GetData();
			for (int32 Joint = 0; Joint < NumAnimPoints; ++Joint)
			{
				AnimPositions[Joint] = AnimStart[Joint] + (AnimTarget[Joint] - AnimStart[Joint]) * F1;
			}
			if (!bLastStep)
			{
				continue;
			}
			QVPhysics::CopyInto(Chain.StepStartPositions, Chain.Positions);
			// The output blends from this start state to the step's result. The free joints were just carried along with
			// the body; carry the pinned joints of the start state the same way, so the start state keeps its bone lengths
			// (otherwise a running character's chains stretch by up to a step of body motion between frames).
			const int32 PinnedEnd = FMath::Min(Kind.Pin(), Chain.StepStartPositions.Num() - 1);
			FVector* StepStart = Chain.StepStartPositions.GetData();
			for (int32 Joint = 0; Joint <= PinnedEnd; ++Joint)
			{
				StepStart[Joint] += InertiaShift;
			}
		}

		for (int32 SubStep = 0; SubStep < NumSubSteps; ++SubStep)
		{
			FQVPhysicsNodeSim::StepChains(*this, Dt, ResolvedKinds, &Plans.Integration, &Plans.Rings, &Plans.HardCollide);
		}
		StepAccumulator -= Plan.Step;
		++Steps;
	}

	for (FRuntimeCapsule& Capsule : RuntimeCapsules)
	{
		Capsule.AxisA = Capsule.StartA = Capsule.TargetA;
		Capsule.AxisB = Capsule.StartB = Capsule.TargetB;
	}
	bCapsuleStartsValid = true;

	OutBlendAlpha = QVPhysics::OutputBlend(Plan, StepAccumulator);
	return Steps;
}

bool FAnimNode_QuivaraPhysics::WriteBackBones(const FResolvedKindRow& ResolvedKinds, FCSPose<FCompactPose>& Pose, const FTransform& ComponentTransform,
	TArray<FBoneTransform>& OutBoneTransforms) const
{
	const QVPhysics::FWorldToComponent ToComponent(ComponentTransform.GetLocation(), ComponentRotation, ComponentTransform.GetScale3D());
	const QVPhysics::FWorldToComponentLanes ToComponentLanes(ToComponent);
	// The free joints of every chain with a kind are written: the output list takes them all at once.
	const auto FirstFreeJoint = [&ResolvedKinds](const FChain& Chain)
	{
		return ResolvedKinds.IsValidIndex(Chain.KindIndex) && ResolvedKinds[Chain.KindIndex].bValid ? ResolvedKinds[Chain.KindIndex].Pin() : Chain.BoneIndices.Num();
	};
	int32 NumWritten = 0;
	for (const FChain& Chain : Chains)
	{
		NumWritten += FMath::Max(Chain.BoneIndices.Num() - FirstFreeJoint(Chain), 0);
	}
	FPendingSwings Pending;
	const int32 FirstWritten = OutBoneTransforms.AddUninitialized(NumWritten);
	Pending.Next = OutBoneTransforms.GetData() + FirstWritten;
	// The pinned joints keep the animation; every free joint is aimed at its simulated child (the tip aims the last). The
	// free joints, chain by chain and parents first, are swung four at a time in vector lanes (across chains) and
	// written in that order.
	for (int32 ChainIndex = 0; ChainIndex < Chains.Num(); ++ChainIndex)
	{
		const FChain& Chain = Chains[ChainIndex];
		const int32 PinnedSegments = FirstFreeJoint(Chain);
		const int32 NumJoints = Chain.BoneIndices.Num();
		if (PinnedSegments >= NumJoints)
		{
			continue;
		}
		// One size check, then the rows are read through their data.
		const TArray<FVector>& Out = OutputRows[ChainIndex];
		check(Chain.AnimPositions.Num() > NumJoints && Out.Num() > NumJoints && Chain.AnimRotations.Num() >= NumJoints);
		const FVector* AnimPositions = Chain.AnimPositions.GetData();
		const FQuat* AnimRotations = Chain.AnimRotations.GetData();
		const int32* BoneIndices = Chain.BoneIndices.GetData();
		const FVector* OutPositions = Out.GetData();
		for (int32 Joint = PinnedSegments; Joint < NumJoints; ++Joint)
		{
			Pending.Joints[Pending.Num] = {&AnimPositions[Joint], &OutPositions[Joint], &AnimRotations[Joint]};
			Pending.Bones[Pending.Num] = BoneIndices[Joint];
			if (++Pending.Num == 4)
			{
				SwingPending(Pending, Pose, ToComponentLanes, ToComponent);
			}
		}
	}
	if (Pending.Num > 0)
	{
		SwingPending(Pending, Pose, ToComponentLanes, ToComponent);
	}
	check(Pending.Next == OutBoneTransforms.GetData() + OutBoneTransforms.Num());
	return Pending.bAscending;
}

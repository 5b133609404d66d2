#include "physics/support/QVTestWorld.h"

#include "AnimNode_QuivaraPhysicsSim.h"
#include "Physics/QVCapsuleReach.h"
#include "Physics/QVHardCollision.h"
#include "Physics/QVPassCapsules.h"

namespace QVPhysicsTest
{
	QVPhysics::FSolverSettings DefaultSettings()
	{
		return FQVPhysicsNodeSim::MakeSettings(FAnimNode_QuivaraPhysics());
	}

	void SetStripCollisionSettings(QVPhysics::FSolverSettings& Settings)
	{
		Settings.WorldScale = 1.0f;
		Settings.Margins.MarginCm = 1.0f;
		Settings.Margins.ClothMarginCm = 0.5f;
		Settings.Margins.CapsuleRadiusScale = 1.0f;
		Settings.MaxPushPerStepCm = 2.0f;
	}

	QVPhysics::FChainKind MakeKind(QVPhysics::EChainGroup Group, int32 PinnedSegments)
	{
		QVPhysics::FChainKind Kind;
		Kind.bValid = true;
		Kind.Group = Group;
		Kind.PinnedSegments = PinnedSegments;
		Kind.Stiffness = 0.0f;
		Kind.Damping = 0.0f;
		Kind.GravityScale = 0.0f;
		Kind.TipLoose = 0.0f;
		Kind.SwingSpeed = 1.0f;
		Kind.Coherence = 0.0f;
		Kind.WorldInertia = 1.0f;
		return Kind;
	}

	FQVPhysicsChain MakeLineChain(const FVector& Root, const FVector& Step, int32 NumJoints, int32 KindIndex)
	{
		FQVPhysicsChain Chain;
		Chain.KindIndex = KindIndex;
		for (int32 Joint = 0; Joint < NumJoints; ++Joint)
		{
			Chain.BoneIndices.Add(Joint);
			Chain.AnimPositions.Add(Root + Step * static_cast<double>(Joint));
		}
		Chain.AnimPositions.Add(Root + Step * (static_cast<double>(NumJoints) - 0.5));
		Chain.Positions = Chain.AnimPositions;
		Chain.PrevPositions = Chain.AnimPositions;
		Chain.StepStartPositions = Chain.AnimPositions;
		Chain.AnimTargetPositions = Chain.AnimPositions;
		Chain.AnimStartPositions = Chain.AnimPositions;
		for (int32 Joint = 0; Joint < NumJoints; ++Joint)
		{
			Chain.RestLengths.Add(static_cast<float>((Chain.AnimPositions[Joint + 1] - Chain.AnimPositions[Joint]).Size()));
		}
		Chain.bInitialized = true;
		return Chain;
	}

	FQVRuntimeCapsule MakeCapsule(const FVector& A, const FVector& B, float Radius, bool bHair, bool bCloth)
	{
		FQVRuntimeCapsule Capsule;
		Capsule.AxisA = A;
		Capsule.AxisB = B;
		Capsule.Radius = Radius;
		Capsule.bCollidesHair = bHair;
		Capsule.bCollidesCloth = bCloth;
		return Capsule;
	}

	double MaxLengthError(const FQVPhysicsChain& Chain)
	{
		double Worst = 0.0;
		for (int32 Joint = 1; Joint < Chain.Positions.Num(); ++Joint)
		{
			const double Length = (Chain.Positions[Joint] - Chain.Positions[Joint - 1]).Size();
			Worst = FMath::Max(Worst, FMath::Abs(Length - static_cast<double>(Chain.RestLengths[Joint - 1])));
		}
		return Worst;
	}

	bool PushPointOut(const QVPhysics::FCapsuleView& View, FVector& X, bool bHair, const FQVPhysicsChain& Chain, int32 Row, QVPhysics::EContactPoint Type,
		const FQVPhysicsChain* ChainB, float Fraction)
	{
		QVPhysics::FPassCapsuleList Capsules;
		QVPhysics::BuildPassCapsules(View, Capsules);
		const QVPhysics::EReachKind Kind = QVPhysics::ReachKindOf(bHair, Chain.bIsCape);
		const TArray<FVector> Around = {X};
		const QVPhysics::FRegionCandidates Region =
			QVPhysics::GatherRegionCandidates(Capsules, QVPhysics::GroupMask(Capsules, bHair), Kind, Around, 0, 0, 2.0 * View.Settings.WorldScale);
		return QVPhysics::MayReach(Capsules, Region, X, Kind)
			&& QVPhysics::PushOutOfPassCapsules(View, Capsules, Region, X, bHair, Kind, Chain, Row, Type, ChainB,
				Fraction);
	}
}

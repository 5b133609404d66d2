// The physics node's solver step and its named entry points into the solver passes; the numerics live in Physics/.
#include "AnimNode_QuivaraPhysics.h"

#include "AnimNode_QuivaraPhysicsSim.h"
#include "Physics/QVCapsuleContact.h"
#include "Physics/QVChainNeighbours.h"
#include "Physics/QVChainStep.h"
#include "Physics/QVClothConstraints.h"
#include "Physics/QVHardCollision.h"
#include "Physics/QVRestClearance.h"
#include "QuivaraJiggleSettings.h"
#include "QuivaraPhysicsDiagnostics.h"
#include "QuivaraWindSettings.h"

void FAnimNode_QuivaraPhysics::StepChains(float Dt)
{
	FQVPhysicsNodeSim::FResolvedKinds ResolvedKinds;
	FQVPhysicsNodeSim::ResolveKinds(*this, ResolvedKinds);
	FQVPhysicsNodeSim::StepChains(*this, Dt, ResolvedKinds);
}

void FQVPhysicsNodeSim::StepChains(FAnimNode_QuivaraPhysics& Node, float Dt, const FResolvedKinds& ResolvedKinds, QVPhysics::FIntegrationPlan* Plan,
	QVPhysics::FRingPlan* RingPlan, QVPhysics::FHardCollidePlan* HardCollidePlan)
{
	QVPhysics::FStepInputs Inputs;
	Inputs.IntegrationPlan = Plan;
	Inputs.RingPlan = RingPlan;
	Inputs.HardCollidePlan = HardCollidePlan;
	if (Node.bUseSceneWind)
	{
		// One snapshot per step: the game thread may be editing the project wind meanwhile.
		const UQuivaraWindSettings::FValues Wind = UQuivaraWindSettings::GetValues();
		Inputs.Wind.Strength = Wind.bEnabled ? Wind.Strength : 0.0f;
		Inputs.Wind.Direction = Wind.Direction;
		Inputs.Wind.Gustiness = Wind.Gustiness;
		Inputs.Wind.GustSpeed = Wind.GustSpeed;
	}
	else
	{
		// The node's own wind blows in component space and turns with the character.
		Inputs.Wind.Strength = Node.WindStrength;
		Inputs.Wind.Direction = Node.ComponentRotation.RotateVector(Node.WindDirection);
		Inputs.Wind.Gustiness = Node.WindGustiness;
		Inputs.Wind.GustSpeed = Node.WindGustSpeed;
	}
	Inputs.Jiggle = Node.EffectiveJiggle();
	Inputs.bPreCollision = Node.bPreCollision || QVPhysicsCVars::PreCollision.GetValueOnAnyThread() > 0;
	Inputs.AblateMask = QVPhysicsCVars::Ablate.GetValueOnAnyThread();

	Inputs.bAnyKindCoherent = AnyKindCoherent(ResolvedKinds);
	QVPhysics::FSimContext Context = MakeContext(Node, ResolvedKinds);
	QVPhysics::FCoherenceState Coherence{Node.Neighbours, Node.bNeighboursBuilt, Node.CoherenceOffsets, Node.CoherenceVelocities};
	QVPhysics::StepChains(Context, Dt, Inputs, Node.WindTime, Coherence);
}

float FAnimNode_QuivaraPhysics::EffectiveJiggle() const
{
	if (!bBodyJiggle)
	{
		return 0.0f;
	}
	const UQuivaraJiggleSettings::FValues Jiggle = UQuivaraJiggleSettings::GetValues();
	if (!Jiggle.bEnabled)
	{
		return 0.0f;
	}
	return FMath::Clamp(JiggleAmount * Jiggle.Amount, 0.0f, QVPhysics::MaxJiggleAmount);
}

void FAnimNode_QuivaraPhysics::InitChain(FChain& Chain)
{
	QVPhysics::InitChain(FQVPhysicsNodeSim::MakeView(*this), Chain);
}

float FAnimNode_QuivaraPhysics::RestFloor(const FChain& Chain, int32 Joint, int32 Capsule, int32 Mode) const
{
	if (Mode < 0 || Mode >= QVPhysics::NumSegmentSamples)
	{
		return QVPhysics::NoLimit;
	}
	return QVPhysics::RestFloor(FQVPhysicsNodeSim::MakeView(*this), Chain, Joint, Capsule, static_cast<QVPhysics::ESegmentSample>(Mode));
}

float FAnimNode_QuivaraPhysics::RefChordFloor(const FChain& A, int32 RowA, const FChain& B, int32 RowB, int32 Capsule) const
{
	return QVPhysics::RefChordFloor(FQVPhysicsNodeSim::MakeView(*this), A, RowA, B, RowB, Capsule);
}

float FAnimNode_QuivaraPhysics::EdgeRestFloor(const FChain& A, int32 RowA, const FChain& B, int32 RowB, int32 Capsule) const
{
	return QVPhysics::EdgeRestFloor(FQVPhysicsNodeSim::MakeView(*this), A, RowA, B, RowB, Capsule);
}

float FAnimNode_QuivaraPhysics::CapRadius(const FRuntimeCapsule& Capsule, float T, bool bHair) const
{
	return QVPhysics::FCapsuleView::CapRadius(Capsule, T, bHair);
}

float FAnimNode_QuivaraPhysics::MarginFor(bool bHair, const FRuntimeCapsule& Capsule, const FChain& Chain) const
{
	return FQVPhysicsNodeSim::MakeView(*this).MarginFor(bHair, Capsule, Chain);
}

bool FAnimNode_QuivaraPhysics::Penetration(const FVector& Point, const FRuntimeCapsule& Capsule, FVector& OutPush, float Floor, float Margin,
	bool bHair) const
{
	return QVPhysics::Penetration(FQVPhysicsNodeSim::MakeView(*this), Point, Capsule, OutPush, Floor, Margin, bHair);
}

void FAnimNode_QuivaraPhysics::HardCollide()
{
	FQVPhysicsNodeSim::FResolvedKinds ResolvedKinds;
	FQVPhysicsNodeSim::ResolveKinds(*this, ResolvedKinds);
	QVPhysics::FSimContext Context = FQVPhysicsNodeSim::MakeContext(*this, ResolvedKinds);
	QVPhysics::HardCollide(Context);
}

void FAnimNode_QuivaraPhysics::BuildNeighbours()
{
	FQVPhysicsNodeSim::FResolvedKinds ResolvedKinds;
	FQVPhysicsNodeSim::ResolveKinds(*this, ResolvedKinds);
	QVPhysics::BuildNeighbours(FQVPhysicsNodeSim::MakeContext(*this, ResolvedKinds), Neighbours);
	bNeighboursBuilt = true;
}

void FAnimNode_QuivaraPhysics::SolveCoherence()
{
	FQVPhysicsNodeSim::FResolvedKinds ResolvedKinds;
	FQVPhysicsNodeSim::ResolveKinds(*this, ResolvedKinds);
	QVPhysics::FSimContext Context = FQVPhysicsNodeSim::MakeContext(*this, ResolvedKinds);
	QVPhysics::SolveCoherence(Context, Neighbours, CoherenceOffsets, CoherenceVelocities, FQVPhysicsNodeSim::AnyKindCoherent(ResolvedKinds));
}

void FAnimNode_QuivaraPhysics::SolveRings()
{
	FQVPhysicsNodeSim::FResolvedKinds ResolvedKinds;
	FQVPhysicsNodeSim::ResolveKinds(*this, ResolvedKinds);
	QVPhysics::FSimContext Context = FQVPhysicsNodeSim::MakeContext(*this, ResolvedKinds);
	QVPhysics::SolveRings(Context);
}

void FAnimNode_QuivaraPhysics::SolveEdges()
{
	FQVPhysicsNodeSim::FResolvedKinds ResolvedKinds;
	FQVPhysicsNodeSim::ResolveKinds(*this, ResolvedKinds);
	QVPhysics::FSimContext Context = FQVPhysicsNodeSim::MakeContext(*this, ResolvedKinds);
	QVPhysics::SolveEdges(Context);
}

void FAnimNode_QuivaraPhysics::EdgePush(FChain& A, int32 RowA, FChain& B, int32 RowB)
{
	FQVPhysicsNodeSim::FResolvedKinds ResolvedKinds;
	FQVPhysicsNodeSim::ResolveKinds(*this, ResolvedKinds);
	QVPhysics::FSimContext Context = FQVPhysicsNodeSim::MakeContext(*this, ResolvedKinds);
	QVPhysics::EdgePush(Context, A, RowA, B, RowB);
}

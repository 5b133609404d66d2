// The physics node's solver step and the members behind each pass; the numerics live in Physics/.
#include "AnimNode_QuivaraPhysics.h"

#include "AnimNode_QuivaraPhysicsSim.h"
#include "Physics/QVCapsuleCollision.h"
#include "Physics/QVChainNeighbours.h"
#include "Physics/QVChainStep.h"
#include "Physics/QVClothConstraints.h"
#include "Physics/QVRestClearance.h"
#include "QuivaraJiggleSettings.h"
#include "QuivaraPhysicsDiagnostics.h"
#include "QuivaraWindSettings.h"

static_assert(QVPhysics::EAblateStage::HardCollision == QVPhysicsCVars::SkipHardCollision, "ablation bits agree");
static_assert(QVPhysics::EAblateStage::OutputProjection == QVPhysicsCVars::SkipOutputProjection, "ablation bits agree");
static_assert(QVPhysics::EAblateStage::SoftCollision == QVPhysicsCVars::SkipSoftCollision, "ablation bits agree");
static_assert(QVPhysics::EAblateStage::EdgeCollision == QVPhysicsCVars::SkipEdgeCollision, "ablation bits agree");
static_assert(QVPhysics::EAblateStage::RingConstraint == QVPhysicsCVars::SkipRingConstraint, "ablation bits agree");

void FAnimNode_QuivaraPhysics::StepChains(float Dt)
{
	QVPhysics::FStepInputs Inputs;
	if (bUseSceneWind)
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
		Inputs.Wind.Strength = WindStrength;
		Inputs.Wind.Direction = ComponentRotation.RotateVector(WindDirection);
		Inputs.Wind.Gustiness = WindGustiness;
		Inputs.Wind.GustSpeed = WindGustSpeed;
	}
	Inputs.Jiggle = EffectiveJiggle();
	Inputs.bPreCollision = bPreCollision || QVPhysicsCVars::PreCollision.GetValueOnAnyThread() > 0;
	Inputs.AblateMask = QVPhysicsCVars::Ablate.GetValueOnAnyThread();
	Inputs.bAnyKindCoherent = FQVPhysicsNodeSim::AnyKindCoherent(*this);

	FQVPhysicsNodeSim::FContext Context = FQVPhysicsNodeSim::MakeContext(*this);
	QVPhysics::FCoherenceState Coherence{Neighbours, bNeighboursBuilt, CoherenceOffsets, CoherenceVelocities};
	QVPhysics::StepChains(Context, Dt, Inputs, WindTime, Coherence);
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
	QVPhysics::InitChain(FQVPhysicsNodeSim::MakeContext(*this), Chain);
}

float FAnimNode_QuivaraPhysics::RestFloor(const FChain& Chain, int32 Joint, int32 Capsule, int32 Mode) const
{
	return QVPhysics::RestFloor(FQVPhysicsNodeSim::MakeContext(*this), Chain, Joint, Capsule, Mode);
}

float FAnimNode_QuivaraPhysics::RefChordFloor(const FChain& A, int32 RowA, const FChain& B, int32 RowB, int32 Capsule) const
{
	return QVPhysics::RefChordFloor(FQVPhysicsNodeSim::MakeContext(*this), A, RowA, B, RowB, Capsule);
}

float FAnimNode_QuivaraPhysics::EdgeRestFloor(const FChain& A, int32 RowA, const FChain& B, int32 RowB, int32 Capsule) const
{
	return QVPhysics::EdgeRestFloor(FQVPhysicsNodeSim::MakeContext(*this), A, RowA, B, RowB, Capsule);
}

float FAnimNode_QuivaraPhysics::CapRadius(const FRuntimeCapsule& Capsule, float T, bool bHair) const
{
	return QVPhysics::CapsuleRadiusAt(Capsule.Radius, Capsule.RadiusProfile, T, bHair);
}

float FAnimNode_QuivaraPhysics::MarginFor(bool bHair, const FRuntimeCapsule& Capsule, const FChain& Chain) const
{
	return FQVPhysicsNodeSim::MakeContext(*this).MarginFor(bHair, Capsule, Chain);
}

void FAnimNode_QuivaraPhysics::HardCollide()
{
	FQVPhysicsNodeSim::FContext Context = FQVPhysicsNodeSim::MakeContext(*this);
	QVPhysics::HardCollide(Context);
}

bool FAnimNode_QuivaraPhysics::PushOutOfCapsules(FVector& Point, bool bHair, const FChain* Chain, int32 Row, int32 Type, const FChain* ChainB,
	float Fraction) const
{
	return QVPhysics::PushOutOfCapsules(FQVPhysicsNodeSim::MakeContext(*this), Point, bHair, Chain, Row, static_cast<QVPhysics::EContactPoint>(Type),
		ChainB, Fraction);
}

void FAnimNode_QuivaraPhysics::ApplyHardContact(FChain& Chain, int32 Joint, const FVector& Corrected) const
{
	QVPhysics::ApplyHardContact(Chain, Joint, Corrected);
}

bool FAnimNode_QuivaraPhysics::Penetration(const FVector& Point, const FRuntimeCapsule& Capsule, FVector& OutPush, float Floor, float Margin,
	bool bHair) const
{
	return QVPhysics::Penetration(FQVPhysicsNodeSim::MakeContext(*this), Point, Capsule, OutPush, Floor, Margin, bHair);
}

void FAnimNode_QuivaraPhysics::BuildNeighbours()
{
	QVPhysics::BuildNeighbours(FQVPhysicsNodeSim::MakeContext(*this), Neighbours);
	bNeighboursBuilt = true;
}

void FAnimNode_QuivaraPhysics::SolveCoherence()
{
	FQVPhysicsNodeSim::FContext Context = FQVPhysicsNodeSim::MakeContext(*this);
	QVPhysics::SolveCoherence(Context, Neighbours, CoherenceOffsets, CoherenceVelocities, FQVPhysicsNodeSim::AnyKindCoherent(*this));
}

void FAnimNode_QuivaraPhysics::SolveRings()
{
	FQVPhysicsNodeSim::FContext Context = FQVPhysicsNodeSim::MakeContext(*this);
	QVPhysics::SolveRings(Context);
}

void FAnimNode_QuivaraPhysics::SolveEdges()
{
	FQVPhysicsNodeSim::FContext Context = FQVPhysicsNodeSim::MakeContext(*this);
	QVPhysics::SolveEdges(Context);
}

void FAnimNode_QuivaraPhysics::EdgePush(FChain& A, int32 RowA, FChain& B, int32 RowB)
{
	FQVPhysicsNodeSim::FContext Context = FQVPhysicsNodeSim::MakeContext(*this);
	QVPhysics::EdgePush(Context, A, RowA, B, RowB);
}

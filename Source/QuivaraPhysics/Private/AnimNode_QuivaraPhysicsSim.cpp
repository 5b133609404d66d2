#include "AnimNode_QuivaraPhysicsSim.h"

#include "Physics/QVPhysicsConstants.h"

QVPhysics::FChainKind FQVPhysicsNodeSim::FKindLookup::Resolve(int32 KindIndex) const
{
	// A chain whose kind went away (a kind index out of range) is left alone rather than read out of bounds.
	if (Kinds == nullptr || !Kinds->IsValidIndex(KindIndex))
	{
		return QVPhysics::FChainKind();
	}
	return ToChainKind((*Kinds)[KindIndex].Resolved());
}

void FQVPhysicsNodeSim::FKindLookup::ResolveAll()
{
	Resolved.Reset();
	if (Kinds == nullptr)
	{
		return;
	}
	for (const FQVKindSettings& Kind : *Kinds)
	{
		Resolved.Add(ToChainKind(Kind.Resolved()));
	}
}

QVPhysics::FChainKind FQVPhysicsNodeSim::ToChainKind(const FQVKindSettings& Resolved)
{
	QVPhysics::FChainKind Kind;
	Kind.bValid = true;
	switch (Resolved.Group)
	{
	case EQVGroup::Cloth:
		Kind.Group = QVPhysics::EChainGroup::Cloth;
		break;
	case EQVGroup::Body:
		Kind.Group = QVPhysics::EChainGroup::Body;
		break;
	default:
		Kind.Group = QVPhysics::EChainGroup::Hair;
		break;
	}
	Kind.PinnedSegments = Resolved.PinnedSegments;
	Kind.Stiffness = Resolved.Stiffness;
	Kind.Damping = Resolved.Damping;
	Kind.GravityScale = Resolved.GravityScale;
	Kind.TipLoose = Resolved.TipLoose;
	Kind.SwingSpeed = Resolved.SwingSpeed;
	Kind.Coherence = Resolved.Coherence;
	Kind.WorldInertia = Resolved.WorldInertia;
	// Made once: looking a name up takes the name table's lock, and this runs for every chain of every pass.
	static const FName BustName(QVPhysics::BustKindName);
	Kind.bBust = Resolved.Kind == BustName;
	return Kind;
}

QVPhysics::FSolverSettings FQVPhysicsNodeSim::MakeSettings(const FAnimNode_QuivaraPhysics& Node)
{
	QVPhysics::FSolverSettings Settings;
	Settings.WorldScale = Node.WorldScale;
	Settings.Margins.MarginCm = Node.MarginCm;
	Settings.Margins.ClothMarginCm = Node.ClothMarginCm;
	Settings.Margins.CapsuleRadiusScale = Node.CapsuleRadiusScale;
	Settings.MaxPushPerStepCm = Node.MaxPushPerStepCm;
	Settings.CollisionBounce = Node.CollisionBounce;
	Settings.bCollide = Node.bCollide;
	Settings.bEdgeCollision = Node.bEdgeCollision;
	Settings.bRingConstraint = Node.bRingConstraint;
	Settings.RingStretchLimit = Node.RingStretchLimit;
	Settings.RingCompressLimit = Node.RingCompressLimit;
	Settings.RingStiffness = Node.RingStiffness;
	Settings.VelocityLimitCmPerSec = Node.VelocityLimitCmPerSec;
	Settings.WindTurbulence = Node.WindTurbulence;
	Settings.JiggleMaxAngleDeg = Node.JiggleMaxAngleDeg;
	Settings.bGroundPlane = Node.bGroundPlane;
	Settings.GroundHeightCm = Node.GroundHeightCm;
	Settings.ComponentHeight = Node.ComponentHeight;
	return Settings;
}

FQVPhysicsNodeSim::FContext FQVPhysicsNodeSim::MakeContext(FAnimNode_QuivaraPhysics& Node)
{
	FKindLookup Lookup;
	Lookup.Kinds = &Node.Kinds;
	Lookup.ResolveAll();
	return FContext{Node.Chains, Node.RuntimeCapsules, Node.RefCapsuleA, Node.RefCapsuleB, MoveTemp(Lookup), MakeSettings(Node)};
}

FQVPhysicsNodeSim::FContext FQVPhysicsNodeSim::MakeContext(const FAnimNode_QuivaraPhysics& Node)
{
	// The context type holds mutable references so one type serves both; the const callers only run queries.
	return MakeContext(const_cast<FAnimNode_QuivaraPhysics&>(Node));
}

bool FQVPhysicsNodeSim::AnyKindCoherent(const FAnimNode_QuivaraPhysics& Node)
{
	for (const FQVKindSettings& Kind : Node.Kinds)
	{
		if (Kind.Resolved().Coherence > 0.0f)
		{
			return true;
		}
	}
	return false;
}

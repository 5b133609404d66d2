#include "AnimNode_QuivaraPhysicsSim.h"

#include "Physics/QVPhysicsConstants.h"

#include <cstring>

void FQVPhysicsNodeSim::ResolveKinds(const FAnimNode_QuivaraPhysics& Node, FResolvedKinds& Out)
{
	Out.Reset();
	for (const FQVKindSettings& Kind : Node.Kinds)
	{
		Out.Add(ToChainKind(Kind.Resolved()));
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
	// Made once: looking a name up takes the name table's lock, and this runs for every kind of every step.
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

QVPhysics::FCapsuleView FQVPhysicsNodeSim::MakeView(const FAnimNode_QuivaraPhysics& Node)
{
	return QVPhysics::FCapsuleView{Node.RuntimeCapsules, Node.RefCapsuleA, Node.RefCapsuleB, MakeSettings(Node)};
}

QVPhysics::FSimContext FQVPhysicsNodeSim::MakeContext(FAnimNode_QuivaraPhysics& Node, const FResolvedKinds& Kinds)
{
	return QVPhysics::FSimContext{MakeView(Node), Node.Chains, Kinds};
}

bool FQVPhysicsNodeSim::AnyKindCoherent(const FResolvedKinds& Kinds)
{
	for (const QVPhysics::FChainKind& Kind : Kinds)
	{
		if (Kind.Coherence > 0.0f)
		{
			return true;
		}
	}
	return false;
}

FQVPhysicsSolverCacheHolder::FQVPhysicsSolverCacheHolder() = default;

FQVPhysicsSolverCacheHolder::FQVPhysicsSolverCacheHolder(const FQVPhysicsSolverCacheHolder& Other)
{
}

FQVPhysicsSolverCacheHolder& FQVPhysicsSolverCacheHolder::operator=(const FQVPhysicsSolverCacheHolder& Other)
{
	if (this != &Other)
	{
		Cache.Reset();
	}
	return *this;
}

FQVPhysicsSolverCacheHolder::~FQVPhysicsSolverCacheHolder() = default;

FQVPhysicsSolverCache& FQVPhysicsSolverCacheHolder::Get()
{
	if (!Cache.IsValid())
	{
		Cache.Reset(new FQVPhysicsSolverCache());
	}
	return *Cache;
}

FQVPhysicsSolverCache& FQVPhysicsNodeSim::StepPlans(FAnimNode_QuivaraPhysics& Node, const FResolvedKinds& Kinds)
{
	FQVPhysicsSolverCache& Cache = Node.SolverCache.Get();
	const int32 NumChains = Node.Chains.Num();
	const int32 NumKinds = Kinds.Num();
	TArray<int32, TInlineAllocator<128>> Key;
	Key.SetNumUninitialized(2 + 3 * (NumChains + NumKinds));
	int32* Values = Key.GetData();
	*Values++ = NumChains;
	*Values++ = NumKinds;
	for (const FAnimNode_QuivaraPhysics::FChain& Chain : Node.Chains)
	{
		*Values++ = Chain.KindIndex;
		*Values++ = Chain.BoneIndices.Num();
		*Values++ = Chain.bOnTail ? 1 : 0;
	}
	for (const QVPhysics::FChainKind& Kind : Kinds)
	{
		*Values++ = Kind.bValid ? 1 : 0;
		*Values++ = static_cast<int32>(Kind.Group);
		*Values++ = Kind.PinnedSegments;
	}
	if (Key.Num() != Cache.Key.Num() || std::memcmp(Key.GetData(), Cache.Key.GetData(), sizeof(int32) * Key.Num()) != 0)
	{
		Cache.Key = Key;
		Cache.Integration.bPlanned = false;
		Cache.Rings.bPlanned = false;
		Cache.HardCollide.bPlanned = false;
	}
	Cache.Rings.bJoined = false;
	return Cache;
}

#include "Physics/QVChainStep.h"

#include "Physics/QVChainLanes.h"
#include "Physics/QVChainNeighbours.h"
#include "Physics/QVClothConstraints.h"
#include "Physics/QVHardCollision.h"
#include "Physics/QVSegmentMath.h"
#include "Physics/QVSoftCollision.h"

namespace QVPhysics
{
	void IntegrateChain(FSimContext& Ctx, FQVPhysicsChain& Chain, int32 ChainCounter, const FChainKind& Kind, float Dt, const FWindForce& Wind,
		float Jiggle, bool bSoftCollision, FIntegrationMemo& Memo)
	{
		const FSolverSettings& Settings = Ctx.Settings;
		const int32 NumJoints = Chain.BoneIndices.Num();
		const float WorldScale = Settings.WorldScale;
		const bool bBody = Kind.IsBody();
		const bool bCloth = Kind.IsCloth();
		const int32 Pin = Kind.Pin();

		// Damping is the share of velocity lost per 1/60 s whatever the step length.
		const float Retention =
			Memo.Retention.Get(FIntegrationMemo::RetentionSlot(Chain.KindIndex, Chain.bOnTail), Chain.bOnTail ? TailDamping : Kind.Damping,
				[Dt](float Damping) { return VelocityRetention(Damping, Dt); });

		FVector RootAcceleration = FVector::ZeroVector;
		if (bBody)
		{
			const float HistoryDt = FMath::Max(Dt, MinRootHistoryDt);
			FVector RootVelocity = FVector::ZeroVector;
			if (Chain.bHasRootHistory)
			{
				RootVelocity = (Chain.AnimPositions[0] - Chain.PrevRootPosition) / HistoryDt;
				RootAcceleration = (RootVelocity - Chain.PrevRootVelocity) / HistoryDt;
			}
			Chain.PrevRootPosition = Chain.AnimPositions[0];
			Chain.PrevRootVelocity = RootVelocity;
			Chain.bHasRootHistory = true;
			RootAcceleration = ClampRootAcceleration(RootAcceleration, WorldScale);
		}

		// The joints' arrays read through their data: every one holds n + 1 points (n rest lengths), as InitChain sized them.
		check(Chain.Positions.Num() == NumJoints + 1 && Chain.PrevPositions.Num() == NumJoints + 1 && Chain.AnimPositions.Num() == NumJoints + 1
			&& Chain.RestLengths.Num() == NumJoints);
		FVector* Positions = Chain.Positions.GetData();
		FVector* PrevPositions = Chain.PrevPositions.GetData();
		const FVector* AnimPositions = Chain.AnimPositions.GetData();
		const float* RestLengths = Chain.RestLengths.GetData();

		Positions[0] = AnimPositions[0];
		PrevPositions[0] = AnimPositions[0];

		const float Swing2 = Kind.SwingSpeed * Kind.SwingSpeed;
		const float Dt2 = Dt * Dt;
		const float MaxMove = WorldScale * Settings.VelocityLimitCmPerSec * Dt;
		const float Joints = static_cast<float>(NumJoints);
		// The same for every joint of the step, computed once with the same operations.
		const float Fall = Kind.GravityScale * GravityCmPerSec2 * Swing2 * Dt2;
		const float ChainPhase = ClothWindChainPhase * static_cast<float>(ChainCounter);
		const float Keep = 1.0f - Settings.CollisionBounce;
		// The step's single-precision factors as the double-precision operands the vector operations widen them to (a
		// widening is exact), once instead of once per joint.
		const double RetentionD = Retention;
		const double MaxMoveD = MaxMove;
		const double FallD = Fall;
		const double Swing2D = Swing2;
		const double Dt2D = Dt2;
		const double KeepD = Keep;
		// Without the soft collision the push is zero: its share kept as velocity is the same zero for every joint.
		const double ZeroPushKept = 0.0 * KeepD;

		// Per chain rather than per joint, computed with the same operations: hair's gust (all strands and joints in phase),
		// the body's inertia push, stiffness and swing limit, and the swing test's shortcut (JiggleSwingTest).
		const auto GustOf = [&Wind](float Phase) { return WindGustFactor(Wind.Gustiness, Phase); };
		const float HairGust = !bBody && !bCloth ? Memo.HairGust.Get(0, Wind.Phase + 0.0f, GustOf) : 0.0f;
		FVector InertiaPush = FVector::ZeroVector;
		float BodyStiffness = 0.0f;
		float LimitRad = 0.0f;
		double SwingFree = 2.0;
		if (bBody)
		{
			// Body jiggle: the flesh lags behind the root's acceleration; a larger amount loosens the joint.
			const float Inertia = Kind.bBust ? BustInertia : JiggleInertia;
			InertiaPush = RootAcceleration * (Inertia * Jiggle) * Dt2D;
			BodyStiffness = JiggleStiffness(Kind.Stiffness, Jiggle);
			LimitRad = FMath::DegreesToRadians(JiggleSwingLimitDeg(Jiggle, Kind.bBust, Settings.JiggleMaxAngleDeg));
			SwingFree = Memo.SwingBoundFor(LimitRad, Kind.bBust);
		}

		for (int32 Joint = 1; Joint <= NumJoints; ++Joint)
		{
			if (Joint <= Pin)
			{
				Positions[Joint] = AnimPositions[Joint];
				PrevPositions[Joint] = AnimPositions[Joint];
				continue;
			}
			const FVector& Parent = Positions[Joint - 1];
			const float J = static_cast<float>(Joint);

			FVector Velocity = (Positions[Joint] - PrevPositions[Joint]) * RetentionD;
			const double Speed = Velocity.Size();
			if (Speed > MaxMoveD && Speed > 1e-6)
			{
				Velocity *= MaxMoveD / Speed;
			}
			FVector P = Positions[Joint] + Velocity;
			P.Z -= FallD;

			float Stiffness = 0.0f;
			if (!bBody)
			{
				// Cloth strips and joints get the gusts at shifted phases, so a gust ripples across; hair moves in phase.
				const float Gust = bCloth
					? Memo.ClothGust.Get(Joint, Wind.Phase + (ClothWindJointPhase * J + ChainPhase) * Settings.WindTurbulence, GustOf)
					: HairGust;
				P += Wind.Base * (Gust * J / Joints) * Swing2D * Dt2D;
				Stiffness = Kind.Stiffness;
			}
			else
			{
				P -= InertiaPush;
				Stiffness = BodyStiffness;
			}

			// Tails are loose toward the tip whatever their kind says, and never quite limp.
			const float Along = JointLooseness(Chain.bOnTail ? TailLoose : Kind.TipLoose, Joint, NumJoints);
			if (Chain.bOnTail)
			{
				Stiffness = FMath::Max(Stiffness, TailMinStiffness);
			}

			// The pull back toward the animated segment hung from the parent's simulated position.
			const float Blend = Memo.Blend.Get(FIntegrationMemo::BlendSlot(Chain.KindIndex, Chain.bOnTail, Joint), Along * Stiffness * Swing2,
				[Dt](float Pull) { return PullBlend(Pull, Dt); });
			FVector Target = Parent + (AnimPositions[Joint] - AnimPositions[Joint - 1]);
			if (!bBody)
			{
				Target += Wind.Force * ((0.5f + 0.5f * J / Joints) / Joints);
			}
			P += (Target - P) * Blend;

			const FVector Edge = P - Parent;
			const float Length = static_cast<float>(Edge.Size());
			if (Length > MinLengthCm)
			{
				P = Parent + Edge * RestLengths[Joint - 1] / Length;
				if (bBody)
				{
					const FVector AnimDirection = SafeUnit(AnimPositions[Joint] - AnimPositions[Joint - 1]);
					const FVector SimDirection = SafeUnit(P - Parent);
					const FQuat Between = FQuat::FindBetweenNormals(AnimDirection, SimDirection);
					const double W = FMath::Clamp(Between.W, -1.0, 1.0);
					// Above SwingFree the angle 2 acos(W) is surely within the limit: the arc cosine is left out.
					if (!(W > SwingFree) && 2.0 * FMath::Acos(W) > LimitRad)
					{
						const FVector Axis = SafeUnit(FVector(Between.X, Between.Y, Between.Z));
						const FVector Limited = FQuat(Axis, LimitRad).RotateVector(AnimDirection);
						P = Parent + Limited * RestLengths[Joint - 1];
					}
				}
			}

			// Pushes become velocity only as far as the bounce says.
			if (bSoftCollision && !bBody)
			{
				const FVector PushSum = SoftCollideJoint(Ctx, Chain, Joint, P, Kind.IsHair());
				PrevPositions[Joint] = Positions[Joint] + PushSum * KeepD;
			}
			else
			{
				const FVector& Current = Positions[Joint];
				PrevPositions[Joint] = FVector(Current.X + ZeroPushKept, Current.Y + ZeroPushKept, Current.Z + ZeroPushKept);
			}
			Positions[Joint] = P;
		}
	}

	void IntegrateChain(FSimContext& Ctx, FQVPhysicsChain& Chain, int32 ChainCounter, const FChainKind& Kind, float Dt, const FWindForce& Wind,
		float Jiggle, bool bSoftCollision)
	{
		FIntegrationMemo Memo;
		IntegrateChain(Ctx, Chain, ChainCounter, Kind, Dt, Wind, Jiggle, bSoftCollision, Memo);
	}

	void ClampClothToGround(FSimContext& Ctx)
	{
		const float Floor = Ctx.Settings.WorldScale * Ctx.Settings.GroundHeightCm + Ctx.Settings.ComponentHeight;
		for (FQVPhysicsChain& Chain : Ctx.Chains)
		{
			const FChainKind Kind = Ctx.Kind(Chain);
			if (!Kind.bValid || !Kind.IsCloth())
			{
				continue;
			}
			for (int32 Joint = Kind.Pin() + 1; Joint <= Chain.BoneIndices.Num(); ++Joint)
			{
				if (Chain.Positions[Joint].Z < Floor)
				{
					Chain.Positions[Joint].Z = Floor;
					if (Chain.PrevPositions[Joint].Z < Floor)
					{
						Chain.PrevPositions[Joint].Z = Floor;
					}
				}
			}
		}
	}

	void StepChains(FSimContext& Ctx, float Dt, const FStepInputs& Inputs, float& WindTime, FCoherenceState& Coherence)
	{
		const FSolverSettings& Settings = Ctx.Settings;
		WindTime += Dt;
		const FWindForce Wind = ComputeWindForce(Inputs.Wind, WindTime, Settings.WorldScale);

		if (!Coherence.bNeighboursBuilt)
		{
			BuildNeighbours(Ctx, Coherence.Neighbours);
			Coherence.bNeighboursBuilt = true;
		}
		SolveCoherence(Ctx, Coherence.Neighbours, Coherence.Offsets, Coherence.Velocities, Inputs.bAnyKindCoherent);

		const bool bInLoopPasses = Inputs.bPreCollision && Settings.bCollide && Ctx.NumCapsules() > 0;
		const bool bSoftCollision = bInLoopPasses && (Inputs.AblateMask & EAblateStage::SoftCollision) == 0;
		if (Inputs.IntegrationPlan != nullptr)
		{
			FIntegrationPlan& Plan = *Inputs.IntegrationPlan;
			if (!Plan.bPlanned || Plan.bSoftCollision != bSoftCollision)
			{
				PlanIntegration(Ctx, bSoftCollision, Plan);
			}
			Plan.Memo.BeginStep(Dt);
			IntegrateChains(Ctx, Plan, Dt, Wind, Inputs.Jiggle, Plan.Memo);
		}
		else
		{
			FIntegrationMemo Memo;
			Memo.BeginStep(Dt);
			IntegrateChains(Ctx, Dt, Wind, Inputs.Jiggle, bSoftCollision, Memo);
		}

		if ((Inputs.AblateMask & EAblateStage::RingConstraint) == 0)
		{
			if (Inputs.RingPlan != nullptr)
			{
				SolveRings(Ctx, *Inputs.RingPlan);
			}
			else
			{
				SolveRings(Ctx);
			}
		}
		if (bInLoopPasses && (Inputs.AblateMask & EAblateStage::EdgeCollision) == 0)
		{
			if (Settings.bEdgeCollision)
			{
				SolveEdges(Ctx);
			}
			else
			{
				SolvePointSampledEdges(Ctx);
			}
		}
		if ((Inputs.AblateMask & EAblateStage::HardCollision) == 0)
		{
			if (Inputs.HardCollidePlan != nullptr)
			{
				HardCollide(Ctx, *Inputs.HardCollidePlan);
			}
			else
			{
				HardCollide(Ctx);
			}
		}
		if (Settings.bGroundPlane)
		{
			ClampClothToGround(Ctx);
		}
	}
}

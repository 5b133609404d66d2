// One solver step of every chain: Verlet integration with damping, a velocity cap, gravity, wind or body inertia, the
// pull back toward the animated shape, rest lengths and the jiggle swing limit, then the cloth and collision passes in
// their fixed order.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVCapsuleCollision.h"
#include "Physics/QVChainNeighbours.h"
#include "Physics/QVClothConstraints.h"
#include "Physics/QVPhysicsConstants.h"
#include "Physics/QVSegmentMath.h"
#include "Physics/QVSimContext.h"
#include "Physics/QVWind.h"

#include <bit>

namespace QVPhysics
{
	/** Stage bits of the ablation mask (a debugging switch: a set bit skips the stage). */
	namespace EAblateStage
	{
		inline constexpr int32 HardCollision = 1;
		inline constexpr int32 OutputProjection = 2;
		inline constexpr int32 SoftCollision = 4;
		inline constexpr int32 EdgeCollision = 8;
		inline constexpr int32 RingConstraint = 16;
	}

	/** What one step reads besides the chains and settings: the wind source, the jiggle amount and the debug switches. */
	struct FStepInputs
	{
		FWindSource Wind;
		// Effective body-jiggle amount J, 0..4.
		float Jiggle = 1.0f;
		// The older in-loop collision passes run (the node's option or the console variable).
		bool bPreCollision = false;
		int32 AblateMask = 0;
		// Some kind of the node resolves to a coherence above 0.
		bool bAnyKindCoherent = false;
	};

	/** The node's coherence state: neighbour lists (built on the first step after discovery) and the pass's scratch. */
	struct FCoherenceState
	{
		TArray<TArray<int32>>& Neighbours;
		bool& bNeighboursBuilt;
		TArray<TArray<FVector>>& Offsets;
		TArray<TArray<FVector>>& Velocities;
	};

	/** Share of a joint's velocity kept over Dt seconds when it loses Damping of it per 1/60 s (damping kept within 0..1). */
	inline float VelocityRetention(float Damping, float Dt)
	{
		// Outside 0..1 the base turns negative (no real power) or the chain gains energy.
		return FMath::Pow(1.0f - FMath::Clamp(Damping, 0.0f, 1.0f), ReferenceRate * Dt);
	}

	/** How far a joint moves toward its animated target over Dt seconds for a pull per 1/60 s (kept within 0..1). */
	inline float PullBlend(float Pull, float Dt)
	{
		return 1.0f - FMath::Pow(1.0f - FMath::Clamp(Pull, 0.0f, 1.0f), ReferenceRate * Dt);
	}

	/** Share of the stiffness that joint Joint of an n-joint chain keeps: 1 at the first free joint, less toward the tip. */
	inline float JointLooseness(float TipLoose, int32 Joint, int32 NumJoints)
	{
		return 1.0f - TipLoose * static_cast<float>(Joint - 1) / static_cast<float>(FMath::Max(NumJoints - 1, 1));
	}

	/** Stiffness of a body-jiggle joint at jiggle amount J: a larger amount loosens it. */
	inline float JiggleStiffness(float Stiffness, float Jiggle)
	{
		return FMath::Clamp(Stiffness / FMath::Max(Jiggle, MinJiggleForStiffness), 0.0f, 1.0f);
	}

	/** Most a body-jiggle joint may swing from its animated direction, degrees. */
	inline float JiggleSwingLimitDeg(float Jiggle, bool bBust, float JiggleMaxAngleDeg)
	{
		return FMath::Clamp(FMath::Sqrt(FMath::Max(Jiggle, MinJiggleForSwing)) * (bBust ? BustSwingFactor : 1.0f) * JiggleMaxAngleDeg,
			MinSwingLimitDeg, MaxSwingLimitDeg);
	}

	/** A root acceleration scaled down to at most 6000 cm/s^2 times the world scale. */
	inline FVector ClampRootAcceleration(const FVector& Acceleration, float WorldScale)
	{
		const float MaxAcceleration = MaxRootAcceleration * WorldScale;
		const double Size = Acceleration.Size();
		return Size > MaxAcceleration ? Acceleration * (MaxAcceleration / Size) : Acceleration;
	}

	/**
	 * The last input and result of a float function in each of a few slots. Chains of one kind feed the same inputs to the
	 * same slots (their joint numbers), so within one step most of them find the result already computed; an input is
	 * matched bit for bit, so a found result is the one the function gives.
	 */
	template <int32 NumSlots>
	struct TFloatMemo
	{
		static_assert((NumSlots & (NumSlots - 1)) == 0, "a power of two");

		uint32 Inputs[NumSlots];
		float Outputs[NumSlots];
		bool bFilled[NumSlots] = {};

		template <typename FnT>
		float Get(int32 Slot, float Input, FnT&& Fn)
		{
			const int32 Index = Slot & (NumSlots - 1);
			const uint32 Bits = std::bit_cast<uint32>(Input);
			if (bFilled[Index] && Inputs[Index] == Bits)
			{
				return Outputs[Index];
			}
			const float Output = Fn(Input);
			Inputs[Index] = Bits;
			Outputs[Index] = Output;
			bFilled[Index] = true;
			return Output;
		}
	};

	/**
	 * The per-step results IntegrateChain shares between chains: the velocity retention per damping, and per joint the gust
	 * factor per phase and the pull blend per pull. Valid for one step length and one wind.
	 */
	struct FIntegrationMemo
	{
		TFloatMemo<4> Retention;
		TFloatMemo<64> Gust;
		TFloatMemo<64> Blend;
	};

	/**
	 * Integrates one chain over Dt seconds. ChainCounter is the chain's position in the chain array (it shifts the cloth
	 * wind phase from strip to strip). With bSoftCollision, each free joint also runs the older in-loop collision. Memo
	 * holds what earlier chains of the same step computed.
	 */
	template <typename CtxT>
	void IntegrateChain(CtxT& Ctx, typename CtxT::FChainType& Chain, int32 ChainCounter, const FChainKind& Kind, float Dt, const FWindForce& Wind,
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
			Memo.Retention.Get(0, Chain.bOnTail ? TailDamping : Kind.Damping, [Dt](float Damping) { return VelocityRetention(Damping, Dt); });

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

		Chain.Positions[0] = Chain.AnimPositions[0];
		Chain.PrevPositions[0] = Chain.AnimPositions[0];

		const float Swing2 = Kind.SwingSpeed * Kind.SwingSpeed;
		const float Dt2 = Dt * Dt;
		const float MaxMove = WorldScale * Settings.VelocityLimitCmPerSec * Dt;
		const float Joints = static_cast<float>(NumJoints);

		for (int32 Joint = 1; Joint <= NumJoints; ++Joint)
		{
			if (Joint <= Pin)
			{
				Chain.Positions[Joint] = Chain.AnimPositions[Joint];
				Chain.PrevPositions[Joint] = Chain.AnimPositions[Joint];
				continue;
			}
			const FVector& Parent = Chain.Positions[Joint - 1];
			const float J = static_cast<float>(Joint);

			FVector Velocity = (Chain.Positions[Joint] - Chain.PrevPositions[Joint]) * Retention;
			const double Speed = Velocity.Size();
			if (Speed > MaxMove && Speed > 1e-6)
			{
				Velocity *= MaxMove / Speed;
			}
			FVector P = Chain.Positions[Joint] + Velocity;
			P.Z -= Kind.GravityScale * GravityCmPerSec2 * Swing2 * Dt2;

			float Stiffness = 0.0f;
			if (!bBody)
			{
				// Cloth strips and joints get the gusts at shifted phases, so a gust ripples across; hair moves in phase.
				const float PhaseOffset = bCloth
					? (ClothWindJointPhase * J + ClothWindChainPhase * static_cast<float>(ChainCounter)) * Settings.WindTurbulence
					: 0.0f;
				const float Gust =
					Memo.Gust.Get(Joint, Wind.Phase + PhaseOffset, [&Wind](float Phase) { return WindGustFactor(Wind.Gustiness, Phase); });
				P += Wind.Base * (Gust * J / Joints) * Swing2 * Dt2;
				Stiffness = Kind.Stiffness;
			}
			else
			{
				// Body jiggle: the flesh lags behind the root's acceleration; a larger amount loosens the joint.
				const float Inertia = Kind.bBust ? BustInertia : JiggleInertia;
				P -= RootAcceleration * (Inertia * Jiggle) * Dt2;
				Stiffness = JiggleStiffness(Kind.Stiffness, Jiggle);
			}

			// Tails are loose toward the tip whatever their kind says, and never quite limp.
			const float Along = JointLooseness(Chain.bOnTail ? TailLoose : Kind.TipLoose, Joint, NumJoints);
			if (Chain.bOnTail)
			{
				Stiffness = FMath::Max(Stiffness, TailMinStiffness);
			}

			// The pull back toward the animated segment hung from the parent's simulated position.
			const float Blend = Memo.Blend.Get(Joint, Along * Stiffness * Swing2, [Dt](float Pull) { return PullBlend(Pull, Dt); });
			FVector Target = Parent + (Chain.AnimPositions[Joint] - Chain.AnimPositions[Joint - 1]);
			if (!bBody)
			{
				Target += Wind.Force * ((0.5f + 0.5f * J / Joints) / Joints);
			}
			P += (Target - P) * Blend;

			const FVector Edge = P - Parent;
			const float Length = static_cast<float>(Edge.Size());
			if (Length > MinLengthCm)
			{
				P = Parent + Edge * Chain.RestLengths[Joint - 1] / Length;
				if (bBody)
				{
					const FVector AnimDirection = SafeUnit(Chain.AnimPositions[Joint] - Chain.AnimPositions[Joint - 1]);
					const FVector SimDirection = SafeUnit(P - Parent);
					const float LimitRad = FMath::DegreesToRadians(JiggleSwingLimitDeg(Jiggle, Kind.bBust, Settings.JiggleMaxAngleDeg));
					const FQuat Between = FQuat::FindBetweenNormals(AnimDirection, SimDirection);
					const double Angle = 2.0 * FMath::Acos(FMath::Clamp(Between.W, -1.0, 1.0));
					if (Angle > LimitRad)
					{
						const FVector Axis = SafeUnit(FVector(Between.X, Between.Y, Between.Z));
						const FVector Limited = FQuat(Axis, LimitRad).RotateVector(AnimDirection);
						P = Parent + Limited * Chain.RestLengths[Joint - 1];
					}
				}
			}

			FVector PushSum = FVector::ZeroVector;
			if (bSoftCollision && !bBody)
			{
				PushSum = SoftCollideJoint(Ctx, Chain, Joint, P, Kind.IsHair());
			}
			// Pushes become velocity only as far as the bounce says.
			Chain.PrevPositions[Joint] = Chain.Positions[Joint] + PushSum * (1.0f - Settings.CollisionBounce);
			Chain.Positions[Joint] = P;
		}
	}

	/** As above, sharing nothing with other chains. */
	template <typename CtxT>
	void IntegrateChain(CtxT& Ctx, typename CtxT::FChainType& Chain, int32 ChainCounter, const FChainKind& Kind, float Dt, const FWindForce& Wind,
		float Jiggle, bool bSoftCollision)
	{
		FIntegrationMemo Memo;
		IntegrateChain(Ctx, Chain, ChainCounter, Kind, Dt, Wind, Jiggle, bSoftCollision, Memo);
	}

	/** Keeps the free joints of every cloth chain above the floor plane; a joint lifted onto it loses its downward speed. */
	template <typename CtxT>
	void ClampClothToGround(CtxT& Ctx)
	{
		const float Floor = Ctx.Settings.WorldScale * Ctx.Settings.GroundHeightCm + Ctx.Settings.ComponentHeight;
		for (typename CtxT::FChainType& Chain : Ctx.Chains)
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

	/**
	 * One solver step of Dt seconds over every chain: wind clock and force, coherence, integration (with the soft
	 * collision when the older passes are on), rings, the edge passes (older passes only), the hard collision and the
	 * ground plane, in that order.
	 */
	template <typename CtxT>
	void StepChains(CtxT& Ctx, float Dt, const FStepInputs& Inputs, float& WindTime, FCoherenceState& Coherence)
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

		const bool bOlderPasses = Inputs.bPreCollision && Settings.bCollide && Ctx.NumCapsules() > 0;
		const bool bSoftCollision = bOlderPasses && (Inputs.AblateMask & EAblateStage::SoftCollision) == 0;
		FIntegrationMemo Memo;
		for (int32 ChainIndex = 0; ChainIndex < Ctx.Chains.Num(); ++ChainIndex)
		{
			typename CtxT::FChainType& Chain = Ctx.Chains[ChainIndex];
			const FChainKind Kind = Ctx.Kind(Chain);
			if (!Kind.bValid)
			{
				continue;
			}
			IntegrateChain(Ctx, Chain, ChainIndex, Kind, Dt, Wind, Inputs.Jiggle, bSoftCollision, Memo);
		}

		if ((Inputs.AblateMask & EAblateStage::RingConstraint) == 0)
		{
			SolveRings(Ctx);
		}
		if (bOlderPasses && (Inputs.AblateMask & EAblateStage::EdgeCollision) == 0)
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
			HardCollide(Ctx);
		}
		if (Settings.bGroundPlane)
		{
			ClampClothToGround(Ctx);
		}
	}
}

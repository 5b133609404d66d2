// One solver step of every chain: Verlet integration with damping, a velocity cap, gravity, wind or body inertia, the
// pull back toward the animated shape, rest lengths and the jiggle swing limit, then the cloth and collision passes in
// their fixed order.
#pragma once

#include "CoreMinimal.h"
#include "Physics/QVPhysicsConstants.h"
#include "Physics/QVSimContext.h"
#include "Physics/QVWind.h"

#include <bit>

namespace QVPhysics
{
	struct FIntegrationPlan;
	struct FRingPlan;
	struct FHardCollidePlan;

	/** What one step reads besides the chains and settings: the wind source, the jiggle amount and the debug switches. */
	struct FStepInputs
	{
		FWindSource Wind;
		// Effective body-jiggle amount J, 0..4.
		float Jiggle = 1.0f;
		// The in-loop collision passes run (the node's option or the console variable): the soft collision of every joint
		// and an edge pass between neighbouring strips.
		bool bPreCollision = false;
		int32 AblateMask = 0;
		// Some kind of the node resolves to a coherence above 0.
		bool bAnyKindCoherent = false;
		// Where the steps of one evaluation keep their integration plan (made by the first step that needs it), or null
		// for a plan of this step alone.
		FIntegrationPlan* IntegrationPlan = nullptr;
		// As above for the ring constraint's plan (made by the first step that runs the rings).
		FRingPlan* RingPlan = nullptr;
		// As above for the hard collision's chain list (made by the first step that collides).
		FHardCollidePlan* HardCollidePlan = nullptr;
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

	/**
	 * A bound on the swing rotation's W (clamped to -1..1) above which its angle 2 acos(W) surely stays within LimitRad
	 * radians: the cosine of half the limit less a margin of a microradian, a million times the arc cosine's and the
	 * cosine's rounding. Above 1 (so never passed) where half the limit lies outside 0.001..3 radians, where the margin
	 * would not hold.
	 */
	inline double SwingWithinLimitAbove(float LimitRad)
	{
		const double Half = 0.5 * static_cast<double>(LimitRad);
		if (!(Half > 1.0e-3 && Half < 3.0))
		{
			return 2.0;
		}
		return FMath::Cos(Half - 1.0e-6);
	}

	/** A root acceleration scaled down to at most 6000 cm/s^2 times the world scale. */
	inline FVector ClampRootAcceleration(const FVector& Acceleration, float WorldScale)
	{
		const float MaxAcceleration = MaxRootAcceleration * WorldScale;
		const double Size = Acceleration.Size();
		return Size > MaxAcceleration ? Acceleration * (MaxAcceleration / Size) : Acceleration;
	}

	/**
	 * The last input and result of a float function in each of a few slots (the slot is the joint number). Where chains
	 * of one kind feed a slot the same input, the later ones find the result already computed: the retention and the pull
	 * blend, and the gust factor of hair (all strands in phase) and of cloth without turbulence. Cloth with turbulence
	 * above 0 shifts the gust phase from strip to strip, so its gust slots rarely match and the function runs. An input is
	 * matched bit for bit, so a found result is always the one the function gives.
	 */
	template <int32 NumSlots>
	struct TFloatMemo
	{
		static_assert((NumSlots & (NumSlots - 1)) == 0, "a power of two");

		uint32 Inputs[NumSlots];
		float Outputs[NumSlots];
		bool bFilled[NumSlots] = {};

		/** Forgets every result. */
		void Reset()
		{
			for (bool& bSlotFilled : bFilled)
			{
				bSlotFilled = false;
			}
		}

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
	 * The results IntegrateChain shares between chains: the velocity retention per kind and the pull blend per kind and
	 * joint (functions of their input and the step length alone, so they hold from step to step while the step length
	 * does), and the gust factor per phase (hair's one, and cloth's per joint, apart so the strips' shifted phases never
	 * push out the one hair shares), which holds for one step's wind. BeginStep readies the memo for each step.
	 */
	struct FIntegrationMemo
	{
		TFloatMemo<16> Retention;
		// Hair's one gust factor: all strands and joints in phase.
		TFloatMemo<1> HairGust;
		TFloatMemo<64> ClothGust;
		TFloatMemo<256> Blend;
		// The swing bound (SwingWithinLimitAbove) of the last limit seen, plain and bust apart: a function of the limit alone.
		uint32 SwingLimitBits[2] = {};
		double SwingBound[2] = {};
		bool bSwingBound[2] = {};
		// The step length the retention and blend results were computed for, once they were.
		uint32 DtBits = 0;
		bool bDtSet = false;

		/** For a step of Dt seconds with its own wind: the gust factors go, and the rest unless the step length changed. */
		void BeginStep(float Dt)
		{
			HairGust.Reset();
			ClothGust.Reset();
			const uint32 Bits = std::bit_cast<uint32>(Dt);
			if (!bDtSet || DtBits != Bits)
			{
				Retention.Reset();
				Blend.Reset();
				DtBits = Bits;
				bDtSet = true;
			}
		}

		/** SwingWithinLimitAbove(LimitRad), computed again only when the limit of its kind of jiggle changes. */
		double SwingBoundFor(float LimitRad, bool bBust)
		{
			const int32 Slot = bBust ? 1 : 0;
			const uint32 Bits = std::bit_cast<uint32>(LimitRad);
			if (!bSwingBound[Slot] || SwingLimitBits[Slot] != Bits)
			{
				SwingBound[Slot] = SwingWithinLimitAbove(LimitRad);
				SwingLimitBits[Slot] = Bits;
				bSwingBound[Slot] = true;
			}
			return SwingBound[Slot];
		}

		/** The retention slot of a chain's kind (tails apart: they take the tail damping). */
		static int32 RetentionSlot(int32 KindIndex, bool bOnTail) { return (KindIndex << 1) | (bOnTail ? 1 : 0); }

		/** The blend slot of a joint of a chain's kind: the kinds' runs of joints spread over the slots (a shared slot costs a miss, never a wrong result). */
		static int32 BlendSlot(int32 KindIndex, bool bOnTail, int32 Joint) { return RetentionSlot(KindIndex, bOnTail) * 37 + Joint; }
	};

	/**
	 * Integrates one chain over Dt seconds. ChainCounter is the chain's position in the chain array (it shifts the cloth
	 * wind phase from strip to strip). With bSoftCollision, each free joint also runs the soft in-loop collision. Memo
	 * holds what earlier chains of the same step computed.
	 */
	void IntegrateChain(FSimContext& Ctx, FQVPhysicsChain& Chain, int32 ChainCounter, const FChainKind& Kind, float Dt, const FWindForce& Wind,
		float Jiggle, bool bSoftCollision, FIntegrationMemo& Memo);

	/** As above, sharing nothing with other chains. */
	void IntegrateChain(FSimContext& Ctx, FQVPhysicsChain& Chain, int32 ChainCounter, const FChainKind& Kind, float Dt, const FWindForce& Wind,
		float Jiggle, bool bSoftCollision);

	/** Keeps the free joints of every cloth chain above the floor plane; a joint lifted onto it loses its downward speed. */
	void ClampClothToGround(FSimContext& Ctx);

	/**
	 * One solver step of Dt seconds over every chain: wind clock and force, coherence, integration (with the soft
	 * collision when the in-loop passes are on), rings, the edge passes (in-loop passes only), the hard collision and the
	 * ground plane, in that order.
	 */
	void StepChains(FSimContext& Ctx, float Dt, const FStepInputs& Inputs, float& WindTime, FCoherenceState& Coherence);
}

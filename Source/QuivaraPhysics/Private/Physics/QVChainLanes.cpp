#include "Physics/QVChainLanes.h"

#include "Physics/QVLaneMath.h"

namespace QVPhysics
{
	namespace
	{
		using namespace Lanes;
		using FLanePoints = Lanes::FVectors;

		FORCEINLINE FLanePoints Gather(const FVector* const (&Rows)[4], int32 Index)
		{
			return Lanes::Gather(Rows[0][Index], Rows[1][Index], Rows[2][Index], Rows[3][Index]);
		}

		/** Writes lane i to row i; a row in more than one lane is written the same value each time. */
		FORCEINLINE void Scatter(const FLanePoints& Points, FVector* const (&Rows)[4], int32 Index)
		{
			Lanes::Scatter(Points, &Rows[0][Index], &Rows[1][Index], &Rows[2][Index], &Rows[3][Index]);
		}

		/** Most joints of a chain the lanes take; longer chains take IntegrateChain. */
		constexpr int32 MaxLaneJoints = 32;
		/** Groups gathered at once before a chain of yet another kind and length runs on its own. */
		constexpr int32 MaxOpenGroups = 8;

		/** The sines of four single-precision arguments, one call each. */
		FORCEINLINE void SinesOf(const float (&Arguments)[NumLanes], float (&Sines)[NumLanes])
		{
			Sines[0] = FMath::Sin(Arguments[0]);
			Sines[1] = FMath::Sin(Arguments[1]);
			Sines[2] = FMath::Sin(Arguments[2]);
			Sines[3] = FMath::Sin(Arguments[3]);
		}

		/**
		 * The gust share of every lane and free joint, (gust factor times J) / n as IntegrateChain computes it. Hair moves in
		 * phase: one gust factor for the whole run. Cloth without turbulence takes the memo's factor per joint. Cloth with
		 * turbulence shifts the phase per strip and joint: the phases and the blend of the three waves run in float lanes
		 * (the single-precision operations of WindGustFactor in its order), the sines one by one, once per strip (a strip in
		 * more than one lane takes the first lane's).
		 */
		FORCEINLINE void FillGustShares(const FSolverSettings& Settings, FQVPhysicsChain* const (&Chains)[4], const int32 (&ChainCounters)[4],
			bool bCloth, int32 Pin, int32 NumJoints, const FWindForce& Wind, FIntegrationMemo& Memo, double (&GustShares)[MaxLaneJoints + 1][NumLanes])
		{
			const float Joints = static_cast<float>(NumJoints);
			if (!bCloth || Settings.WindTurbulence == 0.0f)
			{
				// Every lane and (for hair) every joint of the same phase: for hair Wind.Phase + 0, for cloth the memo's.
				const auto GustOf = [&Wind](float Phase) { return WindGustFactor(Wind.Gustiness, Phase); };
				const float HairGust = bCloth ? 0.0f : Memo.HairGust.Get(0, Wind.Phase + 0.0f, GustOf);
				for (int32 Joint = Pin + 1; Joint <= NumJoints; ++Joint)
				{
					const float J = static_cast<float>(Joint);
					const float ChainPhase = ClothWindChainPhase * static_cast<float>(ChainCounters[0]);
					const float PhaseOffset = bCloth ? (ClothWindJointPhase * J + ChainPhase) * Settings.WindTurbulence : 0.0f;
					const float Gust = bCloth ? Memo.ClothGust.Get(Joint, Wind.Phase + PhaseOffset, GustOf) : HairGust;
					const double Share = Gust * J / Joints;
					for (int32 Lane = 0; Lane < NumLanes; ++Lane)
					{
						GustShares[Joint][Lane] = Share;
					}
				}
				return;
			}
			// The lane whose sines a lane takes: its own, or the first lane of the same strip.
			int32 SineLane[NumLanes];
			alignas(16) float ChainPhases[NumLanes];
			for (int32 Lane = 0; Lane < NumLanes; ++Lane)
			{
				ChainPhases[Lane] = ClothWindChainPhase * static_cast<float>(ChainCounters[Lane]);
				SineLane[Lane] = 0;
				while (Chains[SineLane[Lane]] != Chains[Lane])
				{
					++SineLane[Lane];
				}
			}
			const bool bDistinctStrips = SineLane[1] == 1 && SineLane[2] == 2 && SineLane[3] == 3;
			const VectorRegister4Float ChainPhase = VectorLoadAligned(ChainPhases);
			const VectorRegister4Float Turbulence = VectorSetFloat1(Settings.WindTurbulence);
			const VectorRegister4Float WindPhase = VectorSetFloat1(Wind.Phase);
			const VectorRegister4Float Gustiness = VectorSetFloat1(Wind.Gustiness);
			const VectorRegister4Float JointsV = VectorSetFloat1(Joints);
			for (int32 Joint = Pin + 1; Joint <= NumJoints; ++Joint)
			{
				const float J = static_cast<float>(Joint);
				const VectorRegister4Float JV = VectorSetFloat1(J);
				// Phase = Wind.Phase + (0.6 J + 0.8 c) t, and the arguments of the three waves.
				const VectorRegister4Float Phase =
					VectorAdd(WindPhase, VectorMultiply(VectorAdd(VectorSetFloat1(ClothWindJointPhase * J), ChainPhase), Turbulence));
				alignas(16) float Arguments[3][NumLanes];
				VectorStoreAligned(VectorAdd(VectorMultiply(VectorSetFloat1(2.3f), Phase), VectorSetFloat1(1.7f)), Arguments[0]);
				VectorStoreAligned(Phase, Arguments[1]);
				VectorStoreAligned(VectorAdd(VectorMultiply(VectorSetFloat1(5.1f), Phase), VectorSetFloat1(0.4f)), Arguments[2]);
				alignas(16) float Sines[3][NumLanes];
				if (bDistinctStrips)
				{
					for (int32 Wave = 0; Wave < 3; ++Wave)
					{
						SinesOf(Arguments[Wave], Sines[Wave]);
					}
				}
				else
				{
					for (int32 Lane = 0; Lane < NumLanes; ++Lane)
					{
						const int32 From = SineLane[Lane];
						for (int32 Wave = 0; Wave < 3; ++Wave)
						{
							Sines[Wave][Lane] = From == Lane ? FMath::Sin(Arguments[Wave][Lane]) : Sines[Wave][From];
						}
					}
				}
				// 1 + G ((0.3 s1 + 0.6 s2) + 0.1 s3), then (gust times J) / n.
				const VectorRegister4Float Waves = VectorAdd(VectorAdd(VectorMultiply(VectorSetFloat1(0.3f), VectorLoadAligned(Sines[0])),
																 VectorMultiply(VectorSetFloat1(0.6f), VectorLoadAligned(Sines[1]))),
					VectorMultiply(VectorSetFloat1(0.1f), VectorLoadAligned(Sines[2])));
				const VectorRegister4Float Gust = VectorAdd(VectorSetFloat1(1.0f), VectorMultiply(Gustiness, Waves));
				VectorStoreAligned(VectorRegister4Double(VectorDivide(VectorMultiply(Gust, JV), JointsV)), GustShares[Joint]);
			}
		}

		/** Chains of one kind, joint count and tail flag waiting for a fourth. */
		struct FOpenGroup
		{
			int32 KindIndex = 0;
			int32 NumJoints = 0;
			bool bOnTail = false;
			int32 Count = 0;
			int32 Members[NumLanes - 1] = {};
		};
	}

	void IntegrateChainLanes(const FSolverSettings& Settings, FQVPhysicsChain* const (&Chains)[4], const int32 (&ChainCounters)[4],
		const FChainKind& Kind, float Dt, const FWindForce& Wind, FIntegrationMemo& Memo)
	{
		check(!Kind.IsBody());
		const int32 NumJoints = Chains[0]->BoneIndices.Num();
		const bool bOnTail = Chains[0]->bOnTail;
		const bool bCloth = Kind.IsCloth();
		const int32 Pin = Kind.Pin();
		check(NumJoints <= MaxLaneJoints);

		FVector* Positions[NumLanes];
		FVector* PrevPositions[NumLanes];
		const FVector* AnimPositions[NumLanes];
		const float* RestLengths[NumLanes];
		for (int32 Lane = 0; Lane < NumLanes; ++Lane)
		{
			FQVPhysicsChain& Chain = *Chains[Lane];
			check(Chain.BoneIndices.Num() == NumJoints && Chain.bOnTail == bOnTail && Chain.Positions.Num() == NumJoints + 1
				&& Chain.PrevPositions.Num() == NumJoints + 1 && Chain.AnimPositions.Num() == NumJoints + 1 && Chain.RestLengths.Num() == NumJoints);
			Positions[Lane] = Chain.Positions.GetData();
			PrevPositions[Lane] = Chain.PrevPositions.GetData();
			AnimPositions[Lane] = Chain.AnimPositions.GetData();
			RestLengths[Lane] = Chain.RestLengths.GetData();
			Positions[Lane][0] = AnimPositions[Lane][0];
			PrevPositions[Lane][0] = AnimPositions[Lane][0];
		}
		for (int32 Joint = 1; Joint <= FMath::Min(Pin, NumJoints); ++Joint)
		{
			for (int32 Lane = 0; Lane < NumLanes; ++Lane)
			{
				Positions[Lane][Joint] = AnimPositions[Lane][Joint];
				PrevPositions[Lane][Joint] = AnimPositions[Lane][Joint];
			}
		}
		if (Pin >= NumJoints)
		{
			return;
		}

		// IntegrateChain's step factors, the same for every lane.
		const float Retention = Memo.Retention.Get(FIntegrationMemo::RetentionSlot(Chains[0]->KindIndex, bOnTail), bOnTail ? TailDamping : Kind.Damping,
			[Dt](float Damping) { return VelocityRetention(Damping, Dt); });
		const float Swing2 = Kind.SwingSpeed * Kind.SwingSpeed;
		const float Dt2 = Dt * Dt;
		const float MaxMove = Settings.WorldScale * Settings.VelocityLimitCmPerSec * Dt;
		const float Joints = static_cast<float>(NumJoints);
		const float Fall = Kind.GravityScale * GravityCmPerSec2 * Swing2 * Dt2;
		const float Keep = 1.0f - Settings.CollisionBounce;

		// The joints' factors first, so the calls they make do not interrupt the vector loop: the gust share of every lane,
		// the pull blend and the wind's pull on the target.
		alignas(16) double GustShares[MaxLaneJoints + 1][NumLanes];
		double Blends[MaxLaneJoints + 1];
		FVector WindPulls[MaxLaneJoints + 1];
		const float Loose = bOnTail ? TailLoose : Kind.TipLoose;
		const float Stiffness = bOnTail ? FMath::Max(Kind.Stiffness, TailMinStiffness) : Kind.Stiffness;
		for (int32 Joint = Pin + 1; Joint <= NumJoints; ++Joint)
		{
			const float Along = JointLooseness(Loose, Joint, NumJoints);
			Blends[Joint] = Memo.Blend.Get(FIntegrationMemo::BlendSlot(Chains[0]->KindIndex, bOnTail, Joint), Along * Stiffness * Swing2,
				[Dt](float Pull) { return PullBlend(Pull, Dt); });
			WindPulls[Joint] = Wind.Force * ((0.5f + 0.5f * static_cast<float>(Joint) / Joints) / Joints);
		}
		FillGustShares(Settings, Chains, ChainCounters, bCloth, Pin, NumJoints, Wind, Memo, GustShares);

		const VectorRegister4Double RetentionV = Splat(static_cast<double>(Retention));
		const VectorRegister4Double MaxMoveV = Splat(static_cast<double>(MaxMove));
		const VectorRegister4Double MinSpeedV = Splat(1e-6);
		const VectorRegister4Double FallV = Splat(static_cast<double>(Fall));
		const VectorRegister4Double Swing2V = Splat(static_cast<double>(Swing2));
		const VectorRegister4Double Dt2V = Splat(static_cast<double>(Dt2));
		const VectorRegister4Double ZeroPushKeptV = Splat(0.0 * static_cast<double>(Keep));
		const VectorRegister4Double MinLengthV = Splat(static_cast<double>(MinLengthCm));
		const VectorRegister4Double OneV = Splat(1.0);
		const FLanePoints WindBase = Splat(Wind.Base);

		// The parent's simulated point (written by the joint before, or pinned) and animated point, carried from joint to
		// joint: a chain in more than one lane has the same values in each of them, so the lanes hold what the rows hold.
		for (int32 Joint = Pin + 1; Joint <= NumJoints; ++Joint)
		{
			// The previous position is read, then replaced at once by the current one (plus the zero push's share).
			const FLanePoints Current = Gather(Positions, Joint);
			FLanePoints Velocity = Scale(Subtract(Current, Gather(PrevPositions, Joint)), RetentionV);
			Scatter({VectorAdd(Current.X, ZeroPushKeptV), VectorAdd(Current.Y, ZeroPushKeptV), VectorAdd(Current.Z, ZeroPushKeptV)},
				PrevPositions, Joint);

			const VectorRegister4Double Speed = Size(Velocity);
			const VectorRegister4Double Capped = VectorBitwiseAnd(VectorCompareGT(Speed, MaxMoveV), VectorCompareGT(Speed, MinSpeedV));
			if (VectorMaskBits(Capped) != 0)
			{
				Velocity = Select(Capped, Scale(Velocity, VectorDivide(MaxMoveV, Speed)), Velocity);
			}
			FLanePoints P = Add(Current, Velocity);
			P.Z = VectorSubtract(P.Z, FallV);
			P = Add(P, Scale(Scale(Scale(WindBase, VectorLoadAligned(GustShares[Joint])), Swing2V), Dt2V));

			// The pull back toward the animated segment hung from the parent's simulated point.
			const FLanePoints Parent = Gather(Positions, Joint - 1);
			const FLanePoints Anim = Gather(AnimPositions, Joint);
			const FLanePoints Target = Add(Add(Parent, Subtract(Anim, Gather(AnimPositions, Joint - 1))), Splat(WindPulls[Joint]));
			P = Add(P, Scale(Subtract(Target, P), Splat(Blends[Joint])));

			// Back to the rest length, with the length rounded to single precision as IntegrateChain rounds it.
			const FLanePoints Edge = Subtract(P, Parent);
			const VectorRegister4Double Length = VectorRegister4Double(MakeVectorRegisterFloatFromDouble(Size(Edge)));
			const VectorRegister4Double Long = VectorCompareGT(Length, MinLengthV);
			const VectorRegister4Double Rest = MakeVectorRegisterDouble(RestLengths[0][Joint - 1], RestLengths[1][Joint - 1],
				RestLengths[2][Joint - 1], RestLengths[3][Joint - 1]);
			const FLanePoints Restored = Add(Parent, Scale(Scale(Edge, Rest), VectorDivide(OneV, Length)));
			P = VectorMaskBits(Long) == 0b1111 ? Restored : Select(Long, Restored, P);
			Scatter(P, Positions, Joint);
		}
	}

	void PlanIntegration(const FSimContext& Ctx, bool bSoftCollision, FIntegrationPlan& Out)
	{
		Out.Runs.Reset();
		Out.bSoftCollision = bSoftCollision;
		Out.bPlanned = true;
		const auto Alone = [&Out](int32 ChainIndex) { Out.Runs.Add({{ChainIndex, ChainIndex, ChainIndex, ChainIndex}, false}); };
		const auto Lanes = [&Out](const FOpenGroup& Group, int32 Last)
		{
			// A group of fewer than four fills the other lanes with its first chain, which they compute and write again.
			FIntegrationPlan::FRun Run;
			Run.bLanes = true;
			for (int32 Lane = 0; Lane < NumLanes; ++Lane)
			{
				Run.Chains[Lane] = Lane < Group.Count ? Group.Members[Lane] : Lane == Group.Count && Last >= 0 ? Last : Group.Members[0];
			}
			Out.Runs.Add(Run);
		};
		FOpenGroup Open[MaxOpenGroups];
		int32 NumOpen = 0;
		for (int32 ChainIndex = 0; ChainIndex < Ctx.Chains.Num(); ++ChainIndex)
		{
			const FQVPhysicsChain& Chain = Ctx.Chains[ChainIndex];
			const FChainKind Kind = Ctx.Kind(Chain);
			if (!Kind.bValid)
			{
				continue;
			}
			const int32 NumJoints = Chain.BoneIndices.Num();
			FOpenGroup* Group = nullptr;
			if (!bSoftCollision && !Kind.IsBody() && NumJoints <= MaxLaneJoints)
			{
				for (int32 Index = 0; Index < NumOpen && !Group; ++Index)
				{
					if (Open[Index].KindIndex == Chain.KindIndex && Open[Index].NumJoints == NumJoints && Open[Index].bOnTail == Chain.bOnTail)
					{
						Group = &Open[Index];
					}
				}
				if (!Group && NumOpen < MaxOpenGroups)
				{
					Group = &Open[NumOpen++];
					Group->KindIndex = Chain.KindIndex;
					Group->NumJoints = NumJoints;
					Group->bOnTail = Chain.bOnTail;
					Group->Count = 0;
				}
			}
			if (!Group)
			{
				Alone(ChainIndex);
			}
			else if (Group->Count < NumLanes - 1)
			{
				Group->Members[Group->Count++] = ChainIndex;
			}
			else
			{
				Lanes(*Group, ChainIndex);
				Group->Count = 0;
			}
		}
		// What is left: three chains of a group share the lanes, one or two run on their own.
		for (int32 Index = 0; Index < NumOpen; ++Index)
		{
			const FOpenGroup& Group = Open[Index];
			if (Group.Count >= 3)
			{
				Lanes(Group, -1);
				continue;
			}
			for (int32 Member = 0; Member < Group.Count; ++Member)
			{
				Alone(Group.Members[Member]);
			}
		}
	}

	void IntegrateChains(FSimContext& Ctx, const FIntegrationPlan& Plan, float Dt, const FWindForce& Wind, float Jiggle, FIntegrationMemo& Memo)
	{
		for (const FIntegrationPlan::FRun& Run : Plan.Runs)
		{
			if (Run.bLanes)
			{
				FQVPhysicsChain* const Lanes[NumLanes] = {&Ctx.Chains[Run.Chains[0]], &Ctx.Chains[Run.Chains[1]], &Ctx.Chains[Run.Chains[2]], &Ctx.Chains[Run.Chains[3]]};
				IntegrateChainLanes(Ctx.Settings, Lanes, Run.Chains, Ctx.Kind(*Lanes[0]), Dt, Wind, Memo);
			}
			else
			{
				FQVPhysicsChain& Chain = Ctx.Chains[Run.Chains[0]];
				IntegrateChain(Ctx, Chain, Run.Chains[0], Ctx.Kind(Chain), Dt, Wind, Jiggle, Plan.bSoftCollision, Memo);
			}
		}
	}

	void IntegrateChains(FSimContext& Ctx, float Dt, const FWindForce& Wind, float Jiggle, bool bSoftCollision, FIntegrationMemo& Memo)
	{
		FIntegrationPlan Plan;
		PlanIntegration(Ctx, bSoftCollision, Plan);
		IntegrateChains(Ctx, Plan, Dt, Wind, Jiggle, Memo);
	}
}

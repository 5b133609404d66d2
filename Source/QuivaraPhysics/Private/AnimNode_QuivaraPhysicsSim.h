// The bridge between the physics node and the solver kernels: the solver's view over one node.
#pragma once

#include "AnimNode_QuivaraPhysics.h"
#include "Physics/QVSimContext.h"

/** Builds the solver's view (chains, capsules, kinds, step settings) over a physics node. */
struct FQVPhysicsNodeSim
{
	using FChain = FAnimNode_QuivaraPhysics::FChain;
	using FRuntimeCapsule = FAnimNode_QuivaraPhysics::FRuntimeCapsule;

	/**
	 * Resolves a chain's kind by index. A lookup made by MakeContext resolves every kind once when it is made (a view
	 * lives for one pass or one step, while the node's kinds stay as they are), so a preset change acts at the next
	 * step; one made from the kinds alone resolves at every call.
	 */
	struct FKindLookup
	{
		const TArray<FQVKindSettings>* Kinds = nullptr;
		TArray<QVPhysics::FChainKind, TInlineAllocator<16>> Resolved;

		QVPhysics::FChainKind operator()(int32 KindIndex) const
		{
			if (Kinds != nullptr && Resolved.Num() == Kinds->Num() && Kinds->IsValidIndex(KindIndex))
			{
				return Resolved[KindIndex];
			}
			return Resolve(KindIndex);
		}

		/** The kind at KindIndex resolved now (an invalid kind when the index names none). */
		QVPhysics::FChainKind Resolve(int32 KindIndex) const;

		/** Resolves every kind now. */
		void ResolveAll();
	};

	using FContext = QVPhysics::TSimContext<FChain, FRuntimeCapsule, FKindLookup>;

	/** The solver's form of a resolved kind. */
	static QVPhysics::FChainKind ToChainKind(const FQVKindSettings& Resolved);

	/** The node's settings and this evaluation's world scale and component height, as the passes read them. */
	static QVPhysics::FSolverSettings MakeSettings(const FAnimNode_QuivaraPhysics& Node);

	/** The view over the node's state. The const form is for queries: they read and never write through it. */
	static FContext MakeContext(FAnimNode_QuivaraPhysics& Node);
	static FContext MakeContext(const FAnimNode_QuivaraPhysics& Node);

	/** Whether some kind of the node resolves to a coherence above 0. */
	static bool AnyKindCoherent(const FAnimNode_QuivaraPhysics& Node);
};

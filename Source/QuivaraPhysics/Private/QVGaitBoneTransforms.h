// The gait node's output bones: posed rig frames appended to the pose's bone transforms. Any thread.
#pragma once

#include "CoreMinimal.h"
#include "BonePose.h"
#include "Gait/QVBoneOutput.h"

namespace QVGait
{
	/**
	 * Appends ComposedFrameToTransform of Base's frame and Frames[Bone] for the first Count bones of Bones, each under its
	 * compact index. The bones go in batches, each step of the conversion over a whole batch before the next: the long
	 * chains of one bone's square roots and divisions overlap with those of the others.
	 */
	template <bool bScaled>
	FORCEINLINE void AppendComposedTransforms(const FComposeBase& Base, const FRigidFrame* Frames, const FVector* Scales, const int32* CompactIndices,
		const int32* Bones, int32 Count, double OriginScale, TArray<FBoneTransform>& Out)
	{
		constexpr int32 BatchSize = 8;
		FComposedAxes Axes[BatchSize];
		for (int32 First = 0; First < Count; First += BatchSize)
		{
			const int32 InBatch = FMath::Min(BatchSize, Count - First);
			const int32* Batch = Bones + First;
			// Each bone goes out with its origin and scale at the first step, its rotation at the last.
			const int32 OutFirst = Out.Num();
			for (int32 Index = 0; Index < InBatch; ++Index)
			{
				const int32 Bone = Batch[Index];
				const FVector Origin = ComposeUnitX<bScaled>(Base, Frames[Bone], OriginScale, Axes[Index]);
				Out.Emplace(FCompactPoseBoneIndex(CompactIndices[Bone]), FTransform(FQuat::Identity, Origin, Scales[Bone]));
			}
			for (int32 Index = 0; Index < InBatch; ++Index)
			{
				SquareUnitY(Axes[Index]);
			}
			FBoneTransform* Written = Out.GetData() + OutFirst;
			for (int32 Index = 0; Index < InBatch; ++Index)
			{
				Written[Index].Transform.SetRotation(AxesToRotation(Axes[Index]));
			}
		}
	}

	/**
	 * Appends ComposedFrameToTransform of A and Frames[Bone] for each bone of the ascending list Bones below BoneCount,
	 * in the list's order, each under its compact index CompactIndices[Bone]. Room for them all is made first; each is
	 * built in place.
	 */
	inline void AppendListedBoneTransforms(const FRigidFrame& A, const FRigidFrame* Frames, const FVector* Scales, const int32* CompactIndices,
		const TArray<int32>& Bones, int32 BoneCount, double OriginScale, TArray<FBoneTransform>& Out)
	{
		int32 ListCount = Bones.Num();
		const int32* BoneData = Bones.GetData();
		while (ListCount > 0 && BoneData[ListCount - 1] >= BoneCount)
		{
			--ListCount;
		}
		// A in lanes, made once: a copy that the writes into Out cannot alias.
		const FComposeBase Base(A);
		Out.Reserve(Out.Num() + ListCount);
		// A rig built at unit scale multiplies its origins by one, which changes no value: the constant lets the
		// products go.
		if (OriginScale == 1.0)
		{
			AppendComposedTransforms<false>(Base, Frames, Scales, CompactIndices, BoneData, ListCount, 1.0, Out);
			return;
		}
		AppendComposedTransforms<true>(Base, Frames, Scales, CompactIndices, BoneData, ListCount, OriginScale, Out);
	}
}

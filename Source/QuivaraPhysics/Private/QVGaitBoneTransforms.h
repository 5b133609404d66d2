// The gait node's output bones: posed rig frames appended to the pose's bone transforms. Any thread.
#pragma once

#include "CoreMinimal.h"
#include "BonePose.h"
#include "Gait/QVBoneOutput.h"

namespace QVGait
{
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
			for (int32 Index = 0; Index < ListCount; ++Index)
			{
				const int32 Bone = BoneData[Index];
				Out.Emplace(FCompactPoseBoneIndex(CompactIndices[Bone]), ComposedFrameToTransform<false>(Base, Frames[Bone], Scales[Bone], 1.0));
			}
			return;
		}
		for (int32 Index = 0; Index < ListCount; ++Index)
		{
			const int32 Bone = BoneData[Index];
			Out.Emplace(FCompactPoseBoneIndex(CompactIndices[Bone]), ComposedFrameToTransform(Base, Frames[Bone], Scales[Bone], OriginScale));
		}
	}
}

// Poses: local-space compact poses and the lazily evaluated component-space pose that
// skeletal controls read and write.
#pragma once

#include "CoreMinimal.h"
#include "BoneIndices.h"
#include "BoneContainer.h"
#include "Animation/AnimTypes.h"

/** A component-space transform for one bone, produced by a skeletal control. */
struct FBoneTransform
{
	FCompactPoseBoneIndex BoneIndex;
	FTransform Transform;

	FBoneTransform()
		: BoneIndex(INDEX_NONE)
	{
	}

	FBoneTransform(FCompactPoseBoneIndex InBoneIndex, const FTransform& InTransform)
		: BoneIndex(InBoneIndex)
		, Transform(InTransform)
	{
	}
};

/** Orders bone transforms by compact index, parents first. */
struct FCompareBoneTransformIndex
{
	FORCEINLINE bool operator()(const FBoneTransform& A, const FBoneTransform& B) const { return A.BoneIndex < B.BoneIndex; }
};

/**
 * Host: the bone and flag buffers of poses come from a small pool per thread and go back to it when a pose is destroyed
 * or emptied, the way the engine takes them from its animation memory stack: a pose built anew every evaluation reuses
 * the buffers an earlier one gave back instead of going to the heap.
 */
namespace UE::Host::PosePool
{
	/** Leaves Buffer empty with room for at least MinCapacity elements, from the pool when it has a large enough buffer. */
	ENGINE_API void AcquireTransforms(TArray<FTransform>& Buffer, int32 MinCapacity);
	ENGINE_API void AcquireFlags(TArray<uint8>& Buffer, int32 MinCapacity);

	/** Gives Buffer's storage back to the pool (or frees it when the pool is full); Buffer is left without storage. */
	ENGINE_API void ReleaseTransforms(TArray<FTransform>& Buffer);
	ENGINE_API void ReleaseFlags(TArray<uint8>& Buffer);
}

/** Iteration over the compact indices of a pose: for (FCompactPoseBoneIndex Index : Pose.ForEachBoneIndex()). */
struct FCompactPoseBoneIndexIterator
{
	int32 Index;

	explicit FCompactPoseBoneIndexIterator(int32 InIndex)
		: Index(InIndex)
	{
	}
	FCompactPoseBoneIndexIterator& operator++()
	{
		++Index;
		return *this;
	}
	bool operator==(const FCompactPoseBoneIndexIterator& Rhs) const { return Index == Rhs.Index; }
	bool operator!=(const FCompactPoseBoneIndexIterator& Rhs) const { return Index != Rhs.Index; }
	FCompactPoseBoneIndex operator*() const { return FCompactPoseBoneIndex(Index); }
};

struct FCompactPoseBoneIndexReverseIterator
{
	int32 Index;

	explicit FCompactPoseBoneIndexReverseIterator(int32 InIndex)
		: Index(InIndex)
	{
	}
	FCompactPoseBoneIndexReverseIterator& operator++()
	{
		--Index;
		return *this;
	}
	bool operator==(const FCompactPoseBoneIndexReverseIterator& Rhs) const { return Index == Rhs.Index; }
	bool operator!=(const FCompactPoseBoneIndexReverseIterator& Rhs) const { return Index != Rhs.Index; }
	FCompactPoseBoneIndex operator*() const { return FCompactPoseBoneIndex(Index); }
};

template <typename IteratorType>
struct TCompactPoseBoneIndexRange
{
	IteratorType First;
	IteratorType Last;

	IteratorType begin() const { return First; }
	IteratorType end() const { return Last; }
};

/**
 * A local-space pose over the required bones of a bone container: one transform per compact bone,
 * relative to the bone's parent. The container must outlive the pose.
 */
struct ENGINE_API FCompactPose
{
	typedef FCompactPoseBoneIndex BoneIndexType;

	FCompactPose() = default;
	FCompactPose(const FCompactPose& Other);
	FCompactPose(FCompactPose&& Other);
	FCompactPose& operator=(const FCompactPose& Other);
	FCompactPose& operator=(FCompactPose&& Other);
	~FCompactPose();

	/** Binds the pose to a container and sizes it; new bones start at the identity. */
	void SetBoneContainer(const FBoneContainer* InBoneContainer);

	const FBoneContainer& GetBoneContainer() const
	{
		check(BoneContainer != nullptr);
		return *BoneContainer;
	}

	/** True when bound to a valid container and sized to it. */
	bool IsValid() const { return BoneContainer != nullptr && BoneContainer->IsValid() && Bones.Num() == BoneContainer->GetCompactPoseNumBones(); }

	int32 GetNumBones() const { return Bones.Num(); }
	bool IsValidIndex(const FCompactPoseBoneIndex& BoneIndex) const { return Bones.IsValidIndex(BoneIndex.GetInt()); }

	FTransform& operator[](const FCompactPoseBoneIndex& BoneIndex) { return Bones[BoneIndex.GetInt()]; }
	const FTransform& operator[](const FCompactPoseBoneIndex& BoneIndex) const { return Bones[BoneIndex.GetInt()]; }

	const TArray<FTransform>& GetBones() const { return Bones; }

	/** Every bone takes its local reference transform. */
	void ResetToRefPose();

	/** Every bone takes the additive identity (identity rotation, zero translation, zero scale). */
	void ResetToAdditiveIdentity();

	/** Local reference transform of a bone. */
	const FTransform& GetRefPose(const FCompactPoseBoneIndex& BoneIndex) const { return GetBoneContainer().GetRefPoseTransform(BoneIndex); }

	/** Compact parent of a bone; INDEX_NONE for the root. */
	FCompactPoseBoneIndex GetParentBoneIndex(const FCompactPoseBoneIndex& BoneIndex) const { return GetBoneContainer().GetParentBoneIndex(BoneIndex); }

	/** Copies the transforms (and the container binding) of another pose. */
	void CopyBonesFrom(const FCompactPose& SrcPose);
	/** Copies transforms from an array of the same size. */
	void CopyBonesFrom(const TArray<FTransform>& SrcPoseBones);
	void CopyBonesTo(TArray<FTransform>& OutPoseBones) const { OutPoseBones = Bones; }

	/** Moves the transforms of another pose in. */
	void MoveBonesFrom(FCompactPose& SrcPose);

	void NormalizeRotations();
	bool ContainsNaN() const;
	bool IsNormalized() const;

	void Empty()
	{
		BoneContainer = nullptr;
		UE::Host::PosePool::ReleaseTransforms(Bones);
	}

	TCompactPoseBoneIndexRange<FCompactPoseBoneIndexIterator> ForEachBoneIndex() const
	{
		return { FCompactPoseBoneIndexIterator(0), FCompactPoseBoneIndexIterator(Bones.Num()) };
	}
	TCompactPoseBoneIndexRange<FCompactPoseBoneIndexReverseIterator> ForEachBoneIndexReverse() const
	{
		return { FCompactPoseBoneIndexReverseIterator(Bones.Num() - 1), FCompactPoseBoneIndexReverseIterator(-1) };
	}

private:
	const FBoneContainer* BoneContainer = nullptr;
	TArray<FTransform> Bones;
};

/**
 * A pose that answers component-space transforms. Each entry of Pose holds either the bone's local
 * transform (flag 0) or its component-space transform (flag 1); a component-space transform is
 * computed on first request from the parent's, parents first, and then cached in place. Writing a
 * component-space transform only marks that bone; children still holding local transforms follow it.
 */
template <class PoseType>
struct FCSPose
{
	typedef typename PoseType::BoneIndexType BoneIndexType;

	FCSPose() = default;
	FCSPose(const FCSPose& Other)
		: Pose(Other.Pose)
	{
		CopyFlags(Other.ComponentSpaceFlags);
	}
	FCSPose(FCSPose&& Other) = default;
	FCSPose& operator=(const FCSPose& Other)
	{
		if (this != &Other)
		{
			Pose = Other.Pose;
			CopyFlags(Other.ComponentSpaceFlags);
		}
		return *this;
	}
	FCSPose& operator=(FCSPose&& Other)
	{
		if (this != &Other)
		{
			Pose = MoveTemp(Other.Pose);
			UE::Host::PosePool::ReleaseFlags(ComponentSpaceFlags);
			ComponentSpaceFlags = MoveTemp(Other.ComponentSpaceFlags);
		}
		return *this;
	}
	~FCSPose()
	{
		UE::Host::PosePool::ReleaseFlags(ComponentSpaceFlags);
	}

	/** Binds to a container and starts from the local reference pose. */
	void InitPose(const FBoneContainer* InBoneContainer)
	{
		Pose.SetBoneContainer(InBoneContainer);
		Pose.ResetToRefPose();
		ResetFlags();
	}

	/** Starts from a local pose. */
	void InitPose(const PoseType& SrcPose)
	{
		Pose.SetBoneContainer(&SrcPose.GetBoneContainer());
		Pose.CopyBonesFrom(SrcPose);
		ResetFlags();
	}

	void InitPose(PoseType&& SrcPose)
	{
		// Taking the bones binds the container too: no need to size (and fill) a buffer that is handed on at once.
		Pose.MoveBonesFrom(SrcPose);
		ResetFlags();
	}

	/** Copies another component-space pose with its flags. */
	void CopyPose(const FCSPose& SrcPose)
	{
		if (this == &SrcPose)
		{
			return;
		}
		Pose.SetBoneContainer(&SrcPose.Pose.GetBoneContainer());
		Pose.CopyBonesFrom(SrcPose.Pose);
		CopyFlags(SrcPose.ComponentSpaceFlags);
	}

	/** The stored transforms: local or component space per bone, as GetComponentSpaceFlags says. */
	const PoseType& GetPose() const { return Pose; }

	/** 0 = the entry is local, 1 = it is in component space. */
	const TArray<uint8>& GetComponentSpaceFlags() const { return ComponentSpaceFlags; }

	/** Component-space transform of a bone, computed parents first and cached on first request. */
	const FTransform& GetComponentSpaceTransform(BoneIndexType BoneIndex)
	{
		// Both rows hold an entry per bone: the index is tested once for both, then they are read through their data.
		const int32 Index = BoneIndex.GetInt();
		check(Pose.IsValidIndex(BoneIndex) && ComponentSpaceFlags.IsValidIndex(Index));
		uint8* const Flags = ComponentSpaceFlags.GetData();
		if (Flags[Index] == 0)
		{
			// Usually the parent is in component space already: the bone is made here, else with its ancestors first.
			// (A compact pose lists parents before their children.)
			const BoneIndexType ParentIndex = Pose.GetParentBoneIndex(BoneIndex);
			const int32 Parent = ParentIndex.GetInt();
			check(Parent < Index);
			if (ParentIndex.IsValid() && Flags[Parent] != 0)
			{
				ComposeWithParent(Index, Parent);
				Flags[Index] = 1;
			}
			else
			{
				CalculateComponentSpaceTransform(BoneIndex);
			}
		}
		return Pose.GetBones().GetData()[Index];
	}

	/** Stores a component-space transform for one bone. Bones already in component space keep theirs. */
	void SetComponentSpaceTransform(BoneIndexType BoneIndex, const FTransform& NewTransform)
	{
		check(Pose.IsValidIndex(BoneIndex));
		Pose[BoneIndex] = NewTransform;
		ComponentSpaceFlags[BoneIndex.GetInt()] = 1;
	}

	/** Local transform of a bone relative to its parent's component-space transform. */
	FTransform GetLocalSpaceTransform(BoneIndexType BoneIndex)
	{
		check(Pose.IsValidIndex(BoneIndex));
		if (ComponentSpaceFlags[BoneIndex.GetInt()] == 0)
		{
			return Pose[BoneIndex];
		}
		const BoneIndexType ParentIndex = Pose.GetParentBoneIndex(BoneIndex);
		if (!ParentIndex.IsValid())
		{
			return Pose[BoneIndex];
		}
		return Pose[BoneIndex].GetRelativeTransform(GetComponentSpaceTransform(ParentIndex));
	}

	/** Turns a bone's entry into component space from its parent's (computing the parent first). */
	void CalculateComponentSpaceTransform(BoneIndexType BoneIndex)
	{
		// The index tested once for the flags, which are then read and written through their data.
		const int32 Index = BoneIndex.GetInt();
		check(ComponentSpaceFlags.IsValidIndex(Index) && ComponentSpaceFlags.GetData()[Index] == 0);
		uint8* const Flags = ComponentSpaceFlags.GetData();
		const BoneIndexType ParentIndex = Pose.GetParentBoneIndex(BoneIndex);
		if (ParentIndex.IsValid())
		{
			// A compact pose lists parents before their children: the parent's index, below this one, is valid in both
			// rows too.
			const int32 Parent = ParentIndex.GetInt();
			check(Parent >= 0 && Parent < Index);
			if (Flags[Parent] == 0)
			{
				CalculateComponentSpaceTransform(ParentIndex);
			}
			ComposeWithParent(Index, Parent);
		}
		Flags[Index] = 1;
	}

	/** Turns a bone's component-space entry back into a local one, relative to its parent's current component space. */
	void ConvertBoneToLocalSpace(BoneIndexType BoneIndex)
	{
		if (ComponentSpaceFlags[BoneIndex.GetInt()] == 0)
		{
			return;
		}
		const BoneIndexType ParentIndex = Pose.GetParentBoneIndex(BoneIndex);
		if (ParentIndex.IsValid())
		{
			Pose[BoneIndex] = Pose[BoneIndex].GetRelativeTransform(GetComponentSpaceTransform(ParentIndex));
			Pose[BoneIndex].NormalizeRotation();
		}
		ComponentSpaceFlags[BoneIndex.GetInt()] = 0;
	}

	/**
	 * Sets component-space transforms for the listed bones (sorted ascending, unique). Every bone
	 * below a listed bone that is not listed itself keeps its local transform, so it follows the
	 * new parent, even if it had been converted to component space before.
	 */
	void SafeSetCSBoneTransforms(const TArray<FBoneTransform>& BoneTransforms)
	{
		if (BoneTransforms.Num() == 0)
		{
			return;
		}
		CheckBoneTransformOrder(BoneTransforms);
		MarkAffectedBones(BoneTransforms);
		RevertAffectedBonesToLocal(/*bIncludeListed*/ false);
		for (const FBoneTransform& BoneTransform : BoneTransforms)
		{
			SetComponentSpaceTransform(BoneTransform.BoneIndex, BoneTransform.Transform);
		}
	}

	/**
	 * Applies a skeletal control's component-space transforms with a weight. At full weight the
	 * transforms are set as given; below, each listed bone's local transform is blended toward the
	 * local transform that gives the requested component-space one under its (already updated)
	 * parent. A weight below the relevance threshold does nothing. Unlisted bones keep their local
	 * transforms, so children follow their written parents either way.
	 */
	void LocalBlendCSBoneTransforms(const TArray<FBoneTransform>& BoneTransforms, float Alpha)
	{
		if (Alpha < ZERO_ANIMWEIGHT_THRESH || BoneTransforms.Num() == 0)
		{
			return;
		}
		if (FAnimWeight::IsFullWeight(Alpha))
		{
			SafeSetCSBoneTransforms(BoneTransforms);
			return;
		}
		CheckBoneTransformOrder(BoneTransforms);
		MarkAffectedBones(BoneTransforms);
		RevertAffectedBonesToLocal(/*bIncludeListed*/ true);
		for (const FBoneTransform& BoneTransform : BoneTransforms)
		{
			const BoneIndexType BoneIndex = BoneTransform.BoneIndex;
			const BoneIndexType ParentIndex = Pose.GetParentBoneIndex(BoneIndex);
			const FTransform TargetLocal = ParentIndex.IsValid()
				? BoneTransform.Transform.GetRelativeTransform(GetComponentSpaceTransform(ParentIndex))
				: BoneTransform.Transform;
			Pose[BoneIndex] = BlendTransforms(Pose[BoneIndex], TargetLocal, Alpha);
			ComponentSpaceFlags[BoneIndex.GetInt()] = 0;
		}
	}

	/** Local pose of InPose: component-space entries are turned back relative to their parents. */
	static void ConvertComponentPosesToLocalPoses(const FCSPose& InPose, PoseType& OutPose)
	{
		FCSPose Copy;
		Copy.CopyPose(InPose);
		ConvertComponentPosesToLocalPosesSafe(Copy, OutPose);
	}

	static void ConvertComponentPosesToLocalPoses(FCSPose&& InPose, PoseType& OutPose)
	{
		ConvertComponentPosesToLocalPosesSafe(InPose, OutPose);
	}

	/** As ConvertComponentPosesToLocalPoses; parents still in local space are evaluated as needed. */
	static void ConvertComponentPosesToLocalPosesSafe(FCSPose& InPose, PoseType& OutPose)
	{
		const int32 NumBones = InPose.Pose.GetNumBones();
		// Every bone's component-space transform first, so each child can be made relative to its
		// parent's final value.
		for (int32 Index = 0; Index < NumBones; ++Index)
		{
			InPose.GetComponentSpaceTransform(BoneIndexType(Index));
		}
		OutPose.SetBoneContainer(&InPose.Pose.GetBoneContainer());
		for (int32 Index = NumBones - 1; Index >= 0; --Index)
		{
			const BoneIndexType BoneIndex(Index);
			const BoneIndexType ParentIndex = InPose.Pose.GetParentBoneIndex(BoneIndex);
			if (ParentIndex.IsValid())
			{
				FTransform Local = InPose.Pose[BoneIndex].GetRelativeTransform(InPose.Pose[ParentIndex]);
				Local.NormalizeRotation();
				OutPose[BoneIndex] = Local;
			}
			else
			{
				OutPose[BoneIndex] = InPose.Pose[BoneIndex];
			}
		}
	}

	void Empty()
	{
		Pose.Empty();
		UE::Host::PosePool::ReleaseFlags(ComponentSpaceFlags);
	}

private:
	/**
	 * Turns the local entry of bone Index into component space from its parent's (entry Parent, below Index, already in
	 * component space): local applied first, then the parent.
	 */
	FORCEINLINE void ComposeWithParent(int32 Index, int32 Parent)
	{
		checkSlow(Parent >= 0 && Parent < Index);
		// The product is made in place: Multiply reads both operands before it writes the result.
		FTransform& Bone = Pose[BoneIndexType(Index)];
		Bone *= Pose.GetBones().GetData()[Parent];
		Bone.NormalizeRotation();
	}

	void ResetFlags()
	{
		const int32 NumBones = Pose.GetNumBones();
		UE::Host::PosePool::AcquireFlags(ComponentSpaceFlags, NumBones);
		ComponentSpaceFlags.AddZeroed(NumBones);
		// The root's local transform is its component-space transform.
		if (NumBones > 0)
		{
			ComponentSpaceFlags[0] = 1;
		}
	}

	void CopyFlags(const TArray<uint8>& Source)
	{
		UE::Host::PosePool::AcquireFlags(ComponentSpaceFlags, Source.Num());
		ComponentSpaceFlags.Append(Source);
	}

	static void CheckBoneTransformOrder(const TArray<FBoneTransform>& BoneTransforms)
	{
#if DO_CHECK
		for (int32 Index = 1; Index < BoneTransforms.Num(); ++Index)
		{
			checkf(BoneTransforms[Index - 1].BoneIndex < BoneTransforms[Index].BoneIndex,
				TEXT("Bone transforms must be sorted by ascending unique compact index (entry %d)"), Index);
		}
		for (const FBoneTransform& BoneTransform : BoneTransforms)
		{
			ensureMsgf(!BoneTransform.Transform.ContainsNaN(), TEXT("Bone transform for compact bone %d contains NaN"), BoneTransform.BoneIndex.GetInt());
		}
#endif
	}

	/** BoneMask: 1 for listed bones, 2 for unlisted bones below a listed one, 0 otherwise. */
	void MarkAffectedBones(const TArray<FBoneTransform>& BoneTransforms)
	{
		const int32 NumBones = Pose.GetNumBones();
		TArray<uint8>& BoneMaskRow = ApplyScratch().BoneMask;
		BoneMaskRow.Init(0, NumBones);
		// One entry per bone (a parent's index is below its child's): written through its data, the thread-local scratch
		// looked up once.
		uint8* const BoneMask = BoneMaskRow.GetData();
		for (const FBoneTransform& BoneTransform : BoneTransforms)
		{
			check(Pose.IsValidIndex(BoneTransform.BoneIndex));
			BoneMask[BoneTransform.BoneIndex.GetInt()] = 1;
		}
		for (int32 Index = BoneTransforms[0].BoneIndex.GetInt() + 1; Index < NumBones; ++Index)
		{
			const BoneIndexType ParentIndex = Pose.GetParentBoneIndex(BoneIndexType(Index));
			if (BoneMask[Index] == 0 && ParentIndex.IsValid() && BoneMask[ParentIndex.GetInt()] != 0)
			{
				BoneMask[Index] = 2;
			}
		}
	}

	/**
	 * Makes the affected bones hold local transforms measured against the pose as it is now, before
	 * any of them changes: all locals are taken first, then written back.
	 */
	void RevertAffectedBonesToLocal(bool bIncludeListed)
	{
		const int32 NumBones = Pose.GetNumBones();
		// The thread-local scratch looked up once for the three passes over the bones, its rows (an entry per bone, the
		// marks from MarkAffectedBones) read and written through their data.
		FApplyScratch& Scratch = ApplyScratch();
		Scratch.SavedLocals.SetNum(NumBones);
		check(Scratch.BoneMask.Num() == NumBones);
		const uint8* const BoneMask = Scratch.BoneMask.GetData();
		FTransform* const SavedLocals = Scratch.SavedLocals.GetData();
		// Bones already local keep their entry; read them before any component-space evaluation
		// below overwrites an entry in place.
		for (int32 Index = 0; Index < NumBones; ++Index)
		{
			if (IsReverted(BoneMask, Index, bIncludeListed) && ComponentSpaceFlags[Index] == 0)
			{
				SavedLocals[Index] = Pose[BoneIndexType(Index)];
			}
		}
		for (int32 Index = 0; Index < NumBones; ++Index)
		{
			if (IsReverted(BoneMask, Index, bIncludeListed) && ComponentSpaceFlags[Index] != 0)
			{
				const BoneIndexType BoneIndex(Index);
				const BoneIndexType ParentIndex = Pose.GetParentBoneIndex(BoneIndex);
				FTransform Local = Pose[BoneIndex];
				if (ParentIndex.IsValid())
				{
					Local = Local.GetRelativeTransform(GetComponentSpaceTransform(ParentIndex));
					Local.NormalizeRotation();
				}
				SavedLocals[Index] = Local;
			}
		}
		for (int32 Index = 0; Index < NumBones; ++Index)
		{
			if (IsReverted(BoneMask, Index, bIncludeListed))
			{
				Pose[BoneIndexType(Index)] = SavedLocals[Index];
				ComponentSpaceFlags[Index] = 0;
			}
		}
		// Component-space entries computed above from a reverted bone are stale now: only bones
		// outside the affected set were evaluated (ancestors of affected bones), and those do not
		// depend on any affected bone, so nothing else needs to be dropped.
	}

	static bool IsReverted(const uint8* BoneMask, int32 Index, bool bIncludeListed)
	{
		return BoneMask[Index] == 2 || (bIncludeListed && BoneMask[Index] == 1);
	}

	/** Weighted blend of two local transforms: linear translation and scale, shortest-arc normalised rotation. */
	static FTransform BlendTransforms(const FTransform& From, const FTransform& To, float Alpha)
	{
		FTransform Result;
		Result.Blend(From, To, Alpha);
		return Result;
	}

	PoseType Pose;
	TArray<uint8> ComponentSpaceFlags;
	/**
	 * Scratch of one application of bone transforms (the affected-bone marks and the saved locals), kept per thread and
	 * reused across evaluations the way the engine takes it from its animation memory stack: a pose is built anew every
	 * evaluation, its scratch need not be.
	 */
	struct FApplyScratch
	{
		TArray<uint8> BoneMask;
		TArray<FTransform> SavedLocals;
	};
	static FApplyScratch& ApplyScratch()
	{
		static thread_local FApplyScratch Scratch;
		return Scratch;
	}
};

#include "BonePose.h"

namespace
{
	/**
	 * The buffers given back on one thread, each with its storage. Bounded: a thread holds a few poses at a time (an
	 * evaluation's nested contexts), so a few buffers serve it; beyond that a buffer is freed as before.
	 */
	template <typename ElementType>
	struct TPoseBufferPool
	{
		static constexpr int32 MaxBuffers = 16;
		TArray<ElementType> Buffers[MaxBuffers];
		int32 NumBuffers = 0;

		void Acquire(TArray<ElementType>& Buffer, int32 MinCapacity)
		{
			Buffer.Reset();
			if (Buffer.Max() >= MinCapacity)
			{
				return;
			}
			// The latest buffer given back that is large enough; the caller's smaller one takes its slot.
			for (int32 Index = NumBuffers - 1; Index >= 0; --Index)
			{
				if (Buffers[Index].Max() >= MinCapacity)
				{
					Swap(Buffer, Buffers[Index]);
					if (Buffers[Index].Max() == 0)
					{
						Swap(Buffers[Index], Buffers[NumBuffers - 1]);
						--NumBuffers;
					}
					return;
				}
			}
			Buffer.Reserve(MinCapacity);
		}

		void Release(TArray<ElementType>& Buffer)
		{
			if (Buffer.Max() == 0)
			{
				return;
			}
			Buffer.Reset();
			if (NumBuffers < MaxBuffers)
			{
				Swap(Buffers[NumBuffers], Buffer);
				++NumBuffers;
			}
			else
			{
				Buffer.Empty();
			}
		}
	};

	thread_local TPoseBufferPool<FTransform> GTransformPool;
	thread_local TPoseBufferPool<uint8> GFlagPool;
}

void UE::Host::PosePool::AcquireTransforms(TArray<FTransform>& Buffer, int32 MinCapacity)
{
	GTransformPool.Acquire(Buffer, MinCapacity);
}

void UE::Host::PosePool::AcquireFlags(TArray<uint8>& Buffer, int32 MinCapacity)
{
	GFlagPool.Acquire(Buffer, MinCapacity);
}

void UE::Host::PosePool::ReleaseTransforms(TArray<FTransform>& Buffer)
{
	GTransformPool.Release(Buffer);
}

void UE::Host::PosePool::ReleaseFlags(TArray<uint8>& Buffer)
{
	GFlagPool.Release(Buffer);
}

FCompactPose::FCompactPose(const FCompactPose& Other)
	: BoneContainer(Other.BoneContainer)
{
	UE::Host::PosePool::AcquireTransforms(Bones, Other.Bones.Num());
	Bones.Append(Other.Bones);
}

FCompactPose::FCompactPose(FCompactPose&& Other)
	: BoneContainer(Other.BoneContainer)
	, Bones(MoveTemp(Other.Bones))
{
}

FCompactPose& FCompactPose::operator=(const FCompactPose& Other)
{
	if (this != &Other)
	{
		BoneContainer = Other.BoneContainer;
		UE::Host::PosePool::AcquireTransforms(Bones, Other.Bones.Num());
		Bones.Append(Other.Bones);
	}
	return *this;
}

FCompactPose& FCompactPose::operator=(FCompactPose&& Other)
{
	if (this != &Other)
	{
		BoneContainer = Other.BoneContainer;
		UE::Host::PosePool::ReleaseTransforms(Bones);
		Bones = MoveTemp(Other.Bones);
	}
	return *this;
}

FCompactPose::~FCompactPose()
{
	UE::Host::PosePool::ReleaseTransforms(Bones);
}

void FCompactPose::SetBoneContainer(const FBoneContainer* InBoneContainer)
{
	BoneContainer = InBoneContainer;
	const int32 NumBones = InBoneContainer ? InBoneContainer->GetCompactPoseNumBones() : 0;
	if (Bones.Num() != NumBones)
	{
		UE::Host::PosePool::AcquireTransforms(Bones, NumBones);
		// A default transform is the identity: the bones are made in one pass over the room the pool gave.
		Bones.AddDefaulted(NumBones);
	}
}

void FCompactPose::ResetToRefPose()
{
	const TArray<FTransform>& RefPose = GetBoneContainer().GetRefPoseCompactArray();
	UE::Host::PosePool::AcquireTransforms(Bones, RefPose.Num());
	Bones.Append(RefPose);
}

void FCompactPose::ResetToAdditiveIdentity()
{
	const FTransform AdditiveIdentity(FQuat::Identity, FVector::ZeroVector, FVector::ZeroVector);
	for (FTransform& Bone : Bones)
	{
		Bone = AdditiveIdentity;
	}
}

void FCompactPose::CopyBonesFrom(const FCompactPose& SrcPose)
{
	if (this == &SrcPose)
	{
		return;
	}
	BoneContainer = SrcPose.BoneContainer;
	UE::Host::PosePool::AcquireTransforms(Bones, SrcPose.Bones.Num());
	Bones.Append(SrcPose.Bones);
}

void FCompactPose::CopyBonesFrom(const TArray<FTransform>& SrcPoseBones)
{
	check(SrcPoseBones.Num() == Bones.Num());
	if (&SrcPoseBones == &Bones)
	{
		return;
	}
	UE::Host::PosePool::AcquireTransforms(Bones, SrcPoseBones.Num());
	Bones.Append(SrcPoseBones);
}

void FCompactPose::MoveBonesFrom(FCompactPose& SrcPose)
{
	if (this == &SrcPose)
	{
		return;
	}
	BoneContainer = SrcPose.BoneContainer;
	// The buffers change hands: this pose's old one stays with the source (emptied) and goes back to the pool with it.
	Swap(Bones, SrcPose.Bones);
	SrcPose.Bones.Reset();
}

void FCompactPose::NormalizeRotations()
{
	for (FTransform& Bone : Bones)
	{
		Bone.NormalizeRotation();
	}
}

bool FCompactPose::ContainsNaN() const
{
	for (const FTransform& Bone : Bones)
	{
		if (Bone.ContainsNaN())
		{
			return true;
		}
	}
	return false;
}

bool FCompactPose::IsNormalized() const
{
	for (const FTransform& Bone : Bones)
	{
		if (!Bone.IsRotationNormalized())
		{
			return false;
		}
	}
	return true;
}

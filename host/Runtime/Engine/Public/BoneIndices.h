// Typed bone indices. The three index spaces of an animated mesh are kept apart by type:
// compact pose (position in the required-bone list of one LOD), mesh pose (reference skeleton
// of the mesh) and skeleton pose (reference skeleton of the USkeleton asset).
#pragma once

#include "CoreMinimal.h"

/** The engine's compact storage type for a reference-skeleton bone index. */
typedef uint16 FBoneIndexType;

/** Shared part of the typed indices: an int32, INDEX_NONE when invalid. */
struct FBoneIndexBase
{
	FBoneIndexBase()
		: BoneIndex(INDEX_NONE)
	{
	}

	FORCEINLINE int32 GetInt() const { return BoneIndex; }
	FORCEINLINE bool IsRootBone() const { return BoneIndex == 0; }
	FORCEINLINE bool IsValid() const { return BoneIndex != INDEX_NONE; }

	friend FORCEINLINE uint32 GetTypeHash(const FBoneIndexBase& Index) { return GetTypeHash(Index.BoneIndex); }

protected:
	int32 BoneIndex;
};

/** Comparison and stepping operators for one index type; indices of different spaces do not mix. */
template <class RealBoneIndexType>
struct FBoneIndexWithOperators : public FBoneIndexBase
{
	FORCEINLINE bool operator==(const RealBoneIndexType& Rhs) const { return BoneIndex == Rhs.BoneIndex; }
	FORCEINLINE bool operator!=(const RealBoneIndexType& Rhs) const { return BoneIndex != Rhs.BoneIndex; }
	FORCEINLINE bool operator<(const RealBoneIndexType& Rhs) const { return BoneIndex < Rhs.BoneIndex; }
	FORCEINLINE bool operator>(const RealBoneIndexType& Rhs) const { return BoneIndex > Rhs.BoneIndex; }
	FORCEINLINE bool operator<=(const RealBoneIndexType& Rhs) const { return BoneIndex <= Rhs.BoneIndex; }
	FORCEINLINE bool operator>=(const RealBoneIndexType& Rhs) const { return BoneIndex >= Rhs.BoneIndex; }

	// Against a plain int, as the engine allows.
	FORCEINLINE bool operator==(int32 Rhs) const { return BoneIndex == Rhs; }
	FORCEINLINE bool operator!=(int32 Rhs) const { return BoneIndex != Rhs; }
	FORCEINLINE bool operator<(int32 Rhs) const { return BoneIndex < Rhs; }
	FORCEINLINE bool operator>(int32 Rhs) const { return BoneIndex > Rhs; }
	FORCEINLINE bool operator<=(int32 Rhs) const { return BoneIndex <= Rhs; }
	FORCEINLINE bool operator>=(int32 Rhs) const { return BoneIndex >= Rhs; }

	RealBoneIndexType& operator++()
	{
		++BoneIndex;
		return *static_cast<RealBoneIndexType*>(this);
	}
	RealBoneIndexType& operator--()
	{
		--BoneIndex;
		return *static_cast<RealBoneIndexType*>(this);
	}
	RealBoneIndexType operator++(int)
	{
		RealBoneIndexType Copy = *static_cast<RealBoneIndexType*>(this);
		++BoneIndex;
		return Copy;
	}
	RealBoneIndexType operator--(int)
	{
		RealBoneIndexType Copy = *static_cast<RealBoneIndexType*>(this);
		--BoneIndex;
		return Copy;
	}
	RealBoneIndexType& operator+=(int32 Rhs)
	{
		BoneIndex += Rhs;
		return *static_cast<RealBoneIndexType*>(this);
	}
	RealBoneIndexType& operator-=(int32 Rhs)
	{
		BoneIndex -= Rhs;
		return *static_cast<RealBoneIndexType*>(this);
	}
	RealBoneIndexType operator+(int32 Rhs) const
	{
		RealBoneIndexType Result = *static_cast<const RealBoneIndexType*>(this);
		Result += Rhs;
		return Result;
	}
	RealBoneIndexType operator-(int32 Rhs) const
	{
		RealBoneIndexType Result = *static_cast<const RealBoneIndexType*>(this);
		Result -= Rhs;
		return Result;
	}
};

/** Index of a bone in a compact pose: its position in the bone container's required bones. */
struct FCompactPoseBoneIndex : public FBoneIndexWithOperators<FCompactPoseBoneIndex>
{
	FCompactPoseBoneIndex() = default;
	explicit FCompactPoseBoneIndex(int32 InBoneIndex) { BoneIndex = InBoneIndex; }
};

/** Index of a bone in the mesh's reference skeleton. */
struct FMeshPoseBoneIndex : public FBoneIndexWithOperators<FMeshPoseBoneIndex>
{
	FMeshPoseBoneIndex() = default;
	explicit FMeshPoseBoneIndex(int32 InBoneIndex) { BoneIndex = InBoneIndex; }
};

/** Index of a bone in the skeleton asset's reference skeleton. */
struct FSkeletonPoseBoneIndex : public FBoneIndexWithOperators<FSkeletonPoseBoneIndex>
{
	FSkeletonPoseBoneIndex() = default;
	explicit FSkeletonPoseBoneIndex(int32 InBoneIndex) { BoneIndex = InBoneIndex; }
};

// Chain discovery and capsule set-up of the physics node, run whenever the node's bone references are initialised.
#include "AnimNode_QuivaraPhysics.h"

#include "BoneContainer.h"
#include "Physics/QVCapsuleShape.h"
#include "Physics/QVChainNames.h"
#include "Physics/QVPhysicsConstants.h"
#include "Physics/QVRestClearance.h"
#include "Physics/QVSegmentMath.h"
#include "Physics/QVReferencePose.h"
#include "QuivaraPhysicsDiagnostics.h"
#include "ReferenceSkeleton.h"

namespace
{
	/** The jiggle kinds every node has, with their presets. */
	struct FJiggleKind
	{
		const TCHAR* Name;
		EQVPreset Preset;
	};

	constexpr FJiggleKind JiggleKinds[] = {
		{TEXT("breast"), EQVPreset::SoftJiggle},
		{TEXT("bust"), EQVPreset::BustBounce},
		{TEXT("glute"), EQVPreset::SoftJiggle},
		{TEXT("core"), EQVPreset::SoftJiggle},
	};

	bool MatchKindName(const FQVKindSettings& Kind, const FString& Name)
	{
		return QVPhysics::KindNameMatches(Kind.Kind.ToString(), Name);
	}

	void AddJiggleKindIfMissing(TArray<FQVKindSettings>& Kinds, const TCHAR* Name, EQVPreset Preset)
	{
		const FString NameText(Name);
		for (const FQVKindSettings& Kind : Kinds)
		{
			if (MatchKindName(Kind, NameText))
			{
				return;
			}
		}
		FQVKindSettings Kind;
		Kind.Kind = FName(Name);
		Kind.Group = EQVGroup::Body;
		Kind.Preset = Preset;
		Kind.PinnedSegments = 0;
		Kinds.Add(Kind);
	}

	/** Compact index of a reference-skeleton bone: its position among the required bones, INDEX_NONE when not required. */
	int32 CompactIndexOf(const FBoneContainer& RequiredBones, int32 SkeletonIndex)
	{
		if (SkeletonIndex < 0)
		{
			return INDEX_NONE;
		}
		const TArray<FBoneIndexType>& Required = RequiredBones.GetBoneIndicesArray();
		for (int32 Compact = 0; Compact < Required.Num(); ++Compact)
		{
			if (static_cast<int32>(Required[Compact]) == SkeletonIndex)
			{
				return Compact;
			}
		}
		return INDEX_NONE;
	}

	/** The reference skeleton's component-space reference positions, cm, unscaled. */
	void ReferencePositions(const FReferenceSkeleton& Skeleton, TArray<FVector>& OutPositions)
	{
		const int32 NumBones = Skeleton.GetNum();
		TArray<int32> Parents;
		Parents.SetNum(NumBones);
		for (int32 Bone = 0; Bone < NumBones; ++Bone)
		{
			Parents[Bone] = Skeleton.GetParentIndex(Bone);
		}
		QVPhysics::ComponentSpacePositions(Skeleton.GetRefBonePose(), Parents, OutPositions);
	}

	/** Orders chains by the compact index of their root joint; a chain's place in this order is its chain index. */
	struct FChainRootLess
	{
		bool operator()(const FAnimNode_QuivaraPhysics::FChain& A, const FAnimNode_QuivaraPhysics::FChain& B) const
		{
			return A.BoneIndices[0] < B.BoneIndices[0];
		}
	};

	bool HoldsHairAtPose(const FName& BoneA)
	{
		for (const TCHAR* Bone : QVPhysics::HairPoseFloorBones)
		{
			if (BoneA == FName(Bone))
			{
				return true;
			}
		}
		return false;
	}
}

void FAnimNode_QuivaraPhysics::EnsureJiggleKinds()
{
	for (const FJiggleKind& Jiggle : JiggleKinds)
	{
		AddJiggleKindIfMissing(Kinds, Jiggle.Name, Jiggle.Preset);
	}
}

void FAnimNode_QuivaraPhysics::BuildChains(const FBoneContainer& RequiredBones)
{
	EnsureJiggleKinds();

	bNeighboursBuilt = false;
	Chains.Reset();
	RuntimeCapsules.Reset();
	bCapsuleStartsValid = false;
	Summary.Reset();

	const FReferenceSkeleton& Skeleton = RequiredBones.GetReferenceSkeleton();
	const TArray<FBoneIndexType>& Required = RequiredBones.GetBoneIndicesArray();
	const int32 NumBones = Skeleton.GetNum();

	// Group the chain bones by kind, chain number and joint number.
	QVPhysics::FChainGrouping Grouping;
	for (int32 Bone = 0; Bone < NumBones; ++Bone)
	{
		FString Prefix;
		int32 ChainNumber = 0;
		int32 JointNumber = 0;
		if (!QVPhysics::SplitChainBoneName(Skeleton.GetBoneName(Bone).ToString(), Prefix, ChainNumber, JointNumber))
		{
			continue;
		}
		const FQVKindSettings* Matched = nullptr;
		for (const FQVKindSettings& Kind : Kinds)
		{
			if (MatchKindName(Kind, Prefix))
			{
				Matched = &Kind;
				break;
			}
		}
		if (Matched == nullptr)
		{
			continue;
		}
		QVPhysics::FChainJoint Joint;
		Joint.JointNumber = JointNumber;
		Joint.CompactIndex = CompactIndexOf(RequiredBones, Bone);
		Joint.SkeletonIndex = Bone;
		if (Joint.CompactIndex == INDEX_NONE)
		{
			continue;
		}
		Grouping.File(Matched->Kind.ToString(), ChainNumber, Joint);
	}

	// Build the chains, counting them per key for the summary.
	TArray<int32> ChainsPerGroup;
	ChainsPerGroup.SetNumZeroed(Grouping.Groups.Num());
	for (int32 GroupIndex = 0; GroupIndex < Grouping.Groups.Num(); ++GroupIndex)
	{
		QVPhysics::FChainGroup& Group = Grouping.Groups[GroupIndex];
		int32 KindIndex = INDEX_NONE;
		for (int32 Index = 0; Index < Kinds.Num(); ++Index)
		{
			if (MatchKindName(Kinds[Index], Group.Key))
			{
				KindIndex = Index;
				break;
			}
		}
		for (QVPhysics::FChainBones& Bones : Group.Chains)
		{
			Bones.SortJointNumbers();
			const int32 NumJoints = Bones.Joints.Num();
			if (NumJoints < 2)
			{
				continue;
			}
			FChain& Chain = Chains.AddDefaulted_GetRef();
			Chain.KindIndex = KindIndex;
			Chain.bIsCape = Kinds.IsValidIndex(KindIndex) && MatchKindName(Kinds[KindIndex], QVPhysics::CapeKindName);
			Chain.BoneIndices.Reserve(NumJoints);
			for (const QVPhysics::FChainJoint& Joint : Bones.Joints)
			{
				Chain.BoneIndices.Add(Joint.CompactIndex);
			}
			const int32 RootParent = Skeleton.GetParentIndex(Bones.Joints[0].SkeletonIndex);
			Chain.bOnTail = RootParent >= 0
				&& Skeleton.GetBoneName(RootParent).ToString().StartsWith(QVPhysics::TailBonePrefix, ESearchCase::IgnoreCase);
			Chain.AnimPositions.Init(FVector::ZeroVector, NumJoints + 1);
			Chain.Positions.Init(FVector::ZeroVector, NumJoints + 1);
			Chain.PrevPositions.Init(FVector::ZeroVector, NumJoints + 1);
			Chain.StepStartPositions.Init(FVector::ZeroVector, NumJoints + 1);
			Chain.AnimRotations.Init(FQuat::Identity, NumJoints);
			Chain.RestLengths.Init(0.0f, NumJoints);
			++ChainsPerGroup[GroupIndex];
		}
	}

	Chains.Sort(FChainRootLess());

	LoadPreset();

	// Resolve the authored capsules against this skeleton.
	for (const FQVCapsule& Authored : Capsules)
	{
		const int32 BoneA = RequiredBones.GetPoseBoneIndexForBoneName(Authored.BoneA);
		const int32 BoneB = RequiredBones.GetPoseBoneIndexForBoneName(Authored.BoneB);
		if (BoneA == INDEX_NONE || BoneB == INDEX_NONE || !Authored.bEnabled)
		{
			continue;
		}
		const int32 CompactA = CompactIndexOf(RequiredBones, BoneA);
		const int32 CompactB = CompactIndexOf(RequiredBones, BoneB);
		if (CompactA == INDEX_NONE || CompactB == INDEX_NONE)
		{
			continue;
		}
		FRuntimeCapsule& Capsule = RuntimeCapsules.AddDefaulted_GetRef();
		Capsule.BoneIndexA = CompactA;
		Capsule.BoneIndexB = CompactB;
		Capsule.Radius = QVPhysics::ResolvedCapsuleRadius(Authored.RadiusCm, Authored.bFixedRadius, Authored.bCollidesHair, Authored.bCollidesCloth,
			CapsuleRadiusScale, ClothCapsuleScale);
		if (Authored.ClothProfileCm.Num() >= 2)
		{
			Capsule.RadiusProfile = Authored.ClothProfileCm;
		}
		Capsule.EndUpCm = Authored.EndUpCm;
		Capsule.bCollidesHair = Authored.bCollidesHair;
		Capsule.bCollidesCloth = Authored.bCollidesCloth;
		Capsule.bFixedRadius = Authored.bFixedRadius;
		Capsule.bHairPoseFloor = HoldsHairAtPose(Authored.BoneA);
	}

	// Four-legged rigs get a built-in body, sized by the hips-to-head length, in place of the authored capsules.
	TArray<FVector> RefPose;
	if (Skeleton.FindBoneIndex(FName(QVPhysics::FourLeggedMarkerBone)) != INDEX_NONE && Skeleton.FindBoneIndex(FName(QVPhysics::PelvisBone)) != INDEX_NONE
		&& Skeleton.FindBoneIndex(FName(QVPhysics::HeadBone)) != INDEX_NONE)
	{
		ReferencePositions(Skeleton, RefPose);
		const FVector Pelvis = RefPose[Skeleton.FindBoneIndex(FName(QVPhysics::PelvisBone))];
		const FVector Head = RefPose[Skeleton.FindBoneIndex(FName(QVPhysics::HeadBone))];
		const float HipsToHead = FMath::Max(static_cast<float>((Head - Pelvis).Size()), QVPhysics::MinHipsToHeadCm);
		const bool bHorseLike = Skeleton.FindBoneIndex(FName(QVPhysics::HorseMarkerBone)) != INDEX_NONE;

		RuntimeCapsules.Reset();
		for (const QVPhysics::FFourLeggedCapsuleRow& Row : QVPhysics::FourLeggedBodyCapsules)
		{
			const float Fraction = bHorseLike ? Row.HorseFraction : Row.DogFraction;
			if (!(Fraction > 0.0f))
			{
				continue;
			}
			const int32 BoneA = RequiredBones.GetPoseBoneIndexForBoneName(FName(Row.BoneA));
			const int32 BoneB = RequiredBones.GetPoseBoneIndexForBoneName(FName(Row.BoneB));
			if (BoneA == INDEX_NONE || BoneB == INDEX_NONE)
			{
				continue;
			}
			const int32 CompactA = CompactIndexOf(RequiredBones, BoneA);
			const int32 CompactB = CompactIndexOf(RequiredBones, BoneB);
			if (CompactA == INDEX_NONE || CompactB == INDEX_NONE)
			{
				continue;
			}
			FRuntimeCapsule& Capsule = RuntimeCapsules.AddDefaulted_GetRef();
			Capsule.BoneIndexA = CompactA;
			Capsule.BoneIndexB = CompactB;
			Capsule.Radius = Fraction * HipsToHead;
			Capsule.EndUpCm = 0.0f;
			Capsule.bCollidesHair = true;
			Capsule.bCollidesCloth = true;
			Capsule.bFixedRadius = true;
			Capsule.bHairPoseFloor = true;
		}
		UE_LOG(LogQuivaraPhysics, Log, TEXT("four-legged %s rig (hips to head %.0f cm): %d body capsules"),
			bHorseLike ? TEXT("horse-like") : TEXT("dog-like"), HipsToHead, RuntimeCapsules.Num());
	}

	// Reference capsule axes, component space, unscaled.
	if (RefPose.Num() != NumBones)
	{
		ReferencePositions(Skeleton, RefPose);
	}
	const int32 NumCapsules = RuntimeCapsules.Num();
	RefCapsuleA.SetNum(NumCapsules);
	RefCapsuleB.SetNum(NumCapsules);
	for (int32 Index = 0; Index < NumCapsules; ++Index)
	{
		const FRuntimeCapsule& Capsule = RuntimeCapsules[Index];
		RefCapsuleA[Index] = RefPose[Required[Capsule.BoneIndexA]];
		RefCapsuleB[Index] = RefPose[Required[Capsule.BoneIndexB]];
		RefCapsuleB[Index].Z += Capsule.EndUpCm;
	}

	// Reference chains and their rest clearances.
	for (FChain& Chain : Chains)
	{
		const int32 NumJoints = Chain.BoneIndices.Num();
		Chain.RefPositions.SetNum(NumJoints + 1);
		for (int32 Joint = 0; Joint < NumJoints; ++Joint)
		{
			Chain.RefPositions[Joint] = RefPose[Required[Chain.BoneIndices[Joint]]];
		}
		Chain.RefPositions[NumJoints] =
			Chain.RefPositions[NumJoints - 1] + (Chain.RefPositions[NumJoints - 1] - Chain.RefPositions[NumJoints - 2]) * QVPhysics::TipExtension;
		QVPhysics::MeasureClearances(Chain.RefPositions, RefCapsuleA, RefCapsuleB, Chain.RefClearance);
	}

	for (int32 Index = 0; Index < NumCapsules; ++Index)
	{
		const FRuntimeCapsule& Capsule = RuntimeCapsules[Index];
		UE_LOG(LogQuivaraPhysics, Log, TEXT("capsule %d: R=%.2f cm (+margin %.1f) hair=%d cloth=%d"), Index, Capsule.Radius, MarginCm,
			Capsule.bCollidesHair ? 1 : 0, Capsule.bCollidesCloth ? 1 : 0);
	}

	Summary = FString::Printf(TEXT("%d chains"), Chains.Num());
	for (int32 GroupIndex = 0; GroupIndex < Grouping.Groups.Num(); ++GroupIndex)
	{
		if (ChainsPerGroup[GroupIndex] > 0)
		{
			Summary += FString::Printf(TEXT(", %s x%d"), *Grouping.Groups[GroupIndex].Key, ChainsPerGroup[GroupIndex]);
		}
	}
	Summary += FString::Printf(TEXT(", %d capsules"), NumCapsules);
	UE_LOG(LogQuivaraPhysics, Log, TEXT("Quivara Physics: %s"), *Summary);
}

#include "physics/support/QVSyntheticCharacter.h"

#include "physics/support/QuivaraPhysicsNodeTestAccess.h"

namespace QVPhysicsTest
{
	int32 FSyntheticSkeleton::AddBone(const TCHAR* Name, const TCHAR* Parent, const FVector& Position)
	{
		const int32 ParentIndex = Parent != nullptr ? Skeleton.FindBoneIndex(FName(Parent)) : INDEX_NONE;
		const FVector Local = ParentIndex != INDEX_NONE ? Position - Positions[ParentIndex] : Position;
		{
			FReferenceSkeletonModifier Modifier(Skeleton, nullptr);
			Modifier.Add(FMeshBoneInfo(FName(Name), FString(Name), ParentIndex), FTransform(FQuat::Identity, Local, FVector::OneVector));
		}
		Positions.Add(Position);
		return Positions.Num() - 1;
	}

	FSyntheticSkeleton MakeHumanoid(int32 NumHair, int32 NumSkirt)
	{
		FSyntheticSkeleton S;
		S.AddBone(TEXT("root"), nullptr, FVector(0, 0, 0));
		S.AddBone(TEXT("pelvis"), TEXT("root"), FVector(0, 0, 95));
		S.AddBone(TEXT("spine_01"), TEXT("pelvis"), FVector(0, 0, 105));
		S.AddBone(TEXT("spine_03"), TEXT("spine_01"), FVector(0, 0, 120));
		S.AddBone(TEXT("spine_05"), TEXT("spine_03"), FVector(0, 0, 140));
		S.AddBone(TEXT("neck_01"), TEXT("spine_05"), FVector(0, 0, 150));
		S.AddBone(TEXT("head"), TEXT("neck_01"), FVector(0, 0, 160));
		for (const double Side : {1.0, -1.0})
		{
			const TCHAR* Suffix = Side > 0.0 ? TEXT("_l") : TEXT("_r");
			auto Name = [Suffix](const TCHAR* Base) { return FString(Base) + Suffix; };
			S.AddBone(*Name(TEXT("thigh")), TEXT("pelvis"), FVector(0, 10 * Side, 90));
			S.AddBone(*Name(TEXT("calf")), *Name(TEXT("thigh")), FVector(0, 10 * Side, 50));
			S.AddBone(*Name(TEXT("foot")), *Name(TEXT("calf")), FVector(0, 10 * Side, 8));
			S.AddBone(*Name(TEXT("upperarm")), TEXT("spine_05"), FVector(0, 18 * Side, 142));
			S.AddBone(*Name(TEXT("lowerarm")), *Name(TEXT("upperarm")), FVector(0, 45 * Side, 142));
			S.AddBone(*Name(TEXT("hand")), *Name(TEXT("lowerarm")), FVector(0, 70 * Side, 142));
		}
		// Hair hangs down the back of the head, 10 cm behind its axis.
		for (int32 Strand = 0; Strand < NumHair; ++Strand)
		{
			const double Y = (Strand - (NumHair - 1) * 0.5) * 4.0;
			FString Parent = TEXT("head");
			for (int32 Joint = 1; Joint <= 3; ++Joint)
			{
				const FString Name = FString::Printf(TEXT("hair_%02d_%02d"), Strand, Joint);
				S.AddBone(*Name, *Parent, FVector(-10, Y, 172 - 9.0 * (Joint - 1)));
				Parent = Name;
			}
		}
		// Skirt strips in a ring around the hips.
		for (int32 Strip = 0; Strip < NumSkirt; ++Strip)
		{
			const double Angle = 2.0 * UE_DOUBLE_PI * Strip / FMath::Max(NumSkirt, 1);
			const FVector Out(FMath::Cos(Angle), FMath::Sin(Angle), 0.0);
			FString Parent = TEXT("pelvis");
			for (int32 Joint = 1; Joint <= 4; ++Joint)
			{
				const FString Name = FString::Printf(TEXT("skirt_%02d_%02d"), Strip, Joint);
				S.AddBone(*Name, *Parent, Out * (17.0 + 1.5 * (Joint - 1)) + FVector(0, 0, 96 - 12.0 * (Joint - 1)));
				Parent = Name;
			}
		}
		return S;
	}

	FSyntheticSkeleton MakeFourLegged(bool bHorseLike, double HipsToHeadCm)
	{
		FSyntheticSkeleton S;
		S.AddBone(TEXT("root"), nullptr, FVector(0, 0, 0));
		S.AddBone(TEXT("pelvis"), TEXT("root"), FVector(0, 0, 100));
		S.AddBone(TEXT("spine_01"), TEXT("pelvis"), FVector(HipsToHeadCm * 0.25, 0, 100));
		S.AddBone(TEXT("spine_02"), TEXT("spine_01"), FVector(HipsToHeadCm * 0.5, 0, 100));
		FString NeckParent = TEXT("spine_02");
		if (bHorseLike)
		{
			S.AddBone(TEXT("subneck_01"), TEXT("spine_02"), FVector(HipsToHeadCm * 0.6, 0, 100));
			S.AddBone(TEXT("subneck_02"), TEXT("subneck_01"), FVector(HipsToHeadCm * 0.7, 0, 100));
			S.AddBone(TEXT("subneck_03"), TEXT("subneck_02"), FVector(HipsToHeadCm * 0.8, 0, 100));
			NeckParent = TEXT("subneck_03");
		}
		else
		{
			S.AddBone(TEXT("spine_03"), TEXT("spine_02"), FVector(HipsToHeadCm * 0.7, 0, 100));
			NeckParent = TEXT("spine_03");
		}
		S.AddBone(TEXT("neck"), *NeckParent, FVector(HipsToHeadCm * 0.9, 0, 100));
		S.AddBone(TEXT("head"), TEXT("neck"), FVector(HipsToHeadCm, 0, 100));
		S.AddBone(TEXT("jaw"), TEXT("head"), FVector(HipsToHeadCm + 10, 0, 95));
		S.AddBone(TEXT("tail_01"), TEXT("pelvis"), FVector(-20, 0, 100));
		S.AddBone(TEXT("tail_02"), TEXT("tail_01"), FVector(-40, 0, 95));
		for (const TCHAR* End : {TEXT("fore"), TEXT("hind")})
		{
			const double X = FString(End) == TEXT("fore") ? HipsToHeadCm * 0.55 : 0.0;
			for (const TCHAR* Side : {TEXT("l"), TEXT("r")})
			{
				const double Y = FString(Side) == TEXT("l") ? 12.0 : -12.0;
				const FString ThighB = FString::Printf(TEXT("thigh_b_%s_%s"), End, Side);
				const FString Thigh = FString::Printf(TEXT("thigh_%s_%s"), End, Side);
				const FString Leg = FString::Printf(TEXT("leg_%s_%s"), End, Side);
				const FString Foot = FString::Printf(TEXT("foot_%s_%s"), End, Side);
				S.AddBone(*ThighB, TEXT("pelvis"), FVector(X, Y, 95));
				S.AddBone(*Thigh, *ThighB, FVector(X, Y, 70));
				S.AddBone(*Leg, *Thigh, FVector(X, Y, 40));
				S.AddBone(*Foot, *Leg, FVector(X, Y, 5));
			}
		}
		// A tail chain, so the node has something to simulate.
		S.AddBone(TEXT("tailhair_00_01"), TEXT("tail_02"), FVector(-45, 0, 93));
		S.AddBone(TEXT("tailhair_00_02"), TEXT("tailhair_00_01"), FVector(-50, 0, 85));
		return S;
	}

	TArray<FBoneIndexType> AllBones(const FReferenceSkeleton& Skeleton)
	{
		TArray<FBoneIndexType> Bones;
		for (int32 Bone = 0; Bone < Skeleton.GetNum(); ++Bone)
		{
			Bones.Add(static_cast<FBoneIndexType>(Bone));
		}
		return Bones;
	}

	FNodeRig::FNodeRig(FSyntheticSkeleton&& InSkeleton)
		: Skeleton(MoveTemp(InSkeleton))
	{
		Proxy.SetRequiredBones(FBoneContainer(Skeleton.Skeleton, AllBones(Skeleton.Skeleton)));
		LocalPose.SetBoneContainer(&Proxy.GetRequiredBones());
		LocalPose.ResetToRefPose();
	}

	void FNodeRig::Build()
	{
		FQuivaraPhysicsNodeTestAccess::InitializeBoneReferences(Node, Proxy.GetRequiredBones());
	}

	void FNodeRig::Evaluate(float DeltaTime)
	{
		FQuivaraPhysicsNodeTestAccess::LastDeltaTime(Node) = DeltaTime;
		Proxy.SetComponentTransform(ComponentTransform);
		FComponentSpacePoseContext Output(&Proxy);
		Output.Pose.InitPose(LocalPose);
		Written.Reset();
		FQuivaraPhysicsNodeTestAccess::Evaluate(Node, Output, Written);
	}

	void FNodeRig::OffsetBone(const TCHAR* Name, const FVector& Offset)
	{
		const int32 Bone = Skeleton.Find(Name);
		check(Bone != INDEX_NONE);
		const FVector RefLocal = Skeleton.Skeleton.GetRefBonePose()[Bone].GetTranslation();
		LocalPose[FCompactPoseBoneIndex(Bone)].SetTranslation(RefLocal + Offset);
	}

	FTransform FNodeRig::InputTransform(int32 CompactIndex)
	{
		FCSPose<FCompactPose> Pose;
		Pose.InitPose(LocalPose);
		return Pose.GetComponentSpaceTransform(FCompactPoseBoneIndex(CompactIndex));
	}

	const FBoneTransform* FNodeRig::FindWritten(int32 CompactIndex) const
	{
		for (const FBoneTransform& Transform : Written)
		{
			if (Transform.BoneIndex.GetInt() == CompactIndex)
			{
				return &Transform;
			}
		}
		return nullptr;
	}
}

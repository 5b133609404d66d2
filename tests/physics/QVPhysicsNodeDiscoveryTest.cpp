// Chain discovery and capsule set-up on skeletons built in code.
#include <gtest/gtest.h>

#include "physics/support/QVSyntheticCharacter.h"
#include "physics/support/QuivaraPhysicsNodeTestAccess.h"
#include "Testing/ScopedLogCapture.h"

using namespace QVPhysicsTest;
using FAccess = FQuivaraPhysicsNodeTestAccess;

namespace
{
	/** A root bone and the named bones directly below it, each at its own height. */
	FSyntheticSkeleton FlatSkeleton(std::initializer_list<const TCHAR*> Names, const TCHAR* Parent = TEXT("root"))
	{
		FSyntheticSkeleton S;
		S.AddBone(TEXT("root"), nullptr, FVector::ZeroVector);
		if (FString(Parent) != TEXT("root"))
		{
			S.AddBone(Parent, TEXT("root"), FVector(0, 0, 1));
		}
		double Z = 100.0;
		for (const TCHAR* Name : Names)
		{
			S.AddBone(Name, Parent, FVector(0, 0, Z));
			Z -= 10.0;
		}
		return S;
	}

	FString SummaryOf(FSyntheticSkeleton&& Skeleton, TArray<FAccess::FChain>* OutChains = nullptr,
		void (*Configure)(FAnimNode_QuivaraPhysics&) = nullptr)
	{
		FNodeRig Rig(MoveTemp(Skeleton));
		if (Configure != nullptr)
		{
			Configure(Rig.Node);
		}
		Rig.Build();
		if (OutChains != nullptr)
		{
			*OutChains = FAccess::Chains(Rig.Node);
		}
		return Rig.Node.GetSummary();
	}
}

TEST(QVPhysicsNodeDiscovery, HumanoidChainsCapsulesAndSummary)
{
	FNodeRig Rig(MakeHumanoid(2, 8));
	EXPECT_FALSE(FAccess::IsValidToEvaluate(Rig.Node, Rig.Proxy.GetRequiredBones()));
	FScopedLogCapture Log;
	Rig.Build();

	EXPECT_EQ(Rig.Node.GetSummary(), FString(TEXT("10 chains, hair x2, skirt x8, 14 capsules")));
	EXPECT_TRUE(Log.Contains(TEXT("Quivara Physics: 10 chains, hair x2, skirt x8, 14 capsules")));
	EXPECT_EQ(Log.Count(TEXT("LogQuivaraPhysics"), ELogVerbosity::Log, TEXT("capsule ")), 14);
	EXPECT_TRUE(Log.Contains(TEXT("capsule 0: R=5.80 cm (+margin 2.0) hair=1 cloth=1")));
	EXPECT_TRUE(Log.Contains(TEXT("capsule 6: R=3.53 cm (+margin 2.0) hair=0 cloth=1")));
	EXPECT_EQ(Rig.Node.GetNumChains(), 10);
	EXPECT_TRUE(FAccess::IsValidToEvaluate(Rig.Node, Rig.Proxy.GetRequiredBones()));

	// The jiggle kinds are appended once, after the user's kinds.
	ASSERT_EQ(Rig.Node.Kinds.Num(), 7);
	EXPECT_EQ(Rig.Node.Kinds[3].Kind, FName(TEXT("breast")));
	EXPECT_EQ(Rig.Node.Kinds[4].Preset, EQVPreset::BustBounce);
	EXPECT_EQ(Rig.Node.Kinds[6].Group, EQVGroup::Body);
	EXPECT_EQ(Rig.Node.Kinds[6].PinnedSegments, 0);
	Rig.Build();
	EXPECT_EQ(Rig.Node.Kinds.Num(), 7);

	const TArray<FAccess::FChain>& Chains = FAccess::Chains(Rig.Node);
	for (int32 Index = 0; Index < Chains.Num(); ++Index)
	{
		const FAccess::FChain& Chain = Chains[Index];
		if (Index > 0)
		{
			EXPECT_LT(Chains[Index - 1].BoneIndices[0], Chain.BoneIndices[0]);
		}
		const int32 NumJoints = Chain.BoneIndices.Num();
		EXPECT_EQ(Chain.AnimPositions.Num(), NumJoints + 1);
		EXPECT_EQ(Chain.RestLengths.Num(), NumJoints);
		EXPECT_EQ(Chain.AnimRotations.Num(), NumJoints);
		EXPECT_FALSE(Chain.bInitialized);
		ASSERT_EQ(Chain.RefPositions.Num(), NumJoints + 1);
		// The virtual tip continues the last segment by half.
		const FVector Last = Chain.RefPositions[NumJoints - 1];
		EXPECT_NEAR((Chain.RefPositions[NumJoints] - (Last + (Last - Chain.RefPositions[NumJoints - 2]) * 0.5)).Size(), 0.0, 1e-9);
		ASSERT_EQ(Chain.RefClearance.Num(), NumJoints + 1);
		EXPECT_EQ(Chain.RefClearance[0].Num(), 0);
		EXPECT_EQ(Chain.RefClearance[1].Num(), 3 * 14);
	}
	EXPECT_EQ(Chains[0].KindIndex, 0);
	EXPECT_EQ(Chains[0].BoneIndices.Num(), 3);
	EXPECT_EQ(Chains[9].KindIndex, 1);
	EXPECT_EQ(Chains[9].BoneIndices.Num(), 4);

	const TArray<FAccess::FRuntimeCapsule>& Capsules = FAccess::RuntimeCapsules(Rig.Node);
	ASSERT_EQ(Capsules.Num(), 14);
	EXPECT_FLOAT_EQ(Capsules[1].Radius, 11.3f * 0.5f * 0.72f);
	// neck_01 to head, raised 17 cm: holds hair at its pose.
	EXPECT_TRUE(Capsules[5].bHairPoseFloor);
	EXPECT_FALSE(Capsules[4].bHairPoseFloor);
	EXPECT_EQ(FAccess::RefCapsuleB(Rig.Node)[5], FVector(0, 0, 177));
	EXPECT_EQ(FAccess::RefCapsuleA(Rig.Node)[5], FVector(0, 0, 150));
	EXPECT_FALSE(FAccess::CapsuleStartsValid(Rig.Node));
}

TEST(QVPhysicsNodeDiscovery, BoneNameCases)
{
	struct FCase
	{
		const char* Name;
		std::initializer_list<const TCHAR*> Bones;
		const TCHAR* Summary;
	};
	const FCase Cases[] = {
		// hair_01 has one joint and is dropped; the word stays plural.
		{"one chain", {TEXT("hair_00_01"), TEXT("hair_00_02"), TEXT("hair_00_03"), TEXT("hair_01_01")}, TEXT("1 chains, hair x1, 0 capsules")},
		{"prefix case", {TEXT("Hair_02_01"), TEXT("HAIR_02_02")}, TEXT("1 chains, hair x1, 0 capsules")},
		{"double underscore", {TEXT("hair__00_01"), TEXT("hair_00_02")}, TEXT("1 chains, hair x1, 0 capsules")},
		{"unknown kind and non-numeric parts", {TEXT("sleeve_00_01"), TEXT("sleeve_00_02"), TEXT("hair_a_01"), TEXT("hair_a_02")},
			TEXT("0 chains, 0 capsules")},
		{"kinds in order of first filing", {TEXT("skirt_00_01"), TEXT("hair_00_01"), TEXT("skirt_00_02"), TEXT("hair_00_02"), TEXT("cape_03_01"), TEXT("cape_03_02")},
			TEXT("3 chains, skirt x1, hair x1, cape x1, 0 capsules")},
		{"jiggle kinds", {TEXT("breast_00_01"), TEXT("breast_00_02"), TEXT("glute_01_01"), TEXT("glute_01_02")},
			TEXT("2 chains, breast x1, glute x1, 0 capsules")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(SummaryOf(FlatSkeleton(Case.Bones)), FString(Case.Summary)) << Case.Name;
	}
}

TEST(QVPhysicsNodeDiscovery, JointOrderDuplicatesAndTails)
{
	// Joint numbers 1, 2 and 5 make a three-joint chain in that order; a second bone numbered 2 replaces the first.
	TArray<FAccess::FChain> Chains;
	FSyntheticSkeleton Skeleton = FlatSkeleton({TEXT("hair_00_05"), TEXT("hair_00_01"), TEXT("hair_00_2"), TEXT("hair_00_02")});
	const int32 Five = Skeleton.Find(TEXT("hair_00_05"));
	const int32 One = Skeleton.Find(TEXT("hair_00_01"));
	const int32 Two = Skeleton.Find(TEXT("hair_00_02"));
	SummaryOf(MoveTemp(Skeleton), &Chains);
	ASSERT_EQ(Chains.Num(), 1);
	EXPECT_EQ(Chains[0].BoneIndices, TArray<int32>({One, Two, Five}));
	EXPECT_FALSE(Chains[0].bOnTail);

	// A chain whose root's parent is a tail bone.
	SummaryOf(FlatSkeleton({TEXT("hair_00_01"), TEXT("hair_00_02")}, TEXT("Tail_03")), &Chains);
	ASSERT_EQ(Chains.Num(), 1);
	EXPECT_TRUE(Chains[0].bOnTail);
}

TEST(QVPhysicsNodeDiscovery, TwoKindsOfTheSameNameGoToTheFirst)
{
	TArray<FAccess::FChain> Chains;
	const FString Summary = SummaryOf(FlatSkeleton({TEXT("cape_00_01"), TEXT("cape_00_02")}), &Chains,
		[](FAnimNode_QuivaraPhysics& Node)
		{
			Node.Kinds.Reset();
			FQVKindSettings Upper;
			Upper.Kind = FName(TEXT("Cape"));
			Upper.Group = EQVGroup::Cloth;
			Node.Kinds.Add(Upper);
			FQVKindSettings Lower = Upper;
			Lower.Kind = FName(TEXT("cape"));
			Node.Kinds.Add(Lower);
		});
	ASSERT_EQ(Chains.Num(), 1);
	EXPECT_EQ(Chains[0].KindIndex, 0);
	EXPECT_TRUE(Chains[0].bIsCape);
	EXPECT_EQ(Summary, FString(TEXT("1 chains, Cape x1, 0 capsules")));
}

TEST(QVPhysicsNodeDiscovery, BonesNotRequiredAreLeftOut)
{
	FSyntheticSkeleton Skeleton = MakeHumanoid(2, 2);
	FNodeRig Rig(MoveTemp(Skeleton));
	// A level of detail without the second hair strand's tip and without the left foot.
	TArray<FBoneIndexType> Required;
	for (int32 Bone = 0; Bone < Rig.Skeleton.Skeleton.GetNum(); ++Bone)
	{
		const FName Name = Rig.Skeleton.Skeleton.GetBoneName(Bone);
		if (Name != FName(TEXT("hair_01_03")) && Name != FName(TEXT("foot_l")))
		{
			Required.Add(static_cast<FBoneIndexType>(Bone));
		}
	}
	const FBoneContainer Bones(Rig.Skeleton.Skeleton, Required);
	FAccess::BuildChains(Rig.Node, Bones);
	// The strand keeps two joints; the calf-foot capsule is dropped.
	EXPECT_EQ(Rig.Node.GetSummary(), FString(TEXT("4 chains, hair x2, skirt x2, 13 capsules")));
	EXPECT_EQ(FAccess::Chains(Rig.Node)[1].BoneIndices.Num(), 2);
}

TEST(QVPhysicsNodeDiscovery, AuthoredCapsuleRules)
{
	FNodeRig Rig(MakeHumanoid(1, 0));
	Rig.Node.Capsules.Reset();
	FQVCapsule ClothOnly(FName(TEXT("thigh_l")), FName(TEXT("calf_l")), 10.0f, false, true, 0.0f);
	FQVCapsule Fixed = ClothOnly;
	Fixed.bFixedRadius = true;
	FQVCapsule Both(FName(TEXT("thigh_l")), FName(TEXT("calf_l")), 10.0f, true, true, 0.0f);
	Both.ClothProfileCm = {12.0f};
	FQVCapsule Profiled = ClothOnly;
	Profiled.ClothProfileCm = {12.0f, 13.0f};
	FQVCapsule Disabled = ClothOnly;
	Disabled.bEnabled = false;
	FQVCapsule Missing(FName(TEXT("tentacle")), FName(TEXT("calf_l")), 10.0f, false, true, 0.0f);
	FQVCapsule Head(FName(TEXT("Neck_01")), FName(TEXT("head")), 10.0f, true, false, 17.0f);
	Rig.Node.Capsules = {ClothOnly, Fixed, Both, Profiled, Disabled, Missing, Head};
	Rig.Build();

	const TArray<FAccess::FRuntimeCapsule>& Capsules = FAccess::RuntimeCapsules(Rig.Node);
	ASSERT_EQ(Capsules.Num(), 5);
	EXPECT_FLOAT_EQ(Capsules[0].Radius, 3.6f);
	EXPECT_FLOAT_EQ(Capsules[1].Radius, 7.2f);
	EXPECT_FLOAT_EQ(Capsules[2].Radius, 5.0f);
	// A profile needs two values.
	EXPECT_EQ(Capsules[2].RadiusProfile.Num(), 0);
	EXPECT_EQ(Capsules[3].RadiusProfile.Num(), 2);
	EXPECT_TRUE(Capsules[4].bHairPoseFloor);
	EXPECT_EQ(Capsules[4].EndUpCm, 17.0f);
}

TEST(QVPhysicsNodeDiscovery, FourLeggedRigsGetTheBuiltInBody)
{
	struct FCase
	{
		bool bHorse;
		int32 NumCapsules;
		float PelvisRadius;
		const TCHAR* Line;
	};
	// Dog-like rows skip subneck rows 3, 6, 7 and 8 and use rows 4 and 5.
	const FCase Cases[] = {
		{true, 21, 18.0f, TEXT("four-legged horse-like rig (hips to head 150 cm): 21 body capsules")},
		{false, 19, 27.0f, TEXT("four-legged dog-like rig (hips to head 150 cm): 19 body capsules")},
	};
	for (const FCase& Case : Cases)
	{
		FNodeRig Rig(MakeFourLegged(Case.bHorse, 150.0));
		FScopedLogCapture Log;
		Rig.Build();
		const TArray<FAccess::FRuntimeCapsule>& Capsules = FAccess::RuntimeCapsules(Rig.Node);
		ASSERT_EQ(Capsules.Num(), Case.NumCapsules) << Case.bHorse;
		EXPECT_FLOAT_EQ(Capsules[0].Radius, Case.PelvisRadius);
		for (const FAccess::FRuntimeCapsule& Capsule : Capsules)
		{
			EXPECT_TRUE(Capsule.bCollidesHair && Capsule.bCollidesCloth && Capsule.bFixedRadius && Capsule.bHairPoseFloor);
		}
		EXPECT_TRUE(Log.Contains(Case.Line)) << Case.bHorse;
	}
}

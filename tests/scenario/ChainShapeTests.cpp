// What a running, stopping and turning Hero's chains look like after every evaluation: the node
// finds the sample's chains and capsules, free segments keep their length (cloth within a bound
// where collision wins), and no hair or cloth joint ends inside the distance it is allowed from
// a body capsule.
#include "AnimNode_QuivaraPhysics.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "ScenarioCharacter.h"
#include "ScenarioRun.h"

#include "HostOnly/StringConversion.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
	using namespace Scenario;

	/** A body capsule as the collision sees it, from the node's capsules after the preset was read. */
	struct FCapsuleView
	{
		int32 BoneA = INDEX_NONE;
		int32 BoneB = INDEX_NONE;
		double EndUpCm = 0.0;
		/** Radius after the node's radius scales, cm. */
		double Radius = 0.0;
		TArray<float> Profile;
		bool bHair = false;
		bool bCloth = false;
		/** Hair is held no farther out than its animated pose from head and neck capsules. */
		bool bHairPoseFloor = false;
	};

	TArray<FCapsuleView> ViewCapsules(const FAnimNode_QuivaraPhysics& Node, const FReferenceSkeleton& RefSkeleton)
	{
		TArray<FCapsuleView> Views;
		for (const FQVCapsule& Capsule : Node.Capsules)
		{
			FCapsuleView View;
			View.BoneA = RefSkeleton.FindBoneIndex(Capsule.BoneA);
			View.BoneB = RefSkeleton.FindBoneIndex(Capsule.BoneB);
			if (!Capsule.bEnabled || View.BoneA == INDEX_NONE || View.BoneB == INDEX_NONE)
			{
				continue;
			}
			View.EndUpCm = Capsule.EndUpCm;
			View.Radius = (Capsule.bFixedRadius ? 1.0 : Node.CapsuleRadiusScale) * Capsule.RadiusCm;
			if (Capsule.bCollidesCloth && !Capsule.bCollidesHair)
			{
				View.Radius *= Node.ClothCapsuleScale;
			}
			View.Profile = Capsule.ClothProfileCm.Num() >= 2 ? Capsule.ClothProfileCm : TArray<float>();
			View.bHair = Capsule.bCollidesHair;
			View.bCloth = Capsule.bCollidesCloth;
			const FString Start = Capsule.BoneA.ToString();
			View.bHairPoseFloor = Start.Equals(TEXT("head"), ESearchCase::IgnoreCase) || Start.Equals(TEXT("neck_01"), ESearchCase::IgnoreCase)
				|| Start.Equals(TEXT("neck_02"), ESearchCase::IgnoreCase);
			Views.Add(View);
		}
		return Views;
	}

	/** Distance from P to the segment A..B, and the fraction along it of the closest point. */
	double SegmentDistance(const FVector& P, const FVector& A, const FVector& B, double& OutT)
	{
		const FVector Axis = B - A;
		OutT = FMath::Clamp(FVector::DotProduct(P - A, Axis) / FMath::Max(Axis.SizeSquared(), 1e-6), 0.0, 1.0);
		return FVector::Dist(P, A + Axis * OutT);
	}

	/** Cloth sees a capsule's fitted profile, when it has one, at the fraction along its axis. */
	double ClothRadius(const FCapsuleView& Capsule, double T)
	{
		const int32 Count = Capsule.Profile.Num();
		if (Count < 2)
		{
			return Capsule.Radius;
		}
		const double X = FMath::Clamp(T, 0.0, 1.0) * (Count - 1);
		const int32 I = FMath::Min((int32)X, Count - 2);
		return Capsule.Profile[I] + (Capsule.Profile[I + 1] - Capsule.Profile[I]) * (X - I);
	}

	TEST(ScenarioHero, NodeFindsTheSampleChainsAndPresetCapsules)
	{
		const FCharacter Hero = MakeHero();
		Play(Hero, StandRunStopTurn(), 60.0, 0.1, [](int32, double) {});
		EXPECT_EQ(Hero.Node->GetSummary(), TEXT("26 chains, hair x10, breast x2, glute x2, skirt x12, 14 capsules"));
		EXPECT_EQ(Hero.Node->GetNumChains(), 26);
		EXPECT_EQ(Hero.FindChains().Num(), 26);
		// The preset replaced the defaults: its head capsule is fixed-radius and ends 10.5 cm above the head.
		const FQVCapsule* Head = Hero.Node->Capsules.FindByPredicate([](const FQVCapsule& C) { return C.BoneA == FName(TEXT("neck_01")); });
		ASSERT_NE(Head, nullptr);
		EXPECT_TRUE(Head->bFixedRadius);
		EXPECT_NEAR(Head->EndUpCm, 10.5, 1e-4);
	}

	/** Largest relative length error of free segments, |length / rest length - 1|, and where it happened. */
	struct FWorstStretch
	{
		double Value = 0.0;
		FString Where;

		void Add(double Stretch, const FString& Bone, double Time)
		{
			if (Stretch > Value)
			{
				Value = Stretch;
				Where = FString::Printf(TEXT("%s at %.2f s"), *Bone, Time);
			}
		}
	};

	TEST(ScenarioHero, FreeSegmentsKeepTheirLengthsAndClothStretchIsBounded)
	{
		// Hair and jiggle segments end each solver step at their length; only the blend between the
		// last two solver states may shorten them, a little at rest and more when a sudden start swings
		// a strand far within one step (measured: 4.4 % at the start of the run).
		constexpr double RigidTolerance[2] = { 0.02, 0.06 };
		// Cloth at rest lies on the body; where a collision round wins over length (moving legs),
		// the skirt may stretch, but never to twice its length.
		constexpr double ClothAtRestBound = 0.05;
		constexpr double ClothMovingBound = 1.0;

		const FCharacter Hero = MakeHero();
		const TArray<FTransform> Reference = ReferencePose(*Hero.Component->GetSkeletalMeshAsset());
		TArray<FChain> Chains;
		FWorstStretch Rigid[2];
		FWorstStretch Cloth[2];
		Play(Hero, StandRunStopTurn(), 60.0, 6.5, [&](int32 Frame, double Time)
		{
			if (Frame == 0)
			{
				Chains = Hero.FindChains();
			}
			// The script stands still during [0, 1), [2.5, 3.5) and [5.5, 6.5) s; half a second settles it.
			const bool bAtRest = Time < 1.0 || (Time >= 3.0 && Time < 3.5) || Time >= 6.0;
			const TArray<FTransform>& Pose = Hero.Component->GetComponentSpaceTransforms();
			for (const FChain& Chain : Chains)
			{
				for (int32 Joint = FMath::Max(Chain.PinnedSegments, 0) + 1; Joint < Chain.Bones.Num(); ++Joint)
				{
					const int32 Bone = Chain.Bones[Joint];
					const int32 Parent = Chain.Bones[Joint - 1];
					const double Rest = FVector::Dist(Reference[Bone].GetTranslation(), Reference[Parent].GetTranslation());
					const double Stretch = FMath::Abs(FVector::Dist(Pose[Bone].GetTranslation(), Pose[Parent].GetTranslation()) / Rest - 1.0);
					FWorstStretch& Worst = (Chain.Group == EQVGroup::Cloth ? Cloth : Rigid)[bAtRest ? 0 : 1];
					Worst.Add(Stretch, Hero.Component->GetBoneName(Bone).ToString(), Time);
				}
			}
		});
		ASSERT_EQ(Chains.Num(), 26);
		const TCHAR* Phase[2] = { TEXT("at rest"), TEXT("moving") };
		for (int32 Moving = 0; Moving < 2; ++Moving)
		{
			std::printf("[ measured ] %s: hair/jiggle segments %.2f %% (%s), cloth segments %.2f %% (%s)\n", TCHAR_TO_UTF8(Phase[Moving]),
				100.0 * Rigid[Moving].Value, TCHAR_TO_UTF8(*Rigid[Moving].Where), 100.0 * Cloth[Moving].Value, TCHAR_TO_UTF8(*Cloth[Moving].Where));
			EXPECT_LT(Rigid[Moving].Value, RigidTolerance[Moving]) << FString(Phase[Moving]) << ": hair / jiggle length error " << 100.0 * Rigid[Moving].Value << " % ("
													   << Rigid[Moving].Where << ")";
		}
		EXPECT_LT(Cloth[0].Value, ClothAtRestBound) << "cloth at rest " << 100.0 * Cloth[0].Value << " % (" << Cloth[0].Where << ")";
		EXPECT_LT(Cloth[1].Value, ClothMovingBound) << "cloth moving " << 100.0 * Cloth[1].Value << " % (" << Cloth[1].Where << ")";
	}

	TEST(ScenarioHero, NoHairOrClothJointEndsInsideItsAllowedCapsuleDistance)
	{
		// Slack for single-precision positions and the write-back into component space, cm.
		constexpr double Tolerance = 0.05;
		// Every stored clearance gives up this much, cm.
		constexpr double ClearanceSlack = 0.3;

		const FCharacter Hero = MakeHero();
		const FReferenceSkeleton& RefSkeleton = Hero.Component->GetSkeletalMeshAsset()->GetRefSkeleton();
		const TArray<FTransform> Reference = ReferencePose(*Hero.Component->GetSkeletalMeshAsset());
		TArray<FChain> Chains;
		TArray<FCapsuleView> Capsules;
		double WorstDepth = -1e9;
		FString WorstWhere;
		int32 Checks = 0;
		Play(Hero, StandRunStopTurn(), 60.0, 6.5, [&](int32 Frame, double Time)
		{
			if (Frame == 0)
			{
				Chains = Hero.FindChains();
				Capsules = ViewCapsules(*Hero.Node, RefSkeleton);
			}
			const TArray<FTransform>& Pose = Hero.Component->GetComponentSpaceTransforms();
			const FTransform& ToWorld = Hero.Component->GetComponentTransform();
			for (const FChain& Chain : Chains)
			{
				if (Chain.Group == EQVGroup::Body)
				{
					continue;
				}
				const bool bHair = Chain.Group == EQVGroup::Hair;
				// The animated pose of the chain: its bones carried rigidly by the root's parent.
				FTransform Animated = Pose[Chain.Bones[0]];
				for (int32 Joint = 1; Joint < Chain.Bones.Num(); ++Joint)
				{
					const int32 Bone = Chain.Bones[Joint];
					Animated = RefSkeleton.GetRefBonePose()[Bone] * Animated;
					if (Joint <= Chain.PinnedSegments)
					{
						continue;
					}
					const FVector Point = ToWorld.TransformPosition(Pose[Bone].GetTranslation());
					for (const FCapsuleView& Capsule : Capsules)
					{
						if (!(bHair ? Capsule.bHair : Capsule.bCloth))
						{
							continue;
						}
						const FVector A = ToWorld.TransformPosition(Pose[Capsule.BoneA].GetTranslation());
						const FVector B = ToWorld.TransformPosition(Pose[Capsule.BoneB].GetTranslation()) + FVector(0, 0, Capsule.EndUpCm);
						double T = 0.0;
						const double Distance = SegmentDistance(Point, A, B, T);
						double Allowed = 0.0;
						if (bHair)
						{
							Allowed = Capsule.Radius + Hero.Node->MarginCm;
							if (Capsule.bHairPoseFloor)
							{
								double AnimatedT = 0.0;
								Allowed = FMath::Min(Allowed, SegmentDistance(ToWorld.TransformPosition(Animated.GetTranslation()), A, B, AnimatedT) - ClearanceSlack);
							}
						}
						else
						{
							// Cloth never has to stand farther off than it hung in the reference pose.
							double RefT = 0.0;
							const FVector RefA = Reference[Capsule.BoneA].GetTranslation();
							const FVector RefB = Reference[Capsule.BoneB].GetTranslation() + FVector(0, 0, Capsule.EndUpCm);
							const double RefClearance = SegmentDistance(Reference[Bone].GetTranslation(), RefA, RefB, RefT);
							Allowed = FMath::Min(ClothRadius(Capsule, T) + Hero.Node->ClothMarginCm, FMath::Max(RefClearance - ClearanceSlack, 0.0));
						}
						++Checks;
						const double Depth = Allowed - Distance;
						if (Depth > WorstDepth)
						{
							WorstDepth = Depth;
							WorstWhere = FString::Printf(TEXT("%s vs capsule %s-%s at %.2f s"), *RefSkeleton.GetBoneName(Bone).ToString(),
								*RefSkeleton.GetBoneName(Capsule.BoneA).ToString(), *RefSkeleton.GetBoneName(Capsule.BoneB).ToString(), Time);
						}
					}
				}
			}
		});
		ASSERT_GT(Checks, 0);
		EXPECT_LE(WorstDepth, Tolerance) << "deepest: " << WorstDepth << " cm, " << WorstWhere;
		std::printf("[ measured ] deepest joint inside its allowed capsule distance: %.4f cm (%s)\n", WorstDepth, TCHAR_TO_UTF8(*WorstWhere));
	}
}

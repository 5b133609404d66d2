// The order in which the feet of the sample animals land, measured in a host world from the node's planted flags,
// hooves on the ground once an animal stands after turning on the spot, and the first steps out of a stand.
#include <gtest/gtest.h>

#include "AnimNode_QuivaraGait.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "HostOnly/HostWorld.h"
#include "InputCoreTypes.h"
#include "Gait/QVMultiLegGait.h"
#include "Gait/QVMultiLegRig.h"
#include "gait/GaitNodeTestAccess.h"
#include "gaitscenario/GaitScenarioWorld.h"

namespace
{
	using FAccess = FQuivaraGaitNodeTestAccess;
	using GaitScenario::Dt;

	/** A sample animal in the host world, seen through its feet: the tip bones and the planted flags the node keeps. */
	struct FAnimal : GaitScenario::FGaitCharacter
	{
		TArray<int32> Tips;

		explicit FAnimal(const TCHAR* Sample, float TopSpeed = 0.0f)
			: FGaitCharacter(GaitScenario::SampleMesh(Sample))
		{
			if (TopSpeed > 0.0f)
			{
				Movement->MaxWalkSpeed = TopSpeed;
			}
			const FQuadrupedSolver& Rig = FAccess::Quadruped(*Node);
			if (Rig.bValid)
			{
				for (const FQuadrupedLeg& Leg : Rig.Legs)
				{
					Tips.Add(MeshBone(Rig.BoneNames[Leg.ToesBone]));
				}
			}
			else if (const FMultiLegSolver* Multi = FAccess::MultiLeg(*Node))
			{
				for (const FMultiLegLimb& Limb : Multi->Limbs)
				{
					Tips.Add(MeshBone(Multi->BoneNames[Limb.Bones.Last()]));
				}
			}
		}

		bool IsReady() const { return Tips.Num() >= 4 && !Tips.Contains(INDEX_NONE); }

		double HipHeight() const
		{
			const FMultiLegSolver* Multi = FAccess::MultiLeg(*Node);
			return Multi != nullptr ? Multi->HipHeight : FAccess::Quadruped(*Node).HipHeight;
		}

		bool Planted(int32 Foot) const
		{
			const FMultiLegSolver* Multi = FAccess::MultiLeg(*Node);
			return Multi != nullptr ? Multi->bLimbPlanted[Foot] : FAccess::FootPlanted(const_cast<FAnimNode_QuivaraGait&>(*Node))[Foot];
		}

		FVector TipWorld(int32 Foot) const { return BoneWorld(Tips[Foot]); }

		/** Mouse yaw at DegreesPerSecond (negative: to the left) for one frame. */
		void Yaw(double DegreesPerSecond) const { Player->AddYawInput(static_cast<float>(DegreesPerSecond * Dt / Player->InputYawScale)); }
	};

	/** Touchdown frames of every foot: the frames at which its planted flag came on. */
	struct FTouchdowns
	{
		TArray<TArray<int32>> Frames;
		TArray<bool> bWasPlanted;
		int32 Frame = 0;

		void Watch(const FAnimal& Animal)
		{
			const int32 Feet = Animal.Tips.Num();
			Frames.SetNum(Feet);
			bWasPlanted.SetNumZeroed(Feet);
			for (int32 Foot = 0; Foot < Feet; ++Foot)
			{
				const bool bPlanted = Animal.Planted(Foot);
				if (bPlanted && !bWasPlanted[Foot] && Frame > 0)
				{
					Frames[Foot].Add(Frame);
				}
				bWasPlanted[Foot] = bPlanted;
			}
			++Frame;
		}

		/**
		 * When each foot lands in the stride of Reference, as a share of that stride (Reference itself at 0), averaged
		 * over the strides measured; -1 for a foot that did not land in every one.
		 */
		TArray<double> Lags(int32 Reference) const
		{
			TArray<double> Result;
			Result.Init(0.0, Frames.Num());
			const TArray<int32>& Strides = Frames[Reference];
			for (int32 Foot = 0; Foot < Frames.Num(); ++Foot)
			{
				int32 Counted = 0;
				double Sum = 0.0;
				for (int32 Stride = 0; Stride + 1 < Strides.Num(); ++Stride)
				{
					const int32 Start = Strides[Stride];
					const int32 End = Strides[Stride + 1];
					for (const int32 Down : Frames[Foot])
					{
						if (Down >= Start && Down < End)
						{
							Sum += static_cast<double>(Down - Start) / static_cast<double>(End - Start);
							++Counted;
							break;
						}
					}
				}
				Result[Foot] = Counted == Strides.Num() - 1 && Counted > 0 ? Sum / Counted : -1.0;
			}
			return Result;
		}
	};

	/** Circular distance of two shares of a stride. */
	double StrideDistance(double A, double B)
	{
		const double D = FMath::Abs(A - B);
		return FMath::Min(D, 1.0 - D);
	}

	// Legs of the four-legged rigs.
	constexpr int32 ForeL = 0;
	constexpr int32 ForeR = 1;
	constexpr int32 HindL = 2;
	constexpr int32 HindR = 3;

	// The sample horse's hip height, cm.
	constexpr double HorseHipHeight = 140.0;

	float HorseSpeedAtFroude(double Froude)
	{
		return static_cast<float>(FMath::Sqrt(Froude * 981.0 * HorseHipHeight));
	}
}

TEST(GaitScenarioFootfall, HorseGaitsLandInTheirOrder)
{
	// Lags behind the reference foot as shares of a stride: the walk is lateral (hind left, fore left, hind right, fore
	// right), the trot lands diagonal pairs together, the canter lands the trailing hind, the diagonal pair, then the
	// leading fore, the gallop both hinds then both fores; turning left changes to the left lead, the mirror image.
	struct FCase
	{
		const char* Name;
		double Froude;
		double YawRate; // degrees per second, negative to the left
		int32 Reference;
		double Lag[4];  // fore_l, fore_r, hind_l, hind_r
	};
	const FCase Cases[] = {
		{ "walk", 0.1, 0.0, HindL, { 0.25, 0.75, 0.0, 0.5 } },
		{ "trot", 0.8, 0.0, HindL, { 0.5, 0.0, 0.0, 0.5 } },
		{ "canter, right lead", 3.0, 0.0, HindL, { 0.3, 0.58, 0.0, 0.3 } },
		{ "canter, left lead", 3.0, -40.0, HindR, { 0.58, 0.3, 0.3, 0.0 } },
		{ "gallop, right lead", 6.5, 0.0, HindL, { 0.45, 0.57, 0.0, 0.1 } },
	};
	for (const FCase& Case : Cases)
	{
		FAnimal Horse(TEXT("Horse/Horse.fbx"), HorseSpeedAtFroude(Case.Froude));
		ASSERT_TRUE(Horse.IsReady());
		const auto Steer = [&](int32, double) { Horse.Yaw(Case.YawRate); };
		Horse.HoldForward(240, Steer);
		FTouchdowns Touchdowns;
		Horse.HoldForward(240, [&](int32 Frame, double Time)
		{
			Steer(Frame, Time);
			Touchdowns.Watch(Horse);
		});
		const TArray<double> Lags = Touchdowns.Lags(Case.Reference);
		for (int32 Leg = 0; Leg < 4; ++Leg)
		{
			EXPECT_LT(StrideDistance(Lags[Leg], Case.Lag[Leg]), 0.05) << Case.Name << ", leg " << Leg << " lands at " << Lags[Leg];
		}
	}
}

TEST(GaitScenarioFootfall, SpiderWaveRunsFromTheBackLegsForward)
{
	// A slow walk (the pure wave gait): along each side the back pair lands first and the front pair last, each pair
	// an eighth of a cycle after the one behind it, and the two legs of a pair half a cycle apart.
	FAnimal Spider(TEXT("Spider/Spider.fbx"), 40.0f);
	ASSERT_TRUE(Spider.IsReady());
	const FMultiLegSolver& Rig = *FAccess::MultiLeg(*Spider.Node);
	ASSERT_EQ(Rig.PairCount, 4);
	int32 BackLeft = INDEX_NONE;
	for (int32 Limb = 0; Limb < Rig.Limbs.Num(); ++Limb)
	{
		BackLeft = Rig.Limbs[Limb].Pair == 4 && Rig.Limbs[Limb].Side == 0 ? Limb : BackLeft;
	}
	ASSERT_NE(BackLeft, INDEX_NONE);
	Spider.HoldForward(240);
	ASSERT_EQ(Spider.Node->CurrentGait, FName(TEXT("walk")));
	FTouchdowns Touchdowns;
	Spider.HoldForward(360, [&](int32, double) { Touchdowns.Watch(Spider); });
	const TArray<double> Lags = Touchdowns.Lags(BackLeft);
	for (int32 Limb = 0; Limb < Rig.Limbs.Num(); ++Limb)
	{
		const FMultiLegLimb& Leg = Rig.Limbs[Limb];
		const double Expected = (4 - Leg.Pair) / 8.0 + 0.5 * Leg.Side;
		EXPECT_LT(StrideDistance(Lags[Limb], Expected), 0.05) << "limb " << Limb << " (pair " << Leg.Pair << ", side " << Leg.Side << ") lands at " << Lags[Limb];
	}
}

TEST(GaitScenarioFootfall, HoovesComeDownAfterTurningOnTheSpot)
{
	// A turn on the spot of either direction and of several lengths, then standing: every hoof ends on the ground.
	struct FCase
	{
		const TCHAR* Sample;
		double DegreesPerSecond;
		int32 Frames;
	};
	const FCase Cases[] = {
		{ TEXT("Horse/Horse.fbx"), 90.0, 20 },
		{ TEXT("Horse/Horse.fbx"), -90.0, 45 },
		{ TEXT("Horse/Horse.fbx"), 120.0, 100 },
		{ TEXT("Horse/Horse.fbx"), -60.0, 200 },
		{ TEXT("Dog/Dog.fbx"), 90.0, 30 },
		{ TEXT("Dog/Dog.fbx"), -120.0, 75 },
		{ TEXT("Dog/Dog.fbx"), 60.0, 170 },
	};
	for (const FCase& Case : Cases)
	{
		FAnimal Animal(Case.Sample);
		ASSERT_TRUE(Animal.IsReady());
		Animal.Run(30);
		Animal.Run(Case.Frames, [&](int32, double) { Animal.Yaw(Case.DegreesPerSecond); });
		Animal.Run(120);
		EXPECT_EQ(Animal.Node->CurrentGait, FName(TEXT("stand")));
		for (int32 Leg = 0; Leg < 4; ++Leg)
		{
			const double Height = Animal.TipWorld(Leg).Z;
			EXPECT_LT(FMath::Abs(Height), 0.5) << TCHAR_TO_UTF8(Case.Sample) << " turning " << Case.DegreesPerSecond << " deg/s for " << Case.Frames
				<< " frames: leg " << Leg << " stands " << Height << " cm up";
			EXPECT_TRUE(Animal.Planted(Leg)) << TCHAR_TO_UTF8(Case.Sample) << ", leg " << Leg;
		}
	}
}

TEST(GaitScenarioFootfall, FirstStepsAndSuddenStopsHaveNoJumps)
{
	// From the first frame of walking to a sudden stop, out of a stand and out of a standstill after a turn on the spot, no foot moves
	// further in one frame than four times the distance the body moves (with a floor of 7 % of the hip height for a
	// body that has barely started). A many-legged wave walk keeps each foot down for three quarters of a cycle, so a
	// foot in the air must cover the stride twice as fast as in a gait that keeps it down for half: its bound grows
	// by half a cycle over the share of the cycle in the air.
	struct FCase
	{
		const TCHAR* Sample;
		double TurnFirst; // degrees turned on the spot before the stand, at 90 degrees per second
		float TopSpeed;   // cm/s: the Horse and the Dog up to a canter, the Spider up to its run
	};
	const FCase Cases[] = {
		{ TEXT("Horse/Horse.fbx"), 0.0, 600.0f },
		{ TEXT("Horse/Horse.fbx"), 90.0, 600.0f },
		{ TEXT("Horse/Horse.fbx"), -135.0, 600.0f },
		{ TEXT("Dog/Dog.fbx"), 0.0, 600.0f },
		{ TEXT("Dog/Dog.fbx"), -90.0, 600.0f },
		{ TEXT("Spider/Spider.fbx"), 0.0, 300.0f },
		{ TEXT("Spider/Spider.fbx"), 90.0, 300.0f },
	};
	for (const FCase& Case : Cases)
	{
		FAnimal Animal(Case.Sample, Case.TopSpeed);
		ASSERT_TRUE(Animal.IsReady());
		Animal.Movement->MaxAcceleration = 600.0f;
		Animal.Run(30);
		const int32 TurnFrames = FMath::RoundToInt(FMath::Abs(Case.TurnFirst) / 90.0 / Dt);
		Animal.Run(TurnFrames, [&](int32, double) { Animal.Yaw(Case.TurnFirst > 0.0 ? 90.0 : -90.0); });
		Animal.Run(90);

		const double Floor = 0.07 * Animal.HipHeight();
		TArray<FVector> Previous;
		for (int32 Foot = 0; Foot < Animal.Tips.Num(); ++Foot)
		{
			Previous.Add(Animal.TipWorld(Foot));
		}
		double WorstExcess = -1e9;
		FString Worst;
		const auto Measure = [&](int32 Frame, double)
		{
			// The pose seen here is the previous frame's, made at the speed of that frame.
			const double Speed = Animal.Character->GetVelocity().Size2D();
			const FMultiLegSolver* Multi = FAccess::MultiLeg(*Animal.Node);
			const double AirShare = Multi != nullptr ? 1.0 - QVGait::MultiLegGaitAt(*Multi, FMath::Min(Multi->SpeedFraction, 1.0)).DutyFactor : 0.5;
			const double Allowed = FMath::Max(Floor, 4.0 * Speed * Dt * FMath::Max(0.5 / AirShare, 1.0));
			for (int32 Foot = 0; Foot < Animal.Tips.Num(); ++Foot)
			{
				const FVector Tip = Animal.TipWorld(Foot);
				const double Moved = (Tip - Previous[Foot]).Size();
				if (Moved - Allowed > WorstExcess)
				{
					WorstExcess = Moved - Allowed;
					Worst = FString::Printf(TEXT("foot %d moved %.1f cm in frame %d at %.0f cm/s (allowed %.1f)"), Foot, Moved, Frame, Speed, Allowed);
				}
				Previous[Foot] = Tip;
			}
		};
		Animal.HoldForward(150, Measure);
		EXPECT_LE(WorstExcess, 0.0) << TCHAR_TO_UTF8(Case.Sample) << " after turning " << Case.TurnFirst << ": " << TCHAR_TO_UTF8(*Worst);

		// And a sudden stop out of that run: feet in the air finish their steps instead of being thrown. The body
		// stands at once while the feet may go on stepping in place, so here a jump is a move over the ground (lifting
		// and setting down in place is none) above the floor and more than three times as long as the same foot's
		// moves into the frame before and out of the frame after.
		Animal.Movement->BrakingDecelerationWalking = 2000.0f;
		FHostWorld::ReleaseKey(Animal.Player, EKeys::W);
		TArray<TArray<double>> Moves;
		Moves.SetNum(Animal.Tips.Num());
		Animal.Run(120, [&](int32, double)
		{
			for (int32 Foot = 0; Foot < Animal.Tips.Num(); ++Foot)
			{
				const FVector Tip = Animal.TipWorld(Foot);
				Moves[Foot].Add(FVector::Dist2D(Tip, Previous[Foot]));
				Previous[Foot] = Tip;
			}
		});
		for (int32 Foot = 0; Foot < Moves.Num(); ++Foot)
		{
			for (int32 Frame = 1; Frame + 1 < Moves[Foot].Num(); ++Frame)
			{
				const double Move = Moves[Foot][Frame];
				const bool bJump = Move > Floor && Move > 3.0 * FMath::Max(Moves[Foot][Frame - 1], Moves[Foot][Frame + 1]);
				EXPECT_FALSE(bJump) << TCHAR_TO_UTF8(Case.Sample) << " stopping: foot " << Foot << " moved " << Move << " cm in frame " << Frame << " after "
									<< Moves[Foot][Frame - 1] << " and before " << Moves[Foot][Frame + 1];
			}
		}
	}
}

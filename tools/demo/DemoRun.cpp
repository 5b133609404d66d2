#include "DemoRun.h"

#include "AnimNode_QuivaraPhysics.h"
#include "Components/SkeletalMeshComponent.h"
#include "DemoCharacter.h"
#include "DemoFilm.h"
#include "DemoHeroView.h"
#include "DemoScript.h"
#include "Engine/SkeletalMesh.h"
#include "HAL/PlatformTime.h"
#include "HostOnly/AnimationRunner.h"
#include "HostOnly/HostAnimInstance.h"
#include "HostViewport/HostViewportFrame.h"
#include "Misc/Paths.h"
#include "QuivaraWindSettings.h"

namespace
{
	/** Height of the cameras' focus above the character's origin, cm. */
	constexpr double FocusHeightCm = 112.0;
	/** How quickly the body animation follows the motion's speed, seconds. */
	constexpr double BodySpeedLagSeconds = 0.15;
	/** A frame in which the component moves farther than this is the script's teleport, cm. */
	constexpr double TeleportDetectCm = 100.0;
	/** The velocity arrow shows this much travel, seconds; the wind arrow this many cm per unit of strength. */
	constexpr double VelocityArrowSeconds = 0.25;
	constexpr double WindArrowCmPerUnit = 0.6;
	/** Where the wind arrow starts, from the character's origin, cm: beside the head, clear of the body. */
	const FVector WindArrowOffset(0.0, 75.0, 175.0);
	/** How much of the scene the Hero's panels show top to bottom, cm: room for the captions above the head. */
	constexpr double HeroViewHeightCm = 290.0;

	TArray<FTransform> ComponentSpaceReferencePose(const FReferenceSkeleton& RefSkeleton)
	{
		TArray<FTransform> Pose;
		Pose.SetNum(RefSkeleton.GetNum());
		for (int32 Bone = 0; Bone < RefSkeleton.GetNum(); ++Bone)
		{
			const int32 Parent = RefSkeleton.GetParentIndex(Bone);
			const FTransform& Local = RefSkeleton.GetRefBonePose()[Bone];
			Pose[Bone] = Parent == INDEX_NONE ? Local : Local * Pose[Parent];
		}
		return Pose;
	}

	bool IsClothKind(const FString& Kind)
	{
		return Kind.Equals(TEXT("skirt"), ESearchCase::IgnoreCase) || Kind.Equals(TEXT("cape"), ESearchCase::IgnoreCase);
	}

	/** Accumulates one frame into a phase. */
	void MeasureFrame(const TArray<FDemoChain>& Chains, const TArray<FTransform>& RefPose, const USkeletalMeshComponent& Component, FDemoPhaseStats& Stats)
	{
		const TArray<FTransform>& Pose = Component.GetComponentSpaceTransforms();
		const FTransform& ToWorld = Component.GetComponentTransform();
		double HairSum = 0.0;
		double ClothSum = 0.0;
		int32 HairCount = 0;
		int32 ClothCount = 0;
		FVector ClothShift = FVector::ZeroVector;
		for (const FDemoChain& Chain : Chains)
		{
			const int32 Tip = Chain.Bones.Last();
			const double Offset = FVector::Dist(Pose[Tip].GetTranslation(), RefPose[Tip].GetTranslation());
			if (Chain.Kind.Equals(TEXT("hair"), ESearchCase::IgnoreCase))
			{
				HairSum += Offset;
				++HairCount;
				Stats.MaxHairTipOffset = FMath::Max(Stats.MaxHairTipOffset, Offset);
			}
			else if (IsClothKind(Chain.Kind))
			{
				ClothSum += Offset;
				++ClothCount;
				Stats.MaxClothTipOffset = FMath::Max(Stats.MaxClothTipOffset, Offset);
				ClothShift += ToWorld.TransformPosition(Pose[Tip].GetTranslation()) - ToWorld.TransformPosition(RefPose[Tip].GetTranslation());
			}
			for (int32 Joint = 1; Joint < Chain.Bones.Num(); ++Joint)
			{
				const double Rest = FVector::Dist(RefPose[Chain.Bones[Joint]].GetTranslation(), RefPose[Chain.Bones[Joint - 1]].GetTranslation());
				const double Now = FVector::Dist(Pose[Chain.Bones[Joint]].GetTranslation(), Pose[Chain.Bones[Joint - 1]].GetTranslation());
				if (Rest > UE_KINDA_SMALL_NUMBER)
				{
					double& Worst = IsClothKind(Chain.Kind) ? Stats.MaxClothStretch : Stats.MaxRigidStretch;
					Worst = FMath::Max(Worst, FMath::Abs(Now / Rest - 1.0));
				}
			}
		}
		const int32 Frame = Stats.Frames++;
		const auto Mean = [Frame](double Previous, double Value) { return Previous + (Value - Previous) / (Frame + 1); };
		Stats.MeanHairTipOffset = Mean(Stats.MeanHairTipOffset, HairCount > 0 ? HairSum / HairCount : 0.0);
		Stats.MeanClothTipOffset = Mean(Stats.MeanClothTipOffset, ClothCount > 0 ? ClothSum / ClothCount : 0.0);
		const FVector MeanShift = ClothCount > 0 ? ClothShift / ClothCount : FVector::ZeroVector;
		Stats.MeanClothTipShiftWorld += (MeanShift - Stats.MeanClothTipShiftWorld) / (Frame + 1);
	}

	/** Component-space tip of every chain. */
	TArray<FVector> ChainTips(const TArray<FDemoChain>& Chains, const USkeletalMeshComponent& Component)
	{
		TArray<FVector> Tips;
		const TArray<FTransform>& Pose = Component.GetComponentSpaceTransforms();
		for (const FDemoChain& Chain : Chains)
		{
			Tips.Add(Pose[Chain.Bones.Last()].GetTranslation());
		}
		return Tips;
	}
}

bool RunDemo(FDemoCharacter& Character, const FDemoScript& Script, const FDemoRunOptions& Options, FDemoRunResult& OutResult, FString& OutError)
{
	OutResult = FDemoRunResult();
	const float DeltaSeconds = (float)(1.0 / Options.FrameRate);
	const int32 NumFrames = (int32)FMath::RoundToDouble(Script.GetDuration() * Options.FrameRate);
	const TArray<FTransform> RefPose = ComponentSpaceReferencePose(Character.Mesh->GetRefSkeleton());

	FHostAnimationRunner Runner;
	// Inline evaluation: one character, and the timing below should be the character's alone.
	Runner.SetUseWorkers(false);
	Runner.AddComponent(Character.Component, Script.Motion);

	for (const FDemoPhase& Phase : Script.Phases)
	{
		OutResult.Phases.AddDefaulted_GetRef().Label = Phase.Label;
	}

	TArray<FDemoChain> Chains;
	TSet<int32> ChainBones;
	TArray<FDemoCapsule> Capsules;
	FDemoFilm Film;
	const int32 FilmEvery = FMath::Max(Options.FilmEveryFrames, 1);
	const int32 FilmMilliseconds = FMath::RoundToInt(1000.0 * DeltaSeconds * FilmEvery);
	const UQuivaraWindSettings::FValues Wind = UQuivaraWindSettings::GetValues();
	double BodySpeed = 0.0;
	double TickSeconds = 0.0;
	FVector PreviousLocation = FVector::ZeroVector;
	TArray<FVector> PreviousTips;
	for (int32 Frame = 0; Frame < NumFrames; ++Frame)
	{
		// The body animation eases toward the speed the motion will have at the end of this frame.
		const double FrameEnd = Runner.GetTime() + DeltaSeconds;
		const double TargetSpeed = Script.Motion.EvaluateVelocity(FrameEnd).Size();
		BodySpeed += (TargetSpeed - BodySpeed) * (1.0 - FMath::Exp(-DeltaSeconds / BodySpeedLagSeconds));
		Character.SetBodySpeed(BodySpeed);

		const double Start = FPlatformTime::Seconds();
		Runner.Tick(DeltaSeconds);
		TickSeconds += FPlatformTime::Seconds() - Start;

		if (Frame == 0)
		{
			Chains = Character.FindChains();
			ChainBones = Character.FindChainBones();
			OutResult.NumChains = Character.Physics->GetNumChains();
			OutResult.ChainSummary = Character.Physics->GetSummary();
			// The node has read its preset by now.
			Capsules = DemoHeroView::CapsulesOf(*Character.Physics, Character.Mesh->GetRefSkeleton());
		}

		const int32 PhaseIndex = Script.FindPhase(Runner.GetTime() - 0.5 * DeltaSeconds);
		const TArray<FVector> Tips = ChainTips(Chains, *Character.Component);
		// The teleport frame: the component jumped farther than any run covers in a frame.
		const FVector Location = Character.Component->GetComponentLocation();
		if (Frame > 0 && FVector::Dist(Location, PreviousLocation) > TeleportDetectCm && PreviousTips.Num() == Tips.Num())
		{
			for (int32 Tip = 0; Tip < Tips.Num(); ++Tip)
			{
				OutResult.TeleportTipChange = FMath::Max(OutResult.TeleportTipChange, FVector::Dist(Tips[Tip], PreviousTips[Tip]));
			}
		}
		PreviousLocation = Location;
		PreviousTips = Tips;
		FDemoPhaseStats& Stats = OutResult.Phases[PhaseIndex];
		MeasureFrame(Chains, RefPose, *Character.Component, Stats);
		FString Where;
		const double Deepest = DemoHeroView::DeepestInCapsule(Chains, Capsules, Character.Component->GetComponentSpaceTransforms(), RefPose, &Where);
		if (Deepest > Stats.DeepestInCapsule)
		{
			Stats.DeepestInCapsule = Deepest;
			Stats.DeepestWhere = FString::Printf(TEXT("%s at t = %.2f s"), *Where, Runner.GetTime());
		}

		const bool bStill = Frame % FMath::Max(Options.ImageEveryFrames, 1) == 0 || Frame == NumFrames - 1;
		if (bStill || Frame % FilmEvery == 0)
		{
			FHostViewportFrame View;
			const FVector Focus = Location + FVector(0.0, 0.0, FocusHeightCm);
			const FVector Velocity = Script.Motion.EvaluateVelocity(Runner.GetTime());
			View.AddGroundGrid(Location, 300.0, 50.0, 0.0);
			DemoHeroView::AddCapsules(View, Capsules, *Character.Component);
			View.AddSkeleton(*Character.Component, ChainBones);
			View.AddDebugItems(Character.Instance->HostGetDrawnDebugItems());
			DemoHeroView::AddArrow(View, Focus, Velocity * VelocityArrowSeconds, DemoHeroView::VelocityColor);
			DemoHeroView::AddArrow(View, Location + WindArrowOffset, Wind.Direction.GetSafeNormal() * Wind.Strength * WindArrowCmPerUnit,
				DemoHeroView::WindColor);
			View.AddCaptionLine(FString::Printf(TEXT("Hero  t = %5.2f s  frame %d  %s   speed %.0f cm/s   wind %.0f"), Runner.GetTime(), Frame, *Script.Phases[PhaseIndex].Label,
				Velocity.Size2D(), Wind.Strength));
			View.AddCaptionLine(OutResult.ChainSummary);
			DemoHeroView::AddLegend(View, VelocityArrowSeconds, WindArrowCmPerUnit);
			// World-fixed directions (the character starts facing +X), so turns and the wind read on screen.
			const TArray<FHostViewportCamera> Cameras = { FHostViewportCamera::Front(Focus, 0.0, HeroViewHeightCm), FHostViewportCamera::Side(Focus, 0.0, HeroViewHeightCm) };
			if (Frame % FilmEvery == 0 && !Film.AddFilmFrame(View, Cameras, Options.PanelWidth, Options.PanelHeight, FilmMilliseconds, OutError))
			{
				return false;
			}
			if (bStill)
			{
				const FString Path = FPaths::Combine(Options.OutDir,
					FString::Printf(TEXT("frame_%04d_%s.png"), Frame, *DemoHeroView::Slug(Script.Phases[PhaseIndex].Label)));
				if (!Film.WriteStill(View, Cameras, Options.PanelWidth, Options.PanelHeight, Path, OutError))
				{
					return false;
				}
				++OutResult.Images;
			}
		}
	}
	OutResult.FilmPath = FPaths::Combine(Options.OutDir, TEXT("hero.webp"));
	OutResult.SheetPath = FPaths::Combine(Options.OutDir, TEXT("hero_sheet.png"));
	OutResult.FilmFrames = Film.GetNumFilmFrames();
	if (!Film.Finish(OutResult.FilmPath, OutResult.SheetPath, OutError))
	{
		return false;
	}
	OutResult.Frames = NumFrames;
	OutResult.MillisecondsPerFrame = NumFrames > 0 ? 1000.0 * TickSeconds / NumFrames : 0.0;
	return true;
}

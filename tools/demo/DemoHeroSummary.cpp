/*
 * Formats a finished Hero run as one block of text. Make gathers lines from the run's result, its
 * options, the physics node's settings and the captured profile, then joins them. It goes through
 * the phases twice, first for the measured figures and then, under a heading that states the
 * limits, to judge them with DemoBounds. It changes none of its inputs, and Options.FrameRate must
 * not be zero because step counts are divided by it.
 */
#include "DemoHeroSummary.h"

#include "AnimNode_QuivaraPhysics.h"
#include "DemoBounds.h"
#include "DemoProfileCapture.h"
#include "DemoRun.h"
#include "Misc/Paths.h"

namespace
{
	FString DescribeVector(const FVector& V)
	{
		// The plus flag prints a sign on positive values too, so the direction of a shift can be
		// read at once: (+1.0, -2.5, +0.0).
		return FString::Printf(TEXT("(%+.1f, %+.1f, %+.1f)"), V.X, V.Y, V.Z);
	}
}

namespace DemoHeroSummary
{
	FString Make(const FDemoRunResult& Result, const FDemoRunOptions& Options, const FAnimNode_QuivaraPhysics& Node, const FDemoProfileCapture& Profile)
	{
		TArray<FString> Lines;
		Lines.Add(TEXT("Quivara demo: Hero sample with its collider preset"));
		Lines.Add(FString::Printf(TEXT("chains found: %d (%s)"), Result.NumChains, *Result.ChainSummary));
		Lines.Add(FString::Printf(TEXT("frames: %d at %.0f fps, %d viewport images"), Result.Frames, Options.FrameRate, Result.Images));
		// The expected steps come from the two rates alone: 120 Hz at 60 fps gives 2.00. The
		// sub-steps are shown beside them, not multiplied in, and a setting below 1 is shown as 1.
		Lines.Add(FString::Printf(TEXT("simulation: %.0f Hz, %d sub-step(s): %.2f solver steps per frame expected"), Node.SimulationFrequency,
			FMath::Max(Node.SubSteps, 1), Node.SimulationFrequency / Options.FrameRate));
		double Milliseconds = 0.0;
		double Steps = 0.0;
		// The two averages are printed only when this returns true, so their starting zeros cannot
		// pass for measurements.
		if (Profile.GetAverages(Milliseconds, Steps))
		{
			Lines.Add(FString::Printf(TEXT("node profile (qv.Physics.Profile): %.3f ms per evaluation, %.2f steps per evaluation, over %d reports"),
				Milliseconds, Steps, Profile.GetLines().Num()));
		}
		else
		{
			Lines.Add(TEXT("node profile: no report logged"));
		}
		Lines.Add(FString::Printf(TEXT("whole frame (body animation, physics, pose): %.3f ms"), Result.MillisecondsPerFrame));
		Lines.Add(TEXT("phases (tip offsets from the reference pose in component space, cm; cloth shift in world space):"));
		for (const FDemoPhaseStats& Phase : Result.Phases)
		{
			Lines.Add(FString::Printf(TEXT("  %-15s %4d frames  hair tips %5.1f (max %5.1f)  cloth tips %5.1f (max %5.1f) shift %s  segment stretch: hair/jiggle %.1f%%, cloth %.1f%%"),
				*Phase.Label, Phase.Frames, Phase.MeanHairTipOffset, Phase.MaxHairTipOffset, Phase.MeanClothTipOffset, Phase.MaxClothTipOffset,
				*DescribeVector(Phase.MeanClothTipShiftWorld), 100.0 * Phase.MaxRigidStretch, 100.0 * Phase.MaxClothStretch));
		}
		Lines.Add(FString::Printf(TEXT("bounds per phase (segment stretch on hair and jiggle %.0f%%, on cloth %.0f%%; a chain joint at most %.1f cm inside the distance it keeps from a capsule: the radius its kind of chain meets there (the node's capsule scales, the cloth profile), or its reference-pose distance less 0.3 cm when smaller):"),
			100.0 * DemoBounds::RigidStretch, 100.0 * DemoBounds::ClothStretch, DemoBounds::CapsuleDepthCm));
		for (const FDemoPhaseStats& Phase : Result.Phases)
		{
			// Stretch is stored as a fraction, so value and bound are both multiplied by 100 to
			// compare in percent: 0.05 becomes 5.0. A negative capsule depth means the joints were
			// clear, so it is judged as 0.
			const TArray<FString> Judged = {
				DemoBounds::Judge(TEXT("hair/jiggle stretch"), 100.0 * Phase.MaxRigidStretch, 100.0 * DemoBounds::RigidStretch, TEXT("%"), 1),
				DemoBounds::Judge(TEXT("cloth stretch"), 100.0 * Phase.MaxClothStretch, 100.0 * DemoBounds::ClothStretch, TEXT("%"), 1),
				DemoBounds::Judge(TEXT("capsule depth"), FMath::Max(Phase.DeepestInCapsule, 0.0), DemoBounds::CapsuleDepthCm, TEXT(" cm")),
			};
			// The place is named only when a joint really was inside a capsule. The pointer refers
			// to a temporary string that lives until the end of this statement, so it must not be
			// moved into a variable of its own.
			Lines.Add(FString::Printf(TEXT("  %-15s %s; %s%s"), *Phase.Label, *FString::Join(Judged, TEXT(", ")), *DemoBounds::Verdict(Judged),
				Phase.DeepestInCapsule > 0.0 ? *FString::Printf(TEXT(" (deepest: %s)"), *Phase.DeepestWhere) : TEXT("")));
		}
		// Film rate is the run's rate divided by the frames skipped over: 60 fps with every second
		// frame gives 30. The Max turns a setting of 0 into 1.
		Lines.Add(FString::Printf(TEXT("animation: %s (%d frames, %.0f frames/s, half size); contact sheet of the %d stills: %s"), *FPaths::GetCleanFilename(Result.FilmPath),
			Result.FilmFrames, Options.FrameRate / FMath::Max(Options.FilmEveryFrames, 1), Result.Images, *FPaths::GetCleanFilename(Result.SheetPath)));
		Lines.Add(TEXT("frames: frame_<frame>_<phase>.png; capsules drawn at the radius the chains meet, arrows for the body's velocity and the wind, a legend of the colours"));
		Lines.Add(FString::Printf(TEXT("teleport: chain tips moved at most %.1f cm in component space across the jump (they snap instead of swinging)"), Result.TeleportTipChange));
		// Join puts line breaks only between lines, so the last one is added by hand.
		return FString::Join(Lines, TEXT("\n")) + TEXT("\n");
	}
}

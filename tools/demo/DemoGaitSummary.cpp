/*
 * Turns a played gait run and its foot contacts into report lines appended to the caller's array.
 * AddRun sets the order: run figures first, then foot figures, the jump line from DescribeJumps, a
 * verdict per stretch of gait from AddBounds, and the timeline last. The functions only read their
 * inputs and keep nothing between calls, so the run and its contacts must be complete beforehand.
 * Foot indices in the contacts are used directly on the creature's feet, so both must come from
 * the same run.
 */
#include "DemoGaitSummary.h"

#include "DemoFootContacts.h"
#include "DemoBounds.h"
#include "DemoGaitCreature.h"
#include "DemoGaitRun.h"
#include "Misc/Paths.h"

namespace
{
	/** The feet settle from the reference pose onto the ground in the first frames; their moves then are not judged. */
	constexpr double StartupSeconds = 0.1;
}

namespace DemoGaitSummary
{
	FString DescribeJumps(const FDemoGaitCreature& Creature, const FDemoFootContacts& Contacts, double FromTime, double ToTime)
	{
		// The first and last entries later give the time span in the text, which relies on the
		// jumps coming back in time order.
		const TArray<FDemoFootMove> Jumps = FDemoFootContacts::FindJumps(Contacts.GetFrames(), FromTime, ToTime, Contacts.GetRules().MinJumpCm);
		FString Line = FString::Printf(TEXT("  foot jumps (a move of over %.1f cm from one frame to the next, over 3 times the moves around it): %d"), Contacts.GetRules().MinJumpCm,
			Jumps.Num());
		if (Jumps.Num() > 0)
		{
			const FDemoFootMove* Longest = &Jumps[0];
			for (const FDemoFootMove& Jump : Jumps)
			{
				// The strict comparison keeps the earlier jump on a tie: of 5, 8 and 8 cm the
				// second is reported.
				Longest = Jump.Distance > Longest->Distance ? &Jump : Longest;
			}
			Line += FString::Printf(TEXT(", from t = %.2f s to %.2f s, the longest %.1f cm (%s at t = %.2f s)"), Jumps[0].Time, Jumps.Last().Time, Longest->Distance,
				*Creature.Feet[Longest->Foot].Name, Longest->Time);
		}
		return Line;
	}

	void AddBounds(const FDemoGaitCreature& Creature, const FDemoFootContacts& Contacts, TArray<FString>& OutLines)
	{
		const TArray<FDemoContactFrame>& Frames = Contacts.GetFrames();
		// Bounds grow with the animal: a share of 0.05 and a hip height of 80 cm would allow 4 cm.
		const double SlideBound = DemoBounds::SlideShare * Creature.HipHeight;
		const double DepthBound = DemoBounds::DepthShare * Creature.HipHeight;
		OutLines.Add(FString::Printf(TEXT("  bounds per stretch of one gait (a foot down slides at most %.0f%% of the hip height, goes at most %.0f%% of it below the ground, and never jumps):"),
			100.0 * DemoBounds::SlideShare, 100.0 * DemoBounds::DepthShare));
		// Walks the frames in runs of equal gait. Walk, walk, trot, walk gives three stretches
		// (frames 0-1, 2 and 3), so a gait that returns later gets its own line. With no frames
		// only the heading is added.
		for (int32 Start = 0; Start < Frames.Num();)
		{
			// End is one past the stretch. Starting at Start + 1 gives each stretch at least one
			// frame, so Frames[End - 1] exists and the outer loop moves on.
			int32 End = Start + 1;
			while (End < Frames.Num() && Frames[End].Gait == Frames[Start].Gait)
			{
				++End;
			}
			double Slide = 0.0;
			double Depth = 0.0;
			for (int32 Index = Start; Index < End; ++Index)
			{
				Slide = FMath::Max(Slide, Frames[Index].Slide);
				Depth = FMath::Max(Depth, Frames[Index].Depth);
			}
			const double From = Frames[Start].Time;
			const double To = Frames[End - 1].Time;
			// The startup time is cut from the jump search alone; slide and depth above take in
			// every frame of the stretch.
			const int32 Jumps = FDemoFootContacts::FindJumps(Frames, FMath::Max(From, StartupSeconds), To, Contacts.GetRules().MinJumpCm).Num();
			const TArray<FString> Judged = { DemoBounds::Judge(TEXT("slide"), Slide, SlideBound, TEXT(" cm")), DemoBounds::Judge(TEXT("depth"), Depth, DepthBound, TEXT(" cm")),
				DemoBounds::Judge(TEXT("jumps"), Jumps, 0.0, TEXT(""), 0) };
			OutLines.Add(FString::Printf(TEXT("    %-7s t %5.2f s to %5.2f s: %s; %s"), *Frames[Start].Gait, From, To, *FString::Join(Judged, TEXT(", ")), *DemoBounds::Verdict(Judged)));
			Start = End;
		}
	}

	// Appends to OutLines without clearing it, so lines the caller already put there stay in
	// front.
	void AddRun(const FDemoGaitCreature& Creature, const FDemoGaitRunResult& Result, const FDemoFootContacts& Contacts, const FDemoGaitRunOptions& Options, TArray<FString>& OutLines)
	{
		OutLines.Add(FString::Printf(TEXT("  gaits in order: %s"), *FString::Join(Result.GaitSequence, TEXT(" > "))));
		TArray<FString> PerGait;
		for (const TPair<FString, int32>& Entry : Result.ImagesPerGait)
		{
			PerGait.Add(FString::Printf(TEXT("%s %d"), *Entry.Key, Entry.Value));
		}
		OutLines.Add(FString::Printf(TEXT("  frames: %d at %.0f fps, %d images %s_<frame>_<gait>.png (%s); top speed %.0f cm/s"), Result.Frames, 1.0 / Options.DeltaSeconds,
			Result.Images, *Options.Prefix, *FString::Join(PerGait, TEXT(", ")), Result.TopSpeed));
		// The film holds one frame in FilmEveryFrames, so its rate is lower by that factor: steps
		// of 1/60 s with every second frame kept give 30 frames/s. The Max makes 0 count as 1 and
		// keeps the divisor from being zero.
		OutLines.Add(FString::Printf(TEXT("  animation: %s (%d frames, %.0f frames/s, half size); contact sheet of the stills: %s"), *FPaths::GetCleanFilename(Result.FilmPath),
			Result.FilmFrames, 1.0 / (Options.DeltaSeconds * FMath::Max(Options.FilmEveryFrames, 1)), *FPaths::GetCleanFilename(Result.SheetPath)));
		OutLines.Add(FString::Printf(TEXT("  whole frame (movement, gait node with its ground traces, pose): %.3f ms"), Result.MillisecondsPerFrame));
		// 0.01 cm is the smallest step the two decimals can show; anything shallower is reported
		// as no foot below the ground.
		const FString Deepest = Contacts.GetDeepest() >= 0.01
			? FString::Printf(TEXT("deepest below the ground %.2f cm (t = %.2f s)"), Contacts.GetDeepest(), Contacts.GetDeepestTime())
			: FString(TEXT("no foot below the ground"));
		OutLines.Add(FString::Printf(TEXT("  feet down (within %.1f cm of the ground, moving under %.0f cm/s): worst slide while down %.2f cm (t = %.2f s); %s"),
			Contacts.GetRules().MaxHeightCm, Contacts.GetRules().MaxSpeedCmPerSec, Contacts.GetWorstSlide(), Contacts.GetWorstSlideTime(), *Deepest));
		// The largest double serves as an open end, so the search runs to the last frame.
		const FDemoFootMove Fastest = FDemoFootContacts::FindFastestMove(Contacts.GetFrames(), StartupSeconds, TNumericLimits<double>::Max());
		OutLines.Add(FString::Printf(TEXT("  fastest foot after the first %.1f s: %s moved %.1f cm in one frame (%.0f cm/s) at t = %.2f s"), StartupSeconds,
			*Creature.Feet[Fastest.Foot].Name, Fastest.Distance, Fastest.Speed, Fastest.Time));
		OutLines.Add(DescribeJumps(Creature, Contacts, StartupSeconds, TNumericLimits<double>::Max()));
		AddBounds(Creature, Contacts, OutLines);
		OutLines.Add(TEXT("  timeline (a line at every change of gait and every half second; down = feet on the ground):"));
		for (const FString& Line : Result.Timeline)
		{
			OutLines.Add(FString(TEXT("    ")) + Line);
		}
	}
}

/*
 * Plays timed key steps into a ticking world and records contacts, a timeline, stills and a film.
 * Each pass applies the keys that are due, ticks the world, updates the contacts, finishes the
 * pending picture if its frame has been judged, and then captures a new one. Frame numbers double
 * as indices into the contact frames and the player states, so Contacts must arrive without frames
 * from an earlier run.
 */
#include "DemoGaitRun.h"

#include "DemoFilm.h"
#include "DemoFootContacts.h"
#include "DemoGaitCreature.h"
#include "HAL/PlatformTime.h"
#include "HostOnly/HostWorld.h"
#include "Misc/Paths.h"
#include "QuivaraRideComponent.h"

namespace
{
	/** What the player did in a frame, beside what the contacts record. */
	struct FPlayerState
	{
		FString Keys;
		bool bSprinting = false;
	};

	// Keys appear in the order they were pressed, as in "W+LeftShift"; "-" means none is held.
	FString DescribeKeys(const TArray<FKey>& Held)
	{
		TArray<FString> Names;
		for (const FKey& Key : Held)
		{
			Names.Add(Key.GetFName().ToString());
		}
		return Names.Num() > 0 ? FString::Join(Names, TEXT("+")) : FString(TEXT("-"));
	}

	// A lifted foot shows as dashes as wide as its short name, so the columns line up from one
	// timeline line to the next.
	FString DescribeFeetDown(const FDemoGaitCreature& Creature, const FDemoContactFrame& Frame)
	{
		FString Line;
		for (int32 Foot = 0; Foot < Creature.Feet.Num(); ++Foot)
		{
			const FString& Name = Creature.Feet[Foot].ShortName;
			Line += (Frame.bDown[Foot] ? Name : FString::ChrN(Name.Len(), TEXT('-'))) + TEXT(" ");
		}
		return Line.TrimEnd();
	}

	// Speed squared over gravity times hip height, in centimetres: 300 cm/s with hips at 100 cm
	// gives 90000 / 98100, about 0.92. A hip height of zero gives 0 instead of a division by zero.
	double Froude(double Speed, double HipHeight)
	{
		return HipHeight > 0.0 ? Speed * Speed / (981.0 * HipHeight) : 0.0;
	}

	/** A line at every change of gait and at least every so often, from the judged frames. */
	TArray<FString> MakeTimeline(const FDemoGaitCreature& Creature, const TArray<FDemoContactFrame>& Frames, const TArray<FPlayerState>& Players, double EverySeconds)
	{
		TArray<FString> Lines;
		// Far enough in the past that the first frame gets a line.
		double LastLogged = -1e9;
		for (int32 Index = 0; Index < Frames.Num(); ++Index)
		{
			const FDemoContactFrame& Frame = Frames[Index];
			const bool bChanged = Index > 0 && Frames[Index - 1].Gait != Frame.Gait;
			// The small tolerance keeps a frame whose time rounds just short of the interval from
			// being passed over. A line for a gait change restarts the interval: after a change at
			// 0.7 s, the next regular line is due at 1.2 s with a 0.5 s interval.
			if (bChanged || Frame.Time - LastLogged >= EverySeconds - 1e-6 || Index == Frames.Num() - 1)
			{
				const FPlayerState& Player = Players[FMath::Min(Index, Players.Num() - 1)];
				Lines.Add(FString::Printf(TEXT("t %5.2f s  %-7s %5.0f cm/s  Froude %4.2f  keys %-12s%s  down %s"), Frame.Time, *Frame.Gait, Frame.Speed,
					Froude(Frame.Speed, Creature.HipHeight), *Player.Keys, Player.bSprinting ? TEXT("  sprinting") : TEXT("           "),
					*DescribeFeetDown(Creature, Frame)));
				LastLogged = Frame.Time;
			}
		}
		return Lines;
	}

	void CountImage(FDemoGaitRunResult& Result, const FString& Gait)
	{
		++Result.Images;
		// A searched array rather than a map, because the entries must stay in order of first
		// appearance.
		TPair<FString, int32>* Count = Result.ImagesPerGait.FindByPredicate([&Gait](const TPair<FString, int32>& Entry) { return Entry.Key == Gait; });
		if (Count == nullptr)
		{
			Result.ImagesPerGait.Add(TPair<FString, int32>(Gait, 1));
		}
		else
		{
			++Count->Value;
		}
	}
}

namespace DemoGaitRun
{
	bool Play(FHostWorld& World, FDemoGaitCreature& Creature, FDemoFootContacts& Contacts, const TArray<FDemoKeyStep>& Steps, const FDemoGaitRunOptions& Options,
		FDemoGaitRunResult& OutResult, FString& OutError)
	{
		OutResult = FDemoGaitRunResult();
		// 10 s at 1/60 s makes 600 frames. At least one frame runs, which also keeps the average
		// at the end from dividing by zero.
		const int32 NumFrames = FMath::Max(1, (int32)FMath::RoundToDouble(Options.Duration / Options.DeltaSeconds));
		TArray<FKey> Held;
		TArray<FPlayerState> Players;
		int32 NextStep = 0;
		FString Note;
		double TickSeconds = 0.0;
		const double StartTime = World.GetTime();
		// A picture waits for its frame to be judged, which happens once the next frame has run.
		FDemoGaitPicture Picture;
		int32 PictureFrame = INDEX_NONE;
		bool bPictureStill = false;
		FString PicturePath;
		FString PictureGait;
		FDemoFilm Film;
		const int32 FilmEvery = FMath::Max(Options.FilmEveryFrames, 1);
		// With the defaults, 1000 / 60 * 3 gives 50 ms.
		const int32 FilmMilliseconds = FMath::RoundToInt(1000.0 * Options.DeltaSeconds * FilmEvery);
		// Completes the pending picture, adds it to the film and, if it was marked as a still,
		// also writes and counts it. The lambda holds references, so it sees the values of the
		// latest capture. With nothing pending it succeeds without doing anything.
		const auto WritePicture = [&]() -> bool
		{
			if (PictureFrame == INDEX_NONE)
			{
				return true;
			}
			const FDemoGaitViewOptions& View = Picture.GetOptions();
			if (!Picture.Complete(Creature, Contacts, PictureFrame, OutError)
				|| !Film.AddFilmFrame(Picture.GetFrame(), Picture.GetCameras(), View.PanelWidth, View.PanelHeight, FilmMilliseconds, OutError))
			{
				return false;
			}
			if (bPictureStill)
			{
				if (!Film.WriteStill(Picture.GetFrame(), Picture.GetCameras(), View.PanelWidth, View.PanelHeight, PicturePath, OutError))
				{
					return false;
				}
				CountImage(OutResult, PictureGait);
			}
			// Cleared so that the call after the loop does not write the same picture twice.
			PictureFrame = INDEX_NONE;
			return true;
		};

		for (int32 Frame = 0; Frame < NumFrames; ++Frame)
		{
			const double FrameStart = World.GetTime() - StartTime;
			// A loop, so that several steps due in one frame are all applied, in list order. Steps
			// must be sorted by time: an early step listed behind a later one waits for it.
			while (NextStep < Steps.Num() && Steps[NextStep].Time <= FrameStart + 1e-6)
			{
				const FDemoKeyStep& Step = Steps[NextStep++];
				// Releases go first, so a key in both lists of a step ends up held.
				for (const FKey& Key : Step.Release)
				{
					FHostWorld::ReleaseKey(Creature.Player, Key);
					Held.Remove(Key);
				}
				for (const FKey& Key : Step.Press)
				{
					FHostWorld::PressKey(Creature.Player, Key);
					Held.AddUnique(Key);
				}
				Note = Step.Note;
			}

			const double Start = FPlatformTime::Seconds();
			// Only the tick is timed; contacts, drawing and file writing stay out of
			// MillisecondsPerFrame.
			World.Tick(Options.DeltaSeconds);
			TickSeconds += FPlatformTime::Seconds() - Start;
			const double Time = World.GetTime() - StartTime;
			Contacts.Update(Time);
			// Comes before the capture below because there is only one picture slot, and a new
			// capture would overwrite a picture still waiting.
			if (PictureFrame != INDEX_NONE && Contacts.GetFrames().Num() > PictureFrame && !WritePicture())
			{
				return false;
			}

			const FString Gait = Creature.GetGait();
			const double Speed = Creature.GetSpeed();
			const bool bSprinting = Creature.Ride != nullptr && Creature.Ride->bSprinting;
			Players.Add({ DescribeKeys(Held), bSprinting });
			OutResult.TopSpeed = FMath::Max(OutResult.TopSpeed, Speed);
			// Only changes are added, so walk, trot and walk again makes three entries.
			if (OutResult.GaitSequence.IsEmpty() || OutResult.GaitSequence.Last() != Gait)
			{
				OutResult.GaitSequence.Add(Gait);
			}
			// For 600 frames and a still every 10, this picks frames 0, 10 and so on to 590, plus
			// 599: 61 stills.
			const bool bStill = Frame % FMath::Max(Options.ImageEveryFrames, 1) == 0 || Frame == NumFrames - 1;
			if (bStill || Frame % FilmEvery == 0)
			{
				const TArray<FString> Captions = {
					FString::Printf(TEXT("%s  t = %5.2f s  frame %d"), *Options.Title, Time, Frame),
					FString::Printf(TEXT("gait: %s   speed %.0f cm/s (Froude %.2f)%s"), *Gait, Speed, Froude(Speed, Creature.HipHeight),
						bSprinting ? TEXT("   ride: sprinting") : TEXT("")),
					FString::Printf(TEXT("keys held: %s   %s"), *DescribeKeys(Held), *Note),
				};
				Picture.Capture(Creature, World.GetCollision(), Captions, Options.View);
				// Frame, path and gait are kept from the moment of capture, since the creature has
				// moved on by the time the picture is written.
				PictureFrame = Frame;
				bPictureStill = bStill;
				PicturePath = FPaths::Combine(Options.OutDir, FString::Printf(TEXT("%s_%04d_%s.png"), *Options.Prefix, Frame, *Gait));
				PictureGait = Gait;
			}
		}
		// No further tick follows the last frame, so the contacts are closed here before its
		// picture is completed.
		Contacts.Finish();
		if (!WritePicture())
		{
			return false;
		}
		OutResult.FilmPath = FPaths::Combine(Options.OutDir, Options.Prefix + TEXT(".webp"));
		OutResult.SheetPath = FPaths::Combine(Options.OutDir, Options.Prefix + TEXT("_sheet.png"));
		OutResult.FilmFrames = Film.GetNumFilmFrames();
		if (!Film.Finish(OutResult.FilmPath, OutResult.SheetPath, OutError))
		{
			return false;
		}
		OutResult.Timeline = MakeTimeline(Creature, Contacts.GetFrames(), Players, Options.TimelineEverySeconds);
		OutResult.Frames = NumFrames;
		OutResult.MillisecondsPerFrame = 1000.0 * TickSeconds / NumFrames;
		return true;
	}
}

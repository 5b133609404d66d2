/*
 * Folds a contact timeline into one averaged stride. Measure finds the reference foot's touchdowns
 * in the window, treats the time between neighbouring ones as a stride, samples each stride at the
 * same phases and averages the samples per foot; speed and gait come from the frames between the
 * first and last touchdown. TouchdownPhase works later on the finished pattern alone and reads its
 * bins as a ring.
 */
#include "DemoFootfall.h"

#include "DemoFeet.h"
#include "DemoFootContacts.h"

namespace
{
	/** Index of the frame whose time is nearest Time (Frames sorted by time). */
	int32 NearestFrame(const TArray<FDemoContactFrame>& Frames, double Time)
	{
		// Frames must not be empty. The search narrows to two neighbouring frames, so a Time
		// outside the timeline gives its first or last frame, and an exact tie goes to the earlier
		// one.
		int32 Low = 0;
		int32 High = Frames.Num() - 1;
		while (High - Low > 1)
		{
			const int32 Middle = (Low + High) / 2;
			(Frames[Middle].Time <= Time ? Low : High) = Middle;
		}
		return FMath::Abs(Frames[High].Time - Time) < FMath::Abs(Frames[Low].Time - Time) ? High : Low;
	}
}

namespace DemoFootfall
{
	bool Measure(const TArray<FDemoContactFrame>& Frames, const TArray<FDemoFoot>& Feet, int32 ReferenceFoot, double FromTime, double ToTime, int32 NumBins,
		FDemoFootfallPattern& OutPattern, FString& OutError)
	{
		OutPattern = FDemoFootfallPattern();
		if (!Feet.IsValidIndex(ReferenceFoot) || NumBins < 1 || Frames.Num() < 2)
		{
			OutError = TEXT("nothing to measure");
			return false;
		}
		// Touchdowns of the reference foot: halfway between the last frame up and the first frame down.
		TArray<double> Touchdowns;
		for (int32 Index = 1; Index < Frames.Num(); ++Index)
		{
			// Up at 1.00 s and down at 1.02 s gives a touchdown at 1.01 s. A foot already down in
			// the very first frame yields none, because its landing was not seen.
			const double Time = 0.5 * (Frames[Index - 1].Time + Frames[Index].Time);
			if (Frames[Index].bDown[ReferenceFoot] && !Frames[Index - 1].bDown[ReferenceFoot] && Time >= FromTime && Time <= ToTime)
			{
				Touchdowns.Add(Time);
			}
		}
		if (Touchdowns.Num() < 3)
		{
			OutError = FString::Printf(TEXT("%d touchdowns of the %s foot between %.2f and %.2f s: too few for two strides"), Touchdowns.Num(), *Feet[ReferenceFoot].Name, FromTime,
				ToTime);
			return false;
		}
		const int32 NumFeet = Feet.Num();
		OutPattern.NumStrides = Touchdowns.Num() - 1;
		OutPattern.StrideSeconds = (Touchdowns.Last() - Touchdowns[0]) / OutPattern.NumStrides;
		OutPattern.DownShare.SetNum(NumFeet);
		OutPattern.Duty.Init(0.0, NumFeet);
		for (int32 Foot = 0; Foot < NumFeet; ++Foot)
		{
			OutPattern.FootNames.Add(Feet[Foot].Name);
			OutPattern.FootColors.Add(Feet[Foot].Color);
			OutPattern.DownShare[Foot].Init(0.f, NumBins);
		}
		// Each bin's phase is read in every stride from the frame nearest it; strides do not line up with
		// frames, so together they resolve the pattern more finely than one stride's frames.
		for (int32 Stride = 0; Stride < OutPattern.NumStrides; ++Stride)
		{
			const double Start = Touchdowns[Stride];
			const double Length = Touchdowns[Stride + 1] - Start;
			for (int32 Bin = 0; Bin < NumBins; ++Bin)
			{
				// Sampling at bin centres scales with each stride's own length: with 50 bins, bin
				// 0 is read 1% into the stride, whether that stride is long or short.
				const FDemoContactFrame& Frame = Frames[NearestFrame(Frames, Start + Length * (Bin + 0.5) / NumBins)];
				for (int32 Foot = 0; Foot < NumFeet; ++Foot)
				{
					// Strides weigh the same whatever their length: down in 3 of 4 strides sums to
					// 0.75.
					OutPattern.DownShare[Foot][Bin] += Frame.bDown[Foot] ? 1.f / OutPattern.NumStrides : 0.f;
				}
			}
		}
		for (int32 Foot = 0; Foot < NumFeet; ++Foot)
		{
			for (const float Share : OutPattern.DownShare[Foot])
			{
				OutPattern.Duty[Foot] += Share / NumBins;
			}
		}
		double SpeedSum = 0.0;
		int32 SpeedCount = 0;
		TMap<FString, int32> GaitFrames;
		for (const FDemoContactFrame& Frame : Frames)
		{
			if (Frame.Time >= Touchdowns[0] && Frame.Time <= Touchdowns.Last())
			{
				SpeedSum += Frame.Speed;
				++SpeedCount;
				++GaitFrames.FindOrAdd(Frame.Gait);
			}
		}
		OutPattern.MeanSpeed = SpeedCount > 0 ? SpeedSum / SpeedCount : 0.0;
		int32 Most = 0;
		for (const TPair<FString, int32>& Entry : GaitFrames)
		{
			// The strict comparison keeps the earlier entry when two gaits have equal frame
			// counts.
			if (Entry.Value > Most)
			{
				Most = Entry.Value;
				OutPattern.Gait = Entry.Key;
			}
		}
		return true;
	}

	double TouchdownPhase(const FDemoFootfallPattern& Pattern, int32 Foot)
	{
		if (!Pattern.DownShare.IsValidIndex(Foot) || Pattern.DownShare[Foot].Num() == 0)
		{
			return -1.0;
		}
		const TArray<float>& Shares = Pattern.DownShare[Foot];
		const int32 NumBins = Shares.Num();
		// The remainder of a negative number is negative in C++, hence the second wrap: with 50
		// bins, bin -1 becomes 49.
		const auto IsDown = [&Shares, NumBins](int32 Bin) { return Shares[((Bin % NumBins) + NumBins) % NumBins] >= 0.5f; };
		int32 BestStart = INDEX_NONE;
		int32 BestLength = 0;
		for (int32 Bin = 0; Bin < NumBins; ++Bin)
		{
			// Only a down bin after an up bin starts a stretch. With 10 bins and the foot down in
			// 8, 9, 0 and 1, the one start is bin 8, its length is 4 and the phase returned is
			// 0.8.
			if (!IsDown(Bin) || IsDown(Bin - 1))
			{
				continue;
			}
			int32 Length = 1;
			while (Length < NumBins && IsDown(Bin + Length))
			{
				++Length;
			}
			if (Length > BestLength)
			{
				BestLength = Length;
				BestStart = Bin;
			}
		}
		if (BestStart == INDEX_NONE)
		{
			// Down all stride long, or never.
			return IsDown(0) ? 0.0 : -1.0;
		}
		return (double)BestStart / NumBins;
	}
}

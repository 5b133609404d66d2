#include "DemoFootfallOrder.h"

#include "DemoFootfall.h"

namespace
{
	/** Feet landing within this share of a stride of each other land together. */
	constexpr double TogetherShare = 0.04;

	/** Lags of the four-legged gaits behind the hind left, right lead: the fore foot lands that share of a stride after the hind foot of its side. */
	struct FHoofLags
	{
		const TCHAR* Gait;
		double ForeLeft;
		double ForeRight;
		double HindLeft;
		double HindRight;
	};
	const FHoofLags HoofLags[] = {
		{ TEXT("walk"), 0.25, 0.75, 0.0, 0.5 },
		{ TEXT("trot"), 0.5, 0.0, 0.0, 0.5 },
		{ TEXT("canter"), 0.3, 0.58, 0.0, 0.3 },
		{ TEXT("gallop"), 0.45, 0.57, 0.0, 0.1 },
	};

	double Wrap(double X)
	{
		const double R = FMath::Fmod(X, 1.0);
		return R < 0.0 ? (R + 1.0 < 1.0 ? R + 1.0 : 0.0) : R;
	}

	/** "left 3" or "right 1 (front)" as side (0 left, 1 right) and pair; false for another name. */
	bool ParseLimb(const FString& Name, int32& OutSide, int32& OutPair)
	{
		FString Rest;
		if (Name.StartsWith(TEXT("left ")))
		{
			OutSide = 0;
			Rest = Name.RightChop(5);
		}
		else if (Name.StartsWith(TEXT("right ")))
		{
			OutSide = 1;
			Rest = Name.RightChop(6);
		}
		else
		{
			return false;
		}
		OutPair = FCString::Atoi(*Rest);
		return OutPair > 0;
	}

	/** A hoof's lag in a row of the table, by the foot's name; false for a name that is not a hoof. */
	bool HoofLag(const FHoofLags& Row, const FString& Name, double& OutLag)
	{
		const TPair<const TCHAR*, double> Hooves[] = { { TEXT("fore left"), Row.ForeLeft }, { TEXT("fore right"), Row.ForeRight }, { TEXT("hind left"), Row.HindLeft },
			{ TEXT("hind right"), Row.HindRight } };
		for (const TPair<const TCHAR*, double>& Hoof : Hooves)
		{
			if (Name.Equals(Hoof.Key))
			{
				OutLag = Hoof.Value;
				return true;
			}
		}
		return false;
	}
}

namespace DemoFootfallOrder
{
	bool ExpectedLags(const FDemoFootfallPattern& Pattern, TArray<double>& OutLags)
	{
		OutLags.Reset();
		const int32 NumFeet = Pattern.FootNames.Num();
		if (NumFeet == 0)
		{
			return false;
		}
		TArray<double> Offsets;
		for (const FHoofLags& Row : HoofLags)
		{
			if (Pattern.Gait.Equals(Row.Gait) && NumFeet == 4)
			{
				for (const FString& Name : Pattern.FootNames)
				{
					if (!HoofLag(Row, Name, Offsets.AddDefaulted_GetRef()))
					{
						return false;
					}
				}
			}
		}
		if (Offsets.IsEmpty())
		{
			// Many legs: the wave walk spreads each side's pairs over half a cycle from the back pair, the tripod run
			// lands the legs whose pair and side add to an even number together and the others half a cycle later.
			int32 PairCount = 0;
			for (const FString& Name : Pattern.FootNames)
			{
				int32 Side = 0;
				int32 Pair = 0;
				if (!ParseLimb(Name, Side, Pair))
				{
					return false;
				}
				PairCount = FMath::Max(PairCount, Pair);
			}
			const bool bWave = Pattern.Gait.Equals(TEXT("walk"));
			if (!bWave && !Pattern.Gait.Equals(TEXT("run")))
			{
				return false;
			}
			for (const FString& Name : Pattern.FootNames)
			{
				int32 Side = 0;
				int32 Pair = 0;
				ParseLimb(Name, Side, Pair);
				Offsets.Add(bWave ? Wrap((double)(PairCount - Pair) / PairCount * 0.5 + 0.5 * Side) : 0.5 * ((Pair + Side) % 2));
			}
		}
		for (int32 Foot = 0; Foot < NumFeet; ++Foot)
		{
			OutLags.Add(Wrap(Offsets[Foot] - Offsets[0]));
		}
		return true;
	}

	TArray<double> MeasuredLags(const FDemoFootfallPattern& Pattern)
	{
		TArray<double> Lags;
		const double Reference = DemoFootfall::TouchdownPhase(Pattern, 0);
		for (int32 Foot = 0; Foot < Pattern.FootNames.Num(); ++Foot)
		{
			const double Phase = DemoFootfall::TouchdownPhase(Pattern, Foot);
			Lags.Add(Phase < 0.0 || Reference < 0.0 ? -1.0 : Wrap(Phase - Reference));
		}
		return Lags;
	}

	FString Describe(const TArray<FString>& FootNames, const TArray<double>& Lags)
	{
		TArray<int32> Order;
		for (int32 Foot = 0; Foot < FMath::Min(FootNames.Num(), Lags.Num()); ++Foot)
		{
			if (Lags[Foot] >= 0.0)
			{
				Order.Add(Foot);
			}
		}
		// A lag just below a whole stride is the reference's own moment.
		const auto Key = [&Lags](int32 Foot) { return Lags[Foot] > 1.0 - TogetherShare ? Lags[Foot] - 1.0 : Lags[Foot]; };
		Order.StableSort([&Key](int32 A, int32 B) { return Key(A) < Key(B); });
		// Groups of feet that land together, each group in the feet's own order so that the words do not depend on
		// which of them touched a frame first.
		TArray<TArray<int32>> Groups;
		for (int32 Index = 0; Index < Order.Num(); ++Index)
		{
			if (Index == 0 || Key(Order[Index]) - Key(Order[Index - 1]) >= TogetherShare)
			{
				Groups.AddDefaulted();
			}
			Groups.Last().Add(Order[Index]);
		}
		TArray<FString> Words;
		for (TArray<int32>& Group : Groups)
		{
			Group.Sort();
			TArray<FString> Names;
			for (const int32 Foot : Group)
			{
				Names.Add(FootNames[Foot]);
			}
			Words.Add(FString::Join(Names, TEXT(" with ")));
		}
		return Words.IsEmpty() ? FString(TEXT("(no touchdowns)")) : FString::Join(Words, TEXT(", then "));
	}

	bool SameOrder(const TArray<FString>& FootNames, const TArray<double>& A, const TArray<double>& B)
	{
		return Describe(FootNames, A) == Describe(FootNames, B);
	}
}

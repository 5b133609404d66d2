#include "DemoAnimals.h"

#include "DemoFeet.h"
#include "DemoFootfall.h"
#include "DemoFootfallDiagram.h"
#include "DemoFootfallOrder.h"
#include "DemoHorseRide.h"
#include "DemoSpiderWalk.h"
#include "DemoSteadyStrides.h"
#include "Engine/SkeletalMesh.h"
#include "HostFbx/HostFbxAssets.h"
#include "Misc/Paths.h"

namespace
{
	/** Speeds that hold each gait of the sample horse (hip height 140 cm): Froude 0.10, 0.70, the character's own top speed and the ride's sprint. */
	const FDemoSteadyGait HorseGaits[] = {
		{ TEXT("walk"), 117.0f },
		{ TEXT("trot"), 310.0f },
		{ TEXT("canter"), 600.0f },
		{ TEXT("gallop"), 900.0f },
	};

	USkeletalMesh* Import(const FString& SamplesDir, const TCHAR* Name, FString& OutError)
	{
		const FString Path = FPaths::Combine(SamplesDir, FString::Printf(TEXT("%s/%s.fbx"), Name, Name));
		USkeletalMesh* Mesh = HostFbx::ImportSkeletalMesh(Path, OutError);
		if (Mesh == nullptr)
		{
			OutError = FString::Printf(TEXT("cannot load %s: %s"), *Path, *OutError);
		}
		return Mesh;
	}

	FString DescribePattern(const FDemoFootfallPattern& Pattern)
	{
		FString Down;
		FString Touchdowns;
		for (int32 Foot = 0; Foot < Pattern.FootNames.Num(); ++Foot)
		{
			Down += FString::Printf(TEXT(" %s %.0f%%"), *Pattern.FootNames[Foot], 100.0 * Pattern.Duty[Foot]);
			Touchdowns += FString::Printf(TEXT(" %s %.2f"), *Pattern.FootNames[Foot], DemoFootfall::TouchdownPhase(Pattern, Foot));
		}
		return FString::Printf(TEXT("    %-7s %s\n      share of the stride down:%s\n      touchdown phase:%s\n      %s\n      %s"), *Pattern.Gait, *Pattern.Detail, *Down,
			*Touchdowns, *Pattern.ExpectedOrder, *Pattern.MeasuredOrder);
	}

	/** The footfall order of each pattern in words, as designed and as measured, for the diagram and the summary. */
	void DescribeOrders(TArray<FDemoFootfallPattern>& Patterns)
	{
		for (FDemoFootfallPattern& Pattern : Patterns)
		{
			TArray<double> Expected;
			const TArray<double> Measured = DemoFootfallOrder::MeasuredLags(Pattern);
			const FString MeasuredWords = DemoFootfallOrder::Describe(Pattern.FootNames, Measured);
			if (DemoFootfallOrder::ExpectedLags(Pattern, Expected))
			{
				const bool bSame = DemoFootfallOrder::SameOrder(Pattern.FootNames, Expected, Measured);
				Pattern.ExpectedOrder = FString::Printf(TEXT("footfall order expected: %s"), *DemoFootfallOrder::Describe(Pattern.FootNames, Expected));
				Pattern.MeasuredOrder = FString::Printf(TEXT("footfall order measured: %s (%s)"), *MeasuredWords, bSame ? TEXT("as expected") : TEXT("DIFFERS"));
			}
			else
			{
				Pattern.MeasuredOrder = FString::Printf(TEXT("footfall order measured: %s"), *MeasuredWords);
			}
		}
	}

	bool MeasureAll(USkeletalMesh* Mesh, const TArray<FDemoSteadyGait>& Gaits, int32 ReferenceFoot, TArray<FDemoFootfallPattern>& OutPatterns, FString& OutError)
	{
		for (const FDemoSteadyGait& Gait : Gaits)
		{
			if (!DemoSteadyStrides::Measure(Mesh, Gait, ReferenceFoot, OutPatterns.AddDefaulted_GetRef(), OutError))
			{
				return false;
			}
		}
		return true;
	}
}

namespace DemoAnimals
{
	bool Run(const FString& SamplesDir, const FString& OutDir, int32 ImageEveryFrames, TArray<FString>& OutSummary, FString& OutError)
	{
		USkeletalMesh* Horse = Import(SamplesDir, TEXT("Horse"), OutError);
		USkeletalMesh* Spider = Horse != nullptr ? Import(SamplesDir, TEXT("Spider"), OutError) : nullptr;
		if (Spider == nullptr)
		{
			return false;
		}
		if (!DemoHorseRide::Run(Horse, FPaths::Combine(OutDir, TEXT("horse")), ImageEveryFrames, OutSummary, OutError))
		{
			return false;
		}
		OutSummary.Add(FString());
		if (!DemoSpiderWalk::Run(Spider, FPaths::Combine(OutDir, TEXT("spider")), ImageEveryFrames, OutSummary, OutError))
		{
			return false;
		}
		OutSummary.Add(FString());

		// Footfall diagrams: phase 0 at a touchdown of the first foot (the horse's hind left, the spider's left 1).
		TArray<FDemoFootfallPattern> HorsePatterns;
		TArray<FDemoFootfallPattern> SpiderPatterns;
		const TArray<FDemoSteadyGait> SpiderGaits = { { TEXT("walk"), DemoSpiderWalk::WalkSpeed }, { TEXT("run"), DemoSpiderWalk::RunSpeed } };
		if (!MeasureAll(Horse, TArray<FDemoSteadyGait>(HorseGaits, UE_ARRAY_COUNT(HorseGaits)), 0, HorsePatterns, OutError)
			|| !MeasureAll(Spider, SpiderGaits, 0, SpiderPatterns, OutError))
		{
			return false;
		}
		DescribeOrders(HorsePatterns);
		DescribeOrders(SpiderPatterns);
		const FString Method = TEXT("measured from the simulated feet at 240 frames/s on flat ground: a foot is down when it is near the ground and holds still");
		const FString Reading = TEXT("bars: the foot on the ground over one stride; faint ends: strides that differ; right: share of the stride down");
		if (!DemoFootfallDiagram::Write(FPaths::Combine(OutDir, TEXT("footfall_horse.png")),
				{ TEXT("Horse footfalls: walk, trot, canter, gallop (phase 0 = hind left touchdown; right lead)"), Method, Reading }, HorsePatterns, OutError)
			|| !DemoFootfallDiagram::Write(FPaths::Combine(OutDir, TEXT("footfall_spider.png")),
				{ TEXT("Spider footfalls: walk and run (phase 0 = left 1 touchdown; pair 1 is the front pair)"), Method, Reading }, SpiderPatterns, OutError))
		{
			return false;
		}
		OutSummary.Add(TEXT("Footfall diagrams (footfall_horse.png, footfall_spider.png), measured at held speeds on flat ground:"));
		OutSummary.Add(TEXT("  horse, phase 0 = hind left touchdown:"));
		for (const FDemoFootfallPattern& Pattern : HorsePatterns)
		{
			OutSummary.Add(DescribePattern(Pattern));
		}
		OutSummary.Add(TEXT("  spider, phase 0 = left 1 touchdown:"));
		for (const FDemoFootfallPattern& Pattern : SpiderPatterns)
		{
			OutSummary.Add(DescribePattern(Pattern));
		}
		return true;
	}
}

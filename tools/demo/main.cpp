// The headless demo: loads the runtime module through the module manager, reports what it
// registered, then plays the Hero sample through a scripted motion with the physics node, rides the
// Horse sample through its gaits, walks and runs the Spider sample over ramps with the gait node,
// and writes viewport frames, footfall diagrams and a summary into the output folder.
//
//   QuivaraDemo --out <folder> [--samples <folder>] [--every <frames>]
#include "CoreMinimal.h"
#include "AnimNode_QuivaraPhysics.h"
#include "DemoAnimBlueprint.h"
#include "DemoAnimals.h"
#include "DemoCharacter.h"
#include "DemoHeroSummary.h"
#include "DemoImportPlay.h"
#include "DemoProfileCapture.h"
#include "DemoReport.h"
#include "DemoRun.h"
#include "DemoScript.h"
#include "HAL/IConsoleManager.h"
#include "HostOnly/HostEngine.h"
#include "HostOnly/StringConversion.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "QuivaraWindSettings.h"

#include <cstdio>
#include <cstring>

namespace
{
	const TCHAR* const RuntimeModule = TEXT("QuivaraPhysics");
	const TCHAR* const ScriptPackage = TEXT("/Script/QuivaraPhysics");

	struct FDemoArguments
	{
		FString OutDir = TEXT("Saved/Demo");
		FString SamplesDir = TEXT(QV_DEMO_SAMPLES_DIR);
		int32 ImageEveryFrames = 10;
	};

	bool ParseArguments(int ArgC, char** ArgV, FDemoArguments& Out)
	{
		for (int Index = 1; Index < ArgC; ++Index)
		{
			const bool bHasValue = Index + 1 < ArgC;
			if (std::strcmp(ArgV[Index], "--out") == 0 && bHasValue)
			{
				Out.OutDir = UE::HostOnly::FromStdString(ArgV[++Index]);
			}
			else if (std::strcmp(ArgV[Index], "--samples") == 0 && bHasValue)
			{
				Out.SamplesDir = UE::HostOnly::FromStdString(ArgV[++Index]);
			}
			else if (std::strcmp(ArgV[Index], "--every") == 0 && bHasValue)
			{
				Out.ImageEveryFrames = FMath::Max(1, std::atoi(ArgV[++Index]));
			}
			else if (std::strncmp(ArgV[Index], "-", 1) == 0 && std::strncmp(ArgV[Index], "--", 2) != 0)
			{
				// Engine switches (-LogCmds=...) are the host engine's.
			}
			else
			{
				std::fprintf(stderr, "usage: QuivaraDemo --out <folder> [--samples <folder>] [--every <frames>]\n");
				return false;
			}
		}
		return true;
	}

	void Print(const FString& Line)
	{
		std::printf("%s\n", UE::HostOnly::ToStdString(Line).c_str());
	}

	void PrintSection(const TCHAR* Title, const TArray<FString>& Lines)
	{
		Print(FString::Printf(TEXT("== %s"), Title));
		for (const FString& Line : Lines)
		{
			Print(FString(TEXT("  ")) + Line);
		}
	}

	FString DescribeVector(const FVector& V)
	{
		return FString::Printf(TEXT("(%+.1f, %+.1f, %+.1f)"), V.X, V.Y, V.Z);
	}
}

int main(int ArgC, char** ArgV)
{
	FDemoArguments Arguments;
	if (!ParseArguments(ArgC, ArgV, Arguments))
	{
		return 2;
	}
	UE::Host::InitEngine(ArgC, ArgV);
	const FString OutDir = FPaths::ConvertRelativePathToFull(Arguments.OutDir);
	// The output folder is the demo's project: nothing is read from or written to the repository's config.
	UE::Host::SetProjectDir(OutDir);
	UE::Host::ReloadConfig();

	int Result = 0;
	{
		EModuleLoadResult LoadResult = EModuleLoadResult::Success;
		if (FModuleManager::Get().LoadModuleWithFailureReason(RuntimeModule, LoadResult) == nullptr)
		{
			std::fprintf(stderr, "cannot load the module QuivaraPhysics (reason %d)\n", (int)LoadResult);
			UE::Host::ShutdownEngine();
			return 1;
		}
		Print(FString::Printf(TEXT("Loaded module %s"), RuntimeModule));
		PrintSection(TEXT("reflected types of /Script/QuivaraPhysics"), DemoReport::DescribeReflectedTypes(ScriptPackage));
		PrintSection(TEXT("project settings"), DemoReport::DescribeProjectSettings(ScriptPackage));
		PrintSection(TEXT("console variables"), DemoReport::DescribeConsoleVariables({ TEXT("qv.Physics.Ablate"), TEXT("qv.Physics.PreCollision"), TEXT("qv.Physics.Profile") }));

		// A livelier scene wind than the default, blowing along world -Y, and the node's own profiling.
		UQuivaraWindSettings::FValues Wind;
		Wind.Strength = 90.0f;
		GetMutableDefault<UQuivaraWindSettings>()->SetValues(Wind);
		IConsoleManager::Get().FindConsoleVariable(TEXT("qv.Physics.Profile"))->Set(TEXT("1"));
		Print(FString::Printf(TEXT("scene wind for the run: strength %.0f along %s, gustiness %.1f"), Wind.Strength, *DescribeVector(Wind.Direction), Wind.Gustiness));

		const FString Fbx = FPaths::Combine(Arguments.SamplesDir, TEXT("Hero/Hero.fbx"));
		const FString Preset = FPaths::ConvertRelativePathToFull(FPaths::Combine(Arguments.SamplesDir, TEXT("Hero/Hero_colliders.json")));
		FDemoCharacter Character;
		FString Error;
		FDemoProfileCapture Profile;
		FDemoRunOptions Options;
		Options.OutDir = OutDir;
		Options.ImageEveryFrames = Arguments.ImageEveryFrames;
		FDemoRunResult Run;
		if (!Character.Load(Fbx, Preset, Error) || !RunDemo(Character, FDemoScript::Make(), Options, Run, Error))
		{
			std::fprintf(stderr, "demo failed: %s\n", UE::HostOnly::ToStdString(Error).c_str());
			Result = 1;
		}
		TArray<FString> AnimalSummary;
		if (Result == 0 && !DemoAnimals::Run(Arguments.SamplesDir, OutDir, Arguments.ImageEveryFrames, AnimalSummary, Error))
		{
			std::fprintf(stderr, "demo failed: %s\n", UE::HostOnly::ToStdString(Error).c_str());
			Result = 1;
		}
		FString AnimBlueprintLine;
		if (Result == 0 && !DemoAnimBlueprint::Run(Arguments.SamplesDir, OutDir, Arguments.ImageEveryFrames, AnimBlueprintLine, Error))
		{
			std::fprintf(stderr, "demo failed: %s\n", UE::HostOnly::ToStdString(Error).c_str());
			Result = 1;
		}
		TArray<FString> ImportPlayLines;
		if (Result == 0 && !DemoImportPlay::Run(Arguments.SamplesDir, OutDir, Arguments.ImageEveryFrames, ImportPlayLines, Error))
		{
			std::fprintf(stderr, "demo failed: %s\n", UE::HostOnly::ToStdString(Error).c_str());
			Result = 1;
		}
		if (Result == 0)
		{
			AnimBlueprintLine += TEXT("\n") + FString::Join(ImportPlayLines, TEXT("\n"));
			const FString Summary = DemoHeroSummary::Make(Run, Options, *Character.Physics, Profile) + TEXT("\n") + FString::Join(AnimalSummary, TEXT("\n")) + TEXT("\n")
				+ AnimBlueprintLine + TEXT("\n");
			const FString SummaryPath = FPaths::Combine(OutDir, TEXT("summary.txt"));
			if (!FFileHelper::SaveStringToFile(Summary, *SummaryPath, FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM))
			{
				std::fprintf(stderr, "cannot write %s\n", UE::HostOnly::ToStdString(SummaryPath).c_str());
				Result = 1;
			}
			Print(TEXT("== summary"));
			std::printf("%s", UE::HostOnly::ToStdString(Summary).c_str());
			Print(FString::Printf(TEXT("wrote %d Hero frames with hero.webp and hero_sheet.png, horse/ and spider/ frames with their films and sheets, footfall_horse.png, footfall_spider.png, import_play/ frames and summary.txt to %s"), Run.Images, *OutDir));
		}
	}
	UE::Host::ShutdownEngine();
	return Result;
}

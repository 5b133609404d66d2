// The node's collider preset: read at every chain discovery from PresetFile, replacing the capsules when it has some.
#include <gtest/gtest.h>

#include "Testing/ScopedLogCapture.h"
#include "Testing/ScopedTestProject.h"
#include "physics/support/QVSyntheticCharacter.h"
#include "physics/support/QuivaraPhysicsNodeTestAccess.h"

using namespace QVPhysicsTest;
using FAccess = FQuivaraPhysicsNodeTestAccess;

namespace
{
	FString FixturePath(const TCHAR* Name)
	{
		return FString(QV_TEST_FIXTURES_DIR) + TEXT("/presets/") + Name;
	}
}

TEST(QVPhysicsNodePreset, PresetFileCases)
{
	struct FCase
	{
		const char* Name;
		FString Path;
		int32 Capsules;
		const TCHAR* Log;
		ELogVerbosity::Type Verbosity;
	};
	const FString Cases = FixturePath(TEXT("cases.json"));
	const FString Malformed = FixturePath(TEXT("malformed.json"));
	const FCase Table[] = {
		{"a preset with capsules replaces them", Cases, 12, TEXT("Loaded 12 capsules from "), ELogVerbosity::Log},
		{"not JSON: a warning, capsules kept", Malformed, 14, TEXT("is not valid JSON"), ELogVerbosity::Warning},
		{"a top-level array is not valid JSON", FixturePath(TEXT("top_level_array.json")), 14, TEXT("is not valid JSON"), ELogVerbosity::Warning},
		{"no capsule objects: kept, silent", FixturePath(TEXT("numbers_only.json")), 14, nullptr, ELogVerbosity::Log},
		{"empty capsules: kept, silent", FixturePath(TEXT("empty_capsules.json")), 14, nullptr, ELogVerbosity::Log},
		{"missing file: silent", FixturePath(TEXT("no_such_file.json")), 14, nullptr, ELogVerbosity::Log},
		{"a folder is no file", FString(QV_TEST_FIXTURES_DIR) + TEXT("/presets"), 14, nullptr, ELogVerbosity::Log},
		{"no path", FString(), 14, nullptr, ELogVerbosity::Log},
	};
	for (const FCase& Case : Table)
	{
		FNodeRig Rig(MakeHumanoid(1, 2));
		Rig.Node.PresetFile = Case.Path;
		FScopedLogCapture Log;
		Rig.Build();
		EXPECT_EQ(Rig.Node.Capsules.Num(), Case.Capsules) << Case.Name;
		const int32 PresetLines = Log.Count(TEXT("LogQuivaraPhysics"), ELogVerbosity::NumVerbosity, TEXT("capsules from "))
			+ Log.Count(TEXT("LogQuivaraPhysics"), ELogVerbosity::NumVerbosity, TEXT("is not valid JSON"));
		if (Case.Log != nullptr)
		{
			EXPECT_EQ(Log.Count(TEXT("LogQuivaraPhysics"), Case.Verbosity, Case.Log), 1) << Case.Name;
			EXPECT_TRUE(Log.Contains(*Case.Path)) << Case.Name;
			EXPECT_EQ(PresetLines, 1) << Case.Name;
		}
		else
		{
			EXPECT_EQ(PresetLines, 0) << Case.Name;
		}
	}
	// The warning quotes the path.
	FNodeRig Rig(MakeHumanoid(1, 2));
	Rig.Node.PresetFile = Malformed;
	FScopedLogCapture Log;
	Rig.Build();
	EXPECT_TRUE(Log.Contains(*FString::Printf(TEXT("Preset '%s' is not valid JSON"), *Malformed)));
}

TEST(QVPhysicsNodePreset, TheFileIsReadAgainAtEveryRebuildAndResolvedAgainstTheSkeleton)
{
	FScopedTestProject Project;
	const FString Path = Project.GetPath(TEXT("Saved/Quivara/hero_colliders.json"));
	ASSERT_TRUE(Project.WriteFile(TEXT("Saved/Quivara/hero_colliders.json"),
		TEXT("{\"capsules\": [{\"driving_bone\": \"neck_01\", \"end_bone\": \"head\", \"radius_cm\": 10, \"collides_with\": [\"hair\"]},")
		TEXT(" {\"driving_bone\": \"tentacle\", \"end_bone\": \"head\", \"radius_cm\": 10}]}")));
	FNodeRig Rig(MakeHumanoid(1, 0));
	Rig.Node.PresetFile = Path;
	Rig.Build();
	// Both are kept as settings; the one whose bone the skeleton lacks is left out of the runtime capsules.
	ASSERT_EQ(Rig.Node.Capsules.Num(), 2);
	ASSERT_EQ(FAccess::RuntimeCapsules(Rig.Node).Num(), 1);
	EXPECT_EQ(FAccess::RuntimeCapsules(Rig.Node)[0].EndUpCm, 17.0f);
	EXPECT_FLOAT_EQ(FAccess::RuntimeCapsules(Rig.Node)[0].Radius, 5.0f);
	EXPECT_EQ(Rig.Node.GetSummary(), FString(TEXT("1 chains, hair x1, 1 capsules")));

	ASSERT_TRUE(Project.WriteFile(TEXT("Saved/Quivara/hero_colliders.json"),
		TEXT("{\"capsules\": [{\"driving_bone\": \"pelvis\", \"end_bone\": \"spine_01\", \"radius_cm\": 12, \"collides_with\": [\"skirt\"]},")
		TEXT(" {\"driving_bone\": \"spine_01\", \"end_bone\": \"spine_03\", \"radius_cm\": 12, \"collides_with\": [\"hair\"]}]}")));
	Rig.Build();
	EXPECT_EQ(Rig.Node.Capsules.Num(), 2);
	EXPECT_EQ(FAccess::RuntimeCapsules(Rig.Node).Num(), 2);
	EXPECT_FLOAT_EQ(FAccess::RuntimeCapsules(Rig.Node)[0].Radius, 12.0f * 0.5f * 0.72f);
}

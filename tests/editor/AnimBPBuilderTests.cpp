// The Animation Blueprint builder: the graphs it makes, the capsules it reads, its failures.
#include "EditorTestSupport.h"

#include "AnimGraphNode_ComponentToLocalSpace.h"
#include "AnimGraphNode_LinkedInputPose.h"
#include "AnimGraphNode_LocalToComponentSpace.h"
#include "AnimGraphNode_MeshRefPose.h"
#include "AnimGraphNode_QuivaraGait.h"
#include "AnimGraphNode_QuivaraPhysics.h"
#include "AnimGraphNode_Root.h"
#include "Animation/AnimBlueprint.h"
#include "Animation/AnimBlueprintGeneratedClass.h"
#include "Animation/AnimInstance.h"
#include "AnimNode_QuivaraGait.h"
#include "AnimNode_QuivaraPhysics.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetToolsModule.h"
#include "EdGraph/EdGraph.h"
#include "EdGraph/EdGraphPin.h"
#include "HostOnly/AnimGraphSeams.h"
#include "Import/QVAnimBPBuilder.h"
#include "Testing/ScopedLogCapture.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

using namespace EditorTest;

namespace
{
	// Package folder with no trailing slash. The tests build a package name as folder / name and
	// an object path by adding a dot and the name again:
	// /Game/Characters/Hero/ABP_Hero_Gait.ABP_Hero_Gait.
	const TCHAR* const DestPath = TEXT("/Game/Characters/Hero");

	// Hands back the builder's result unchecked, so a failed build reaches the caller as null. An
	// empty CollidersPath leaves the node on its default capsules.
	UAnimBlueprint* BuildPhysics(const FString& AssetName, const FString& CollidersPath)
	{
		return QVAnimBPBuilder::CreatePhysicsAnimBlueprint(HeroSkeleton(), DestPath, AssetName, CollidersPath);
	}

	// Null unless the graph holds exactly one physics node, so a caller's null check also catches
	// a duplicate.
	UAnimGraphNode_QuivaraPhysics* PhysicsNodeOf(const UAnimBlueprint* Blueprint)
	{
		const TArray<UAnimGraphNode_QuivaraPhysics*> Nodes = NodesOf<UAnimGraphNode_QuivaraPhysics>(FindAnimGraph(Blueprint));
		return Nodes.Num() == 1 ? Nodes[0] : nullptr;
	}

	/** Capsules as comparable text: every field in order. */
	FString CapsulesText(const TArray<FQVCapsule>& Capsules)
	{
		// One line per capsule, so a single string comparison covers count, order and fields. %g
		// prints at most six significant digits and drops trailing zeros: 17.0 reads "17" and 5.4f
		// reads "5.4".
		FString Text;
		for (const FQVCapsule& Capsule : Capsules)
		{
			FString Profile;
			for (float Value : Capsule.ClothProfileCm)
			{
				// Each value keeps a space after it, so the profile {12.5, 13} becomes "[12.5 13
				// ]" and an empty one "[]". Expected strings must carry that last space.
				Profile += FString::Printf(TEXT("%g "), Value);
			}
			Text += FString::Printf(TEXT("%s>%s up=%g r=%g hair=%d cloth=%d on=%d fixed=%d [%s]\n"), *Capsule.BoneA.ToString(), *Capsule.BoneB.ToString(),
				Capsule.EndUpCm, Capsule.RadiusCm, Capsule.bCollidesHair, Capsule.bCollidesCloth, Capsule.bEnabled, Capsule.bFixedRadius, *Profile);
		}
		return Text;
	}
}

// Both builders: the nodes, their classes and places, the links and the conversion nodes the
// schema puts in, one Log line, and a compiled class that runs the same chain.
TEST(AnimBPBuilder, BuildsTheGraphOfEachVariant)
{
	// What differs between the two builders. The node classes are matched exactly, so a subclass
	// of either one would not count.
	struct FCase
	{
		// Picks the builder, the asset name and the expected compiled chain.
		bool bGait;
		UClass* InputClass;
		UClass* PluginClass;
		const TCHAR* LogLine;
		/** The input pose is local space, so it meets the plugin node through a converter. */
		bool bInputConverted;
	};
	// The numbers in the log lines tell whether each link was made: 1 when it was, 0 when the
	// schema refused it, as the refused cases of FailsCleanly show.
	const FCase Cases[] = {
		{false, UAnimGraphNode_LinkedInputPose::StaticClass(), UAnimGraphNode_QuivaraPhysics::StaticClass(),
			TEXT("post-process links: input->physics 1, physics->result 1"), true},
		{true, UAnimGraphNode_MeshRefPose::StaticClass(), UAnimGraphNode_QuivaraGait::StaticClass(), TEXT("gait links: ref pose->gait 1, gait->result 1"),
			false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.LogLine));
		// Environment and log capture are made anew for each case, so the single log line expected
		// below is counted per build. The capture starts after the environment is up and leaves
		// out what its set-up logs.
		FEditorEnvironment Environment;
		FScopedLogCapture Log;
		UAnimBlueprint* Blueprint = Case.bGait ? QVAnimBPBuilder::CreateGaitAnimBlueprint(HeroSkeleton(), DestPath, TEXT("ABP_Hero_Gait"))
											   : BuildPhysics(TEXT("ABP_Hero_Physics"), FString());
		ASSERT_NE(Blueprint, nullptr);
		const FString Name = Case.bGait ? TEXT("ABP_Hero_Gait") : TEXT("ABP_Hero_Physics");
		// The / operator binds tighter than +, so folder and name are joined first and the dot and
		// second name come after.
		EXPECT_EQ(Blueprint->GetPathName(), FString(DestPath) / Name + TEXT(".") + Name);
		EXPECT_EQ(Blueprint->TargetSkeleton, HeroSkeleton());
		// Comparing the whole array fixes both the text and the number of lines in this category;
		// the next check fixes the verbosity.
		EXPECT_EQ(Log.GetMessages(TEXT("LogQVAnimBP")), TArray<FString>{Case.LogLine});
		EXPECT_EQ(Log.Count(TEXT("LogQVAnimBP"), ELogVerbosity::Log), 1);
		EXPECT_EQ(Log.Count(nullptr, ELogVerbosity::Error) + Log.Count(nullptr, ELogVerbosity::Warning), 0);

		UEdGraph* Graph = FindAnimGraph(Blueprint);
		ASSERT_NE(Graph, nullptr);
		EXPECT_EQ(Graph->GetName(), TEXT("AnimGraph"));
		const TArray<UAnimGraphNode_Root*> Roots = NodesOf<UAnimGraphNode_Root>(Graph);
		// The class is only known at run time here, so the filter compares GetClass() instead of
		// using a template argument for NodesOf.
		const TArray<UAnimGraphNode_Base*> Inputs = NodesOf<UAnimGraphNode_Base>(Graph).FilterByPredicate([&](UAnimGraphNode_Base* Node)
			{ return Node->GetClass() == Case.InputClass; });
		const TArray<UAnimGraphNode_Base*> Plugins = NodesOf<UAnimGraphNode_Base>(Graph).FilterByPredicate([&](UAnimGraphNode_Base* Node)
			{ return Node->GetClass() == Case.PluginClass; });
		const TArray<UAnimGraphNode_LocalToComponentSpace*> ToComponent = NodesOf<UAnimGraphNode_LocalToComponentSpace>(Graph);
		const TArray<UAnimGraphNode_ComponentToLocalSpace*> ToLocal = NodesOf<UAnimGraphNode_ComponentToLocalSpace>(Graph);
		// The code below reads element 0 of these arrays, so a wrong count has to end the test
		// here.
		ASSERT_EQ(Roots.Num(), 1);
		ASSERT_EQ(Inputs.Num(), 1);
		ASSERT_EQ(Plugins.Num(), 1);
		ASSERT_EQ(ToComponent.Num(), Case.bInputConverted ? 1 : 0);
		ASSERT_EQ(ToLocal.Num(), 1);
		// Root, input, plugin node and the converter before the root make 4; the physics graph has
		// one more converter and so 5. The total also catches a stray node of a class that is not
		// filtered for above.
		EXPECT_EQ(Graph->Nodes.Num(), 4 + ToComponent.Num());

		UAnimGraphNode_Base* Input = Inputs[0];
		UAnimGraphNode_Base* Plugin = Plugins[0];
		// The builder sets these two places itself. The converter between them is expected at x =
		// -450, the midpoint of -600 and -300.
		EXPECT_EQ(FIntPoint(Input->NodePosX, Input->NodePosY), FIntPoint(-600, 0));
		EXPECT_EQ(FIntPoint(Plugin->NodePosX, Plugin->NodePosY), FIntPoint(-300, 0));
		// NodeGuid identifies a node within its graph, so both must be set and must differ.
		EXPECT_TRUE(Input->NodeGuid.IsValid());
		EXPECT_TRUE(Plugin->NodeGuid.IsValid());
		EXPECT_NE(Input->NodeGuid, Plugin->NodeGuid);

		// Input → (LocalToComponent) → ComponentPose; Pose → ComponentToLocal → Result.
		UEdGraphPin* ComponentPose = Plugin->FindPin(TEXT("ComponentPose"), EGPD_Input);
		UEdGraphPin* Pose = Plugin->FindPin(TEXT("Pose"), EGPD_Output);
		ASSERT_TRUE(ComponentPose && Pose);
		// Exactly one link, because LinkedTo[0] is read below and a pose input takes a single
		// source.
		ASSERT_EQ(ComponentPose->LinkedTo.Num(), 1);
		if (Case.bInputConverted)
		{
			// Walks backwards from the plugin node to the converter and on to the input. The third
			// check makes sure the link leaves through the converter's own ComponentPose pin.
			EXPECT_EQ(LinkedNode(ComponentPose), ToComponent[0]);
			EXPECT_EQ(LinkedNode(ToComponent[0]->FindPin(TEXT("LocalPose"), EGPD_Input)), Input);
			EXPECT_EQ(ComponentPose->LinkedTo[0]->PinName, FName(TEXT("ComponentPose")));
			EXPECT_EQ(FIntPoint(ToComponent[0]->NodePosX, ToComponent[0]->NodePosY), FIntPoint(-450, 0));
		}
		else
		{
			EXPECT_EQ(LinkedNode(ComponentPose), Input);
		}
		ASSERT_EQ(Pose->LinkedTo.Num(), 1);
		EXPECT_EQ(LinkedNode(Pose), ToLocal[0]);
		// The link to the root is read from both ends, since each pin keeps its own LinkedTo list
		// and a one-sided link would pass only one of the two checks.
		EXPECT_EQ(LinkedNode(ToLocal[0]->FindPin(TEXT("Pose"), EGPD_Output)), Roots[0]);
		EXPECT_EQ(LinkedNode(Roots[0]->FindPin(TEXT("Result"), EGPD_Input)), ToLocal[0]);
		EXPECT_EQ(FIntPoint(ToLocal[0]->NodePosX, ToLocal[0]->NodePosY), FIntPoint(-150, 0));

		// Compiled: the generated class runs the chain the graph shows, output first.
		UAnimBlueprintGeneratedClass* Class = Blueprint->GetAnimBlueprintGeneratedClass();
		ASSERT_NE(Class, nullptr);
		// A generated class takes its Blueprint's name plus "_C", as in ABP_Hero_Gait_C.
		EXPECT_EQ(Class->GetName(), Name + TEXT("_C"));
		EXPECT_EQ(Class->GetSuperClass(), UAnimInstance::StaticClass());
		TArray<FString> Compiled;
		// Reads runtime struct names from the compiled class, not from the graph. A build that
		// compiled before linking would have a correct graph and still fail here.
		for (const UAnimBlueprintGeneratedClass::FHostCompiledNode& Node : Class->HostGetCompiledNodes())
		{
			Compiled.Add(Node.Struct->GetName());
		}
		// Reflected names drop the F prefix. Physics expects five entries: root,
		// component-to-local, physics, local-to-component, linked input. Gait expects four and
		// ends at the mesh-space reference pose.
		TArray<FString> Expected = {TEXT("AnimNode_Root"), TEXT("AnimNode_ConvertComponentToLocalSpace"),
			Case.bGait ? TEXT("AnimNode_QuivaraGait") : TEXT("AnimNode_QuivaraPhysics")};
		Expected.Add(Case.bGait ? TEXT("AnimNode_MeshSpaceRefPose") : TEXT("AnimNode_ConvertLocalToComponentSpace"));
		// Only the physics chain has an entry behind its input converter.
		if (!Case.bGait)
		{
			Expected.Add(TEXT("AnimNode_LinkedInputPose"));
		}
		EXPECT_EQ(Compiled, Expected);

		// Registered with the asset registry; saving is the caller's.
		EXPECT_TRUE(IAssetRegistry::Get()->GetAssetByObjectPath(FSoftObjectPath(Blueprint)).IsValid());
	}
}

// Capsules of the physics node from preset files; the fallbacks keep the default set and log nothing.
TEST(AnimBPBuilder, FillsCapsulesFromThePresetFile)
{
	// Taken from a freshly constructed node, so the fallback cases keep following the plugin
	// defaults when those change.
	const FString Defaults = CapsulesText(FAnimNode_QuivaraPhysics().Capsules);
	// With an empty default set, a fallback could not be told from a build that simply cleared the
	// capsules.
	ASSERT_FALSE(Defaults.IsEmpty());
	struct FCase
	{
		const TCHAR* Label;
		FString Path;
		FString Expected;
	};
	// Adjacent literals join into one string with a line per capsule, so the "not finite" case
	// expects four capsules: bad numbers do not drop the capsule that holds them.
	const FCase Cases[] = {
		{TEXT("head and head^0.25"), FixturePath(TEXT("presets/head_pair.json")),
			TEXT("neck_01>head up=17 r=11.5 hair=1 cloth=0 on=1 fixed=0 []\n")
			TEXT("spine_05>head up=25 r=10 hair=0 cloth=1 on=1 fixed=1 [12.5 13 ]\n")},
		// Unlike the runtime reader, a hair-only lower arm stays hair-only.
		{TEXT("hair-only lower arm"), FixturePath(TEXT("presets/lowerarm_hair_only.json")), TEXT("lowerarm_l>hand_l up=0 r=5.4 hair=1 cloth=0 on=1 fixed=0 []\n")},
		// Numbers beyond a float count as absent: radius 0, no offset (then the head's 17), profile entries dropped.
		{TEXT("not finite"), FixturePath(TEXT("presets/huge_numbers.json")),
			TEXT("neck_01>head up=17 r=0 hair=0 cloth=0 on=1 fixed=0 [12 13 ]\n")
			TEXT("neck_01>head up=17 r=11 hair=0 cloth=0 on=1 fixed=0 []\n")
			TEXT("spine_05>neck_01 up=0 r=0 hair=0 cloth=0 on=1 fixed=0 []\n")
			TEXT("spine_05>neck_01 up=-25 r=7 hair=0 cloth=0 on=1 fixed=0 []\n")},
		{TEXT("empty path"), FString(), Defaults},
		{TEXT("missing file"), FixturePath(TEXT("presets/no_such_file.json")), Defaults},
		{TEXT("not JSON"), FixturePath(TEXT("presets/malformed.json")), Defaults},
		{TEXT("empty file"), FixturePath(TEXT("presets/empty.json")), Defaults},
		{TEXT("empty capsules array"), FixturePath(TEXT("presets/empty_capsules.json")), Defaults},
		{TEXT("top level array"), FixturePath(TEXT("presets/top_level_array.json")), Defaults},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Label));
		FEditorEnvironment Environment;
		FScopedLogCapture Log;
		UAnimBlueprint* Blueprint = BuildPhysics(TEXT("ABP_Hero_Physics"), Case.Path);
		UAnimGraphNode_QuivaraPhysics* Node = PhysicsNodeOf(Blueprint);
		ASSERT_NE(Node, nullptr);
		// The inner Node is the runtime struct held by the graph node; its settings are what the
		// builder fills.
		EXPECT_EQ(CapsulesText(Node->Node.Capsules), Case.Expected);
		// The kinds always start at their defaults; only the success line is logged.
		EXPECT_EQ(Node->Node.Kinds.Num(), FAnimNode_QuivaraPhysics().Kinds.Num());
		EXPECT_EQ(Log.Count(nullptr, ELogVerbosity::Warning) + Log.Count(nullptr, ELogVerbosity::Error), 0);
		// Without a verbosity argument the count covers every line of the category, so a fallback
		// to the defaults may not add even a quiet note.
		EXPECT_EQ(Log.Count(TEXT("LogQVAnimBP")), 1);
	}
}

// Every way a build fails: null, the builder's log line (or none), and nothing half-made left at the path.
TEST(AnimBPBuilder, FailsCleanly)
{
	using UE::AnimGraph::Host::EAnimBlueprintFactorySeam;
	// One way to fail. Rows are filled by position and stop at the last value they need, so the
	// order of the members matters and a new one belongs at the end or needs every row adjusted.
	struct FCase
	{
		const TCHAR* Label;
		bool bGait = false;
		bool bNullSkeleton = false;
		EAnimBlueprintFactorySeam FactorySeam = EAnimBlueprintFactorySeam::None;
		// OmitPinOn and OmitPin go together: the seam is set only when the class is given, and the
		// pin name is then read without a check.
		UClass* OmitPinOn = nullptr;
		const TCHAR* OmitPin = nullptr;
		// Also a pair, matched by pin name and not by node. RefuseOutput switches the seam on.
		const TCHAR* RefuseOutput = nullptr;
		const TCHAR* RefuseInput = nullptr;
		/** The one LogQVAnimBP line, an Error; null: nothing logged. */
		const TCHAR* ErrorLine = nullptr;
	};
	TArray<FCase> Cases;
	Cases.Add({TEXT("no skeleton"), false, true});
	Cases.Add({TEXT("factory gives nothing"), false, false, EAnimBlueprintFactorySeam::ReturnsNull});
	Cases.Add({TEXT("factory gives a plain Blueprint"), false, false, EAnimBlueprintFactorySeam::ReturnsPlainBlueprint});
	// Both builders must notice a missing root, and for both the failure is silent: ErrorLine
	// stays null.
	Cases.Add({TEXT("graph without output"), false, false, EAnimBlueprintFactorySeam::GraphWithoutRoot});
	Cases.Add({TEXT("gait graph without output"), true, false, EAnimBlueprintFactorySeam::GraphWithoutRoot});
	// The line gives 1 for each pin found and 0 for each one absent. With ComponentPose left off
	// the physics node, only "comp" drops to 0.
	Cases.Add({TEXT("no ComponentPose"), false, false, EAnimBlueprintFactorySeam::None, UAnimGraphNode_QuivaraPhysics::StaticClass(), TEXT("ComponentPose"),
		nullptr, nullptr, TEXT("post-process pins missing: input 1 comp 0 out 1 result 1")});
	// The pin is omitted by class, so the physics node keeps its own pin named Pose: "input" is 0
	// while "out" stays 1.
	Cases.Add({TEXT("no input pose"), false, false, EAnimBlueprintFactorySeam::None, UAnimGraphNode_LinkedInputPose::StaticClass(), TEXT("Pose"), nullptr,
		nullptr, TEXT("post-process pins missing: input 0 comp 1 out 1 result 1")});
	Cases.Add({TEXT("no Result"), true, false, EAnimBlueprintFactorySeam::None, UAnimGraphNode_Root::StaticClass(), TEXT("Result"), nullptr, nullptr,
		TEXT("gait pins missing: ref 1 comp 1 out 1 result 0")});
	Cases.Add({TEXT("gait without Pose"), true, false, EAnimBlueprintFactorySeam::None, UAnimGraphNode_QuivaraGait::StaticClass(), TEXT("Pose"), nullptr,
		nullptr, TEXT("gait pins missing: ref 1 comp 1 out 0 result 1")});
	// A refused link leaves the plugin node out of the pose path: the build fails.
	Cases.Add({TEXT("refused physics->result"), false, false, EAnimBlueprintFactorySeam::None, nullptr, nullptr, TEXT("Pose"), TEXT("Result"),
		TEXT("post-process links: input->physics 1, physics->result 0")});
	// The second link is reported as 1 after the first was refused, so both links are tried before
	// the build gives up.
	Cases.Add({TEXT("refused ref pose->gait"), true, false, EAnimBlueprintFactorySeam::None, nullptr, nullptr, TEXT("Pose"), TEXT("ComponentPose"),
		TEXT("gait links: ref pose->gait 0, gait->result 1")});

	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Label));
		FEditorEnvironment Environment;
		// The seams are set through free functions and outlast the build. Up to the reset further
		// down only EXPECT checks are used, so a failed check cannot leave the test with a seam
		// still set.
		UE::AnimGraph::Host::SetAnimBlueprintFactorySeam(Case.FactorySeam);
		if (Case.OmitPinOn)
		{
			UE::AnimGraph::Host::SetOmittedPin(Case.OmitPinOn, FName(Case.OmitPin));
		}
		if (Case.RefuseOutput)
		{
			UE::AnimGraph::Host::SetRefusedConnection(FName(Case.RefuseOutput), FName(Case.RefuseInput));
		}
		const FString Name = Case.bGait ? TEXT("ABP_Hero_Gait") : TEXT("ABP_Hero_Physics");
		USkeleton* Skeleton = Case.bNullSkeleton ? nullptr : HeroSkeleton();
		// Started after the seams are set and the skeleton is fetched, so anything those calls log
		// is not counted against the builder.
		FScopedLogCapture Log;
		UAnimBlueprint* Blueprint = Case.bGait ? QVAnimBPBuilder::CreateGaitAnimBlueprint(Skeleton, DestPath, Name)
											   : QVAnimBPBuilder::CreatePhysicsAnimBlueprint(Skeleton, DestPath, Name, HeroPresetPath());
		EXPECT_EQ(Blueprint, nullptr);
		if (Case.ErrorLine)
		{
			EXPECT_EQ(Log.GetMessages(TEXT("LogQVAnimBP")), TArray<FString>{Case.ErrorLine});
			EXPECT_EQ(Log.Count(TEXT("LogQVAnimBP"), ELogVerbosity::Error), 1);
		}
		else
		{
			EXPECT_EQ(Log.Count(TEXT("LogQVAnimBP")), 0);
		}
		// Nothing at the asset's path that a later save could store.
		const FString ObjectPath = FString(DestPath) / Name + TEXT(".") + Name;
		// FindObject looks only in memory and loads nothing, so null means that no live object
		// answers to this path.
		EXPECT_EQ(FindObject<UObject>(nullptr, *ObjectPath), nullptr);
		// An empty package may stay behind. It must not be dirty, because dirty packages are the
		// ones the editor offers to save.
		if (UPackage* Package = FindPackage(nullptr, *(FString(DestPath) / Name)))
		{
			EXPECT_FALSE(Package->IsDirty());
		}
		EXPECT_FALSE(IAssetRegistry::Get()->GetAssetByObjectPath(FSoftObjectPath(ObjectPath)).IsValid());

		// With the seams cleared, the same name builds.
		UE::AnimGraph::Host::ResetAnimGraphSeams();
		// Uses the real skeleton even in the null-skeleton case. A leftover object holding the
		// name would show up here as a null or a different path.
		UAnimBlueprint* Retry = Case.bGait ? QVAnimBPBuilder::CreateGaitAnimBlueprint(HeroSkeleton(), DestPath, Name)
										   : QVAnimBPBuilder::CreatePhysicsAnimBlueprint(HeroSkeleton(), DestPath, Name, HeroPresetPath());
		ASSERT_NE(Retry, nullptr);
		EXPECT_EQ(Retry->GetPathName(), ObjectPath);
	}
}

// Repeated builds under names the asset tools make unique never touch the earlier Blueprint.
TEST(AnimBPBuilder, RepeatBuildsGetUniqueNames)
{
	FEditorEnvironment Environment;
	IAssetTools& AssetTools = FAssetToolsModule::GetModule().Get();
	TArray<UAnimBlueprint*> Built;
	TSet<FString> Names;
	// Each name is asked for only after the previous Blueprint exists; asking for all three first
	// would leave the asset tools nothing to avoid.
	for (int32 Attempt = 0; Attempt < 3; ++Attempt)
	{
		FString PackageName;
		FString AssetName;
		AssetTools.CreateUniqueAssetName(FString(DestPath) / TEXT("ABP_Hero_Physics"), FString(), PackageName, AssetName);
		// Only the stem is checked, so the test does not depend on how the suffix is formed. The
		// first name is checked in full after the loop.
		EXPECT_TRUE(AssetName.StartsWith(TEXT("ABP_Hero_Physics")));
		EXPECT_FALSE(Names.Contains(AssetName));
		Names.Add(AssetName);
		// Only the first build reads the preset; the later ones keep the default capsules, so a
		// later build writing into the first node could show as a changed capsule count.
		UAnimBlueprint* Blueprint = BuildPhysics(AssetName, Attempt == 0 ? HeroPresetPath() : FString());
		ASSERT_NE(Blueprint, nullptr);
		// The builder joins DestPath and AssetName itself; the result must be the package name the
		// asset tools reserved.
		EXPECT_EQ(Blueprint->GetOutermost()->GetName(), PackageName);
		Built.Add(Blueprint);
	}
	EXPECT_EQ(Built[0]->GetName(), TEXT("ABP_Hero_Physics"));
	// The first keeps its own graph and its preset's capsules.
	EXPECT_EQ(PhysicsNodeOf(Built[0])->Node.Capsules.Num(), QVAnimBPBuilder::ReadCollidersFile(HeroPresetPath()).Num());
	// Separate classes, so compiling the second Blueprint did not replace what the first one runs.
	EXPECT_NE(Built[0]->GetAnimBlueprintGeneratedClass(), Built[1]->GetAnimBlueprintGeneratedClass());
}

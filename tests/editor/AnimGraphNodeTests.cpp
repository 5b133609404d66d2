// The two editor graph nodes: reflection as the engine's tools read it, their texts in the menu
// and the graph, their pins, and resetting the physics node's settings.
#include "EditorTestSupport.h"

#include "AnimGraphNode_QuivaraGait.h"
#include "AnimGraphNode_QuivaraPhysics.h"
#include "AnimGraphNode_SkeletalControlBase.h"
#include "AnimationGraphSchema.h"
#include "Animation/AnimBlueprint.h"
#include "AnimNode_QuivaraPhysics.h"
#include "EdGraph/EdGraph.h"
#include "EdGraph/EdGraphPin.h"
#include "Editor.h"
#include "Editor/EditorEngine.h"
#include "EdGraphSchema_K2.h"
#include "HostOnly/AnimGraphActionMenu.h"
#include "HostOnly/AnimGraphNodeDetails.h"
#include "Import/QVAnimBPBuilder.h"
#include "Internationalization/Text.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

using namespace EditorTest;

namespace
{
	// Expected facts of one node class, shared by the reflection test and the menu test.
	struct FNodeClassCase
	{
		UClass* Class;
		const TCHAR* Name;
		// Metadata of the class, unlike Tooltip below, which is the text the node and its menu
		// entry show.
		const TCHAR* ClassToolTip;
		const TCHAR* Title;
		// Localisation namespace of the node's title. The keys are the same for both nodes, so the
		// namespace is what keeps their texts apart.
		const TCHAR* Namespace;
		FLinearColor Colour;
		const TCHAR* Tooltip;
	};

	// Built on each call, so StaticClass() runs inside a test and not during static
	// initialisation.
	TArray<FNodeClassCase> NodeClassCases()
	{
		return {
			{UAnimGraphNode_QuivaraPhysics::StaticClass(), TEXT("AnimGraphNode_QuivaraPhysics"),
				TEXT("AnimGraph node for Quivara Physics (Animation > Quivara Physics)."), TEXT("Quivara Physics"), TEXT("QuivaraPhysics"),
				FLinearColor(0.15f, 0.55f, 0.85f, 1.0f),
				TEXT("Secondary motion for hair, skirts and capes: bone chains named <kind>_<chain>_<joint> are simulated and pushed out of body capsules.")},
			{UAnimGraphNode_QuivaraGait::StaticClass(), TEXT("AnimGraphNode_QuivaraGait"),
				TEXT("AnimGraph node for Quivara Gait (Animation > Quivara > Quivara Gait)."), TEXT("Quivara Gait"), TEXT("QuivaraGait"),
				FLinearColor(0.78f, 0.95f, 0.21f, 1.0f),
				TEXT("Walk, trot, canter and gallop for a Quivara four-legged rig, made live from how fast the character moves and turns: planted "
					 "hooves, leg IK, body and tail motion. No animation clips needed.")},
		};
	}

	/** "Name=Value" for every property of the node that differs from a default node's, in property order. */
	TArray<FString> DifferencesFromDefaults(const FAnimNode_QuivaraPhysics& Node)
	{
		const FAnimNode_QuivaraPhysics Defaults;
		TArray<FString> Differences;
		// PropertyLink also runs through inherited properties, so a changed value in a base struct
		// is reported as well.
		for (FProperty* Property = FAnimNode_QuivaraPhysics::StaticStruct()->PropertyLink; Property; Property = Property->PropertyLinkNext)
		{
			// Takes the addresses of the two whole structs; the property adds its own offset.
			if (!Property->Identical_InContainer(&Node, &Defaults))
			{
				FString Value;
				// With no default value to compare against, the value is exported in full. A
				// changed WindStrength gives an entry that starts with "WindStrength=3.5".
				Property->ExportTextItem_InContainer(Value, &Node, nullptr, nullptr, PPF_None);
				Differences.Add(Property->GetName() + TEXT("=") + Value);
			}
		}
		return Differences;
	}
}

TEST(QuivaraGraphNodes, ReflectAsDeclared)
{
	for (const FNodeClassCase& Case : NodeClassCases())
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Name));
		UClass* Class = Case.Class;
		EXPECT_EQ(Class->GetName(), Case.Name);
		EXPECT_EQ(Class->GetOutermost()->GetName(), TEXT("/Script/QuivaraPhysicsEditor"));
		EXPECT_EQ(Class->GetSuperClass(), UAnimGraphNode_SkeletalControlBase::StaticClass());
		// All three flags are required together, while either one of the two flags in the next
		// check is enough to fail.
		EXPECT_TRUE(Class->HasAllClassFlags(CLASS_Native | CLASS_MatchedSerializers | CLASS_RequiredAPI));
		EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Config | CLASS_Abstract));
		// A class without a config name of its own carries its parent's, so equality shows that
		// none was declared.
		EXPECT_EQ(Class->ClassConfigName, Class->GetSuperClass()->ClassConfigName);
		EXPECT_EQ(Class->GetMetaData(TEXT("ToolTip")), Case.ClassToolTip);

		const FStructProperty* Node = CastField<FStructProperty>(Class->FindPropertyByName(TEXT("Node")));
		ASSERT_NE(Node, nullptr);
		EXPECT_TRUE(Node->HasAnyPropertyFlags(CPF_Edit));
		EXPECT_TRUE(Node->HasAnyPropertyFlags(CPF_NativeAccessSpecifierPublic));
		EXPECT_EQ(Node->GetMetaData(TEXT("Category")), TEXT("Settings"));
		// Only these two keys are allowed. Another specifier on the property adds its own key and
		// fails with that key's name in the message.
		for (const TPair<FName, FString>& Entry : *Node->GetMetaDataMap())
		{
			EXPECT_TRUE(Entry.Key == FName(TEXT("Category")) || Entry.Key == FName(TEXT("ModuleRelativePath"))) << TCHAR_TO_UTF8(*Entry.Key.ToString());
		}
		// Only the class's own Node: the runtime node is the one property added.
		int32 OwnProperties = 0;
		// ChildProperties lists only what the class itself declares; inherited properties are not
		// in it.
		for (FField* Field = Class->ChildProperties; Field; Field = Field->Next)
		{
			++OwnProperties;
		}
		EXPECT_EQ(OwnProperties, 1);
	}

	// ExcludeSuper makes the search fail unless this very class declares the function.
	UFunction* Reset = UAnimGraphNode_QuivaraPhysics::StaticClass()->FindFunctionByName(TEXT("ResetSettingsToDefaults"), EIncludeSuperFlag::ExcludeSuper);
	ASSERT_NE(Reset, nullptr);
	EXPECT_TRUE(Reset->HasAllFunctionFlags(FUNC_Final | FUNC_Native | FUNC_Public));
	// A return value would count as a parameter too, so 0 means that the function neither takes
	// nor returns anything.
	EXPECT_EQ(Reset->NumParms, 0);
	// This key makes the details panel show the function as a button, which
	// ResetKeepsImportedCapsulesAndUndoes clicks.
	EXPECT_EQ(Reset->GetMetaData(TEXT("CallInEditor")), TEXT("true"));
	EXPECT_EQ(Reset->GetMetaData(TEXT("Category")), TEXT("Settings"));
	EXPECT_EQ(Reset->GetMetaData(TEXT("ToolTip")),
		TEXT("Puts every setting of this node (kinds such as hair, skirt and cape, wind, cloth, collision) back to the plugin defaults.\n"
			 "The body capsules that came with the imported character and its preset file are kept."));
	// Children holds a class's functions, so null means that the gait node declares none.
	EXPECT_EQ(UAnimGraphNode_QuivaraGait::StaticClass()->Children, nullptr);
}

// Placed from the graph's menu under "Quivara": titled, coloured and described as the user sees them.
TEST(QuivaraGraphNodes, AppearInTheMenuWithTheirTexts)
{
	FEditorEnvironment Environment;
	// Serves only to provide a graph for placing nodes. It already contains one physics node, so
	// the checks below follow the returned pointer and do not count by class.
	UAnimBlueprint* Blueprint = QVAnimBPBuilder::CreatePhysicsAnimBlueprint(HeroSkeleton(), TEXT("/Game/Menu"), TEXT("ABP_Menu"), FString());
	UEdGraph* Graph = FindAnimGraph(Blueprint);
	ASSERT_NE(Graph, nullptr);
	const TArray<UE::AnimGraph::Host::FAnimGraphNodeAction> Actions = UE::AnimGraph::Host::GetAnimGraphActions();
	TArray<FString> QuivaraTitles;
	for (const UE::AnimGraph::Host::FAnimGraphNodeAction& Action : Actions)
	{
		if (Action.Category == TEXT("Quivara"))
		{
			QuivaraTitles.Add(Action.MenuTitle.ToString());
		}
	}
	// Compared as a whole: exactly two entries in this category, in the order in which the action
	// list gives them.
	EXPECT_EQ(QuivaraTitles, (TArray<FString>{TEXT("Quivara Gait"), TEXT("Quivara Physics")}));

	for (const FNodeClassCase& Case : NodeClassCases())
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Name));
		// Looked up by class and not by title, so a wrong title fails its own check further down.
		const UE::AnimGraph::Host::FAnimGraphNodeAction* Action =
			Actions.FindByPredicate([&Case](const UE::AnimGraph::Host::FAnimGraphNodeAction& Each) { return Each.NodeClass == Case.Class; });
		ASSERT_NE(Action, nullptr);
		EXPECT_EQ(Action->Tooltip.ToString(), Case.Tooltip);
		UAnimGraphNode_Base* Node = UE::AnimGraph::Host::PerformAnimGraphAction(Graph, *Action, 100, 200);
		ASSERT_NE(Node, nullptr);
		EXPECT_TRUE(Graph->Nodes.Contains(Node));
		EXPECT_EQ(FIntPoint(Node->NodePosX, Node->NodePosY), FIntPoint(100, 200));
		// Goes through every title form, since the full, list, menu and editable titles are asked
		// for separately and must all read the same.
		for (int32 TitleType = 0; TitleType < ENodeTitleType::MAX_TitleTypes; ++TitleType)
		{
			const FText Title = Node->GetNodeTitle(ENodeTitleType::Type(TitleType));
			EXPECT_EQ(Title.ToString(), Case.Title) << TitleType;
			// A text without a namespace gives an empty string here, which fails the comparison
			// and does not stop the test.
			EXPECT_EQ(FTextInspector::GetNamespace(Title).Get(FString()), Case.Namespace);
			EXPECT_EQ(FTextInspector::GetKey(Title).Get(FString()), TEXT("NodeTitle"));
		}
		EXPECT_EQ(Node->GetNodeTitleColor(), Case.Colour);
		const FText Tooltip = Node->GetTooltipText();
		EXPECT_EQ(Tooltip.ToString(), Case.Tooltip);
		EXPECT_EQ(FTextInspector::GetKey(Tooltip).Get(FString()), TEXT("Tooltip"));
		EXPECT_EQ(Node->GetNodeCategory(), TEXT("Quivara"));
		// The struct the node reports must be the one its Node property holds, otherwise the
		// editor would describe a different runtime node from the one that is edited.
		EXPECT_EQ(Node->GetFNodeType(), CastField<FStructProperty>(Case.Class->FindPropertyByName(TEXT("Node")))->Struct);
	}
}

// Pins come from the runtime node's reflection: pose links, the alpha, PinShownByDefault values; PinHiddenByDefault stays off.
TEST(QuivaraGraphNodes, MakePinsFromTheirRuntimeNode)
{
	// Pins are written as "direction name kind" in the order they are made, so a moved pin fails
	// as well as a missing one.
	struct FCase
	{
		UClass* Class;
		TArray<FString> Pins;
	};
	const FCase Cases[] = {
		{UAnimGraphNode_QuivaraPhysics::StaticClass(), {TEXT("in ComponentPose component"), TEXT("in Alpha real"), TEXT("out Pose component")}},
		{UAnimGraphNode_QuivaraGait::StaticClass(),
			{TEXT("in ComponentPose component"), TEXT("in Alpha real"), TEXT("in SpeedOverride real"), TEXT("out Pose component")}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(*Case.Class->GetName()));
		// The transient package as outer means there is no graph or Blueprint, so the pins can
		// only come from the node itself.
		UAnimGraphNode_Base* Node = NewObject<UAnimGraphNode_Base>(GetTransientPackage(), Case.Class);
		Node->AllocateDefaultPins();
		TArray<FString> Pins;
		for (const UEdGraphPin* Pin : Node->Pins)
		{
			// Pose pins of both spaces are struct pins, so the category alone would not tell them
			// apart. The schema is asked first, and the category name is used only for pins such
			// as Alpha.
			const FString Kind = UAnimationGraphSchema::IsComponentSpacePosePin(Pin->PinType) ? TEXT("component")
				: UAnimationGraphSchema::IsLocalSpacePosePin(Pin->PinType)						 ? TEXT("local")
																							 : Pin->PinType.PinCategory.ToString();
			Pins.Add(FString::Printf(TEXT("%s %s %s"), Pin->Direction == EGPD_Input ? TEXT("in") : TEXT("out"), *Pin->PinName.ToString(), *Kind));
		}
		EXPECT_EQ(Pins, Case.Pins);
		// bCollide is a setting without a pin; it is edited in the details panel, as the reset
		// test does.
		EXPECT_EQ(Node->FindPin(TEXT("bCollide")), nullptr);
		// Pin defaults are stored as text, so an Alpha of 1 is compared in its six-decimal form.
		EXPECT_EQ(Node->FindPin(TEXT("Alpha"))->DefaultValue, TEXT("1.000000"));
	}
}

// The reset button puts every setting back but the imported capsules and preset file; undo brings the edit back.
TEST(QuivaraGraphNodes, ResetKeepsImportedCapsulesAndUndoes)
{
	FEditorEnvironment Environment;
	// This preset gives two capsules, which differ from the defaults and so can show whether the
	// reset kept them.
	UAnimBlueprint* Blueprint =
		QVAnimBPBuilder::CreatePhysicsAnimBlueprint(HeroSkeleton(), TEXT("/Game/Reset"), TEXT("ABP_Reset"), FixturePath(TEXT("presets/head_pair.json")));
	const TArray<UAnimGraphNode_QuivaraPhysics*> Nodes = NodesOf<UAnimGraphNode_QuivaraPhysics>(FindAnimGraph(Blueprint));
	ASSERT_EQ(Nodes.Num(), 1);
	UAnimGraphNode_QuivaraPhysics* Node = Nodes[0];
	UE::AnimGraph::Host::FAnimGraphNodeDetails Details(Node);

	// The user's edits through the details panel, each its own transaction.
	const FString PresetFile = FixturePath(TEXT("presets/head_pair.json"));
	ASSERT_TRUE(Details.SetValue(TEXT("PresetFile"), PresetFile));
	ASSERT_TRUE(Details.SetValue(TEXT("WindStrength"), TEXT("3.5")));
	ASSERT_TRUE(Details.SetValue(TEXT("bCollide"), TEXT("False")));
	// "()" is the text form of an empty array, so this edit removes every kind and the reset has
	// to bring them back.
	ASSERT_TRUE(Details.SetValue(TEXT("Kinds"), TEXT("()")));
	// A copy by value, taken before the reset, so the comparison below does not read the array it
	// is checking.
	const TArray<FQVCapsule> Imported = Node->Node.Capsules;
	ASSERT_EQ(Imported.Num(), 2);
	// Kept with names and values, because the undo at the end must restore exactly this state.
	const TArray<FString> Edited = DifferencesFromDefaults(Node->Node);
	const FString EditedText = FString::Join(Edited, TEXT("\n"));
	// For Kinds only the name is looked for; being listed at all means that it differs from the
	// defaults.
	EXPECT_TRUE(EditedText.Contains(TEXT("WindStrength=3.5")) && EditedText.Contains(TEXT("bCollide=False")) && EditedText.Contains(TEXT("Kinds=")));

	const TArray<UE::AnimGraph::Host::FAnimGraphNodeDetails::FButton> Buttons = Details.GetButtons();
	ASSERT_EQ(Buttons.Num(), 1);
	// The engine's display form of the function name keeps the linking word "to" lower case.
	EXPECT_EQ(Buttons[0].Label.ToString(), TEXT("Reset Settings to Defaults"));
	// The tooltip must come from the function's metadata, so the text checked in ReflectAsDeclared
	// is the one the user reads.
	EXPECT_EQ(Buttons[0].ToolTip.ToString(), Node->GetClass()->FindFunctionByName(TEXT("ResetSettingsToDefaults"))->GetMetaData(TEXT("ToolTip")));
	// The edits above may already have marked the Blueprint as dirty. Setting the status back
	// first means that the dirty status expected later comes from the reset.
	Blueprint->Status = BS_UpToDate;
	ASSERT_TRUE(Details.ClickButton(TEXT("Reset Settings to Defaults")));

	// Only the capsules and the preset file differ from the plugin defaults now.
	TArray<FString> Differing;
	for (const FString& Difference : DifferencesFromDefaults(Node->Node))
	{
		// Splits at the first "=" and drops the rest, so "WindStrength=3.5" gives "WindStrength".
		// Exported capsules contain further "=" signs, which stay in the dropped half.
		FString Name;
		Difference.Split(TEXT("="), &Name, nullptr);
		Differing.Add(Name);
	}
	// The list arrives in property order; sorting keeps the check independent of how the struct is
	// laid out.
	Differing.Sort();
	EXPECT_EQ(Differing, (TArray<FString>{TEXT("Capsules"), TEXT("PresetFile")}));
	EXPECT_EQ(Node->Node.PresetFile, PresetFile);
	ASSERT_EQ(Node->Node.Capsules.Num(), Imported.Num());
	for (int32 Index = 0; Index < Imported.Num(); ++Index)
	{
		// Compares the capsules property by property through reflection, so a field added to
		// FQVCapsule later is covered without a change here.
		EXPECT_TRUE(FQVCapsule::StaticStruct()->CompareScriptStruct(&Node->Node.Capsules[Index], &Imported[Index], 0)) << Index;
	}
	EXPECT_EQ(Blueprint->Status, BS_Dirty);

	// Undo takes the node back to the edited settings.
	ASSERT_TRUE(GEditor->UndoTransaction());
	// A single undo must cover the whole reset and nothing more: the four edits before it are
	// transactions of their own and stay in place.
	EXPECT_EQ(DifferencesFromDefaults(Node->Node), Edited);
}

// An empty capsule list stays empty (the defaults are not brought back); a node outside any Blueprint resets too.
TEST(QuivaraGraphNodes, ResetLeavesEmptyCapsulesEmpty)
{
	UAnimGraphNode_QuivaraPhysics* Node = NewObject<UAnimGraphNode_QuivaraPhysics>(GetTransientPackage());
	// A new node starts with the default capsules, so they have to be removed first.
	Node->Node.Capsules.Reset();
	// A changed setting shows that the reset ran: the empty list alone would also pass if the call
	// did nothing.
	Node->Node.WindStrength = 9.0f;
	// Called directly, without the details panel, on a node that has no Blueprint above it to mark
	// as changed.
	Node->ResetSettingsToDefaults();
	EXPECT_EQ(Node->Node.Capsules.Num(), 0);
	EXPECT_EQ(Node->Node.WindStrength, FAnimNode_QuivaraPhysics().WindStrength);
}

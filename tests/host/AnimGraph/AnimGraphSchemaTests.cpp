// The anim graph schema's connection rules and the anim graph compiler, on graphs of the
// engine's own nodes.
#include "AnimGraphNode_ComponentToLocalSpace.h"
#include "AnimGraphNode_LinkedInputPose.h"
#include "AnimGraphNode_LocalToComponentSpace.h"
#include "AnimGraphNode_MeshRefPose.h"
#include "AnimGraphNode_Root.h"
#include "AnimationGraphSchema.h"
#include "Animation/AnimBlueprint.h"
#include "Animation/AnimBlueprintGeneratedClass.h"
#include "Animation/AnimNodeBase.h"
#include "Components/SkeletalMeshComponent.h"
#include "EdGraph/EdGraph.h"
#include "EdGraph/EdGraphPin.h"
#include "Engine/SkeletalMesh.h"
#include "Factories/AnimBlueprintFactory.h"
#include "HostOnly/AnimGraphSeams.h"
#include "HostOnly/HostEditor.h"
#include "HostOnly/AnimationRunner.h"
#include "Kismet2/KismetEditorUtilities.h"
#include "Templates/Casts.h"
#include "Testing/ScopedTestProject.h"
#include "UObject/Package.h"
#include "host/Engine/AnimTestRig.h"

#include <gtest/gtest.h>

namespace
{
	// An Animation Blueprint made by the factory, with its anim graph and output node at hand, for
	// one test or one table row. Graph and Root stay null when the factory gives no blueprint. The
	// destructor removes the package, so the next fixture can use the same name again.
	struct FGraphFixture
	{
		// Members are built in this order before the constructor body runs and torn down in
		// reverse after the destructor body, so the project and editor are there for the whole
		// life of the blueprint.
		FScopedTestProject Project;
		UE::Editor::Host::FHostEditor Editor;
		USkeletalMesh* Mesh = AnimTestRig::MakeMesh();
		UAnimBlueprint* Blueprint = nullptr;
		UEdGraph* Graph = nullptr;
		UAnimGraphNode_Root* Root = nullptr;

		FGraphFixture()
		{
			// The seams are shared state outside the fixture: a refusal set through
			// SetRefusedConnection would otherwise carry over into the next graph. The destructor
			// resets them as well, for tests that don't use this fixture.
			UE::AnimGraph::Host::ResetAnimGraphSeams();
			UAnimBlueprintFactory* Factory = NewObject<UAnimBlueprintFactory>();
			Factory->TargetSkeleton = Mesh->GetSkeleton();
			Blueprint = Cast<UAnimBlueprint>(Factory->FactoryCreateNew(UAnimBlueprint::StaticClass(), CreatePackage(TEXT("/Game/ABP_Schema")),
				TEXT("ABP_Schema"), RF_Public | RF_Standalone, nullptr, nullptr));
			Graph = Blueprint ? Blueprint->FunctionGraphs[0] : nullptr;
			Root = Graph ? Cast<UAnimGraphNode_Root>(Graph->Nodes[0]) : nullptr;
		}

		~FGraphFixture()
		{
			UE::AnimGraph::Host::ResetAnimGraphSeams();
			// CreatePackage returns the existing package when the name is taken, so this destroys
			// the one the constructor made.
			UE::CoreUObject::Host::DestroyObject(CreatePackage(TEXT("/Game/ABP_Schema")));
		}

		template <class T>
		T* Add(int32 X)
		{
			// The graph is the node's outer and also has to list it in Nodes. Pins must be
			// allocated before a test can call FindPin on the node, and X matters because a
			// converter's position is worked out from its two neighbours.
			T* Node = NewObject<T>(Graph);
			Graph->AddNode(Node, false, false);
			Node->AllocateDefaultPins();
			Node->NodePosX = X;
			return Node;
		}
	};
}

TEST(AnimationGraphSchema, FactoryMakesAnAnimGraphWithItsOutput)
{
	FGraphFixture Fixture;
	ASSERT_NE(Fixture.Blueprint, nullptr);
	EXPECT_EQ(Fixture.Blueprint->TargetSkeleton, Fixture.Mesh->GetSkeleton());
	EXPECT_EQ(Fixture.Blueprint->ParentClass.Get(), UAnimInstance::StaticClass());
	EXPECT_EQ(Fixture.Graph->GetName(), TEXT("AnimGraph"));
	EXPECT_EQ(Fixture.Graph->Schema.Get(), UAnimationGraphSchema::StaticClass());
	ASSERT_EQ(Fixture.Graph->Nodes.Num(), 1);
	ASSERT_NE(Fixture.Root, nullptr);
	const UEdGraphPin* Result = Fixture.Root->FindPin(TEXT("Result"));
	ASSERT_EQ(Fixture.Root->Pins.Num(), 1);
	EXPECT_EQ(Result->Direction, EGPD_Input);
	EXPECT_TRUE(UAnimationGraphSchema::IsLocalSpacePosePin(Result->PinType));
	EXPECT_EQ(Fixture.Blueprint->UbergraphPages.Num(), 1);
	// Without a skeleton a non-template Animation Blueprint is refused.
	UAnimBlueprintFactory* Factory = NewObject<UAnimBlueprintFactory>();
	EXPECT_EQ(Factory->FactoryCreateNew(UAnimBlueprint::StaticClass(), CreatePackage(TEXT("/Game/ABP_NoSkeleton")), TEXT("ABP_NoSkeleton"), RF_Public,
				  nullptr, nullptr),
		nullptr);
}

// Which links the schema makes, and the conversion node it puts between a local and a component-space pose.
TEST(AnimationGraphSchema, ConnectsPosePinsAsTheEngineDoes)
{
	// LocalOut and RootIn appear in both enums. As a source LocalOut is Input's pin, as a target
	// it is OtherInput's, so the output-to-output row joins two different nodes and is not refused
	// merely for linking a node to itself.
	enum class EFrom
	{
		LocalOut,
		ComponentOut,
		RootIn
	};
	enum class ETo
	{
		RootIn,
		ComponentIn,
		LocalOut
	};
	struct FCase
	{
		const char* Label;
		EFrom From;
		ETo To;
		bool bConnects;
		/** The class of the node put between, or null for a direct link. */
		UClass* Converter;
		bool bRefuse = false;
	};
	// The last row repeats the pins of "component to local", which connect through a converter
	// when nothing refuses them. It shows that a refusal stops the link before a converter is
	// added.
	const FCase Cases[] = {
		{"local to local", EFrom::LocalOut, ETo::RootIn, true, nullptr},
		{"component to local", EFrom::ComponentOut, ETo::RootIn, true, UAnimGraphNode_ComponentToLocalSpace::StaticClass()},
		{"local to component", EFrom::LocalOut, ETo::ComponentIn, true, UAnimGraphNode_LocalToComponentSpace::StaticClass()},
		{"input to output, either order", EFrom::RootIn, ETo::LocalOut, true, nullptr},
		{"output to output", EFrom::LocalOut, ETo::LocalOut, false, nullptr},
		{"input to input", EFrom::RootIn, ETo::ComponentIn, false, nullptr},
		{"refused", EFrom::ComponentOut, ETo::RootIn, false, nullptr, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		// A fresh graph for each row keeps links, converters and a refusal from one row out of the
		// next.
		FGraphFixture Fixture;
		UAnimGraphNode_LinkedInputPose* Input = Fixture.Add<UAnimGraphNode_LinkedInputPose>(-600);
		UAnimGraphNode_MeshRefPose* RefPose = Fixture.Add<UAnimGraphNode_MeshRefPose>(-400);
		UAnimGraphNode_ComponentToLocalSpace* ToLocal = Fixture.Add<UAnimGraphNode_ComponentToLocalSpace>(-200);
		UAnimGraphNode_LinkedInputPose* OtherInput = Fixture.Add<UAnimGraphNode_LinkedInputPose>(-800);
		UEdGraphPin* From = Case.From == EFrom::LocalOut ? Input->FindPin(TEXT("Pose"))
			: Case.From == EFrom::ComponentOut			 ? RefPose->FindPin(TEXT("Pose"))
														 : Fixture.Root->FindPin(TEXT("Result"));
		UEdGraphPin* To = Case.To == ETo::RootIn ? Fixture.Root->FindPin(TEXT("Result"))
			: Case.To == ETo::ComponentIn		 ? ToLocal->FindPin(TEXT("ComponentPose"))
												 : OtherInput->FindPin(TEXT("Pose"));
		if (Case.bRefuse)
		{
			// The refusal is matched by pin name, and it has to be set after the fixture is built
			// because the constructor clears the seams.
			UE::AnimGraph::Host::SetRefusedConnection(From->PinName, To->PinName);
		}
		const int32 NodesBefore = Fixture.Graph->Nodes.Num();
		EXPECT_EQ(GetDefault<UAnimationGraphSchema>()->TryCreateConnection(From, To), Case.bConnects);
		if (!Case.bConnects)
		{
			// A failed attempt must leave the graph as it was: no stray converter and no link made
			// on one side only.
			EXPECT_EQ(Fixture.Graph->Nodes.Num(), NodesBefore);
			EXPECT_EQ(From->LinkedTo.Num() + To->LinkedTo.Num(), 0);
			continue;
		}
		if (Case.Converter == nullptr)
		{
			EXPECT_EQ(Fixture.Graph->Nodes.Num(), NodesBefore);
			ASSERT_EQ(From->LinkedTo.Num(), 1);
			// A link is stored on both pins, so each end is checked.
			EXPECT_EQ(From->LinkedTo[0], To);
			EXPECT_EQ(To->LinkedTo[0], From);
			continue;
		}
		ASSERT_EQ(Fixture.Graph->Nodes.Num(), NodesBefore + 1);
		// The converter is the newest node, so it is last in the list.
		UEdGraphNode* Converter = Fixture.Graph->Nodes.Last();
		EXPECT_EQ(Converter->GetClass(), Case.Converter);
		// The converter sits halfway between its neighbours: for "local to component", (-600 +
		// -200) / 2 = -400.
		EXPECT_EQ(Converter->NodePosX, (From->GetOwningNode()->NodePosX + To->GetOwningNode()->NodePosX) / 2);
		ASSERT_EQ(From->LinkedTo.Num(), 1);
		ASSERT_EQ(To->LinkedTo.Num(), 1);
		// With one link on each end, both leading to the converter, no direct link between From
		// and To can remain.
		EXPECT_EQ(From->LinkedTo[0]->GetOwningNode(), Converter);
		EXPECT_EQ(To->LinkedTo[0]->GetOwningNode(), Converter);
	}
}

// A pose input reads one pose: a new link replaces the old one.
TEST(AnimationGraphSchema, APoseInputKeepsOneLink)
{
	FGraphFixture Fixture;
	UAnimGraphNode_LinkedInputPose* First = Fixture.Add<UAnimGraphNode_LinkedInputPose>(-600);
	UAnimGraphNode_LinkedInputPose* Second = Fixture.Add<UAnimGraphNode_LinkedInputPose>(-300);
	UEdGraphPin* Result = Fixture.Root->FindPin(TEXT("Result"));
	const UAnimationGraphSchema* Schema = GetDefault<UAnimationGraphSchema>();
	ASSERT_TRUE(Schema->TryCreateConnection(First->FindPin(TEXT("Pose")), Result));
	ASSERT_TRUE(Schema->TryCreateConnection(Second->FindPin(TEXT("Pose")), Result));
	ASSERT_EQ(Result->LinkedTo.Num(), 1);
	EXPECT_EQ(Result->LinkedTo[0]->GetOwningNode(), Second);
	// Replacing the link has to clear the old source pin too, or First would still point at an
	// input that no longer reads it.
	EXPECT_EQ(First->FindPin(TEXT("Pose"))->LinkedTo.Num(), 0);
}

// The compiled class holds the graph's runtime nodes, output first, pose links numbered by node;
// an instance of it poses the mesh as the graph says.
TEST(AnimationGraphSchema, CompiledClassRunsTheGraph)
{
	FGraphFixture Fixture;
	UAnimGraphNode_MeshRefPose* RefPose = Fixture.Add<UAnimGraphNode_MeshRefPose>(-400);
	// The reference pose is in component space and the output takes a local one, so this single
	// call also adds a converter. That is why three nodes are compiled from a graph where the test
	// placed one beside the output.
	ASSERT_TRUE(GetDefault<UAnimationGraphSchema>()->TryCreateConnection(RefPose->FindPin(TEXT("Pose")), Fixture.Root->FindPin(TEXT("Result"))));
	FKismetEditorUtilities::CompileBlueprint(Fixture.Blueprint);
	UAnimBlueprintGeneratedClass* Class = Fixture.Blueprint->GetAnimBlueprintGeneratedClass();
	ASSERT_NE(Class, nullptr);
	EXPECT_EQ(Class->TargetSkeleton, Fixture.Mesh->GetSkeleton());
	const TArray<UAnimBlueprintGeneratedClass::FHostCompiledNode>& Nodes = Class->HostGetCompiledNodes();
	ASSERT_EQ(Nodes.Num(), 3);
	EXPECT_EQ(Nodes[0].Struct->GetName(), TEXT("AnimNode_Root"));
	EXPECT_EQ(Nodes[1].Struct->GetName(), TEXT("AnimNode_ConvertComponentToLocalSpace"));
	EXPECT_EQ(Nodes[2].Struct->GetName(), TEXT("AnimNode_MeshSpaceRefPose"));
	// LinkID is an index into the compiled list, so the chain reads 0 to 1 to 2: output,
	// converter, reference pose. Memory is untyped, and the casts depend on the struct names
	// checked above.
	EXPECT_EQ(static_cast<const FAnimNode_Root*>(Nodes[0].Memory)->Result.LinkID, 1);
	EXPECT_EQ(static_cast<const FAnimNode_ConvertComponentToLocalSpace*>(Nodes[1].Memory)->ComponentPose.LinkID, 2);

	USkeletalMeshComponent* Component = NewObject<USkeletalMeshComponent>();
	{
		Component->SetSkeletalMesh(Fixture.Mesh);
		Component->SetAnimInstanceClass(Class);
		ASSERT_NE(Component->GetAnimInstance(), nullptr);
		EXPECT_EQ(Component->GetAnimInstance()->GetClass(), Class);
		// The runner is local to this block, so it is gone before the component it was given is
		// destroyed below.
		FHostAnimationRunner Runner;
		Runner.SetUseWorkers(false);
		Runner.AddComponent(Component);
		Runner.Tick(1.0f / 30.0f);
		const FReferenceSkeleton& RefSkeleton = Fixture.Mesh->GetRefSkeleton();
		for (int32 Bone = 0; Bone < RefSkeleton.GetNum(); ++Bone)
		{
			// The graph does nothing but output the reference pose, so each bone should come back
			// to its own reference transform. The comparison is approximate because the pose goes
			// through component space and back in floating point.
			EXPECT_TRUE(AnimTestRig::NearlyEqual(Component->GetBoneSpaceTransforms()[Bone], RefSkeleton.GetRefBonePose()[Bone])) << Bone;
		}
	}
	// The component and its instance refer to the compiled class, which goes with the fixture's package: they go first,
	// so no live object is left pointing at it (a later walk over every object's references would read freed memory).
	UE::CoreUObject::Host::DestroyObject(Component);
}

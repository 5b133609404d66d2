// What the editor tests share: a headless editor over a fresh project, the Hero sample, graph
// look-ups and runs of a skeletal mesh component on the host animation runner.
#pragma once

#include "CoreMinimal.h"
#include "HostOnly/HostEditor.h"
#include "EdGraph/EdGraph.h"
#include "Testing/ScopedTestProject.h"

class UAnimBlueprint;
class UEdGraph;
class UEdGraphNode;
class UEdGraphPin;
class USkeletalMesh;
class USkeletalMeshComponent;
class USkeleton;

namespace EditorTest
{
	/** A fresh project with the headless editor running on it, for one test. */
	struct FEditorEnvironment
	{
		FScopedTestProject Project{TEXT("QVEditorTest")};
		UE::Editor::Host::FHostEditor Editor;
		/** Clears the anim graph seams before and after. */
		FEditorEnvironment();
		~FEditorEnvironment();
	};

	/** The Hero sample's mesh (imported once per process, transient). */
	USkeletalMesh* HeroMesh();
	USkeleton* HeroSkeleton();
	/** Absolute path of the Hero's collider preset. */
	FString HeroPresetPath();
	/** Absolute path of a file in tests/fixtures. */
	FString FixturePath(const TCHAR* RelativePath);

	/** The Blueprint's anim graph, or null. */
	UEdGraph* FindAnimGraph(const UAnimBlueprint* Blueprint);

	template <class T>
	TArray<T*> NodesOf(const UEdGraph* Graph)
	{
		TArray<T*> Result;
		if (Graph)
		{
			Graph->GetNodesOfClass<T>(Result);
		}
		return Result;
	}

	/** The node a pin is linked to (its first link), or null. */
	UEdGraphNode* LinkedNode(const UEdGraphPin* Pin);

	/**
	 * Runs a component for Frames frames of 1/60 s under the run cycle's motion and returns its
	 * component-space bone transforms after each frame, flattened.
	 */
	TArray<FTransform> RunAndRecord(USkeletalMeshComponent* Component, int32 Frames);

	/** The transforms as text with every bit (hexadecimal doubles), for exact comparison across processes. */
	FString ExactText(const TArray<FTransform>& Transforms);
}

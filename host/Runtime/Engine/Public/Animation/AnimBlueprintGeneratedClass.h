// The class an Animation Blueprint compiles to: besides the class itself, the compiled node
// graph that every anim instance of the class copies and runs.
#pragma once

#include "CoreMinimal.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "AnimBlueprintGeneratedClass.generated.h"

class USkeleton;
class UScriptStruct;

namespace UE::Engine::Host
{
	/** Every compiled node's memory has this alignment, in bytes. */
	constexpr int32 AnimNodeAlignment = 64;
	/** Memory for one node of that struct, default-constructed. */
	ENGINE_API void* AllocateAnimNodeMemory(const UScriptStruct* Struct);
	/** Destroys a node made in memory from AllocateAnimNodeMemory (every compiled node derives from FAnimNode_Base) and frees it. */
	ENGINE_API void DestroyAnimNode(void* Memory);
	/** Frees memory from AllocateAnimNodeMemory (the node must be destroyed first). */
	ENGINE_API void FreeAnimNodeMemory(void* Memory);
}

UCLASS()
class ENGINE_API UAnimBlueprintGeneratedClass : public UBlueprintGeneratedClass
{
	GENERATED_BODY()

public:
	UAnimBlueprintGeneratedClass(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
	virtual ~UAnimBlueprintGeneratedClass();

	UPROPERTY()
	TObjectPtr<USkeleton> TargetSkeleton;

	/** The compiled graph's output node in the node list. */
	int32 RootAnimNodeIndex = INDEX_NONE;

	/**
	 * Host: one compiled runtime node (a struct derived from FAnimNode_Base, settings as the graph
	 * node held them, pose links numbered by LinkID into this list). The class owns the memory.
	 */
	struct FHostCompiledNode
	{
		UScriptStruct* Struct = nullptr;
		void* Memory = nullptr;
		/** The graph node it came from (editor data, for debugging and tests). */
		FName SourceNodeName;
	};

	/** Host: replaces the compiled graph (the class takes the memory). */
	void HostSetCompiledNodes(TArray<FHostCompiledNode>&& InNodes, int32 InRootIndex);
	void HostClearCompiledNodes();
	const TArray<FHostCompiledNode>& HostGetCompiledNodes() const
	{
		return CompiledNodes;
	}

private:
	TArray<FHostCompiledNode> CompiledNodes;
};

#include "Animation/AnimBlueprint.h"
#include "Templates/Casts.h"

#include "Animation/AnimBlueprintGeneratedClass.h"
#include "Animation/AnimNodeBase.h"
#include "Animation/Skeleton.h"
#include "UObject/Class.h"

#include <new>

void* UE::Engine::Host::AllocateAnimNodeMemory(const UScriptStruct* Struct)
{
	void* Memory = ::operator new(size_t(FMath::Max(Struct->GetStructureSize(), 1)), std::align_val_t(AnimNodeAlignment));
	Struct->InitializeStruct(Memory);
	return Memory;
}

void UE::Engine::Host::DestroyAnimNode(void* Memory)
{
	if (Memory)
	{
		// Through the node's virtual destructor, not its struct's operations: at exit the module
		// that declared the struct may have taken its type objects away before this runs.
		static_cast<FAnimNode_Base*>(Memory)->~FAnimNode_Base();
		FreeAnimNodeMemory(Memory);
	}
}

void UE::Engine::Host::FreeAnimNodeMemory(void* Memory)
{
	if (Memory)
	{
		::operator delete(Memory, std::align_val_t(AnimNodeAlignment));
	}
}

UAnimBlueprint::UAnimBlueprint(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

UAnimBlueprintGeneratedClass* UAnimBlueprint::GetAnimBlueprintGeneratedClass() const
{
	return Cast<UAnimBlueprintGeneratedClass>(GeneratedClass.Get());
}

UClass* UAnimBlueprint::GetBlueprintClass() const
{
	return UAnimBlueprintGeneratedClass::StaticClass();
}

UAnimBlueprintGeneratedClass::UAnimBlueprintGeneratedClass(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

UAnimBlueprintGeneratedClass::~UAnimBlueprintGeneratedClass()
{
	HostClearCompiledNodes();
}

void UAnimBlueprintGeneratedClass::HostSetCompiledNodes(TArray<FHostCompiledNode>&& InNodes, int32 InRootIndex)
{
	HostClearCompiledNodes();
	CompiledNodes = MoveTemp(InNodes);
	RootAnimNodeIndex = InRootIndex;
	++HostCompileSerial;
}

void UAnimBlueprintGeneratedClass::HostClearCompiledNodes()
{
	for (FHostCompiledNode& Node : CompiledNodes)
	{
		UE::Engine::Host::DestroyAnimNode(Node.Memory);
	}
	CompiledNodes.Reset();
	RootAnimNodeIndex = INDEX_NONE;
	++HostCompileSerial;
}

// UEngine: the engine object, and FWorldContext, the engine's record of one world it runs.
// The host's engine object exists in the editor (UEditorEngine, in UnrealEd) and then holds the
// editor world's context.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Engine/EngineTypes.h"
#include "Engine.generated.h"

class UWorld;

/** One world the engine runs, and what kind it is. */
struct ENGINE_API FWorldContext
{
	EWorldType::Type WorldType = EWorldType::None;
	FName ContextHandle;

	UWorld* World() const
	{
		return ThisCurrentWorld;
	}
	void SetCurrentWorld(UWorld* World);

private:
	UWorld* ThisCurrentWorld = nullptr;
};

UCLASS(abstract, transient)
class ENGINE_API UEngine : public UObject
{
	GENERATED_BODY()

public:
	UEngine(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
	virtual ~UEngine();

	/** A new context, owned by the engine until DestroyWorldContext or the engine's end. */
	FWorldContext& CreateNewWorldContext(EWorldType::Type WorldType);
	FWorldContext* GetWorldContextFromWorld(const UWorld* InWorld);
	void DestroyWorldContext(UWorld* InWorld);

protected:
	TArray<FWorldContext*> WorldList;
};

/** The engine object; null when none runs (the host's plain runtime tests). */
extern ENGINE_API UEngine* GEngine;

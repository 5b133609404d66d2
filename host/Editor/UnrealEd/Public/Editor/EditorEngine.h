// UEditorEngine: the engine object of the editor. It holds the editor world's context and the
// transaction history that undo and redo walk.
#pragma once

#include "CoreMinimal.h"
#include "Engine/Engine.h"
#include "EditorEngine.generated.h"

class FHostTransactionBuffer;

UCLASS(config = Engine, transient)
class UNREALED_API UEditorEngine : public UEngine
{
	GENERATED_BODY()

public:
	UEditorEngine(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
	virtual ~UEditorEngine();

	/** The context of the level being edited (checked: the editor has one once started). */
	FWorldContext& GetEditorWorldContext(bool bEnsureIsGWorld = false);

	/**
	 * Opens a transaction (nested calls join the outermost one); returns its index, or INDEX_NONE
	 * when it could not open. Objects Modify()'d while it is open are recorded in it.
	 */
	int32 BeginTransaction(const TCHAR* TransactionContext, const FText& Description, UObject* PrimaryObject);
	int32 BeginTransaction(const FText& Description);
	/** Closes the innermost open scope; returns the number of scopes still open. */
	int32 EndTransaction();
	/** Drops the open transaction without keeping it in the history (edits stay as they are). */
	void CancelTransaction(int32 Index);
	bool IsTransactionActive() const;

	/** Puts back the recorded objects of the last transaction; false when there is none. */
	bool UndoTransaction(bool bCanRedo = true);
	/** Applies again the last undone transaction; false when there is none. */
	bool RedoTransaction();
	/** Empties the history. */
	void ResetTransaction(const FText& Reason);
	/** The number of transactions that can be undone. */
	int32 GetUndoCount() const;

	/** Host: the editor world the context points at (made by the host editor at start). */
	void HostSetEditorWorld(UWorld* World);

private:
	FWorldContext* EditorWorldContext = nullptr;
	FHostTransactionBuffer* Transactions = nullptr;
};

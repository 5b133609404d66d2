/*
 * Joins the editor's world context to its undo history, both set up when an engine object other
 * than the class default is constructed. Transaction calls pass through to the buffer, which keeps
 * the nesting depth and the records; without a buffer they do nothing or return neutral values.
 * The world context must exist before the editor world is set.
 */
#include "Editor/EditorEngine.h"
#include "Editor.h"
#include "Engine/World.h"
#include "Editor/HostTransactionBuffer.h"

UEditorEngine* GEditor = nullptr;

UEditorEngine::UEditorEngine(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	if (!HasAnyFlags(RF_ClassDefaultObject))
	{
		EditorWorldContext = &CreateNewWorldContext(EWorldType::Editor);
		Transactions = new FHostTransactionBuffer();
	}
}

UEditorEngine::~UEditorEngine()
{
	delete Transactions;
	Transactions = nullptr;
}

FWorldContext& UEditorEngine::GetEditorWorldContext(bool bEnsureIsGWorld)
{
	check(EditorWorldContext);
	return *EditorWorldContext;
}

void UEditorEngine::HostSetEditorWorld(UWorld* World)
{
	check(EditorWorldContext);
	EditorWorldContext->SetCurrentWorld(World);
}

int32 UEditorEngine::BeginTransaction(const TCHAR* TransactionContext, const FText& Description, UObject* PrimaryObject)
{
	// The index is the buffer's undo count, which grows at the outermost End: with two undoable
	// transactions, an outer and a nested Begin both return 2.
	return Transactions ? Transactions->Begin(TransactionContext, Description) : INDEX_NONE;
}

int32 UEditorEngine::BeginTransaction(const FText& Description)
{
	return BeginTransaction(nullptr, Description, nullptr);
}

int32 UEditorEngine::EndTransaction()
{
	return Transactions ? Transactions->End() : 0;
}

void UEditorEngine::CancelTransaction(int32 Index)
{
	if (Transactions)
	{
		// Cancelling only marks the open transaction, so each Begin still needs its End.
		Transactions->Cancel(Index);
	}
}

bool UEditorEngine::IsTransactionActive() const
{
	return Transactions && Transactions->IsActive();
}

bool UEditorEngine::UndoTransaction(bool bCanRedo)
{
	return Transactions && Transactions->Undo(bCanRedo);
}

bool UEditorEngine::RedoTransaction()
{
	return Transactions && Transactions->Redo();
}

void UEditorEngine::ResetTransaction(const FText& Reason)
{
	if (Transactions)
	{
		Transactions->Reset();
	}
}

int32 UEditorEngine::GetUndoCount() const
{
	return Transactions ? Transactions->GetUndoCount() : 0;
}

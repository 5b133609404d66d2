// FScopedTransaction: an undoable editor operation for the life of the object. Objects the
// operation Modify()s are recorded; closing the scope keeps the transaction in the editor's
// history (GEditor->UndoTransaction() puts them back). Without an editor it does nothing.
#pragma once

#include "CoreMinimal.h"

class UObject;

class UNREALED_API FScopedTransaction
{
public:
	FScopedTransaction(const FText& SessionName, const bool bShouldActuallyTransact = true);
	FScopedTransaction(const TCHAR* TransactionContext, const FText& SessionName, UObject* PrimaryObject, const bool bShouldActuallyTransact = true);
	~FScopedTransaction();

	FScopedTransaction(const FScopedTransaction&) = delete;
	FScopedTransaction& operator=(const FScopedTransaction&) = delete;

	/** Drops the transaction when the scope ends (edits made so far stay). */
	void Cancel();
	/** True while the transaction is open and not cancelled. */
	bool IsOutstanding() const;

private:
	void Construct(const TCHAR* TransactionContext, const FText& SessionName, UObject* PrimaryObject, const bool bShouldActuallyTransact);

	int32 Index = INDEX_NONE;
};

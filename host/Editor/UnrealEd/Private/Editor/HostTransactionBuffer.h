// The editor's transaction history: each transaction holds, per object Modify()'d while it
// was open, the object's reflected state before the first change. Undo swaps that state back in
// (keeping the present one for redo); redo swaps again.
#pragma once

#include "CoreMinimal.h"
#include "Misc/ITransaction.h"

#include <memory>
#include <vector>

class FHostTransaction;

class FHostTransactionBuffer
{
public:
	FHostTransactionBuffer();
	~FHostTransactionBuffer();

	int32 Begin(const TCHAR* Context, const FText& Description);
	int32 End();
	void Cancel(int32 Index);
	bool IsActive() const
	{
		return Depth > 0;
	}
	bool Undo(bool bCanRedo);
	bool Redo();
	void Reset();
	int32 GetUndoCount() const
	{
		return int32(UndoCount);
	}

private:
	std::vector<std::unique_ptr<FHostTransaction>> History;
	/** Transactions [0, UndoCount) can be undone; [UndoCount, size) redone. */
	size_t UndoCount = 0;
	std::unique_ptr<FHostTransaction> Open;
	int32 Depth = 0;
	bool bCancelled = false;
	ITransaction* PreviousUndo = nullptr;
};

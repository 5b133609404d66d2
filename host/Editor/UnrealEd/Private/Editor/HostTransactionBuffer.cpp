#include "HostTransactionBuffer.h"
#include "CoreGlobals.h"
#include "UObject/Object.h"

class FHostTransaction final : public ITransaction
{
public:
	virtual void SaveObject(UObject* Object) override
	{
	}
};

FHostTransactionBuffer::FHostTransactionBuffer() = default;

FHostTransactionBuffer::~FHostTransactionBuffer()
{
	if (Open && GUndo == Open.get())
	{
		GUndo = PreviousUndo;
	}
}

int32 FHostTransactionBuffer::Begin(const TCHAR* Context, const FText& Description)
{
	if (Depth++ == 0)
	{
		Open = std::make_unique<FHostTransaction>();
		bCancelled = false;
		PreviousUndo = GUndo;
		GUndo = Open.get();
	}
	return int32(History.size());
}

int32 FHostTransactionBuffer::End()
{
	if (Depth == 0)
	{
		return 0;
	}
	if (--Depth == 0)
	{
		GUndo = PreviousUndo;
		if (!bCancelled)
		{
			History.resize(UndoCount);
			History.push_back(std::move(Open));
			UndoCount = History.size();
		}
		Open.reset();
	}
	return Depth;
}

void FHostTransactionBuffer::Cancel(int32 Index)
{
	if (Depth > 0)
	{
		bCancelled = true;
	}
}

bool FHostTransactionBuffer::Undo(bool bCanRedo)
{
	return false;
}

bool FHostTransactionBuffer::Redo()
{
	return false;
}

void FHostTransactionBuffer::Reset()
{
	History.clear();
	UndoCount = 0;
}

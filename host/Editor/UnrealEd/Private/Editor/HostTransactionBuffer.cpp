#include "HostTransactionBuffer.h"
#include "CoreGlobals.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtr.h"

#include <cstdlib>
#include <new>

namespace
{
	/** One property's value, held in memory of its own (constructed and destroyed as the property says). */
	class FPropertyValue
	{
	public:
		FPropertyValue(FProperty* InProperty)
			: Property(InProperty)
		{
			const size_t Size = size_t(Property->GetSize());
			Data = ::operator new(Size > 0 ? Size : 1, std::align_val_t(alignof(std::max_align_t)));
			Property->InitializeValue(Data);
		}
		~FPropertyValue()
		{
			Property->DestroyValue(Data);
			::operator delete(Data, std::align_val_t(alignof(std::max_align_t)));
		}
		FPropertyValue(const FPropertyValue&) = delete;
		FPropertyValue& operator=(const FPropertyValue&) = delete;

		FProperty* Property;
		void* Data;
	};

	/** The recorded state of one object: a copy of each of its non-transient properties. */
	struct FObjectRecord
	{
		UObject* Object = nullptr;
		FWeakObjectPtr Weak;
		std::vector<std::unique_ptr<FPropertyValue>> Values;

		explicit FObjectRecord(UObject* InObject)
			: Object(InObject)
			, Weak(InObject)
		{
			for (TFieldIterator<FProperty> It(InObject->GetClass()); It; ++It)
			{
				if (It->HasAnyPropertyFlags(CPF_Transient))
				{
					continue;
				}
				auto Value = std::make_unique<FPropertyValue>(*It);
				It->CopyCompleteValue(Value->Data, It->ContainerPtrToValuePtr<void>(InObject));
				Values.push_back(std::move(Value));
			}
		}

		/** Swaps the object's present state with the recorded one (so the next swap goes back). */
		void Swap()
		{
			if (!Weak.Get())
			{
				return; // the object is gone
			}
			for (const std::unique_ptr<FPropertyValue>& Value : Values)
			{
				FProperty* Property = Value->Property;
				void* Present = Property->ContainerPtrToValuePtr<void>(Object);
				FPropertyValue Temporary(Property);
				Property->CopyCompleteValue(Temporary.Data, Present);
				Property->CopyCompleteValue(Present, Value->Data);
				Property->CopyCompleteValue(Value->Data, Temporary.Data);
			}
			Object->MarkPackageDirty();
		}
	};
}

class FHostTransaction final : public ITransaction
{
public:
	virtual void SaveObject(UObject* Object) override
	{
		if (!Object)
		{
			return;
		}
		for (const std::unique_ptr<FObjectRecord>& Record : Records)
		{
			if (Record->Object == Object && Record->Weak.Get() == Object)
			{
				return; // the first record holds the state before the transaction
			}
		}
		Records.push_back(std::make_unique<FObjectRecord>(Object));
	}

	/** Puts every recorded object back, the last recorded first, then tells each it was undone. */
	void Apply(bool bForward)
	{
		if (bForward)
		{
			for (const std::unique_ptr<FObjectRecord>& Record : Records)
			{
				Record->Swap();
			}
		}
		else
		{
			for (auto It = Records.rbegin(); It != Records.rend(); ++It)
			{
				(*It)->Swap();
			}
		}
		for (const std::unique_ptr<FObjectRecord>& Record : Records)
		{
			if (UObject* Object = Record->Weak.Get())
			{
				Object->PostEditUndo();
			}
		}
	}

	bool IsEmpty() const
	{
		return Records.empty();
	}

private:
	std::vector<std::unique_ptr<FObjectRecord>> Records;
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
	return int32(UndoCount);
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
		PreviousUndo = nullptr;
		if (!bCancelled)
		{
			// A new transaction drops what could have been redone.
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
	if (Depth > 0 || UndoCount == 0)
	{
		return false;
	}
	--UndoCount;
	History[UndoCount]->Apply(false);
	if (!bCanRedo)
	{
		History.resize(UndoCount);
	}
	return true;
}

bool FHostTransactionBuffer::Redo()
{
	if (Depth > 0 || UndoCount >= History.size())
	{
		return false;
	}
	History[UndoCount]->Apply(true);
	++UndoCount;
	return true;
}

void FHostTransactionBuffer::Reset()
{
	History.clear();
	UndoCount = 0;
}

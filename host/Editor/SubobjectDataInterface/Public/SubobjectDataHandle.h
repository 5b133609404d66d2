// A handle to one entry of a Blueprint's component list (FSubobjectData).
#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"

struct FSubobjectData;

// Shares ownership of its entry, so the entry lives as long as some handle to it does; a
// default-made handle holds null.
struct SUBOBJECTDATAINTERFACE_API FSubobjectDataHandle
{
	FSubobjectDataHandle() = default;
	explicit FSubobjectDataHandle(TSharedPtr<FSubobjectData> InData) : DataPtr(MoveTemp(InData)) {}

	bool IsValid() const { return DataPtr.IsValid(); }
	FSubobjectData* GetData() const { return DataPtr.Get(); }
	TSharedPtr<FSubobjectData> GetSharedDataPtr() const { return DataPtr; }

	// Compares pointers, not contents: two entries with equal values count as different, while two
	// null handles are equal.
	bool operator==(const FSubobjectDataHandle& Other) const { return DataPtr == Other.DataPtr; }
	bool operator!=(const FSubobjectDataHandle& Other) const { return !(*this == Other); }

	static const FSubobjectDataHandle InvalidHandle;

private:
	TSharedPtr<FSubobjectData> DataPtr;
};

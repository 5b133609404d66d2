// Sets how many worker threads run ParallelFor for a scope (0 = inline on the caller).
#pragma once

#include "CoreMinimal.h"

class HOSTTESTING_API FScopedWorkerCount
{
public:
	explicit FScopedWorkerCount(int32 Count);
	~FScopedWorkerCount();

	FScopedWorkerCount(const FScopedWorkerCount&) = delete;
	FScopedWorkerCount& operator=(const FScopedWorkerCount&) = delete;

private:
	int32 Previous;
};

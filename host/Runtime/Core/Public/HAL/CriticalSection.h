// Locks. FCriticalSection is recursive, as the engine's pthread-based one is: the owning thread may
// lock it again. FRWLock is a non-recursive reader/writer lock.
#pragma once

#include "CoreTypes.h"

#include <mutex>
#include <shared_mutex>

class FCriticalSection
{
public:
	FCriticalSection() = default;
	FCriticalSection(const FCriticalSection&) = delete;
	FCriticalSection& operator=(const FCriticalSection&) = delete;

	FORCEINLINE void Lock()
	{
		Mutex.lock();
	}

	FORCEINLINE bool TryLock()
	{
		return Mutex.try_lock();
	}

	FORCEINLINE void Unlock()
	{
		Mutex.unlock();
	}

private:
	std::recursive_mutex Mutex;
};

class FRWLock
{
public:
	FRWLock() = default;
	FRWLock(const FRWLock&) = delete;
	FRWLock& operator=(const FRWLock&) = delete;

	FORCEINLINE void ReadLock()
	{
		Mutex.lock_shared();
	}

	FORCEINLINE void WriteLock()
	{
		Mutex.lock();
	}

	FORCEINLINE bool TryReadLock()
	{
		return Mutex.try_lock_shared();
	}

	FORCEINLINE bool TryWriteLock()
	{
		return Mutex.try_lock();
	}

	FORCEINLINE void ReadUnlock()
	{
		Mutex.unlock_shared();
	}

	FORCEINLINE void WriteUnlock()
	{
		Mutex.unlock();
	}

private:
	std::shared_mutex Mutex;
};

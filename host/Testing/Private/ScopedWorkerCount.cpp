#include "Testing/ScopedWorkerCount.h"
#include "HostOnly/WorkerPool.h"

FScopedWorkerCount::FScopedWorkerCount(int32 Count)
	: Previous(UE::Host::GetWorkerThreadCount())
{
	UE::Host::SetWorkerThreadCount(Count);
}

FScopedWorkerCount::~FScopedWorkerCount()
{
	UE::Host::SetWorkerThreadCount(Previous);
}

#include "HAL/PlatformTLS.h"

#include <sys/syscall.h>
#include <unistd.h>

uint32 FPlatformTLS::GetCurrentThreadId()
{
	// gettid is a system call; the id never changes for a thread, so ask once per thread.
	static thread_local uint32 CachedId = (uint32)syscall(SYS_gettid);
	return CachedId;
}

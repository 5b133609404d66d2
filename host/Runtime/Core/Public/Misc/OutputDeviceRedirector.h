// The log redirector behind GLog: hands every message to each registered output device.
//
// Thread-safe: any thread may log. Unlike the engine, which queues messages from other threads
// for devices that cannot be used off the primary thread, the host delivers every message at
// once on the logging thread, one message at a time, so captures see lines in the order logged.
#pragma once

#include "CoreTypes.h"
#include "Misc/OutputDevice.h"

#include <mutex>
#include <vector>

class CORE_API FOutputDeviceRedirector final : public FOutputDevice
{
public:
	FOutputDeviceRedirector();
	virtual ~FOutputDeviceRedirector() override;

	/** The process-wide instance (GLog). Never destroyed. */
	static FOutputDeviceRedirector* Get();

	/** Adds a device (once; adding it again does nothing). */
	void AddOutputDevice(FOutputDevice* OutputDevice);
	/** Removes a device; after this returns, no thread is inside its Serialize. */
	void RemoveOutputDevice(FOutputDevice* OutputDevice);
	bool IsRedirectingTo(FOutputDevice* OutputDevice);

	/** Nothing is queued in the host; kept for engine callers. */
	void FlushThreadedLogs();
	void SetCurrentThreadAsPrimaryThread();

	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;
	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category, const double Time) override;
	virtual void Flush() override;
	virtual void TearDown() override;

	virtual bool CanBeUsedOnAnyThread() const override
	{
		return true;
	}

	virtual bool CanBeUsedOnMultipleThreads() const override
	{
		return true;
	}

private:
	// Recursive: a device may itself log while it is being served.
	std::recursive_mutex Mutex;
	std::vector<FOutputDevice*> Devices;
};

#include "Misc/OutputDeviceRedirector.h"
#include "CoreGlobals.h"
#include "OutputDeviceConsole.h"

#include <algorithm>

FOutputDeviceRedirector::FOutputDeviceRedirector() = default;

FOutputDeviceRedirector::~FOutputDeviceRedirector() = default;

FOutputDeviceRedirector* FOutputDeviceRedirector::Get()
{
	// Never destroyed, so that logging during static destruction of any library stays safe.
	static FOutputDeviceRedirector* Instance = []
	{
		FOutputDeviceRedirector* Redirector = new FOutputDeviceRedirector();
		Redirector->AddOutputDevice(&UE::Logging::Private::FOutputDeviceConsole::Get());
		return Redirector;
	}();
	return Instance;
}

void FOutputDeviceRedirector::AddOutputDevice(FOutputDevice* OutputDevice)
{
	if (!OutputDevice)
	{
		return;
	}
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	if (std::find(Devices.begin(), Devices.end(), OutputDevice) == Devices.end())
	{
		Devices.push_back(OutputDevice);
	}
}

void FOutputDeviceRedirector::RemoveOutputDevice(FOutputDevice* OutputDevice)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	Devices.erase(std::remove(Devices.begin(), Devices.end(), OutputDevice), Devices.end());
}

bool FOutputDeviceRedirector::IsRedirectingTo(FOutputDevice* OutputDevice)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	return std::find(Devices.begin(), Devices.end(), OutputDevice) != Devices.end();
}

void FOutputDeviceRedirector::FlushThreadedLogs()
{
}

void FOutputDeviceRedirector::SetCurrentThreadAsPrimaryThread()
{
}

void FOutputDeviceRedirector::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	Serialize(V, Verbosity, Category, -1.0);
}

void FOutputDeviceRedirector::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category, const double Time)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	// A copy: a device may add or remove devices while it is being served.
	const std::vector<FOutputDevice*> Snapshot = Devices;
	for (FOutputDevice* Device : Snapshot)
	{
		Device->Serialize(V, Verbosity, Category, Time);
	}
}

void FOutputDeviceRedirector::Flush()
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const std::vector<FOutputDevice*> Snapshot = Devices;
	for (FOutputDevice* Device : Snapshot)
	{
		Device->Flush();
	}
}

void FOutputDeviceRedirector::TearDown()
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const std::vector<FOutputDevice*> Snapshot = Devices;
	Devices.clear();
	for (FOutputDevice* Device : Snapshot)
	{
		Device->TearDown();
	}
}

FOutputDeviceRedirector* GetGlobalLogSingleton()
{
	return FOutputDeviceRedirector::Get();
}

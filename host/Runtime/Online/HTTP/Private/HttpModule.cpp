#include "HttpModule.h"

#include "CurlHttpRequest.h"
#include "HttpManager.h"
#include "HostOnly/HttpHost.h"
#include "HostOnly/StringConversion.h"
#include "Modules/ModuleManager.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace
{
	// 1 GiB: far above any answer this editor asks for; callers set their own, smaller limits.
	constexpr int64 DefaultMaxReadBufferSize = int64(1) << 30;

	std::mutex GSettingsMutex;
	FString GExtraCaFile;
	std::atomic<double> GTimeoutScale{1.0};
	bool GEnvironmentRead = false;

	void ReadEnvironmentOnce()
	{
		std::lock_guard<std::mutex> Lock(GSettingsMutex);
		if (GEnvironmentRead)
		{
			return;
		}
		GEnvironmentRead = true;
		if (const char* Ca = std::getenv("QV_HTTP_EXTRA_CA"))
		{
			GExtraCaFile = UE::HostOnly::FromStdString(Ca);
		}
		if (const char* Scale = std::getenv("QV_HTTP_TIMEOUT_SCALE"))
		{
			const double Value = std::atof(Scale);
			if (Value > 0.0)
			{
				GTimeoutScale = Value;
			}
		}
	}
}

FHttpModule::FHttpModule()
	: Manager(new FHttpManager)
	, MaxReadBufferSize(DefaultMaxReadBufferSize)
{
	ReadEnvironmentOnce();
	// As in the engine, the manager runs from the game thread's core ticker.
	TickHandle = FTSTicker::GetCoreTicker().AddTicker(TEXT("HTTP"), 0.0f, [this](float DeltaSeconds)
		{
			return Manager->Tick(DeltaSeconds);
		});
}

FHttpModule::~FHttpModule()
{
	FTSTicker::RemoveTicker(TickHandle);
	delete Manager;
}

FHttpModule& FHttpModule::Get()
{
	static FHttpModule Module;
	return Module;
}

FHttpRequestRef FHttpModule::CreateRequest()
{
	return MakeShared<FCurlHttpRequest>(*Manager);
}

FHttpManager& FHttpModule::GetHttpManager()
{
	return *Manager;
}

int64 FHttpModule::GetMaxReadBufferSize() const
{
	return MaxReadBufferSize;
}

void FHttpModule::SetMaxReadBufferSize(int64 SizeInBytes)
{
	MaxReadBufferSize = SizeInBytes > 0 ? SizeInBytes : DefaultMaxReadBufferSize;
}

namespace UE::HostHttp
{
	void Tick(float DeltaSeconds)
	{
		FHttpModule::Get().GetHttpManager().Tick(DeltaSeconds);
	}

	int32 NumActiveRequests()
	{
		return FHttpModule::Get().GetHttpManager().GetNumActiveRequests();
	}

	bool TickUntil(TFunctionRef<bool()> Done, double MaxSeconds)
	{
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(MaxSeconds);
		for (;;)
		{
			Tick(0.0f);
			if (Done())
			{
				return true;
			}
			if (std::chrono::steady_clock::now() > Deadline)
			{
				return false;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(2));
		}
	}

	void SetExtraTrustedCertificates(const FString& PemFile)
	{
		ReadEnvironmentOnce();
		std::lock_guard<std::mutex> Lock(GSettingsMutex);
		GExtraCaFile = PemFile;
	}

	FString GetExtraTrustedCertificates()
	{
		ReadEnvironmentOnce();
		std::lock_guard<std::mutex> Lock(GSettingsMutex);
		return GExtraCaFile;
	}

	void SetTimeoutScale(double Scale)
	{
		ReadEnvironmentOnce();
		GTimeoutScale = Scale > 0.0 ? Scale : 1.0;
	}

	double GetTimeoutScale()
	{
		ReadEnvironmentOnce();
		return GTimeoutScale;
	}
}

IMPLEMENT_MODULE(FDefaultModuleImpl, HTTP)

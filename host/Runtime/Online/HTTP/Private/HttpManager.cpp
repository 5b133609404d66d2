#include "HttpManager.h"

#include "CurlHttpRequest.h"
#include "CurlTransfer.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <vector>

#include <curl/curl.h>

struct FHttpManager::FImpl
{
	// Game thread only: every request handed over and not completed yet, in order of arrival.
	TArray<TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>> Active;

	// Shared with the worker.
	std::mutex Mutex;
	std::vector<std::shared_ptr<FCurlTransfer>> ToAdd;
	std::vector<std::shared_ptr<FCurlTransfer>> ToCancel;
	bool bStop = false;

	CURLM* Multi = nullptr;
	std::thread Worker;

	void Run();
	void Finish(FCurlTransfer& Transfer, CURLcode Result);
	// Worker only: the transfers in the multi handle, kept alive by these references.
	std::vector<std::shared_ptr<FCurlTransfer>> Running;
};

void FHttpManager::FImpl::Finish(FCurlTransfer& Transfer, CURLcode Result)
{
	curl_multi_remove_handle(Multi, Transfer.Easy);
	Transfer.Result = Result;
	curl_easy_getinfo(Transfer.Easy, CURLINFO_RESPONSE_CODE, &Transfer.ResponseCode);
	Transfer.bDone.store(true, std::memory_order_release);
}

void FHttpManager::FImpl::Run()
{
	for (;;)
	{
		std::vector<std::shared_ptr<FCurlTransfer>> Added;
		std::vector<std::shared_ptr<FCurlTransfer>> Cancelled;
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			if (bStop)
			{
				break;
			}
			Added.swap(ToAdd);
			Cancelled.swap(ToCancel);
		}
		for (std::shared_ptr<FCurlTransfer>& Transfer : Added)
		{
			curl_multi_add_handle(Multi, Transfer->Easy);
			Running.push_back(MoveTemp(Transfer));
		}
		for (const std::shared_ptr<FCurlTransfer>& Transfer : Cancelled)
		{
			// A transfer that already ended is no longer running: nothing to stop.
			for (size_t Index = 0; Index < Running.size(); ++Index)
			{
				if (Running[Index] == Transfer)
				{
					Finish(*Transfer, CURLE_ABORTED_BY_CALLBACK);
					Running.erase(Running.begin() + (ptrdiff_t)Index);
					break;
				}
			}
		}

		int StillRunning = 0;
		curl_multi_perform(Multi, &StillRunning);
		int Queued = 0;
		while (CURLMsg* Message = curl_multi_info_read(Multi, &Queued))
		{
			if (Message->msg != CURLMSG_DONE)
			{
				continue;
			}
			for (size_t Index = 0; Index < Running.size(); ++Index)
			{
				if (Running[Index]->Easy == Message->easy_handle)
				{
					std::shared_ptr<FCurlTransfer> Done = Running[Index];
					Running.erase(Running.begin() + (ptrdiff_t)Index);
					Finish(*Done, Message->data.result);
					break;
				}
			}
		}
		curl_multi_poll(Multi, nullptr, 0, 100, nullptr);
	}
	// Shutting down: nothing will read these transfers' results any more.
	for (std::shared_ptr<FCurlTransfer>& Transfer : Running)
	{
		curl_multi_remove_handle(Multi, Transfer->Easy);
	}
	Running.clear();
}

FHttpManager::FHttpManager()
	: Impl(new FImpl)
{
	curl_global_init(CURL_GLOBAL_DEFAULT);
	Impl->Multi = curl_multi_init();
	Impl->Worker = std::thread([this] { Impl->Run(); });
}

FHttpManager::~FHttpManager()
{
	{
		std::lock_guard<std::mutex> Lock(Impl->Mutex);
		Impl->bStop = true;
	}
	curl_multi_wakeup(Impl->Multi);
	Impl->Worker.join();
	Impl->Active.Empty();
	Impl->ToAdd.clear();
	curl_multi_cleanup(Impl->Multi);
	delete Impl;
	curl_global_cleanup();
}

void FHttpManager::AddRequest(const FHttpRequestRef& Request)
{
	TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe> Curl = StaticCastSharedRef<FCurlHttpRequest>(Request);
	Impl->Active.Add(Curl);
	if (Curl->IsReadyToComplete())
	{
		return;
	}
	// The worker shares the transfer; the request keeps its own reference until completion.
	std::shared_ptr<FCurlTransfer> Shared = Curl->GetTransfer();
	{
		std::lock_guard<std::mutex> Lock(Impl->Mutex);
		Impl->ToAdd.push_back(MoveTemp(Shared));
	}
	curl_multi_wakeup(Impl->Multi);
}

void FHttpManager::CancelTransfer(const std::shared_ptr<FCurlTransfer>& Transfer)
{
	{
		std::lock_guard<std::mutex> Lock(Impl->Mutex);
		Impl->ToCancel.push_back(Transfer);
	}
	curl_multi_wakeup(Impl->Multi);
}

bool FHttpManager::Tick(float DeltaSeconds)
{
	// A copy: completions may start new requests, which join the next tick.
	const TArray<TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>> Snapshot = Impl->Active;
	for (const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Request : Snapshot)
	{
		Request->ReportProgress();
	}
	for (const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Request : Snapshot)
	{
		if (!Request->IsReadyToComplete())
		{
			continue;
		}
		Impl->Active.RemoveSingle(Request);
		Request->Complete();
	}
	return true;
}

int32 FHttpManager::GetNumActiveRequests() const
{
	return Impl->Active.Num();
}

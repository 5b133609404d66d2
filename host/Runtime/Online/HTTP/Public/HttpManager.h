// Runs requests on a worker thread and delivers their progress and completions from Tick, on the
// thread that ticks it (the game thread).
#pragma once

#include "CoreTypes.h"
#include "HttpFwd.h"

#include <memory>

struct FCurlTransfer;

class HTTP_API FHttpManager
{
public:
	FHttpManager();
	virtual ~FHttpManager();

	FHttpManager(const FHttpManager&) = delete;
	FHttpManager& operator=(const FHttpManager&) = delete;

	/**
	 * Game-thread tick: reports progress of running requests, then runs the completion of every
	 * request that finished since the last tick and releases it. Returns true (keep ticking).
	 */
	virtual bool Tick(float DeltaSeconds);

	/** Requests handed to the manager whose completion has not run yet. */
	int32 GetNumActiveRequests() const;

	/** Host: the manager's part of a request that was started (or refused to start). */
	void AddRequest(const FHttpRequestRef& Request);
	/** Host: asks the worker to stop a running transfer; its request then completes as not connected. */
	void CancelTransfer(const std::shared_ptr<FCurlTransfer>& Transfer);

	struct FImpl;

private:
	FImpl* Impl;
};

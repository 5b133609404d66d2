// One request's libcurl transfer: made on the game thread, run by the manager's worker, read
// again on the game thread once Done is set (the worker sets it last, with release order).
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

#include <atomic>
#include <string>
#include <vector>

#include <curl/curl.h>

struct FCurlTransfer
{
	FCurlTransfer();
	~FCurlTransfer();

	FCurlTransfer(const FCurlTransfer&) = delete;
	FCurlTransfer& operator=(const FCurlTransfer&) = delete;

	CURL* Easy = nullptr;
	curl_slist* Headers = nullptr;
	std::string Url;
	std::string Verb;
	std::vector<char> Payload;
	std::string ExtraCaFile;
	int64 MaxBodyBytes = 0;

	// Written by the worker while the transfer runs.
	TArray<uint8> Body;
	TArray<FString> ResponseHeaders;
	bool bTooLarge = false;
	CURLcode Result = CURLE_OK;
	long ResponseCode = 0;

	std::atomic<int64> BytesReceived{0};
	std::atomic<bool> bDone{false};
};

/** Sets every option of the transfer from its fields (game thread, before it is handed to the worker). */
void ConfigureCurlTransfer(FCurlTransfer& Transfer, double TimeoutSeconds);

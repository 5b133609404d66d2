// The HTTP module: makes requests and owns the manager that runs them.
#pragma once

#include "CoreTypes.h"
#include "HttpFwd.h"
#include "Containers/Ticker.h"
#include "Modules/ModuleInterface.h"

class HTTP_API FHttpModule : public IModuleInterface
{
public:
	/** The module, made on first use. */
	static FHttpModule& Get();

	/** A new GET request with no address, headers or time-out. */
	FHttpRequestRef CreateRequest();

	FHttpManager& GetHttpManager();

	/** Largest response body any request may receive, in bytes; a larger one fails as not connected. */
	int64 GetMaxReadBufferSize() const;
	void SetMaxReadBufferSize(int64 SizeInBytes);

	~FHttpModule() override;

private:
	FHttpModule();
	FHttpManager* Manager = nullptr;
	FTSTicker::FDelegateHandle TickHandle;
	int64 MaxReadBufferSize;
};

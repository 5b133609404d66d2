// The local portal (tools/portal) as a child process for one test or run: started on a free
// loopback port with a fresh certificate that the HTTP module is told to trust, stopped when the
// object goes away.
#pragma once

#include "CoreMinimal.h"

class HOSTTESTING_API FLocalPortal
{
public:
	/** Starts the portal answering to Token; ExtraArgs go to its command line (e.g. "--fault", "slow"). */
	explicit FLocalPortal(const FString& Token = TEXT("qv-test-token"), const TArray<FString>& ExtraArgs = TArray<FString>());
	~FLocalPortal();

	FLocalPortal(const FLocalPortal&) = delete;
	FLocalPortal& operator=(const FLocalPortal&) = delete;

	bool IsRunning() const { return Port > 0; }
	int32 GetPort() const { return Port; }
	const FString& GetToken() const { return Token; }
	/** "https://127.0.0.1:<port>". */
	FString GetBaseUrl() const;
	/** The base address whose requests all get one fault: ".../fault/<Mode>". */
	FString GetFaultUrl(const FString& Mode) const;
	/** The certificate the portal made (PEM file). */
	const FString& GetCertificateFile() const { return CertificateFile; }
	/** The request paths the portal answered so far, one "path status" line each. */
	TArray<FString> GetRequestLog() const;

private:
	FString Token;
	FString CertificateFile;
	FString PreviousTrust;
	int32 Port = 0;
	int ProcessId = -1;
	int StdinFd = -1;
};

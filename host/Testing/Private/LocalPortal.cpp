#include "Testing/LocalPortal.h"

#include "HAL/FileManager.h"
#include "HostOnly/HostEngine.h"
#include "HostOnly/HttpHost.h"
#include "HostOnly/StringConversion.h"
#include "HttpModule.h"
#include "Interfaces/IHttpRequest.h"
#include "Interfaces/IHttpResponse.h"
#include "Misc/Paths.h"

#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

FLocalPortal::FLocalPortal(const FString& InToken, const TArray<FString>& ExtraArgs)
	: Token(InToken)
{
	const std::string Binary = UE::HostOnly::ToStdString(FPaths::Combine(UE::Host::GetBinariesDir(), TEXT("QuivaraPortal")));
	char Template[] = "/tmp/qv-portal-cert-XXXXXX";
	const int CertFd = mkstemp(Template);
	if (CertFd < 0)
	{
		return;
	}
	close(CertFd);
	CertificateFile = UE::HostOnly::FromStdString(Template);

	std::vector<std::string> Args = {Binary, "--token", UE::HostOnly::ToStdString(Token), "--cert-out", Template, "--exit-on-eof"};
	for (const FString& Arg : ExtraArgs)
	{
		Args.push_back(UE::HostOnly::ToStdString(Arg));
	}
	std::vector<char*> Argv;
	for (std::string& Arg : Args)
	{
		Argv.push_back(Arg.data());
	}
	Argv.push_back(nullptr);

	int ToChild[2];
	int FromChild[2];
	if (pipe(ToChild) != 0 || pipe(FromChild) != 0)
	{
		return;
	}
	posix_spawn_file_actions_t Actions;
	posix_spawn_file_actions_init(&Actions);
	posix_spawn_file_actions_adddup2(&Actions, ToChild[0], STDIN_FILENO);
	posix_spawn_file_actions_adddup2(&Actions, FromChild[1], STDOUT_FILENO);
	posix_spawn_file_actions_addclose(&Actions, ToChild[1]);
	posix_spawn_file_actions_addclose(&Actions, FromChild[0]);
	pid_t Child = -1;
	const int Spawned = posix_spawn(&Child, Binary.c_str(), &Actions, nullptr, Argv.data(), environ);
	posix_spawn_file_actions_destroy(&Actions);
	close(ToChild[0]);
	close(FromChild[1]);
	if (Spawned != 0)
	{
		close(ToChild[1]);
		close(FromChild[0]);
		return;
	}
	ProcessId = Child;
	StdinFd = ToChild[1];

	// The first line is "port <N>", printed once the portal listens.
	FILE* Output = fdopen(FromChild[0], "r");
	int ReadPort = 0;
	if (Output == nullptr || std::fscanf(Output, "port %d", &ReadPort) != 1)
	{
		ReadPort = 0;
	}
	if (Output != nullptr)
	{
		std::fclose(Output);
	}
	Port = ReadPort;
	PreviousTrust = UE::HostHttp::GetExtraTrustedCertificates();
	UE::HostHttp::SetExtraTrustedCertificates(CertificateFile);
}

FLocalPortal::~FLocalPortal()
{
	if (ProcessId > 0)
	{
		close(StdinFd);
		kill(ProcessId, SIGTERM);
		int Status = 0;
		waitpid(ProcessId, &Status, 0);
	}
	if (Port > 0)
	{
		UE::HostHttp::SetExtraTrustedCertificates(PreviousTrust);
	}
	if (!CertificateFile.IsEmpty())
	{
		IFileManager::Get().Delete(*CertificateFile);
	}
}

FString FLocalPortal::GetBaseUrl() const
{
	return FString::Printf(TEXT("https://127.0.0.1:%d"), Port);
}

FString FLocalPortal::GetFaultUrl(const FString& Mode) const
{
	return GetBaseUrl() + TEXT("/fault/") + Mode;
}

TArray<FString> FLocalPortal::GetRequestLog() const
{
	TArray<FString> Lines;
	const FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
	Request->SetURL(GetBaseUrl() + TEXT("/_log"));
	Request->SetTimeout(10.0f);
	bool bDone = false;
	FString Text;
	Request->OnProcessRequestComplete().BindLambda([&](FHttpRequestPtr, FHttpResponsePtr Response, bool bConnected)
		{
			if (bConnected && Response.IsValid())
			{
				Text = Response->GetContentAsString();
			}
			bDone = true;
		});
	Request->ProcessRequest();
	UE::HostHttp::TickUntil([&] { return bDone; }, 20.0);
	Text.ParseIntoArray(Lines, TEXT("\n"), true);
	return Lines;
}

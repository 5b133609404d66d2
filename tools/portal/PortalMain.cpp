// The local portal. Serves, to one bearer token, over HTTPS on 127.0.0.1:
//   GET /api/plugin/body/characters?animals=1      the list of the sample characters and animals
//   GET /api/plugin/body/characters/<id>/fbx       an FBX file from samples/
//   GET /api/plugin/body/characters/<id>/colliders a collider preset from samples/
// The same paths below /fault/<mode> answer with that fault (see PortalFaults.h); GET /_log
// lists the paths asked for so far with their status codes (never headers).
//
//   QuivaraPortal [--token T] [--samples DIR] [--cert-out FILE] [--port N] [--fault MODE]
//                 [--slow-ms N] [--exit-on-eof]
//
// Prints "port <N>" on its first line once it listens; the certificate (PEM) is in --cert-out.
// Ends on SIGINT or SIGTERM, or with --exit-on-eof when its standard input closes.

#include "PortalCatalog.h"
#include "PortalCertificate.h"
#include "PortalFaults.h"

#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
	struct FOptions
	{
		std::string Token = "qv-local-token";
		std::string SamplesDir = QV_SAMPLES_DIR;
		std::string CertOut;
		std::string Fault;
		int Port = 0;
		int SlowMs = 3000;
		bool bExitOnEof = false;
	};

	bool ParseOptions(int ArgC, char** ArgV, FOptions& Options)
	{
		for (int Index = 1; Index < ArgC; ++Index)
		{
			const std::string Arg = ArgV[Index];
			const bool bHasValue = Index + 1 < ArgC;
			if (Arg == "--exit-on-eof") { Options.bExitOnEof = true; }
			else if (Arg == "--token" && bHasValue) { Options.Token = ArgV[++Index]; }
			else if (Arg == "--samples" && bHasValue) { Options.SamplesDir = ArgV[++Index]; }
			else if (Arg == "--cert-out" && bHasValue) { Options.CertOut = ArgV[++Index]; }
			else if (Arg == "--fault" && bHasValue) { Options.Fault = ArgV[++Index]; }
			else if (Arg == "--port" && bHasValue) { Options.Port = std::atoi(ArgV[++Index]); }
			else if (Arg == "--slow-ms" && bHasValue) { Options.SlowMs = std::atoi(ArgV[++Index]); }
			else
			{
				std::fprintf(stderr, "QuivaraPortal: unknown or incomplete option %s\n", Arg.c_str());
				return false;
			}
		}
		return true;
	}

	const char* FaultPrefix = R"((?:/fault/([A-Za-z0-9_-]+))?)";

	// The server the waiting threads may stop; cleared before it goes away, so a late signal or
	// end of input finds nothing to stop.
	std::mutex GServerMutex;
	httplib::Server* GServer = nullptr;

	void StopServer()
	{
		std::lock_guard<std::mutex> Lock(GServerMutex);
		if (GServer != nullptr)
		{
			GServer->stop();
		}
	}
}

int main(int ArgC, char** ArgV)
{
	FOptions Options;
	if (!ParseOptions(ArgC, ArgV, Options))
	{
		return 2;
	}

	// Signals go to one waiting thread, not to the server's workers.
	sigset_t Signals;
	sigemptyset(&Signals);
	sigaddset(&Signals, SIGINT);
	sigaddset(&Signals, SIGTERM);
	pthread_sigmask(SIG_BLOCK, &Signals, nullptr);
	std::signal(SIGPIPE, SIG_IGN);

	const FPortalCertificate Certificate = MakePortalCertificate();
	if (Certificate.Certificate == nullptr)
	{
		std::fprintf(stderr, "QuivaraPortal: could not make a certificate\n");
		return 1;
	}
	if (!Options.CertOut.empty())
	{
		std::ofstream Pem(Options.CertOut, std::ios::binary | std::ios::trunc);
		Pem << Certificate.ToPem();
		if (!Pem)
		{
			std::fprintf(stderr, "QuivaraPortal: could not write %s\n", Options.CertOut.c_str());
			return 1;
		}
	}

	const FPortalCatalog Catalog(Options.SamplesDir);
	httplib::SSLServer Server(Certificate.Certificate, Certificate.Key);
	if (!Server.is_valid())
	{
		std::fprintf(stderr, "QuivaraPortal: the TLS server could not start\n");
		return 1;
	}

	// One request per connection: a stop never waits for idle keep-alive connections.
	Server.set_keep_alive_max_count(1);

	std::mutex LogMutex;
	std::vector<std::string> Log;
	Server.set_logger([&](const httplib::Request& Request, const httplib::Response& Response)
		{
			if (Request.path == "/_log")
			{
				return;
			}
			std::lock_guard<std::mutex> Lock(LogMutex);
			Log.push_back(Request.path + " " + std::to_string(Response.status));
		});
	Server.Get("/_log", [&](const httplib::Request&, httplib::Response& Response)
		{
			std::lock_guard<std::mutex> Lock(LogMutex);
			std::string Text;
			for (const std::string& Line : Log)
			{
				Text += Line + "\n";
			}
			Response.set_content(Text, "text/plain");
		});

	const std::string Expected = "Bearer " + Options.Token;
	auto Authorised = [&](const httplib::Request& Request, httplib::Response& Response)
	{
		if (Request.get_header_value("Authorization") == Expected)
		{
			return true;
		}
		Response.status = 401;
		Response.set_content("{\"error\": \"Invalid token\"}", "application/json");
		return false;
	};
	auto ModeOf = [&](const httplib::Request& Request)
	{
		const std::string PerRequest = Request.matches[1].str();
		return PerRequest.empty() ? Options.Fault : PerRequest;
	};
	auto NotFound = [](httplib::Response& Response)
	{
		Response.status = 404;
		Response.set_content("{\"error\": \"Not found\"}", "application/json");
	};

	Server.Get(std::string(FaultPrefix) + "/api/plugin/body/characters",
		[&](const httplib::Request& Request, httplib::Response& Response)
		{
			if (!Authorised(Request, Response) || AnswerWithFault(ModeOf(Request), EPortalEndpoint::List, Options.SlowMs, Response))
			{
				return;
			}
			Response.set_content(Catalog.ListJson(), "application/json");
		});
	Server.Get(std::string(FaultPrefix) + "/api/plugin/body/characters/([^/]+)/(fbx|colliders)",
		[&](const httplib::Request& Request, httplib::Response& Response)
		{
			const bool bFbx = Request.matches[3].str() == "fbx";
			if (!Authorised(Request, Response)
				|| AnswerWithFault(ModeOf(Request), bFbx ? EPortalEndpoint::Fbx : EPortalEndpoint::Colliders, Options.SlowMs, Response))
			{
				return;
			}
			const std::string Id = Request.matches[2].str();
			const std::optional<std::string> Body = bFbx ? Catalog.Fbx(Id) : Catalog.Colliders(Id);
			if (!Body)
			{
				NotFound(Response);
				return;
			}
			Response.set_content(*Body, bFbx ? "application/octet-stream" : "application/json");
		});

	const int Port = Options.Port > 0 ? (Server.bind_to_port("127.0.0.1", Options.Port) ? Options.Port : -1)
		: Server.bind_to_any_port("127.0.0.1");
	if (Port <= 0)
	{
		std::fprintf(stderr, "QuivaraPortal: could not listen on 127.0.0.1\n");
		return 1;
	}

	{
		std::lock_guard<std::mutex> Lock(GServerMutex);
		GServer = &Server;
	}
	std::thread SignalWaiter([&]
		{
			int Signal = 0;
			sigwait(&Signals, &Signal);
			StopServer();
		});
	SignalWaiter.detach();
	if (Options.bExitOnEof)
	{
		std::thread EofWaiter([&]
			{
				char Buffer[256];
				while (read(STDIN_FILENO, Buffer, sizeof(Buffer)) > 0)
				{
				}
				StopServer();
			});
		EofWaiter.detach();
	}

	std::printf("port %d\n", Port);
	std::fflush(stdout);
	Server.listen_after_bind();
	{
		std::lock_guard<std::mutex> Lock(GServerMutex);
		GServer = nullptr;
	}
	return 0;
}

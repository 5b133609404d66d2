/*
 * Puts faulty answers in place of the portal's normal ones, picked by a mode name. AnswerWithFault
 * tries the modes for every endpoint first, then those for collider and FBX requests, and last
 * those that alter the list. It returns true once it has filled the response, and false when the
 * caller still has to give the normal answer. The oversized and the cut-off body come from content
 * providers, which the HTTP library calls while sending, after these functions have returned.
 */
#include "PortalFaults.h"

#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

namespace
{
	void Json(httplib::Response& Response, int Status, const std::string& Body)
	{
		Response.status = Status;
		Response.set_content(Body, "application/json");
	}

	// 17 MiB: past the editor's 16 MiB limit for JSON answers.
	constexpr size_t HugeBodyBytes = size_t(17) << 20;

	void HugeList(httplib::Response& Response)
	{
		// Captured by copy below, because the provider runs when these locals are gone.
		const std::string Head = "{\"characters\": [], \"padding\": \"";
		const std::string Tail = "\"}";
		Response.status = 200;
		Response.set_content_provider(HugeBodyBytes, "application/json",
			[Head, Tail](size_t Offset, size_t Length, httplib::DataSink& Sink)
			{
				std::string Chunk;
				// At most 64 KiB a call; the library asks again from the next offset, so the whole
				// body is never held in memory at once.
				const size_t End = Offset + std::min<size_t>(Length, 1 << 16);
				for (size_t At = Offset; At < End; ++At)
				{
					// Each byte follows from its position alone, so it does not matter where a
					// chunk starts: the 31 bytes of Head, then filler, then the two bytes of Tail
					// at the very end.
					if (At < Head.size())
					{
						Chunk += Head[At];
					}
					else if (At >= HugeBodyBytes - Tail.size())
					{
						Chunk += Tail[At - (HugeBodyBytes - Tail.size())];
					}
					else
					{
						Chunk += 'x';
					}
				}
				return Sink.write(Chunk.data(), Chunk.size());
			});
	}

	void DroppedMidBody(httplib::Response& Response)
	{
		// Promises 64 KiB, sends half of it and hangs up.
		constexpr size_t Promised = 1 << 16;
		Response.status = 200;
		Response.set_content_provider(Promised, "application/octet-stream",
			[](size_t Offset, size_t, httplib::DataSink& Sink)
			{
				// The first call, at offset 0, sends 32768 bytes. The next one comes with offset
				// 32768 and returns false, which makes the library give up the connection short of
				// the announced length.
				if (Offset >= Promised / 2)
				{
					return false;
				}
				const std::string Half(Promised / 2, '{');
				return Sink.write(Half.data(), Half.size());
			});
	}
}

// The text as a whole is valid JSON, so a reader gets past parsing and meets the elements: values
// that are no objects, absent keys, numbers in place of strings, mixed-case states and the id
// "fox" twice.
std::string OddListJson()
{
	return "{\"characters\": [1, \"text\", null, true, [], "
		"{\"id\": \"partial\", \"number\": \"1\", \"name\": \"Missing keys\"}, "
		"{\"id\": \"upper\", \"number\": \"2\", \"name\": \"Upper Case\", \"status\": \"COMPLETED\", \"cloth\": \"true\"}, "
		"{\"id\": 7, \"number\": 8, \"name\": null, \"status\": \"completed\", \"cloth\": 1, \"animal\": \"true\"}, "
		"{\"id\": \"fox\", \"number\": \"3\", \"name\": \"Mr. Fox\", \"status\": \"Completed\", \"cloth\": true, \"animal\": true, \"hair\": true, \"species\": \"fox\"}, "
		"{\"id\": \"fox\", \"number\": \"4\", \"name\": \"9 Lives\", \"status\": \"failed\", \"cloth\": false, \"ANIMAL\": false}, "
		"{\"id\": \"blank\", \"number\": \"\", \"name\": \"\", \"status\": \"\", \"cloth\": false, \"extra\": {\"nested\": [1, 2]}}"
		"], \"other\": 1}";
}

std::string BadIdListJson()
{
	// These go into the JSON without JsonQuote, so they must already be escaped: the entry with
	// four backslashes in a row reaches the text with two and is parsed as one. The last id,
	// "hero", is an ordinary one among the bad.
	const std::string Ids[] = {
		"../../../../tmp/qv-escape", "..", ".", "a/b", "hero/../caped", "x?animals=0", "hero#frag", "hero%2Ffbx",
		"", "hero\\\\..\\\\x", "h\\u00e9ro", "hero ", "C:", std::string(200, 'a'), "hero"};
	std::string Json = "{\"characters\": [";
	int Number = 0;
	for (const std::string& Id : Ids)
	{
		// Still 0 at the first element, which takes no comma; the numbers written start at B-1.
		if (Number)
		{
			Json += ", ";
		}
		++Number;
		Json += "{\"id\": \"" + Id + "\", \"number\": \"B-" + std::to_string(Number)
			+ "\", \"name\": \"../Evil " + std::to_string(Number) + "\", \"status\": \"completed\", \"cloth\": true}";
	}
	return Json + "]}";
}

// The portal's handlers check the bearer token before calling this, so a request with a wrong
// token gets their 401 whatever the mode.
bool AnswerWithFault(const std::string& Mode, EPortalEndpoint Endpoint, int SlowMs, httplib::Response& Response)
{
	if (Mode.empty() || Mode == "none")
	{
		return false;
	}
	if (Mode == "slow")
	{
		// Blocks only the thread that handles this request; the normal answer follows.
		std::this_thread::sleep_for(std::chrono::milliseconds(SlowMs));
		return false;
	}
	// rfind with position 0 is a prefix test. "status-503" answers 503; "status-abc" (atoi gives
	// 0) and "status-700" fall outside the range and answer 500, with the text after the dash
	// still in the body.
	if (Mode.rfind("status-", 0) == 0)
	{
		const int Status = std::atoi(Mode.c_str() + 7);
		Json(Response, Status >= 200 && Status <= 599 ? Status : 500, "{\"error\": \"Portal status " + Mode.substr(7) + "\"}");
		return true;
	}
	if (Mode == "401")
	{
		Json(Response, 401, "{\"error\": \"Invalid token\"}");
		return true;
	}
	if (Mode == "404")
	{
		Json(Response, 404, "{\"error\": \"Not found\"}");
		return true;
	}
	if (Mode == "500-html")
	{
		Response.status = 500;
		Response.set_content("<!DOCTYPE html><html><head><title>500</title></head><body><h1>Internal Server Error</h1>"
			"<p>{\"error\": \"this is not JSON\"}</p></body></html>", "text/html");
		return true;
	}
	if (Mode == "204")
	{
		Response.status = 204;
		return true;
	}
	if (Mode == "redirect")
	{
		Response.status = 302;
		// The .invalid top-level name is reserved and does not resolve, so a client that follows
		// the redirect finds no host.
		Response.set_header("Location", "https://example.invalid/api/plugin/body/characters?animals=1");
		Response.set_content("{\"error\": \"Moved\"}", "application/json");
		return true;
	}
	if (Mode == "drop")
	{
		DroppedMidBody(Response);
		return true;
	}
	if (Mode.rfind("error-", 0) == 0)
	{
		// A 403 whose "error" member is of every JSON type, or whose body is no JSON object at all.
		const std::string Kind = Mode.substr(6);
		// An unknown kind returns false before the response is touched, so "error-foo" gets the
		// normal answer.
		std::string Body;
		if (Kind == "string") Body = "{\"error\": \"Token expired\"}";
		else if (Kind == "number") Body = "{\"error\": 42}";
		else if (Kind == "bool") Body = "{\"error\": true}";
		else if (Kind == "object") Body = "{\"error\": {\"message\": \"Token expired\"}}";
		else if (Kind == "array") Body = "{\"error\": [\"Token expired\"]}";
		else if (Kind == "null") Body = "{\"error\": null}";
		else if (Kind == "array-body") Body = "[{\"error\": \"Token expired\"}]";
		else if (Kind == "text") Body = "error: Token expired";
		else if (Kind == "empty") Body = "";
		else if (Kind == "case") Body = "{\"ERROR\": \"Token expired\"}";
		else return false;
		Json(Response, 403, Body);
		return true;
	}
	// The endpoint is part of the test: with "colliders-404" the list and the FBX files are still
	// served normally.
	if (Endpoint == EPortalEndpoint::Colliders && Mode.rfind("colliders-", 0) == 0)
	{
		const int Status = std::atoi(Mode.c_str() + 10);
		Json(Response, Status >= 200 && Status <= 599 ? Status : 500, "{\"error\": \"No collider preset\"}");
		return true;
	}
	if (Endpoint == EPortalEndpoint::Fbx && Mode == "fbx-404")
	{
		Json(Response, 404, "{\"error\": \"Not found\"}");
		return true;
	}
	if (Endpoint != EPortalEndpoint::List)
	{
		// The remaining modes change the list answer only.
		return false;
	}
	if (Mode == "malformed")
	{
		Json(Response, 200, "{\"characters\": [{\"id\": \"hero\", \"name\": ");
	}
	else if (Mode == "huge")
	{
		HugeList(Response);
	}
	else if (Mode == "odd")
	{
		Json(Response, 200, OddListJson());
	}
	else if (Mode == "bad-ids")
	{
		Json(Response, 200, BadIdListJson());
	}
	else if (Mode == "nul")
	{
		// Appends one NUL byte after a complete document. The std::string carries it in its
		// length, so it is sent with the body.
		Json(Response, 200, std::string("{\"characters\": [{\"id\": \"hero\", \"number\": \"QV-0001\", \"name\": \"Hero\", \"status\": \"completed\", \"cloth\": true}]}") + '\0');
	}
	else if (Mode == "empty")
	{
		Json(Response, 200, "");
	}
	else if (Mode == "array")
	{
		Json(Response, 200, "[{\"characters\": []}]");
	}
	else if (Mode == "empty-object")
	{
		Json(Response, 200, "{}");
	}
	else if (Mode == "no-array")
	{
		Json(Response, 200, "{\"characters\": {\"id\": \"hero\"}}");
	}
	else
	{
		// Unknown modes end here, and so do collider and FBX modes on a list request.
		return false;
	}
	return true;
}

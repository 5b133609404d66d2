// The ways the local portal can misbehave, chosen per process (--fault) or per request by a base
// address ending in /fault/<mode>. Each mode imitates something a real portal or network does.
#pragma once

#include "PortalCatalog.h"

#include <string>

namespace httplib
{
	struct Response;
}

enum class EPortalEndpoint
{
	List,
	Fbx,
	Colliders
};

/**
 * Answers in place of the portal when Mode names a fault for this endpoint; returns false when the
 * request should get the normal answer (no mode, an unknown mode, or "slow" after its delay).
 */
bool AnswerWithFault(const std::string& Mode, EPortalEndpoint Endpoint, int SlowMs, httplib::Response& Response);

/** A list answer whose elements are not what a list element should be. */
std::string OddListJson();
/** A list answer whose ids try to leave their folder or change the request. */
std::string BadIdListJson();

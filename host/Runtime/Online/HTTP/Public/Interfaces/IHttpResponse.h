// A received HTTP answer: status code, headers and the whole body.
#pragma once

#include "Interfaces/IHttpBase.h"

namespace EHttpResponseCodes
{
	enum Type
	{
		Unknown = 0,
		Ok = 200,
		NoContent = 204,
		Denied = 401,
		NotFound = 404,
		ServerError = 500
	};

	/** True for 200 to 299. */
	inline bool IsOk(int32 StatusCode)
	{
		return StatusCode >= 200 && StatusCode <= 299;
	}
}

class IHttpResponse : public IHttpBase
{
public:
	virtual int32 GetResponseCode() const = 0;
	/** The body decoded from UTF-8 (bad bytes become U+FFFD). */
	virtual FString GetContentAsString() const = 0;
};

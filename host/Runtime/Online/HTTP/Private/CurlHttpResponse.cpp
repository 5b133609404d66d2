#include "CurlHttpResponse.h"

#include "Containers/StringConv.h"

FCurlHttpResponse::FCurlHttpResponse(FString InUrl, int32 InCode, TArray<FString> InHeaders, TArray<uint8> InBody)
	: Url(MoveTemp(InUrl))
	, Code(InCode)
	, Headers(MoveTemp(InHeaders))
	, Body(MoveTemp(InBody))
{
}

FString FCurlHttpResponse::GetHeader(const FString& HeaderName) const
{
	for (const FString& Line : Headers)
	{
		FString Name;
		FString Value;
		if (Line.Split(TEXT(":"), &Name, &Value) && Name.TrimStartAndEnd() == HeaderName)
		{
			return Value.TrimStartAndEnd();
		}
	}
	return FString();
}

FString FCurlHttpResponse::GetContentAsString() const
{
	const FUTF8ToTCHAR Converted(reinterpret_cast<const ANSICHAR*>(Body.GetData()), Body.Num());
	return FString(Converted.Length(), Converted.Get());
}

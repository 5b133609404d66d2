// A finished transfer's answer, kept by the request after its completion.
#pragma once

#include "Interfaces/IHttpResponse.h"

class FCurlHttpResponse final : public IHttpResponse
{
public:
	FCurlHttpResponse(FString InUrl, int32 InCode, TArray<FString> InHeaders, TArray<uint8> InBody);

	FString GetURL() const override { return Url; }
	FString GetHeader(const FString& HeaderName) const override;
	TArray<FString> GetAllHeaders() const override { return Headers; }
	FString GetContentType() const override { return GetHeader(TEXT("Content-Type")); }
	uint64 GetContentLength() const override { return (uint64)Body.Num(); }
	const TArray<uint8>& GetContent() const override { return Body; }
	int32 GetResponseCode() const override { return Code; }
	FString GetContentAsString() const override;

private:
	FString Url;
	int32 Code;
	TArray<FString> Headers;
	TArray<uint8> Body;
};

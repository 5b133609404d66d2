#include "CurlTransfer.h"

#include "HostOnly/StringConversion.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace
{
	size_t WriteBody(char* Data, size_t Size, size_t Count, void* User)
	{
		FCurlTransfer& Transfer = *static_cast<FCurlTransfer*>(User);
		const size_t Bytes = Size * Count;
		// The backstop against unbounded answers: a body over the limit ends the transfer.
		if ((int64)Transfer.Body.Num() + (int64)Bytes > Transfer.MaxBodyBytes)
		{
			Transfer.bTooLarge = true;
			return 0;
		}
		const int32 Start = Transfer.Body.Num();
		Transfer.Body.AddUninitialized((int32)Bytes);
		std::memcpy(Transfer.Body.GetData() + Start, Data, Bytes);
		Transfer.BytesReceived.store(Transfer.Body.Num(), std::memory_order_relaxed);
		return Bytes;
	}

	size_t WriteHeader(char* Data, size_t Size, size_t Count, void* User)
	{
		FCurlTransfer& Transfer = *static_cast<FCurlTransfer*>(User);
		const size_t Bytes = Size * Count;
		std::string_view Line(Data, Bytes);
		if (Line.rfind("HTTP/", 0) == 0)
		{
			// A new header block (after a 1xx answer or a proxy's): only the last one counts.
			Transfer.ResponseHeaders.Reset();
			return Bytes;
		}
		while (!Line.empty() && (Line.back() == '\n' || Line.back() == '\r'))
		{
			Line.remove_suffix(1);
		}
		if (!Line.empty())
		{
			Transfer.ResponseHeaders.Add(UE::HostOnly::FromStdString(Line));
		}
		return Bytes;
	}

	CURLcode AddExtraCertificates(CURL*, void* SslContext, void* User)
	{
		const FCurlTransfer& Transfer = *static_cast<const FCurlTransfer*>(User);
		X509_STORE* Store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(SslContext));
		if (Store == nullptr || X509_STORE_load_file(Store, Transfer.ExtraCaFile.c_str()) != 1)
		{
			return CURLE_SSL_CACERT_BADFILE;
		}
		return CURLE_OK;
	}
}

FCurlTransfer::FCurlTransfer()
	: Easy(curl_easy_init())
{
}

FCurlTransfer::~FCurlTransfer()
{
	if (Easy != nullptr)
	{
		curl_easy_cleanup(Easy);
	}
	curl_slist_free_all(Headers);
}

void ConfigureCurlTransfer(FCurlTransfer& Transfer, double TimeoutSeconds)
{
	CURL* Easy = Transfer.Easy;
	curl_easy_setopt(Easy, CURLOPT_URL, Transfer.Url.c_str());
	curl_easy_setopt(Easy, CURLOPT_PROTOCOLS_STR, "http,https");
	curl_easy_setopt(Easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
	// A redirect is handed back as its status: the request (and its bearer token) never goes elsewhere.
	curl_easy_setopt(Easy, CURLOPT_FOLLOWLOCATION, 0L);
	curl_easy_setopt(Easy, CURLOPT_SSL_VERIFYPEER, 1L);
	curl_easy_setopt(Easy, CURLOPT_SSL_VERIFYHOST, 2L);
	curl_easy_setopt(Easy, CURLOPT_NOSIGNAL, 1L);
	curl_easy_setopt(Easy, CURLOPT_VERBOSE, 0L);
	curl_easy_setopt(Easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
	curl_easy_setopt(Easy, CURLOPT_HTTPHEADER, Transfer.Headers);
	curl_easy_setopt(Easy, CURLOPT_WRITEFUNCTION, &WriteBody);
	curl_easy_setopt(Easy, CURLOPT_WRITEDATA, &Transfer);
	curl_easy_setopt(Easy, CURLOPT_HEADERFUNCTION, &WriteHeader);
	curl_easy_setopt(Easy, CURLOPT_HEADERDATA, &Transfer);
	curl_easy_setopt(Easy, CURLOPT_PRIVATE, &Transfer);
	if (TimeoutSeconds > 0.0)
	{
		curl_easy_setopt(Easy, CURLOPT_TIMEOUT_MS, (long)std::max(1.0, std::ceil(TimeoutSeconds * 1000.0)));
	}
	if (!Transfer.ExtraCaFile.empty())
	{
		curl_easy_setopt(Easy, CURLOPT_SSL_CTX_FUNCTION, &AddExtraCertificates);
		curl_easy_setopt(Easy, CURLOPT_SSL_CTX_DATA, &Transfer);
	}
	if (Transfer.Verb == "GET")
	{
		curl_easy_setopt(Easy, CURLOPT_HTTPGET, 1L);
	}
	else if (Transfer.Verb == "HEAD")
	{
		curl_easy_setopt(Easy, CURLOPT_NOBODY, 1L);
	}
	else
	{
		curl_easy_setopt(Easy, CURLOPT_CUSTOMREQUEST, Transfer.Verb.c_str());
		curl_easy_setopt(Easy, CURLOPT_POSTFIELDS, Transfer.Payload.data());
		curl_easy_setopt(Easy, CURLOPT_POSTFIELDSIZE_LARGE, (curl_off_t)Transfer.Payload.size());
	}
}

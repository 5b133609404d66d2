// A key and a self-signed certificate for 127.0.0.1 and localhost, made at start, so clients can
// verify the portal by trusting exactly this certificate.
#pragma once

#include <string>

#include <openssl/evp.h>
#include <openssl/x509.h>

struct FPortalCertificate
{
	FPortalCertificate() = default;
	FPortalCertificate(FPortalCertificate&& Other) noexcept;
	FPortalCertificate(const FPortalCertificate&) = delete;
	FPortalCertificate& operator=(const FPortalCertificate&) = delete;
	~FPortalCertificate();

	EVP_PKEY* Key = nullptr;
	X509* Certificate = nullptr;

	/** The certificate as PEM text. */
	std::string ToPem() const;
};

/** Makes a fresh P-256 key and a certificate valid for one day; null members on failure. */
FPortalCertificate MakePortalCertificate();

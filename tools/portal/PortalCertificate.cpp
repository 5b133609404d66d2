/*
 * Generates a key and a certificate signed with that same key, and frees both through OpenSSL. The
 * maker works on local pointers and hands them over only when the extensions and the signature
 * succeeded, so a caller gets either both or two nulls. Moving empties the source, which leaves
 * one owner to free them.
 */
#include "PortalCertificate.h"

#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

namespace
{
	bool AddExtension(X509* Certificate, int Nid, const char* Value)
	{
		X509V3_CTX Context;
		X509V3_set_ctx_nodb(&Context);
		// The certificate is its own issuer, hence passed twice. The "hash" key identifier is
		// computed from its public key, which must be set before.
		X509V3_set_ctx(&Context, Certificate, Certificate, nullptr, nullptr, 0);
		X509_EXTENSION* Extension = X509V3_EXT_conf_nid(nullptr, &Context, Nid, Value);
		if (Extension == nullptr)
		{
			return false;
		}
		// X509_add_ext stores a copy, so the extension is freed here either way.
		const bool bAdded = X509_add_ext(Certificate, Extension, -1) == 1;
		X509_EXTENSION_free(Extension);
		return bAdded;
	}
}

FPortalCertificate::FPortalCertificate(FPortalCertificate&& Other) noexcept
	: Key(Other.Key)
	, Certificate(Other.Certificate)
{
	Other.Key = nullptr;
	Other.Certificate = nullptr;
}

FPortalCertificate::~FPortalCertificate()
{
	// Both calls accept null, the state after a move or a failed creation.
	EVP_PKEY_free(Key);
	X509_free(Certificate);
}

FPortalCertificate MakePortalCertificate()
{
	FPortalCertificate Result;
	EVP_PKEY* Key = EVP_EC_gen("P-256");
	X509* Certificate = X509_new();
	bool bOk = Key != nullptr && Certificate != nullptr;
	if (bOk)
	{
		// Versions count from zero: 2 means X.509 v3, which extensions need.
		X509_set_version(Certificate, 2);
		unsigned char Serial[16];
		RAND_bytes(Serial, sizeof(Serial));
		// With the top bit set, the DER integer would need an extra leading zero byte.
		Serial[0] &= 0x7f;
		BIGNUM* SerialNumber = BN_bin2bn(Serial, sizeof(Serial), nullptr);
		BN_to_ASN1_INTEGER(SerialNumber, X509_get_serialNumber(Certificate));
		BN_free(SerialNumber);
		// Starts a minute back, for clients whose clock lags slightly.
		X509_gmtime_adj(X509_getm_notBefore(Certificate), -60);
		X509_gmtime_adj(X509_getm_notAfter(Certificate), 24 * 60 * 60);
		X509_set_pubkey(Certificate, Key);
		X509_NAME* Name = X509_get_subject_name(Certificate);
		X509_NAME_add_entry_by_txt(Name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Quivara local portal"), -1, -1, 0);
		X509_set_issuer_name(Certificate, Name);
		// The signature covers the fields set above, so signing comes last.
		bOk = AddExtension(Certificate, NID_basic_constraints, "critical,CA:TRUE")
			&& AddExtension(Certificate, NID_key_usage, "critical,digitalSignature,keyCertSign")
			&& AddExtension(Certificate, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost")
			&& AddExtension(Certificate, NID_subject_key_identifier, "hash")
			&& X509_sign(Certificate, Key, EVP_sha256()) > 0;
	}
	if (!bOk)
	{
		EVP_PKEY_free(Key);
		X509_free(Certificate);
		return Result;
	}
	Result.Key = Key;
	Result.Certificate = Certificate;
	return Result;
}

std::string FPortalCertificate::ToPem() const
{
	BIO* Memory = BIO_new(BIO_s_mem());
	PEM_write_bio_X509(Memory, Certificate);
	char* Data = nullptr;
	const long Size = BIO_get_mem_data(Memory, &Data);
	// Data points into the BIO's own buffer; copy it before the free.
	std::string Pem(Data, (size_t)Size);
	BIO_free(Memory);
	return Pem;
}

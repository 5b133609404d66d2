// The portal token in the Secret Service (the desktop keyring) through libsecret.
#include "Portal/QVTokenStore.h"

#if PLATFORM_LINUX

#include <libsecret/secret.h>

namespace
{
	const SecretSchema* PortalTokenSchema()
	{
		static const SecretSchema Schema = {
			"org.quivara.PortalToken",
			SECRET_SCHEMA_NONE,
			{
				{"project", SECRET_SCHEMA_ATTRIBUTE_STRING},
				{nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
			},
			0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
		return &Schema;
	}

	/** A GLib error from a D-Bus call: the service is missing versus it said no. */
	EQVTokenStoreResult ErrorResult(GError* Error)
	{
		const bool bUnreachable = Error->domain == G_DBUS_ERROR || Error->domain == G_IO_ERROR
			|| Error->domain == G_SPAWN_ERROR;
		g_error_free(Error);
		return bUnreachable ? EQVTokenStoreResult::Unavailable : EQVTokenStoreResult::Failed;
	}

	class FQVSecretServiceTokenStore final : public IQVTokenStore
	{
	public:
		explicit FQVSecretServiceTokenStore(const FString& InProjectDir)
			: ProjectUtf8(TCHAR_TO_UTF8(*InProjectDir))
			, LabelUtf8(TCHAR_TO_UTF8(*(FString(TEXT("Quivara portal token for ")) + InProjectDir)))
		{
		}

		EQVTokenStoreResult Read(FString& OutToken) override
		{
			OutToken.Empty();
			GError* Error = nullptr;
			gchar* Secret = secret_password_lookup_sync(PortalTokenSchema(), nullptr, &Error,
				"project", ProjectUtf8.c_str(), nullptr);
			if (Error != nullptr)
			{
				return ErrorResult(Error);
			}
			if (Secret == nullptr)
			{
				return EQVTokenStoreResult::NotFound;
			}
			OutToken = UTF8_TO_TCHAR(Secret);
			// Wipes the copy libsecret made.
			secret_password_free(Secret);
			return EQVTokenStoreResult::Ok;
		}

		EQVTokenStoreResult Write(const FString& Token) override
		{
			if (Token.IsEmpty())
			{
				return Remove();
			}
			GError* Error = nullptr;
			std::string TokenUtf8(TCHAR_TO_UTF8(*Token));
			const gboolean bStored = secret_password_store_sync(PortalTokenSchema(), SECRET_COLLECTION_DEFAULT,
				LabelUtf8.c_str(), TokenUtf8.c_str(), nullptr, &Error, "project", ProjectUtf8.c_str(), nullptr);
			std::fill(TokenUtf8.begin(), TokenUtf8.end(), '\0');
			if (Error != nullptr)
			{
				return ErrorResult(Error);
			}
			return bStored ? EQVTokenStoreResult::Ok : EQVTokenStoreResult::Failed;
		}

		EQVTokenStoreResult Remove() override
		{
			GError* Error = nullptr;
			// False without an error means there was nothing to remove.
			secret_password_clear_sync(PortalTokenSchema(), nullptr, &Error, "project", ProjectUtf8.c_str(), nullptr);
			if (Error != nullptr)
			{
				return ErrorResult(Error);
			}
			return EQVTokenStoreResult::Ok;
		}

	private:
		std::string ProjectUtf8;
		std::string LabelUtf8;
	};
}

TSharedRef<IQVTokenStore> MakeSecretServiceTokenStore(const FString& ProjectDir)
{
	return MakeShared<FQVSecretServiceTokenStore>(ProjectDir);
}

#endif

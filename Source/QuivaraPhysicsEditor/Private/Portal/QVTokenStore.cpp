#include "Portal/QVTokenStore.h"

#include "Misc/Paths.h"

namespace
{
	TSharedPtr<IQVTokenStore>& OverrideStore()
	{
		static TSharedPtr<IQVTokenStore> Store;
		return Store;
	}

	/** Where no protected storage exists: the token is never kept anywhere else. */
	class FQVNoTokenStore final : public IQVTokenStore
	{
	public:
		EQVTokenStoreResult Read(FString& OutToken) override
		{
			OutToken.Empty();
			return EQVTokenStoreResult::Unavailable;
		}
		EQVTokenStoreResult Write(const FString&) override { return EQVTokenStoreResult::Unavailable; }
		EQVTokenStoreResult Remove() override { return EQVTokenStoreResult::Unavailable; }
	};
}

#if PLATFORM_LINUX
TSharedRef<IQVTokenStore> MakeSecretServiceTokenStore(const FString& ProjectDir);
#endif

TSharedRef<IQVTokenStore> QVTokenStore::MakePlatformStore(const FString& ProjectDir)
{
#if PLATFORM_LINUX
	return MakeSecretServiceTokenStore(FPaths::ConvertRelativePathToFull(ProjectDir));
#else
	return MakeShared<FQVNoTokenStore>();
#endif
}

TSharedRef<IQVTokenStore> QVTokenStore::Get()
{
	if (const TSharedPtr<IQVTokenStore>& Store = OverrideStore())
	{
		return Store.ToSharedRef();
	}
	return MakePlatformStore(FPaths::ProjectDir());
}

void QVTokenStore::SetOverride(TSharedPtr<IQVTokenStore> Store)
{
	OverrideStore() = MoveTemp(Store);
}

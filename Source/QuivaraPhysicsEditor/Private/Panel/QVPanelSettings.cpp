/*
 * Reads the panel's settings and keeps its portal token: plain strings come from the per-project
 * editor ini, while the token belongs in the token store. LoadToken asks the store first and falls
 * back to a token left in the ini, which it tries to move over. SaveToken writes to the store and
 * clears that ini copy, so an old token cannot come back through the fallback.
 */
#include "Panel/QVPanelSettings.h"

#include "CoreGlobals.h"
#include "Misc/ConfigCacheIni.h"
#include "Portal/QVTokenStore.h"
#include "Portal/QVPortalLog.h"

namespace QVPanelSettings
{
	const TCHAR* const Section = TEXT("QuivaraPhysics.Portal");
	const TCHAR* const ServerUrlKey = TEXT("ServerUrl");
	const TCHAR* const SkeletonKey = TEXT("Skeleton");
	const TCHAR* const ShareSkeletonKey = TEXT("ShareSkeleton");
	const TCHAR* const RetargetKey = TEXT("Retarget");
	const TCHAR* const FolderKey = TEXT("Folder");
	const TCHAR* const BlueprintKey = TEXT("Blueprint");
	const TCHAR* const LegacyTokenKey = TEXT("Token");
	const TCHAR* const DefaultSkeleton = TEXT("/Game/Characters/Mannequins/Meshes/SK_Mannequin");
	const TCHAR* const DefaultFolder = TEXT("/Game/Quivara");

	namespace
	{
		const TCHAR* const BuiltInServerUrl = TEXT("https://portal.quivara.com");
	}

	FString DefaultServerUrl()
	{
		FString Url;
		// This override is read from the editor ini, not from the per-project one LoadString uses;
		// an empty value counts as unset.
		if (GConfig != nullptr && GConfig->GetString(Section, TEXT("DefaultServerUrl"), Url, GEditorIni) && !Url.IsEmpty())
		{
			return Url;
		}
		return BuiltInServerUrl;
	}

	FString LoadToken()
	{
		const TSharedRef<IQVTokenStore> Store = QVTokenStore::Get();
		FString Token;
		const EQVTokenStoreResult Read = Store->Read(Token);
		if (Read == EQVTokenStoreResult::Ok && !Token.IsEmpty())
		{
			return Token;
		}
		const FString Legacy = LoadString(LegacyTokenKey, FString());
		if (Legacy.IsEmpty())
		{
			return FString();
		}
		// Move an older installation's plain-text token into the store now, not at the next
		// portal request: until then it would sit in the clear.
		if (Read == EQVTokenStoreResult::NotFound || Read == EQVTokenStoreResult::Ok)
		{
			// A read that failed in another way skips this write, so whatever the store still
			// holds is not overwritten; the ini token is returned all the same.
			if (Store->Write(Legacy) == EQVTokenStoreResult::Ok && GConfig != nullptr)
			{
				// Removed only after the store has accepted the token, since this may be the sole
				// copy. The flush then puts the removal on disk at once.
				GConfig->RemoveKey(Section, LegacyTokenKey, GEditorPerProjectIni);
				GConfig->Flush(false, GEditorPerProjectIni);
			}
			else
			{
				UE_LOG(LogQVPortal, Warning, TEXT("The portal token could not be moved to the protected storage; it stays where it was."));
			}
		}
		return Legacy;
	}

	bool SaveToken(const FString& Token)
	{
		const EQVTokenStoreResult Result = QVTokenStore::Get()->Write(Token);
		const bool bStored = Result == EQVTokenStoreResult::Ok;
		if (!bStored)
		{
			UE_LOG(LogQVPortal, Warning, TEXT("The portal token could not be saved in the protected storage; it is kept for this session only."));
		}
		// An empty field is a sign-out: the plain copy goes whatever the store said.
		if ((bStored || Token.IsEmpty()) && GConfig != nullptr)
		{
			GConfig->RemoveKey(Section, LegacyTokenKey, GEditorPerProjectIni);
		}
		return bStored;
	}

	FString LoadString(const FString& Key, const FString& Default)
	{
		FString Value;
		// A stored empty value also yields Default, so callers cannot tell a cleared setting from
		// a missing one.
		if (GConfig != nullptr && GConfig->GetString(Section, *Key, Value, GEditorPerProjectIni) && !Value.IsEmpty())
		{
			return Value;
		}
		return Default;
	}
}

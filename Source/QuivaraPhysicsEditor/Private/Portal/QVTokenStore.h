// The portal API token's protected per-user storage: one entry per project, never plain
// configuration text. Each platform has its own backend (QVTokenStoreLinux: the Secret Service).
#pragma once

#include "CoreMinimal.h"

enum class EQVTokenStoreResult : uint8
{
	/** Done: the token was read, written or removed. */
	Ok,
	/** Read: the store works and holds no token for this project. */
	NotFound,
	/** The protected storage cannot be reached (no keyring service, no session). */
	Unavailable,
	/** The store was reached but refused the operation (locked, denied, full). */
	Failed
};

class IQVTokenStore
{
public:
	virtual ~IQVTokenStore() = default;

	/** Reads this project's token into OutToken (left empty unless Ok). */
	virtual EQVTokenStoreResult Read(FString& OutToken) = 0;
	/** Stores the token for this project, replacing an earlier one; an empty token removes the entry. */
	virtual EQVTokenStoreResult Write(const FString& Token) = 0;
	/** Removes this project's entry; Ok also when there was none. */
	virtual EQVTokenStoreResult Remove() = 0;
};

namespace QVTokenStore
{
	/** The store of the open project on this platform. */
	TSharedRef<IQVTokenStore> Get();

	/** The platform store for a project folder (the entry is named by the folder's absolute path). */
	TSharedRef<IQVTokenStore> MakePlatformStore(const FString& ProjectDir);

	/** Replaces the store Get returns (null restores the platform's); lets tests stand in a failing store. */
	void SetOverride(TSharedPtr<IQVTokenStore> Store);
}

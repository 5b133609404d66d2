// Where the portal panel keeps its settings: the per-project editor user configuration, section
// "QuivaraPhysics.Portal", and, for the API token, the protected storage of QVTokenStore.
#pragma once

#include "CoreMinimal.h"

namespace QVPanelSettings
{
	extern const TCHAR* const Section;

	/** Keys of the section. Token is the legacy plain-text key: read and moved, never written. */
	extern const TCHAR* const ServerUrlKey;
	extern const TCHAR* const SkeletonKey;
	extern const TCHAR* const ShareSkeletonKey;
	extern const TCHAR* const RetargetKey;
	extern const TCHAR* const FolderKey;
	extern const TCHAR* const BlueprintKey;
	extern const TCHAR* const LegacyTokenKey;

	extern const TCHAR* const DefaultSkeleton;
	extern const TCHAR* const DefaultFolder;

	/**
	 * The portal's base address when the user has set none: the DefaultServerUrl of this section
	 * in the project's editor configuration, else the public portal.
	 */
	FString DefaultServerUrl();

	/**
	 * The token for a new panel: the protected store's, else the legacy plain-text value. A legacy
	 * value is moved into the store first; the plain key is removed only once the store holds it.
	 */
	FString LoadToken();

	/**
	 * Stores the token field's text (empty removes the entry). The legacy plain key is removed
	 * only after a successful store, or for an empty text (a deliberate sign-out), so a token
	 * is never lost when the store fails. Returns whether the store took it.
	 */
	bool SaveToken(const FString& Token);

	/** The key's string from the section; the default when the key is absent or its value is empty. */
	FString LoadString(const FString& Key, const FString& Default);
}

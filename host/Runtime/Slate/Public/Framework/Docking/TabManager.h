// FTabManager and FGlobalTabmanager: tab spawners by identifier and the tabs they made. A nomad tab
// is single-instance per identifier: invoking it again brings the open tab to the front.
#pragma once

#include "CoreMinimal.h"
#include "Textures/SlateIcon.h"
#include "Widgets/Docking/SDockTab.h"

class SWindow;

struct FTabId
{
	FTabId() = default;
	FTabId(const FName& InTabType) : TabType(InTabType) {}
	FTabId(const FName& InTabType, int32 InInstanceId) : TabType(InTabType), InstanceId(InInstanceId) {}

	bool operator==(const FTabId& Other) const
	{
		return TabType == Other.TabType && InstanceId == Other.InstanceId;
	}
	FString ToString() const
	{
		return TabType.ToString();
	}

	FName TabType;
	int32 InstanceId = INDEX_NONE;
};

class FSpawnTabArgs
{
public:
	FSpawnTabArgs(const TSharedPtr<SWindow>& InOwnerWindow, const FTabId& InTabBeingSpawenedId) : OwnerWindow(InOwnerWindow), TabIdBeingSpawned(InTabBeingSpawenedId) {}

	const FTabId& GetTabId() const
	{
		return TabIdBeingSpawned;
	}
	const TSharedPtr<SWindow>& GetOwnerWindow() const
	{
		return OwnerWindow;
	}

private:
	TSharedPtr<SWindow> OwnerWindow;
	FTabId TabIdBeingSpawned;
};

DECLARE_DELEGATE_RetVal_OneParam(TSharedRef<SDockTab>, FOnSpawnTab, const FSpawnTabArgs&);
DECLARE_DELEGATE_RetVal_OneParam(bool, FCanSpawnTab, const FSpawnTabArgs&);

namespace ETabSpawnerMenuType
{
	enum Type : uint8
	{
		/** Listed in the Window menu. */
		Enabled,
		/** Listed, greyed out. */
		Disabled,
		/** Not listed: the tab is opened by code only. */
		Hidden,
	};
}

class SLATE_API FTabSpawnerEntry
{
public:
	FTabSpawnerEntry(const FName& InTabType, const FOnSpawnTab& InSpawnTabMethod, const FCanSpawnTab& InCanSpawnTab);

	FTabSpawnerEntry& SetDisplayName(const FText& InLegibleName);
	FTabSpawnerEntry& SetTooltipText(const FText& InTooltipText);
	FTabSpawnerEntry& SetIcon(const FSlateIcon& InIcon);
	FTabSpawnerEntry& SetMenuType(const TAttribute<ETabSpawnerMenuType::Type>& InMenuType);
	FTabSpawnerEntry& SetAutoGenerateMenuEntry(bool bInAutoGenerateMenuEntry);

	const FName& GetTabType() const
	{
		return TabType;
	}
	FText GetDisplayName() const
	{
		return DisplayName;
	}
	FText GetTooltipText() const
	{
		return TooltipText;
	}
	const FSlateIcon& GetIcon() const
	{
		return Icon;
	}
	ETabSpawnerMenuType::Type GetMenuType() const
	{
		return MenuType.Get();
	}
	const FOnSpawnTab& GetOnSpawnTab() const
	{
		return OnSpawnTab;
	}
	const FCanSpawnTab& GetCanSpawnTab() const
	{
		return CanSpawnTab;
	}

private:
	FName TabType;
	FOnSpawnTab OnSpawnTab;
	FCanSpawnTab CanSpawnTab;
	FText DisplayName;
	FText TooltipText;
	FSlateIcon Icon;
	TAttribute<ETabSpawnerMenuType::Type> MenuType = ETabSpawnerMenuType::Enabled;
	bool bAutoGenerateMenuEntry = true;
};

class SLATE_API FTabManager : public TSharedFromThis<FTabManager>
{
public:
	virtual ~FTabManager();

	FTabSpawnerEntry& RegisterTabSpawner(const FName TabId, const FOnSpawnTab& OnSpawnTab, const FCanSpawnTab& CanSpawnTab = FCanSpawnTab());
	bool UnregisterTabSpawner(const FName TabId);
	bool HasTabSpawner(FName TabId) const;

	/** Opens the tab: spawns it when none of that identifier is open, else brings the open one forward. Null when it cannot be spawned. */
	virtual TSharedPtr<SDockTab> TryInvokeTab(const FTabId& TabId, bool bInvokeAsInactive = false);
	TSharedPtr<SDockTab> FindExistingLiveTab(const FTabId& TabId) const;
	void DrawAttention(const TSharedRef<SDockTab>& TabToHighlight);

	/** Host: the open tabs, oldest first. */
	TArray<TSharedRef<SDockTab>> HostGetLiveTabs() const;
	/** Host: the tab brought forward last (null when none is open). */
	TSharedPtr<SDockTab> HostGetForegroundTab() const;
	/** Host: display names of the spawners the Window menu lists (those not hidden), in registration order. */
	TArray<FText> HostGetWindowMenuEntries() const;
	/** Host: the tab was closed (called by the tab). */
	void HostOnTabClosed(const TSharedRef<SDockTab>& ClosedTab);
	/** Host: closes every tab and forgets every spawner (between tests). */
	void HostReset();

protected:
	FTabManager();

	TSharedPtr<SDockTab> SpawnTab(const FTabId& TabId, const TSharedRef<FTabSpawnerEntry>& Spawner);
	const TSharedRef<FTabSpawnerEntry>* FindSpawner(FName TabId) const;

	TArray<TSharedRef<FTabSpawnerEntry>> TabSpawners;
	TArray<TSharedRef<SDockTab>> LiveTabs;
	TWeakPtr<SDockTab> ForegroundTab;
};

class SLATE_API FGlobalTabmanager : public FTabManager
{
public:
	static const TSharedRef<FGlobalTabmanager>& Get();

	FTabSpawnerEntry& RegisterNomadTabSpawner(const FName TabId, const FOnSpawnTab& OnSpawnTab, const FCanSpawnTab& CanSpawnTab = FCanSpawnTab());
	bool UnregisterNomadTabSpawner(const FName TabId);
	bool HasNomadTabSpawner(FName TabId) const
	{
		return HasTabSpawner(TabId);
	}

	virtual TSharedPtr<SDockTab> TryInvokeTab(const FTabId& TabId, bool bInvokeAsInactive = false) override;

	FGlobalTabmanager();
};

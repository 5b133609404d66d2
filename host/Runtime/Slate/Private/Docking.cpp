// Dock tabs, tab spawners and the global tab manager.
#include "Framework/Docking/TabManager.h"
#include "Widgets/Docking/SDockTab.h"

// ---- SDockTab

SDockTab::SDockTab() : Content(SNullWidget::NullWidget) {}
SDockTab::~SDockTab() = default;

void SDockTab::Construct(const FArguments& InArgs)
{
	TabRole = InArgs._TabRole;
	TabLabel = InArgs._Label;
	OnTabClosed = InArgs._OnTabClosed;
	OnCanCloseTab = InArgs._OnCanCloseTab;
	SetContent(InArgs._Content.Widget);
}

// The widget is held twice, as the reported child and in the slot. Both change together, or the
// old content would stay alive through the other.
void SDockTab::SetContent(TSharedRef<SWidget> InContent)
{
	Content = InContent;
	ChildSlot.AttachWidget(InContent);
}

// Returns false only when the can-close delegate refuses. A tab that is already closed answers
// true and runs no callbacks again.
bool SDockTab::RequestCloseTab()
{
	if (bClosed)
	{
		return true;
	}
	if (OnCanCloseTab.IsBound() && !OnCanCloseTab.Execute())
	{
		return false;
	}
	// Keeps the tab alive to the end of this method, since the manager's list may hold the last
	// other reference.
	const TSharedRef<SDockTab> Self = StaticCastSharedRef<SDockTab>(AsShared());
	// Set before the callback, so a handler that asks to close the tab again returns at once
	// instead of recursing.
	bClosed = true;
	OnTabClosed.ExecuteIfBound(Self);
	// The manager is held weakly, so a tab without one, or one that outlived it, skips this step.
	// It is told after the close callback, which therefore still finds the tab among the live
	// ones.
	if (TSharedPtr<FTabManager> Owner = Manager.Pin())
	{
		Owner->HostOnTabClosed(Self);
	}
	// The tab owned its content: closing it lets the content go.
	SetContent(SNullWidget::NullWidget);
	return true;
}

// Without a living manager the answer is false.
bool SDockTab::IsForeground() const
{
	const TSharedPtr<FTabManager> Owner = Manager.Pin();
	return Owner.IsValid() && Owner->HostGetForegroundTab().Get() == this;
}

void SDockTab::ActivateInParent()
{
	if (TSharedPtr<FTabManager> Owner = Manager.Pin())
	{
		Owner->DrawAttention(StaticCastSharedRef<SDockTab>(AsShared()));
	}
}

// There is exactly one child in both modes; after closing it is the null widget.
void SDockTab::HostGetChildren(TArray<TSharedRef<SWidget>>& OutChildren, bool bAllChildren) const
{
	(void)bAllChildren;
	OutChildren.Add(Content);
}

// ---- FTabSpawnerEntry

FTabSpawnerEntry::FTabSpawnerEntry(const FName& InTabType, const FOnSpawnTab& InSpawnTabMethod, const FCanSpawnTab& InCanSpawnTab)
	: TabType(InTabType), OnSpawnTab(InSpawnTabMethod), CanSpawnTab(InCanSpawnTab)
{
}

FTabSpawnerEntry& FTabSpawnerEntry::SetDisplayName(const FText& InLegibleName)
{
	DisplayName = InLegibleName;
	return *this;
}

FTabSpawnerEntry& FTabSpawnerEntry::SetTooltipText(const FText& InTooltipText)
{
	TooltipText = InTooltipText;
	return *this;
}

FTabSpawnerEntry& FTabSpawnerEntry::SetIcon(const FSlateIcon& InIcon)
{
	Icon = InIcon;
	return *this;
}

FTabSpawnerEntry& FTabSpawnerEntry::SetMenuType(const TAttribute<ETabSpawnerMenuType::Type>& InMenuType)
{
	MenuType = InMenuType;
	return *this;
}

FTabSpawnerEntry& FTabSpawnerEntry::SetAutoGenerateMenuEntry(bool bInAutoGenerateMenuEntry)
{
	bAutoGenerateMenuEntry = bInAutoGenerateMenuEntry;
	return *this;
}

// ---- FTabManager

FTabManager::FTabManager() = default;
FTabManager::~FTabManager() = default;

// The returned entry lets the caller chain the setters. The manager owns it, so the reference
// holds only until this identifier is unregistered or registered again.
FTabSpawnerEntry& FTabManager::RegisterTabSpawner(const FName TabId, const FOnSpawnTab& OnSpawnTab, const FCanSpawnTab& CanSpawnTab)
{
	// One spawner per identifier: registering again replaces the earlier one.
	UnregisterTabSpawner(TabId);
	TSharedRef<FTabSpawnerEntry> Entry = MakeShared<FTabSpawnerEntry>(TabId, OnSpawnTab, CanSpawnTab);
	TabSpawners.Add(Entry);
	return Entry.Get();
}

// True when an entry was removed. Tabs already spawned from it stay open.
bool FTabManager::UnregisterTabSpawner(const FName TabId)
{
	return TabSpawners.RemoveAll([&](const TSharedRef<FTabSpawnerEntry>& Entry) { return Entry->GetTabType() == TabId; }) > 0;
}

bool FTabManager::HasTabSpawner(FName TabId) const
{
	return FindSpawner(TabId) != nullptr;
}

// The result points into the TabSpawners array, so adding or removing a spawner can leave it
// dangling. Use it at once or copy the shared reference.
const TSharedRef<FTabSpawnerEntry>* FTabManager::FindSpawner(FName TabId) const
{
	for (const TSharedRef<FTabSpawnerEntry>& Entry : TabSpawners)
	{
		if (Entry->GetTabType() == TabId)
		{
			return &Entry;
		}
	}
	return nullptr;
}

// Compares the tab type only and returns the first match in spawning order.
TSharedPtr<SDockTab> FTabManager::FindExistingLiveTab(const FTabId& TabId) const
{
	for (const TSharedRef<SDockTab>& Tab : LiveTabs)
	{
		if (Tab->GetLayoutIdentifier() == TabId.TabType)
		{
			return Tab;
		}
	}
	return nullptr;
}

// A live tab of this type is reused before a new one is spawned. The result is null when no
// spawner is registered or the spawner cannot run. Invoking as inactive leaves the foreground tab
// as it was.
TSharedPtr<SDockTab> FTabManager::TryInvokeTab(const FTabId& TabId, bool bInvokeAsInactive)
{
	if (TSharedPtr<SDockTab> Existing = FindExistingLiveTab(TabId))
	{
		if (!bInvokeAsInactive)
		{
			DrawAttention(Existing.ToSharedRef());
		}
		return Existing;
	}
	const TSharedRef<FTabSpawnerEntry>* Spawner = FindSpawner(TabId.TabType);
	if (Spawner == nullptr)
	{
		return nullptr;
	}
	TSharedPtr<SDockTab> Tab = SpawnTab(TabId, *Spawner);
	if (Tab.IsValid() && !bInvokeAsInactive)
	{
		DrawAttention(Tab.ToSharedRef());
	}
	return Tab;
}

// Asks the can-spawn delegate, runs the spawn delegate, then ties the new tab to this manager and
// lists it as live. It does not bring the tab to the front; TryInvokeTab does that.
TSharedPtr<SDockTab> FTabManager::SpawnTab(const FTabId& TabId, const TSharedRef<FTabSpawnerEntry>& Spawner)
{
	const FSpawnTabArgs Args(nullptr, TabId);
	// An unbound can-spawn delegate means the tab may be spawned.
	if (Spawner->GetCanSpawnTab().IsBound() && !Spawner->GetCanSpawnTab().Execute(Args))
	{
		return nullptr;
	}
	if (!Spawner->GetOnSpawnTab().IsBound())
	{
		return nullptr;
	}
	// The spawner entry may go while it spawns (a spawner that unregisters itself): keep it.
	const TSharedRef<FTabSpawnerEntry> KeepSpawner = Spawner;
	TSharedRef<SDockTab> Tab = KeepSpawner->GetOnSpawnTab().Execute(Args);
	// Gives the tab its way back to this manager, which RequestCloseTab and IsForeground rely on.
	Tab->HostSetManager(AsShared(), TabId.TabType);
	// A label set by the spawn delegate wins; the display name only fills an empty one.
	if (Tab->GetTabLabel().IsEmpty())
	{
		Tab->SetLabel(KeepSpawner->GetDisplayName());
	}
	LiveTabs.Add(Tab);
	return Tab;
}

// The foreground tab is a weak pointer, so it never keeps a tab alive by itself.
void FTabManager::DrawAttention(const TSharedRef<SDockTab>& TabToHighlight)
{
	ForegroundTab = TabToHighlight;
}

TArray<TSharedRef<SDockTab>> FTabManager::HostGetLiveTabs() const
{
	return LiveTabs;
}

TSharedPtr<SDockTab> FTabManager::HostGetForegroundTab() const
{
	return ForegroundTab.Pin();
}

// Entries follow registration order. Registering an identifier again moves it to the end, as the
// old entry is removed first.
TArray<FText> FTabManager::HostGetWindowMenuEntries() const
{
	TArray<FText> Entries;
	for (const TSharedRef<FTabSpawnerEntry>& Entry : TabSpawners)
	{
		if (Entry->GetMenuType() != ETabSpawnerMenuType::Hidden)
		{
			Entries.Add(Entry->GetDisplayName());
		}
	}
	return Entries;
}

// Only closing the foreground tab moves the foreground, to the most recently spawned tab left.
// With A, B and C open and C in front, closing C brings B forward, while closing A leaves C in
// front.
void FTabManager::HostOnTabClosed(const TSharedRef<SDockTab>& ClosedTab)
{
	LiveTabs.Remove(ClosedTab);
	if (ForegroundTab.Pin() == ClosedTab)
	{
		ForegroundTab = LiveTabs.Num() > 0 ? TWeakPtr<SDockTab>(LiveTabs.Last()) : TWeakPtr<SDockTab>();
	}
}

void FTabManager::HostReset()
{
	// Iterates over a copy, because each tab that closes removes itself from LiveTabs.
	const TArray<TSharedRef<SDockTab>> Open = LiveTabs;
	for (const TSharedRef<SDockTab>& Tab : Open)
	{
		Tab->RequestCloseTab();
	}
	// Tabs that refused to close are still listed here and are dropped without their close
	// callback. The spawners go after the closing loop, so close callbacks can still look them up.
	LiveTabs.Empty();
	TabSpawners.Empty();
	ForegroundTab.Reset();
}

// ---- FGlobalTabmanager

FGlobalTabmanager::FGlobalTabmanager() = default;

const TSharedRef<FGlobalTabmanager>& FGlobalTabmanager::Get()
{
	// Must be created as a shared object, because SpawnTab calls AsShared on the manager.
	static const TSharedRef<FGlobalTabmanager> Instance = MakeShared<FGlobalTabmanager>();
	return Instance;
}

// Nomad spawners go into the same list as ordinary ones, so an identifier used by both means the
// later registration replaces the earlier.
FTabSpawnerEntry& FGlobalTabmanager::RegisterNomadTabSpawner(const FName TabId, const FOnSpawnTab& OnSpawnTab, const FCanSpawnTab& CanSpawnTab)
{
	return RegisterTabSpawner(TabId, OnSpawnTab, CanSpawnTab);
}

bool FGlobalTabmanager::UnregisterNomadTabSpawner(const FName TabId)
{
	return UnregisterTabSpawner(TabId);
}

TSharedPtr<SDockTab> FGlobalTabmanager::TryInvokeTab(const FTabId& TabId, bool bInvokeAsInactive)
{
	return FTabManager::TryInvokeTab(TabId, bInvokeAsInactive);
}

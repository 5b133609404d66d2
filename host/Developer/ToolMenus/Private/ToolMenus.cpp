// The menu system: menus, sections, entries, owners and start-up callbacks.
#include "ToolMenus.h"

#include "HostOnly/ToolMenusHost.h"

namespace
{
	struct FMenuSystemState
	{
		bool bReady = true;
		TArray<FSimpleMulticastDelegate::FDelegate> Pending;
		TUniquePtr<UToolMenus> Instance;
	};

	FMenuSystemState& State()
	{
		static FMenuSystemState Value;
		return Value;
	}

	void RunPendingCallbacks()
	{
		// A callback may register further callbacks; they run in the same pass.
		while (State().bReady && State().Pending.Num() > 0)
		{
			const FSimpleMulticastDelegate::FDelegate Callback = State().Pending[0];
			State().Pending.RemoveAt(0);
			Callback.ExecuteIfBound();
		}
	}
}

FToolMenuEntry& FToolMenuSection::AddMenuEntry(const FName InName, const TAttribute<FText>& InLabel, const TAttribute<FText>& InToolTip, const FSlateIcon& InIcon,
	const FToolUIActionChoice& InAction, const EUserInterfaceActionType::Type UserInterfaceActionType, const FName InTutorialHighlightName)
{
	FToolMenuEntry Entry;
	Entry.Name = InName;
	Entry.Owner = UToolMenus::Get()->CurrentOwner();
	Entry.Label = InLabel;
	Entry.ToolTip = InToolTip;
	Entry.Icon = InIcon;
	Entry.Action = InAction;
	Entry.UserInterfaceActionType = UserInterfaceActionType;
	Entry.TutorialHighlightName = InTutorialHighlightName;
	// An entry of the same name replaces the earlier one.
	Blocks.RemoveAll([&](const FToolMenuEntry& Existing) { return Existing.Name == InName && InName != NAME_None; });
	Blocks.Add(MoveTemp(Entry));
	return Blocks.Last();
}

FToolMenuEntry* FToolMenuSection::FindEntry(const FName InName)
{
	for (FToolMenuEntry& Entry : Blocks)
	{
		if (Entry.Name == InName)
		{
			return &Entry;
		}
	}
	return nullptr;
}

FToolMenuSection& UToolMenu::AddSection(const FName SectionName, const TAttribute<FText>& InLabel, const FToolMenuInsert InPosition)
{
	if (FToolMenuSection* Existing = FindSection(SectionName))
	{
		if (InLabel.IsSet())
		{
			Existing->Label = InLabel;
		}
		return *Existing;
	}
	FToolMenuSection Section;
	Section.Name = SectionName;
	Section.Label = InLabel;
	Section.InsertPosition = InPosition;
	Section.Owner = UToolMenus::Get()->CurrentOwner();
	Sections.Add(MoveTemp(Section));
	return Sections.Last();
}

FToolMenuSection* UToolMenu::FindSection(const FName SectionName)
{
	for (FToolMenuSection& Section : Sections)
	{
		if (Section.Name == SectionName)
		{
			return &Section;
		}
	}
	return nullptr;
}

void UToolMenu::RemoveSection(const FName SectionName)
{
	Sections.RemoveAll([&](const FToolMenuSection& Section) { return Section.Name == SectionName; });
}

UToolMenus::UToolMenus() = default;
UToolMenus::~UToolMenus() = default;

UToolMenus* UToolMenus::Get()
{
	if (!State().Instance)
	{
		State().Instance = MakeUnique<UToolMenus>();
	}
	return State().Instance.Get();
}

UToolMenus* UToolMenus::TryGet()
{
	return State().bReady ? Get() : nullptr;
}

bool UToolMenus::IsToolMenuUIEnabled()
{
	return true;
}

FDelegateHandle UToolMenus::RegisterStartupCallback(const FSimpleMulticastDelegate::FDelegate& InDelegate)
{
	State().Pending.Add(InDelegate);
	RunPendingCallbacks();
	return InDelegate.GetHandle();
}

void UToolMenus::UnRegisterStartupCallback(FDelegateHandle InHandle)
{
	State().Pending.RemoveAll([&](const FSimpleMulticastDelegate::FDelegate& Callback) { return Callback.GetHandle() == InHandle; });
}

void UToolMenus::UnRegisterStartupCallback(const void* UserPointer)
{
	State().Pending.RemoveAll([&](const FSimpleMulticastDelegate::FDelegate& Callback) { return Callback.IsBoundToObject(UserPointer); });
}

void UToolMenus::UnregisterOwner(FToolMenuOwner Owner)
{
	if (!Owner.IsSet() || !State().Instance)
	{
		return;
	}
	for (const TSharedRef<UToolMenu>& Menu : State().Instance->Menus)
	{
		TArray<FName> Emptied;
		for (FToolMenuSection& Section : Menu->Sections)
		{
			if (Section.Blocks.RemoveAll([&](const FToolMenuEntry& Entry) { return Entry.Owner == Owner; }) > 0 && Section.Blocks.Num() == 0)
			{
				Emptied.Add(Section.Name);
			}
		}
		// A section goes with its owner, or with the last owner whose entries were in it, once no entries are left.
		Menu->Sections.RemoveAll([&](const FToolMenuSection& Section)
			{ return Section.Blocks.Num() == 0 && (Section.Owner == Owner || Emptied.Contains(Section.Name)); });
	}
}

UToolMenu* UToolMenus::ExtendMenu(const FName Name)
{
	if (UToolMenu* Existing = FindMenu(Name))
	{
		return Existing;
	}
	TSharedRef<UToolMenu> Menu = MakeShared<UToolMenu>();
	Menu->MenuName = Name;
	Menus.Add(Menu);
	return &Menu.Get();
}

UToolMenu* UToolMenus::FindMenu(const FName Name)
{
	for (const TSharedRef<UToolMenu>& Menu : Menus)
	{
		if (Menu->MenuName == Name)
		{
			return &Menu.Get();
		}
	}
	return nullptr;
}

bool UToolMenus::IsMenuRegistered(const FName Name) const
{
	return const_cast<UToolMenus*>(this)->FindMenu(Name) != nullptr;
}

void UToolMenus::PushOwner(const FToolMenuOwner InOwner)
{
	OwnerStack.Add(InOwner);
}

void UToolMenus::PopOwner(const FToolMenuOwner InOwner)
{
	if (OwnerStack.Num() > 0 && OwnerStack.Last() == InOwner)
	{
		OwnerStack.Pop();
	}
}

FToolMenuOwner UToolMenus::CurrentOwner() const
{
	return OwnerStack.Num() > 0 ? OwnerStack.Last() : FToolMenuOwner();
}

namespace UE::ToolMenus::Host
{
	void SetMenusReady(bool bReady)
	{
		State().bReady = bReady;
		RunPendingCallbacks();
	}

	bool AreMenusReady()
	{
		return State().bReady;
	}

	int32 GetPendingStartupCallbackCount()
	{
		return State().Pending.Num();
	}

	void Reset()
	{
		State().Pending.Empty();
		State().Instance.Reset();
		State().bReady = true;
	}
}

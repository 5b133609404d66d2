// UToolMenus: the editor's menu system. Code extends menus by name; entries remember the owner that
// was current when they were added. Start-up callbacks run once the menu system is ready (at once
// when it already is).
#pragma once

#include "CoreMinimal.h"
#include "ToolMenu.h"
#include "ToolMenuEntry.h"
#include "ToolMenuMisc.h"
#include "ToolMenuOwner.h"
#include "ToolMenuSection.h"

class TOOLMENUS_API UToolMenus
{
public:
	static UToolMenus* Get();
	/** Null until the menu system is ready. */
	static UToolMenus* TryGet();
	static bool IsToolMenuUIEnabled();

	/** Runs the delegate once the menu system is ready; at once when it already is. */
	static FDelegateHandle RegisterStartupCallback(const FSimpleMulticastDelegate::FDelegate& InDelegate);
	/** Removes a pending start-up callback by its handle. */
	static void UnRegisterStartupCallback(FDelegateHandle InHandle);
	/** Removes every pending start-up callback bound to this object. */
	static void UnRegisterStartupCallback(const void* UserPointer);
	/** Removes every section and entry added while this owner was current. */
	static void UnregisterOwner(FToolMenuOwner Owner);

	/** The menu of that name, made empty when it does not exist yet (the menu it extends may be registered later). */
	UToolMenu* ExtendMenu(const FName Name);
	UToolMenu* FindMenu(const FName Name);
	bool IsMenuRegistered(const FName Name) const;

	void PushOwner(const FToolMenuOwner InOwner);
	void PopOwner(const FToolMenuOwner InOwner);
	FToolMenuOwner CurrentOwner() const;

	void RefreshAllWidgets() {}

	UToolMenus();
	~UToolMenus();

private:
	TArray<TSharedRef<UToolMenu>> Menus;
	TArray<FToolMenuOwner> OwnerStack;
};

/** Makes an owner current for a scope. */
struct FToolMenuOwnerScoped
{
	FToolMenuOwnerScoped(const FToolMenuOwner InOwner) : Owner(InOwner)
	{
		UToolMenus::Get()->PushOwner(InOwner);
	}
	~FToolMenuOwnerScoped()
	{
		UToolMenus::Get()->PopOwner(Owner);
	}
	FToolMenuOwner GetOwner() const
	{
		return Owner;
	}

private:
	FToolMenuOwner Owner;
};

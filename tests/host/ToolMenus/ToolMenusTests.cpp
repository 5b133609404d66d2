// Menu owners and start-up callbacks: entries go with their owner, callbacks wait for the menu system.
#include "CoreMinimal.h"
#include "HostOnly/ToolMenusHost.h"
#include "ToolMenus.h"

#include <gtest/gtest.h>

namespace
{
	struct FOwner
	{
		int32 Runs = 0;
		FName EntryName;
		void Register()
		{
			++Runs;
			FToolMenuOwnerScoped Scope(this);
			FToolMenuSection& Section = UToolMenus::Get()->ExtendMenu(FName(TEXT("Test.Menu")))->AddSection(FName(TEXT("Shared")));
			Section.AddMenuEntry(EntryName, FText::FromString(TEXT("Label")), FText(), FSlateIcon(), FUIAction());
		}
	};

	TArray<FName> EntryNames()
	{
		TArray<FName> Names;
		if (UToolMenu* Menu = UToolMenus::Get()->FindMenu(FName(TEXT("Test.Menu"))))
		{
			for (const FToolMenuSection& Section : Menu->Sections)
			{
				for (const FToolMenuEntry& Entry : Section.Blocks)
				{
					Names.Add(Entry.Name);
				}
			}
		}
		return Names;
	}
}

TEST(ToolMenus, EntriesGoWithTheirOwnerAndCallbacksWaitUntilReady)
{
	UE::ToolMenus::Host::Reset();
	UE::ToolMenus::Host::SetMenusReady(false);
	FOwner First{0, FName(TEXT("First"))};
	FOwner Second{0, FName(TEXT("Second"))};
	FOwner Gone{0, FName(TEXT("Gone"))};
	for (FOwner* Owner : {&First, &Second, &Gone})
	{
		UToolMenus::RegisterStartupCallback(FSimpleMulticastDelegate::FDelegate::CreateRaw(Owner, &FOwner::Register));
	}
	UToolMenus::UnRegisterStartupCallback(&Gone);
	EXPECT_TRUE(EntryNames().IsEmpty());
	EXPECT_EQ(UE::ToolMenus::Host::GetPendingStartupCallbackCount(), 2);

	UE::ToolMenus::Host::SetMenusReady(true);
	EXPECT_EQ(EntryNames(), (TArray<FName>{FName(TEXT("First")), FName(TEXT("Second"))}));
	EXPECT_EQ(Gone.Runs, 0);
	// Once ready, a new callback runs at once, and only once.
	FOwner Late{0, FName(TEXT("Late"))};
	UToolMenus::RegisterStartupCallback(FSimpleMulticastDelegate::FDelegate::CreateRaw(&Late, &FOwner::Register));
	EXPECT_EQ(Late.Runs, 1);
	EXPECT_EQ(First.Runs, 1);

	UToolMenus::UnregisterOwner(&First);
	UToolMenus::UnregisterOwner(&Late);
	EXPECT_EQ(EntryNames(), TArray<FName>{FName(TEXT("Second"))});
	// The section was added by the first owner and stays while another owner's entry is in it.
	EXPECT_NE(UToolMenus::Get()->FindMenu(FName(TEXT("Test.Menu")))->FindSection(FName(TEXT("Shared"))), nullptr);
	UToolMenus::UnregisterOwner(&Second);
	EXPECT_EQ(UToolMenus::Get()->FindMenu(FName(TEXT("Test.Menu")))->FindSection(FName(TEXT("Shared"))), nullptr);
	UE::ToolMenus::Host::Reset();
}

// The rows of the two lists: number, name and status column, as the list views generate them.
#include "PanelTestFixture.h"

#include "Widgets/Views/STableRow.h"

using namespace UE::SlateTesting;

namespace
{
	// Puts hand-made records straight into the panel's two item arrays and checks the row widgets
	// built from them. A refresh request alone builds nothing; rows appear or go when the list is
	// painted, so a test has to paint before it looks. Lists find a row by the record's shared
	// pointer, so a test keeps the pointers it added. The Id is derived from the number, so "001"
	// gives "id-001".
	FCharPtr MakeRecord(const TCHAR* Number, const TCHAR* Name, const TCHAR* Status, bool bCloth, bool bAnimal, bool bHair)
	{
		FCharPtr Record = MakeShared<FPortalCharacter>();
		Record->Id = FString(TEXT("id-")) + Number;
		Record->Number = Number;
		Record->Name = Name;
		Record->Status = Status;
		Record->bCloth = bCloth;
		Record->bAnimal = bAnimal;
		Record->bHair = bHair;
		return Record;
	}
}

TEST_F(FPanelTest, RowsShowNumberNameAndStatus)
{
	struct FCase
	{
		FCharPtr Record;
		const TCHAR* StatusText;
		bool bReady;
	};
	// The completed status matches in any letter case. Hair alone adds nothing for a person (002),
	// while for an animal hair adds the mane and tail text and cloth is ignored (003, 004). A
	// status other than completed is shown as it is, even when empty (005, 006).
	const FCase Cases[] = {
		{MakeRecord(TEXT("001"), TEXT("Mira"), TEXT("completed"), true, false, true), TEXT("ready \u00B7 cloth & hair"), true},
		{MakeRecord(TEXT("002"), TEXT("Jon"), TEXT("Completed"), false, false, true), TEXT("ready"), true},
		{MakeRecord(TEXT("003"), TEXT("<Fox>"), TEXT("COMPLETED"), true, true, true), TEXT("ready \u00B7 animal \u00B7 mane & tail physics"), true},
		{MakeRecord(TEXT("004"), TEXT("Crab"), TEXT("completed"), true, true, false), TEXT("ready \u00B7 animal"), true},
		{MakeRecord(TEXT("005"), TEXT("Eve"), TEXT("processing"), true, false, false), TEXT("processing"), false},
		{MakeRecord(TEXT("006"), TEXT("Ann"), TEXT(""), false, false, false), TEXT(""), false},
	};
	// Stored before the panel is made, because the panel chooses its first page at that moment and
	// a token makes it the Characters page.
	StoreLegacyToken(TEXT("tok"));
	const TSharedRef<SQuivaraPanel> Panel = MakePanel();
	for (const FCase& Case : Cases)
	{
		(Case.Record->bAnimal ? Panel->AnimalItems : Panel->CharacterItems).Add(Case.Record);
	}
	Panel->CharacterList->RequestListRefresh();
	Panel->AnimalList->RequestListRefresh();
	// The Animals list is not on the shown page, so it generates its rows when that page is painted.
	D().Paint();
	Panel->CurrentTab = 1;
	D().Paint();
	// Records 001, 002, 005 and 006 are people, and 003 and 004 are animals.
	ASSERT_EQ(Panel->CharacterList->GetNumGeneratedChildren(), 4);
	ASSERT_EQ(Panel->AnimalList->GetNumGeneratedChildren(), 2);

	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Record->Name);
		const TSharedPtr<SListView<FCharPtr>> List = Case.Record->bAnimal ? Panel->AnimalList : Panel->CharacterList;
		const TSharedPtr<ITableRow> Row = List->WidgetFromItem(Case.Record);
		ASSERT_TRUE(Row.IsValid());
		// Compared by address: the row must point at the panel's own style, not at an equal copy.
		EXPECT_EQ(static_cast<STableRow<FCharPtr>*>(Row.Get())->HostGetStyle(), &Panel->RowStyle);
		const TArray<FString> Texts = FSlateDriver::GetTexts(Row->AsWidget());
		// An empty status still has its text block, so record 006 gives three texts too and the
		// indices below always mean the same columns.
		ASSERT_EQ(Texts.Num(), 3);
		EXPECT_EQ(Texts[0], Case.Record->Number);
		EXPECT_EQ(Texts[1], Case.Record->Name);
		EXPECT_EQ(Texts[2], Case.StatusText);

		TArray<TSharedRef<STextBlock>> Blocks;
		for (const TSharedRef<SWidget>& Widget : FSlateDriver(Row->AsWidget()).Collect(true))
		{
			if (dynamic_cast<STextBlock*>(&Widget.Get()))
			{
				Blocks.Add(StaticCastSharedRef<STextBlock>(Widget));
			}
		}
		EXPECT_TRUE(SameColor(Blocks[0]->GetColorAndOpacity().GetSpecifiedColor(), QVPanelTest::Muted()));
		EXPECT_TRUE(SameColor(Blocks[1]->GetColorAndOpacity().GetSpecifiedColor(), FLinearColor::White));
		// Only the status column changes colour with readiness; the number stays muted and the
		// name white.
		EXPECT_TRUE(SameColor(Blocks[2]->GetColorAndOpacity().GetSpecifiedColor(), Case.bReady ? QVPanelTest::Accent() : QVPanelTest::Muted()));
	}
}

TEST_F(FPanelTest, ListsKeepSingleSelectionAndDropRecordsThatLeave)
{
	StoreLegacyToken(TEXT("tok"));
	const TSharedRef<SQuivaraPanel> Panel = MakePanel();
	const FCharPtr First = MakeRecord(TEXT("1"), TEXT("A"), TEXT("completed"), false, false, false);
	const FCharPtr Second = MakeRecord(TEXT("2"), TEXT("B"), TEXT("completed"), false, false, false);
	Panel->CharacterItems = {First, Second};
	Panel->CharacterList->RequestListRefresh();
	const TSharedRef<SListView<FCharPtr>> List = Panel->CharacterList.ToSharedRef();
	ASSERT_TRUE(D().SelectRow(List, 0));
	ASSERT_TRUE(D().SelectRow(List, 1));
	// Choosing the second row replaces the first choice instead of adding to it.
	EXPECT_EQ(List->GetSelectedItems(), TArray<FCharPtr>{Second});

	// A new answer replaces the records: the old rows and the selection go at the next paint.
	Panel->CharacterItems = {MakeRecord(TEXT("2"), TEXT("B"), TEXT("completed"), false, false, false)};
	Panel->CharacterList->RequestListRefresh();
	D().Paint();
	// The new record has the same number and name as the selected one but is another object, so
	// the selection does not carry over to it.
	EXPECT_EQ(List->GetNumItemsSelected(), 0);
	EXPECT_EQ(List->GetNumGeneratedChildren(), 1);
	// Two rows for the first records and one for the replacement, so selecting and repainting
	// built no row twice.
	EXPECT_EQ(List->HostGetGenerateCount(), 3);
}

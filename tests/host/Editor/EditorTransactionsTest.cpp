// The editor engine: its world context, and transactions that undo and redo what Modify()
// recorded.
#include "EditorTestAssets.h"

#include "Editor.h"
#include "Engine/World.h"
#include "ScopedTransaction.h"
#include "Templates/Casts.h"
#include "Testing/ScopedEditorProject.h"

#include <gtest/gtest.h>

using namespace UE::EditorTests;

TEST(EditorEngine, WorldContextAndTheSeamsWithoutEditorOrWorld)
{
	{
		const FScopedEditorProject Project(TEXT("EditorWorld"));
		ASSERT_EQ(GEditor, Project.GetEditor());
		ASSERT_NE(Project.GetEditorWorld(), nullptr);
		EXPECT_EQ(GEditor->GetEditorWorldContext().World(), Project.GetEditorWorld());
		EXPECT_EQ(GEditor->GetEditorWorldContext().WorldType, EWorldType::Editor);
		EXPECT_EQ(GEngine, GEditor);
	}
	EXPECT_EQ(GEditor, nullptr);
	EXPECT_EQ(GEngine, nullptr);
	{
		UE::Editor::Host::FHostEditorOptions NoWorld;
		NoWorld.bCreateEditorWorld = false;
		const FScopedEditorProject Project(TEXT("EditorNoWorld"), NoWorld);
		ASSERT_NE(GEditor, nullptr);
		EXPECT_EQ(GEditor->GetEditorWorldContext().World(), nullptr);
	}
	{
		UE::Editor::Host::FHostEditorOptions NoEditor;
		NoEditor.bStartEditor = false;
		const FScopedEditorProject Project(TEXT("EditorNone"), NoEditor);
		EXPECT_EQ(GEditor, nullptr);
		// Without an editor a transaction does nothing and Modify records nothing.
		UFixtureNodeAsset* Asset = MakeNodeAsset(TEXT("/Game/NoEditor/Asset"));
		FScopedTransaction Transaction(FText::FromString(TEXT("Edit")));
		EXPECT_FALSE(Transaction.IsOutstanding());
		EXPECT_FALSE(Asset->Modify());
	}
}

TEST(EditorEngine, UndoPutsBackWhatModifyRecordedAndRedoAppliesItAgain)
{
	const FScopedEditorProject Project(TEXT("EditorUndo"));
	UFixtureNodeAsset* Asset = MakeNodeAsset(TEXT("/Game/Undo/Asset"));
	UFixtureNode* Node = Asset->Nodes[0];
	const TArray<FFixtureCurveRow> RowsBefore = Asset->Rows;
	Asset->GetPackage()->SetDirtyFlag(false);
	{
		FScopedTransaction Transaction(FText::FromString(TEXT("Reset Settings To Defaults")));
		EXPECT_TRUE(Transaction.IsOutstanding());
		EXPECT_TRUE(Asset->Modify());
		// A second Modify in the same transaction keeps the first record.
		Asset->Strength = 5.f;
		EXPECT_TRUE(Asset->Modify());
		Asset->Strength = 9.f;
		Asset->Rows[0].Keys = { 4.f };
		Asset->Rows.RemoveAt(1);
		Asset->Nodes.RemoveAt(0);
		Node->Modify();
		Node->PosX = -1;
	}
	EXPECT_TRUE(Asset->GetPackage()->IsDirty());
	ASSERT_EQ(GEditor->GetUndoCount(), 1);

	ASSERT_TRUE(GEditor->UndoTransaction());
	EXPECT_EQ(Asset->Strength, 0.1f);
	ASSERT_EQ(Asset->Rows.Num(), 2);
	EXPECT_EQ(Asset->Rows[0].Keys, RowsBefore[0].Keys);
	EXPECT_EQ(Asset->Rows[1].Name, RowsBefore[1].Name);
	ASSERT_EQ(Asset->Nodes.Num(), 2);
	EXPECT_EQ(Asset->Nodes[0], Node);
	EXPECT_EQ(Node->PosX, 100);
	EXPECT_FALSE(GEditor->UndoTransaction()) << "nothing more to undo";

	ASSERT_TRUE(GEditor->RedoTransaction());
	EXPECT_EQ(Asset->Strength, 9.f);
	ASSERT_EQ(Asset->Rows.Num(), 1);
	EXPECT_EQ(Asset->Rows[0].Keys, TArray<float>({ 4.f }));
	EXPECT_EQ(Node->PosX, -1);
	EXPECT_FALSE(GEditor->RedoTransaction());
}

TEST(EditorEngine, OnlyTransactionalObjectsInAKeptTransactionAreUndone)
{
	const FScopedEditorProject Project(TEXT("EditorUndoRules"));
	UFixtureNodeAsset* Asset = MakeNodeAsset(TEXT("/Game/Undo/Rules"));
	UFixturePin* Pin = CastChecked<UFixturePin>(Asset->Nodes[0]->Pin.Get());
	{
		FScopedTransaction Transaction(FText::FromString(TEXT("Not transactional")));
		EXPECT_FALSE(Pin->Modify()) << "made without RF_Transactional";
		Pin->PinName = TEXT("Changed");
	}
	{
		FScopedTransaction Transaction(FText::FromString(TEXT("Cancelled")));
		Asset->Modify();
		Asset->Strength = 3.f;
		Transaction.Cancel();
	}
	{
		FScopedTransaction Transaction(FText::FromString(TEXT("Not wanted")), false);
		EXPECT_FALSE(Transaction.IsOutstanding());
		EXPECT_FALSE(Asset->Modify());
	}
	// The first transaction recorded nothing, the cancelled one was dropped.
	ASSERT_TRUE(GEditor->UndoTransaction());
	EXPECT_EQ(Pin->PinName, FName(TEXT("Changed")));
	EXPECT_EQ(Asset->Strength, 3.f);
	EXPECT_FALSE(GEditor->UndoTransaction());
}

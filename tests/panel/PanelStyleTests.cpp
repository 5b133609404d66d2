// The panel's palette and styles as the widgets draw them: button states, rows, text looks.
#include "PanelTestFixture.h"

#include "Panel/QVPanelStyle.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Views/STableRow.h"

using namespace UE::SlateTesting;

namespace
{
	// Checks the panel's look by reading colours, fonts and paddings back from its widgets.
	// Buttons and rows are put into a state with the Host setters or the driver, and then the
	// brush they would draw in that state is asked for again. BrushColor reduces such a brush to
	// its tint and needs a non-null pointer. The row test goes two ways: first the style's brushes
	// directly, then one real row in the character list.
	FLinearColor BrushColor(const FSlateBrush* Brush)
	{
		return Brush->TintColor.GetSpecifiedColor();
	}
}

TEST_F(FPanelTest, ButtonsDrawTheirStateColours)
{
	const TSharedRef<SQuivaraPanel> Panel = MakePanel();
	struct FCase
	{
		const TCHAR* Label;
		FLinearColor Normal;
		FLinearColor Hovered;
		FLinearColor Pressed;
	};
	// Both buttons are on show without a stored token. Account is the current tab, yet its button
	// keeps the dark colours; the current tab is marked by its label and underline instead.
	const FCase Cases[] = {
		{TEXT("Connect"), Srgb(200, 241, 53), Srgb(215, 255, 60), Srgb(166, 200, 42)},
		{TEXT("Account"), Srgb(28, 28, 38), Srgb(44, 44, 58), Srgb(20, 20, 28)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Label));
		const TSharedRef<SButton> Button = D().FindButton(Case.Label).ToSharedRef();
		EXPECT_EQ(Button->HostGetBorderImage()->DrawAs, ESlateBrushDrawType::RoundedBox);
		EXPECT_EQ(Button->HostGetBorderImage()->OutlineSettings.CornerRadii, FVector4(6.0, 6.0, 6.0, 6.0));
		// The border image is fetched anew after each change, because the button chooses its brush
		// by state.
		EXPECT_TRUE(SameColor(BrushColor(Button->HostGetBorderImage()), Case.Normal));
		Button->HostSetHovered(true);
		EXPECT_TRUE(SameColor(BrushColor(Button->HostGetBorderImage()), Case.Hovered));
		// The hover is still on here, so this also checks that the pressed colour wins over the
		// hovered one.
		Button->HostSetPressed(true);
		EXPECT_TRUE(SameColor(BrushColor(Button->HostGetBorderImage()), Case.Pressed));
		// The same padding pressed or not: the label does not jump.
		EXPECT_EQ(Button->HostGetStyle()->NormalPadding, FMargin(14.0f, 8.0f, 14.0f, 8.0f));
		EXPECT_EQ(Button->HostGetStyle()->PressedPadding, FMargin(14.0f, 8.0f, 14.0f, 8.0f));
		// Both states are taken back so that nothing stays pressed or hovered for the checks that
		// follow.
		Button->HostSetPressed(false);
		Button->HostSetHovered(false);
	}
	// Labels: black on the accent button, white on dark ones, Bold 10.
	EXPECT_TRUE(SameColor(TextColor(TEXT("Connect")), FLinearColor::Black));
	const TSharedRef<STextBlock> Label = D().FindText(TEXT("Connect")).ToSharedRef();
	EXPECT_EQ(Label->GetFont().TypefaceFontName, FName(TEXT("Bold")));
	EXPECT_EQ(Label->GetFont().Size, 10.0f);
}

TEST_F(FPanelTest, TextLooks)
{
	// The returned panel is not needed: everything below goes through the driver.
	MakePanel();
	// Most of the texts are on the Settings page; the first two belong to the header, which shows
	// above any page.
	D().ClickButton(TEXT("Settings"));
	D().Paint();
	struct FCase
	{
		const TCHAR* Text;
		const TCHAR* Typeface;
		float Size;
		FLinearColor Color;
		bool bWraps;
	};
	const FLinearColor Muted = QVPanelTest::Muted();
	// "Import" and "Import into folder" are separate rows, so the lookup has to match whole texts.
	// A match on the beginning could hand back the size 15 heading for "Import", where 11 is
	// expected.
	const FCase Cases[] = {
		{TEXT("Import your rigged characters"), TEXT("Bold"), 15.0f, FLinearColor::White, false},
		{TEXT("Cloth and hair physics are set up automatically."), TEXT("Regular"), 9.0f, Muted, false},
		{TEXT("Import"), TEXT("Bold"), 11.0f, FLinearColor::White, false},
		{TEXT("Import into folder"), TEXT("Regular"), 9.0f, Muted, false},
		{TEXT("Strength"), TEXT("Regular"), 9.0f, Muted, false},
		{TEXT("Use the UE5 Mannequin skeleton of my project"), TEXT("Bold"), 9.0f, FLinearColor::White, false},
		{TEXT("Ticked: the character shares the Mannequin skeleton, so the Mannequin animations play on it. Unticked (\"keep my skeleton\"): it keeps its own skeleton, so no bone gets squeezed onto the Mannequin's proportions."),
			TEXT("Regular"), 8.0f, Muted, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Text));
		const TSharedPtr<STextBlock> Block = D().FindText(Case.Text);
		// Stops the test before the pointer is used if a text has been reworded or is not on show.
		ASSERT_TRUE(Block.IsValid());
		EXPECT_EQ(Block->GetFont().TypefaceFontName, FName(Case.Typeface));
		EXPECT_EQ(Block->GetFont().Size, Case.Size);
		EXPECT_TRUE(SameColor(Block->GetColorAndOpacity().GetSpecifiedColor(), Case.Color));
		EXPECT_EQ(Block->GetAutoWrapText(), Case.bWraps);
	}
	// The box has no text of its own to search for, so it is found through the label before it.
	const TSharedRef<SEditableTextBox> Folder = D().FindTextBoxAfterLabel(TEXT("Import into folder")).ToSharedRef();
	EXPECT_TRUE(SameColor(Folder->HostGetBackgroundColor().GetSpecifiedColor(), Srgb(4, 4, 6)));
	EXPECT_EQ(Folder->HostGetPadding(), FMargin(8.0f, 6.0f, 8.0f, 6.0f));
}

TEST_F(FPanelTest, RowStyleBrushes)
{
	const TSharedRef<SQuivaraPanel> Panel = MakePanel();
	// The accent at 22 percent opacity, so that the row's content stays readable over it.
	const FLinearColor Selected = Srgb(200, 241, 53).CopyWithNewOpacity(0.22f);
	const FTableRowStyle& Style = Panel->RowStyle;
	// Slate uses the active brushes while the list has focus and the inactive ones otherwise.
	// Giving all six the same colour keeps a selected row unchanged when focus moves.
	for (const FSlateBrush* Brush : {&Style.ActiveBrush, &Style.ActiveHoveredBrush, &Style.InactiveBrush, &Style.InactiveHoveredBrush,
			 &Style.ActiveHighlightedBrush, &Style.InactiveHighlightedBrush})
	{
		EXPECT_TRUE(SameColor(BrushColor(Brush), Selected));
	}
	EXPECT_TRUE(SameColor(BrushColor(&Style.EvenRowBackgroundBrush), FLinearColor::Transparent));
	EXPECT_TRUE(SameColor(BrushColor(&Style.OddRowBackgroundBrush), FLinearColor::Transparent));
	EXPECT_TRUE(SameColor(BrushColor(&Style.EvenRowBackgroundHoveredBrush), FLinearColor(1.0f, 1.0f, 1.0f, 0.06f)));
	EXPECT_TRUE(SameColor(BrushColor(&Style.OddRowBackgroundHoveredBrush), FLinearColor(1.0f, 1.0f, 1.0f, 0.06f)));

	// A row as the list draws it: faint white under the mouse, the accent when selected, with or without focus.
	Panel->CurrentTab = 0;
	FCharPtr Record = MakeShared<FPortalCharacter>();
	Record->Name = TEXT("Fox");
	Record->Status = TEXT("completed");
	Panel->CharacterItems.Add(Record);
	// The refresh only asks for new rows; they are made during the paint, so row 0 does not exist
	// before it.
	Panel->CharacterList->RequestListRefresh();
	D().Paint();
	const TSharedRef<ITableRow> Row = Panel->CharacterList->HostGetRows()[0];
	// The cast is unchecked and holds only while the list generates STableRow<FCharPtr> rows.
	// STableRow is itself a border, which gives access to its drawn image.
	SBorder& RowBorder = static_cast<STableRow<FCharPtr>&>(Row.Get());
	EXPECT_TRUE(SameColor(BrushColor(RowBorder.HostGetBorderImage()), FLinearColor::Transparent));
	RowBorder.HostSetHovered(true);
	EXPECT_TRUE(SameColor(BrushColor(RowBorder.HostGetBorderImage()), FLinearColor(1.0f, 1.0f, 1.0f, 0.06f)));
	// The hover is taken off first, so that the colour below comes from the selection alone.
	RowBorder.HostSetHovered(false);
	ASSERT_TRUE(D().SelectRow(Panel->CharacterList.ToSharedRef(), 0));
	EXPECT_TRUE(SameColor(BrushColor(RowBorder.HostGetBorderImage()), Selected));
	// Without focus the row changes from an active to an inactive brush, and the colour must stay
	// the same.
	FSlateApplication::Get().ClearKeyboardFocus();
	EXPECT_TRUE(SameColor(BrushColor(RowBorder.HostGetBorderImage()), Selected));
	// The list holds shared pointers, so this compares identity: the selection is the record added
	// above, not an equal copy.
	EXPECT_EQ(Panel->CharacterList->GetSelectedItems(), TArray<FCharPtr>{Record});
}

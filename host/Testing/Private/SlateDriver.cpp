// The Slate test driver.
#include "Testing/SlateDriver.h"

#include "Containers/Ticker.h"
#include "Framework/Docking/TabManager.h"

namespace UE::SlateTesting
{
	namespace
	{
		struct FVisit
		{
			TSharedRef<SWidget> Widget;
			TSharedPtr<SWidget> Parent;
		};

		/** Depth first, parents first; with bAll every widget made, else what a paint reaches. */
		TArray<FVisit> Walk(const TSharedRef<SWidget>& Root, bool bAll)
		{
			TArray<FVisit> Order;
			TArray<FVisit> Pending;
			Pending.Add(FVisit{Root, nullptr});
			while (Pending.Num() > 0)
			{
				const FVisit Visit = Pending.Pop();
				if (!bAll && !Visit.Widget->GetVisibility().IsVisible())
				{
					continue;
				}
				Order.Add(Visit);
				TArray<TSharedRef<SWidget>> Children;
				Visit.Widget->HostGetChildren(Children, bAll);
				for (int32 Index = Children.Num() - 1; Index >= 0; --Index)
				{
					Pending.Add(FVisit{Children[Index], Visit.Widget});
				}
			}
			return Order;
		}

		bool ContainsText(const TSharedRef<SWidget>& Widget, const FString& Text)
		{
			for (const FVisit& Visit : Walk(Widget, true))
			{
				if (const STextBlock* Block = dynamic_cast<const STextBlock*>(&Visit.Widget.Get()))
				{
					if (Block->GetText().ToString() == Text)
					{
						return true;
					}
				}
			}
			return false;
		}

		/** The first widget of that type after the text block with the label, in paint order. */
		template <typename WidgetType>
		TSharedPtr<WidgetType> FindAfterLabel(const TSharedRef<SWidget>& Root, const FString& Label, bool bAll)
		{
			bool bSeenLabel = false;
			for (const FVisit& Visit : Walk(Root, bAll))
			{
				if (!bSeenLabel)
				{
					const STextBlock* Block = dynamic_cast<const STextBlock*>(&Visit.Widget.Get());
					bSeenLabel = Block != nullptr && Block->GetText().ToString() == Label;
					continue;
				}
				if (dynamic_cast<WidgetType*>(&Visit.Widget.Get()) != nullptr)
				{
					return StaticCastSharedRef<WidgetType>(Visit.Widget);
				}
			}
			return nullptr;
		}
	}

	FScopedSlateApplication::FScopedSlateApplication()
	{
		FSlateApplication::Create();
	}

	FScopedSlateApplication::~FScopedSlateApplication()
	{
		FGlobalTabmanager::Get()->HostReset();
		if (FSlateApplication::IsInitialized())
		{
			FSlateApplication::Shutdown();
		}
	}

	void TickApplication(float DeltaSeconds)
	{
		FTSTicker::GetCoreTicker().Tick(DeltaSeconds);
		if (FSlateApplication::IsInitialized())
		{
			FSlateApplication::Get().Tick();
		}
	}

	FLinearColor ResolveColor(const FSlateColor& Color, const FLinearColor& Foreground)
	{
		return Color.GetColor(Foreground);
	}

	bool SameColor(const FLinearColor& A, const FLinearColor& B, float Tolerance)
	{
		return FMath::Abs(A.R - B.R) <= Tolerance && FMath::Abs(A.G - B.G) <= Tolerance && FMath::Abs(A.B - B.B) <= Tolerance && FMath::Abs(A.A - B.A) <= Tolerance;
	}

	FLinearColor Srgb(uint8 R, uint8 G, uint8 B)
	{
		return FLinearColor(FColor(R, G, B, 255));
	}

	FSlateDriver::FSlateDriver(const TSharedRef<SWidget>& InRoot) : Root(InRoot) {}

	void FSlateDriver::Paint() const
	{
		FSlateApplication::HostPaintTree(Root);
	}

	void FSlateDriver::Tick(float DeltaSeconds) const
	{
		TickApplication(DeltaSeconds);
		Paint();
	}

	TArray<TSharedRef<SWidget>> FSlateDriver::Collect(bool bAll) const
	{
		TArray<TSharedRef<SWidget>> Widgets;
		for (const FVisit& Visit : Walk(Root, bAll))
		{
			Widgets.Add(Visit.Widget);
		}
		return Widgets;
	}

	TSharedPtr<STextBlock> FSlateDriver::FindText(const FString& Text, bool bAll) const
	{
		for (const TSharedRef<STextBlock>& Block : FindAll<STextBlock>(bAll))
		{
			if (Block->GetText().ToString() == Text)
			{
				return Block;
			}
		}
		return nullptr;
	}

	TSharedPtr<SButton> FSlateDriver::FindButton(const FString& Label, bool bAll) const
	{
		for (const TSharedRef<SButton>& Button : FindAll<SButton>(bAll))
		{
			if (ContainsText(Button, Label))
			{
				return Button;
			}
		}
		return nullptr;
	}

	TSharedPtr<SCheckBox> FSlateDriver::FindCheckBox(const FString& Label, bool bAll) const
	{
		for (const TSharedRef<SCheckBox>& CheckBox : FindAll<SCheckBox>(bAll))
		{
			if (ContainsText(CheckBox, Label))
			{
				return CheckBox;
			}
		}
		return nullptr;
	}

	TSharedPtr<SEditableTextBox> FSlateDriver::FindTextBoxAfterLabel(const FString& Label, bool bAll) const
	{
		return FindAfterLabel<SEditableTextBox>(Root, Label, bAll);
	}

	TSharedPtr<SEditableTextBox> FSlateDriver::FindTextBoxByHint(const FString& Hint, bool bAll) const
	{
		for (const TSharedRef<SEditableTextBox>& Field : FindAll<SEditableTextBox>(bAll))
		{
			if (Field->GetHintText().ToString() == Hint)
			{
				return Field;
			}
		}
		return nullptr;
	}

	TSharedPtr<SSpinBox<float>> FSlateDriver::FindSpinBox(const FString& Label, bool bAll) const
	{
		return FindAfterLabel<SSpinBox<float>>(Root, Label, bAll);
	}

	bool FSlateDriver::IsShown(const TSharedRef<SWidget>& Widget) const
	{
		return Collect(false).Contains(Widget);
	}

	TSharedPtr<SWidget> FSlateDriver::FindParent(const TSharedRef<SWidget>& Widget) const
	{
		for (const FVisit& Visit : Walk(Root, true))
		{
			if (Visit.Widget == Widget)
			{
				return Visit.Parent;
			}
		}
		return nullptr;
	}

	bool FSlateDriver::Click(const TSharedRef<SButton>& Button) const
	{
		if (!IsShown(Button))
		{
			return false;
		}
		return Button->HostClick().IsEventHandled();
	}

	bool FSlateDriver::ClickButton(const FString& Label) const
	{
		const TSharedPtr<SButton> Button = FindButton(Label);
		return Button.IsValid() && Click(Button.ToSharedRef());
	}

	bool FSlateDriver::Toggle(const TSharedRef<SCheckBox>& CheckBox) const
	{
		if (!IsShown(CheckBox))
		{
			return false;
		}
		CheckBox->HostClick();
		return true;
	}

	void FSlateDriver::Type(const TSharedRef<SEditableTextBox>& Field, const FString& Text, bool bCommit) const
	{
		Field->HostTypeText(Text);
		if (bCommit)
		{
			Field->HostCommit(ETextCommit::OnEnter);
		}
	}

	void FSlateDriver::Drag(const TSharedRef<SSpinBox<float>>& SpinBox, const TArray<float>& Values) const
	{
		SpinBox->HostBeginDrag();
		for (float Value : Values)
		{
			SpinBox->HostDragTo(Value);
		}
		SpinBox->HostEndDrag();
	}

	void FSlateDriver::TypeValue(const TSharedRef<SSpinBox<float>>& SpinBox, const FString& Text) const
	{
		SpinBox->HostTypeValue(Text, ETextCommit::OnEnter);
	}

	TArray<FString> FSlateDriver::GetTexts(const TSharedRef<SWidget>& Widget)
	{
		TArray<FString> Texts;
		for (const FVisit& Visit : Walk(Widget, true))
		{
			if (const STextBlock* Block = dynamic_cast<const STextBlock*>(&Visit.Widget.Get()))
			{
				Texts.Add(Block->GetText().ToString());
			}
		}
		return Texts;
	}
}

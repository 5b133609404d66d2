// The application: start and stop, focus, and the paint pass over its roots.
#include "Framework/Application/SlateApplication.h"

#include "Framework/Docking/TabManager.h"

namespace UE::Slate::Private
{
	// The focus is kept outside the application object, behind these two functions. Declared by
	// hand here, they must match their definitions exactly or linking fails.
	SLATECORE_API void SetFocusedWidget(const TSharedPtr<SWidget>& InWidget);
	SLATECORE_API TSharedPtr<SWidget> GetFocusedWidget();
}

namespace
{
	// Returns a reference to the pointer itself, so that Create can fill it and Shutdown can empty
	// it.
	TSharedPtr<FSlateApplication>& CurrentApplication()
	{
		static TSharedPtr<FSlateApplication> Application;
		return Application;
	}
}

FSlateApplication::FSlateApplication() = default;
FSlateApplication::~FSlateApplication() = default;

// Calling it again while the application runs returns the same one, with its roots and frame count
// intact.
TSharedRef<FSlateApplication> FSlateApplication::Create()
{
	if (!CurrentApplication().IsValid())
	{
		CurrentApplication() = MakeShared<FSlateApplication>();
	}
	return CurrentApplication().ToSharedRef();
}

void FSlateApplication::Shutdown(bool bShutdownPlatform)
{
	(void)bShutdownPlatform;
	// Dropping the application would not clear the focus, as it is stored elsewhere. Open tabs are
	// not closed here; they belong to the global tab manager.
	UE::Slate::Private::SetFocusedWidget(nullptr);
	CurrentApplication().Reset();
}

bool FSlateApplication::IsInitialized()
{
	return CurrentApplication().IsValid();
}

// Never creates the application: call Create first, or test IsInitialized.
FSlateApplication& FSlateApplication::Get()
{
	checkf(IsInitialized(), TEXT("FSlateApplication::Get called while the UI framework is not running"));
	return *CurrentApplication();
}

// A null widget clears the focus and returns false. The result says only whether a widget was
// given.
bool FSlateApplication::SetKeyboardFocus(const TSharedPtr<SWidget>& OptionalWidgetToFocus, const EFocusCause::Type ReasonFocusIsChanging)
{
	(void)ReasonFocusIsChanging;
	UE::Slate::Private::SetFocusedWidget(OptionalWidgetToFocus);
	return OptionalWidgetToFocus.IsValid();
}

void FSlateApplication::ClearKeyboardFocus(const EFocusCause::Type ReasonFocusIsChanging)
{
	(void)ReasonFocusIsChanging;
	UE::Slate::Private::SetFocusedWidget(nullptr);
}

TSharedPtr<SWidget> FSlateApplication::GetKeyboardFocusedWidget() const
{
	return UE::Slate::Private::GetFocusedWidget();
}

void FSlateApplication::HostAddRoot(const TSharedRef<SWidget>& InRoot)
{
	// Adding a root twice keeps one entry, so it is painted once per tick.
	Roots.AddUnique(InRoot);
}

void FSlateApplication::HostRemoveRoot(const TSharedRef<SWidget>& InRoot)
{
	Roots.Remove(InRoot);
}

// Built anew on each call, so the caller may loop over it while tabs or roots come and go.
TArray<TSharedRef<SWidget>> FSlateApplication::HostGetRoots() const
{
	TArray<TSharedRef<SWidget>> All;
	for (const TSharedRef<SDockTab>& Tab : FGlobalTabmanager::Get()->HostGetLiveTabs())
	{
		All.Add(Tab);
	}
	for (const TSharedRef<SWidget>& Root : Roots)
	{
		All.Add(Root);
	}
	return All;
}

void FSlateApplication::HostPaintTree(const TSharedRef<SWidget>& InRoot)
{
	// Depth first, parents before children; a collapsed or hidden widget is not painted, nor is anything below it.
	TArray<TSharedRef<SWidget>> Pending;
	Pending.Add(InRoot);
	while (Pending.Num() > 0)
	{
		const TSharedRef<SWidget> Widget = Pending.Pop();
		if (!Widget->GetVisibility().IsVisible())
		{
			continue;
		}
		Widget->HostPaint();
		TArray<TSharedRef<SWidget>> Children;
		// Asked after painting, so children that a widget creates while it paints are included.
		// False leaves out the inactive pages of a switcher.
		Widget->HostGetChildren(Children, false);
		// Added in reverse because Pop takes the last one: for children A, B, C the list ends in
		// C, B, A, and A is painted with everything below it before B.
		for (int32 Index = Children.Num() - 1; Index >= 0; --Index)
		{
			Pending.Add(Children[Index]);
		}
	}
}

void FSlateApplication::Tick(ESlateTickType TickType)
{
	(void)TickType;
	// Counted before painting, so code run by the first tick reads 1.
	++FrameCount;
	// The roots are gathered once per tick: a tab opened while painting waits for the next tick.
	for (const TSharedRef<SWidget>& Root : HostGetRoots())
	{
		HostPaintTree(Root);
	}
}

// FSlateApplication: the running UI framework. The host's application paints its roots (the open
// dock tabs and any widget a test adds) on each tick, which evaluates every attribute the painted
// widgets hold and lets list views regenerate their rows.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/SWidget.h"

enum class ESlateTickType : uint8
{
	All,
	Time,
	PlatformAndInput,
	Widgets,
};

namespace EFocusCause
{
	enum Type : uint8
	{
		Mouse,
		Navigation,
		SetDirectly,
		Cleared,
		OtherWidgetLostFocus,
		WindowActivate,
	};
}

class SLATE_API FSlateApplication
{
public:
	/** Starts the UI framework (the editor does at start-up). */
	static TSharedRef<FSlateApplication> Create();
	/** Stops it; IsInitialized is false afterwards. */
	static void Shutdown(bool bShutdownPlatform = true);
	static bool IsInitialized();
	static FSlateApplication& Get();

	/** One frame of the UI: paints every root. */
	void Tick(ESlateTickType TickType = ESlateTickType::All);
	float GetDeltaTime() const
	{
		return DeltaTime;
	}

	bool SetKeyboardFocus(const TSharedPtr<SWidget>& OptionalWidgetToFocus, const EFocusCause::Type ReasonFocusIsChanging = EFocusCause::SetDirectly);
	void ClearKeyboardFocus(const EFocusCause::Type ReasonFocusIsChanging = EFocusCause::SetDirectly);
	TSharedPtr<SWidget> GetKeyboardFocusedWidget() const;

	/** Host: a widget painted as a window of its own (a test's panel outside a tab). */
	void HostAddRoot(const TSharedRef<SWidget>& InRoot);
	void HostRemoveRoot(const TSharedRef<SWidget>& InRoot);
	/** Host: the roots painted by Tick: the open tabs of the global tab manager, then the added roots. */
	TArray<TSharedRef<SWidget>> HostGetRoots() const;
	/** Host: one paint pass over a widget tree (visible widgets only, as the engine paints). */
	static void HostPaintTree(const TSharedRef<SWidget>& InRoot);
	/** Host: how many ticks have run. */
	int64 HostGetFrameCount() const
	{
		return FrameCount;
	}

	FSlateApplication();
	~FSlateApplication();

private:
	TArray<TSharedRef<SWidget>> Roots;
	float DeltaTime = 1.0f / 60.0f;
	int64 FrameCount = 0;
};

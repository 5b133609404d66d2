// SDockTab: a dockable tab holding one widget. Closing the tab releases its content.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class FTabManager;
struct FTabId;

enum ETabRole : uint8
{
	MajorTab,
	PanelTab,
	NomadTab,
	DocumentTab,
	NumRoles
};

class SLATE_API SDockTab : public SCompoundWidget
{
public:
	DECLARE_DELEGATE_OneParam(FOnTabClosedCallback, TSharedRef<SDockTab>);
	DECLARE_DELEGATE_RetVal(bool, FCanCloseTab);

	SLATE_BEGIN_ARGS(SDockTab) : _TabRole(ETabRole::PanelTab), _Label(), _ShouldAutosize(false) {}
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_ARGUMENT(ETabRole, TabRole)
	SLATE_ATTRIBUTE(FText, Label)
	SLATE_ARGUMENT(bool, ShouldAutosize)
	SLATE_EVENT(FOnTabClosedCallback, OnTabClosed)
	SLATE_EVENT(FCanCloseTab, OnCanCloseTab)
	SLATE_END_ARGS()

	SDockTab();
	virtual ~SDockTab() override;

	void Construct(const FArguments& InArgs);

	const TSharedRef<SWidget>& GetContent() const
	{
		return Content;
	}
	void SetContent(TSharedRef<SWidget> InContent);
	ETabRole GetTabRole() const
	{
		return TabRole;
	}
	FText GetTabLabel() const
	{
		return TabLabel.Get();
	}
	void SetLabel(const TAttribute<FText>& InTabLabel)
	{
		TabLabel = InTabLabel;
	}
	/** The identifier of the spawner that made the tab. */
	FName GetLayoutIdentifier() const
	{
		return LayoutIdentifier;
	}
	/** Closes the tab (unless its can-close delegate refuses); its content is released. */
	bool RequestCloseTab();
	bool IsForeground() const;
	/** Brings the tab to the front of its window. */
	void ActivateInParent();

	/** Host: set by the tab manager that spawned the tab. */
	void HostSetManager(const TSharedPtr<FTabManager>& InManager, FName InLayoutIdentifier)
	{
		Manager = InManager;
		LayoutIdentifier = InLayoutIdentifier;
	}
	bool HostIsClosed() const
	{
		return bClosed;
	}
	virtual void HostGetChildren(TArray<TSharedRef<SWidget>>& OutChildren, bool bAllChildren) const override;

private:
	TSharedRef<SWidget> Content;
	ETabRole TabRole = ETabRole::PanelTab;
	TAttribute<FText> TabLabel;
	FOnTabClosedCallback OnTabClosed;
	FCanCloseTab OnCanCloseTab;
	TWeakPtr<FTabManager> Manager;
	FName LayoutIdentifier;
	bool bClosed = false;
};

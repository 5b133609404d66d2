// FFeedbackContext: the output device long editor operations report through (warnings and
// errors of an import, a save) and ask for progress on. The host has no dialogs: messages go
// to the log, and the warnings and errors are counted so a caller can tell whether any came.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Internationalization/Text.h"
#include "Misc/OutputDevice.h"

class CORE_API FFeedbackContext : public FOutputDevice
{
public:
	FFeedbackContext() = default;
	virtual ~FFeedbackContext();

	/** Logs the line under its category; Warning and Error lines are also counted. */
	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;

	/** The host never asks: every question is answered yes, as an unattended editor does. */
	virtual bool YesNof(const FText& Question);

	/** Progress of a slow task; the host only logs the start and end of one. */
	virtual void BeginSlowTask(const FText& Task, bool ShowProgressDialog, bool bShowCancelButton = false);
	virtual void EndSlowTask();
	virtual bool ReceivedUserCancel()
	{
		return false;
	}

	int32 GetNumWarnings() const
	{
		return NumWarnings;
	}
	int32 GetNumErrors() const
	{
		return NumErrors;
	}
	void ResetCounts()
	{
		NumWarnings = 0;
		NumErrors = 0;
	}

private:
	int32 NumWarnings = 0;
	int32 NumErrors = 0;
};

#include "Misc/FeedbackContext.h"
#include "Misc/ITransaction.h"
#include "Misc/OutputDeviceRedirector.h"
#include "CoreGlobals.h"

namespace
{
	FFeedbackContext GHostFeedback;
}

FFeedbackContext* GWarn = &GHostFeedback;
ITransaction* GUndo = nullptr;

ITransaction::~ITransaction() = default;

FFeedbackContext::~FFeedbackContext() = default;

void FFeedbackContext::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	const ELogVerbosity::Type Level = ELogVerbosity::Type(Verbosity & ELogVerbosity::VerbosityMask);
	if (Level == ELogVerbosity::Warning)
	{
		++NumWarnings;
	}
	else if (Level == ELogVerbosity::Error || Level == ELogVerbosity::Fatal)
	{
		++NumErrors;
	}
	GLog->Serialize(V, Verbosity, Category);
}

bool FFeedbackContext::YesNof(const FText& Question)
{
	return true;
}

void FFeedbackContext::BeginSlowTask(const FText& Task, bool ShowProgressDialog, bool bShowCancelButton)
{
}

void FFeedbackContext::EndSlowTask()
{
}

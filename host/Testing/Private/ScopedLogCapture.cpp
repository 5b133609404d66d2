#include "Testing/ScopedLogCapture.h"
#include "CoreGlobals.h"
#include "HostOnly/LogHost.h"
#include "Misc/OutputDeviceRedirector.h"

FScopedLogCapture::FScopedLogCapture()
{
	GLog->AddOutputDevice(this);
}

FScopedLogCapture::~FScopedLogCapture()
{
	GLog->RemoveOutputDevice(this);
}

void FScopedLogCapture::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	FCapturedLogLine Line;
	Line.Category = Category.IsNone() ? FString() : Category.ToString();
	Line.Verbosity = (ELogVerbosity::Type)(Verbosity & ELogVerbosity::VerbosityMask);
	Line.Message = V ? V : TEXT("");
	std::lock_guard<std::mutex> Lock(Mutex);
	Lines.Add(MoveTemp(Line));
}

TArray<FCapturedLogLine> FScopedLogCapture::GetLines() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Lines;
}

int32 FScopedLogCapture::Count(const TCHAR* Category, ELogVerbosity::Type Verbosity, const TCHAR* Substring) const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	int32 Matches = 0;
	for (const FCapturedLogLine& Line : Lines)
	{
		if (Category && !(Line.Category == Category))
		{
			continue;
		}
		if (Verbosity != ELogVerbosity::NumVerbosity && Line.Verbosity != Verbosity)
		{
			continue;
		}
		if (Substring && !Line.Message.Contains(Substring, ESearchCase::CaseSensitive))
		{
			continue;
		}
		++Matches;
	}
	return Matches;
}

bool FScopedLogCapture::Contains(const TCHAR* Substring) const
{
	return Count(nullptr, ELogVerbosity::NumVerbosity, Substring) > 0;
}

TArray<FString> FScopedLogCapture::GetMessages(const TCHAR* Category) const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	TArray<FString> Messages;
	for (const FCapturedLogLine& Line : Lines)
	{
		if (!Category || Line.Category == Category)
		{
			Messages.Add(Line.Message);
		}
	}
	return Messages;
}

void FScopedLogCapture::Clear()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	Lines.Empty();
}

FScopedLogVerbosity::FScopedLogVerbosity(const TCHAR* CategoryName, ELogVerbosity::Type Verbosity)
	: Name(CategoryName)
{
	if (FLogCategoryBase* Category = UE::Host::FindLogCategory(CategoryName))
	{
		Previous = Category->GetVerbosity();
	}
	UE::Host::SetLogCategoryVerbosity(CategoryName, Verbosity);
}

FScopedLogVerbosity::~FScopedLogVerbosity()
{
	UE::Host::SetLogCategoryVerbosity(*Name, Previous == ELogVerbosity::NumVerbosity ? ELogVerbosity::Log : Previous);
}

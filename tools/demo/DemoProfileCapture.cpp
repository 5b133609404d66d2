#include "DemoProfileCapture.h"

#include "CoreGlobals.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/ScopeLock.h"

namespace
{
	/** The marker the physics node puts at the start of its profiling line. */
	const TCHAR* const ProfileMarker = TEXT("[qv-prof]");

	/** The number after Label in Line, or false. */
	bool ReadNumberAfter(const FString& Line, const TCHAR* Label, double& OutValue)
	{
		const int32 At = Line.Find(Label);
		if (At == INDEX_NONE)
		{
			return false;
		}
		OutValue = FCString::Atod(*Line + At + FCString::Strlen(Label));
		return true;
	}
}

FDemoProfileCapture::FDemoProfileCapture()
{
	GLog->AddOutputDevice(this);
}

FDemoProfileCapture::~FDemoProfileCapture()
{
	GLog->RemoveOutputDevice(this);
}

void FDemoProfileCapture::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	const FString Line(V);
	if (Line.Contains(ProfileMarker))
	{
		FScopeLock Guard(&Lock);
		Lines.Add(Line);
	}
}

TArray<FString> FDemoProfileCapture::GetLines() const
{
	FScopeLock Guard(&Lock);
	return Lines;
}

bool FDemoProfileCapture::GetAverages(double& OutMillisecondsPerEvaluation, double& OutStepsPerEvaluation) const
{
	// "[qv-prof] avg per evaluation: total T ms (...), S steps/eval, W warm-ups"
	const TArray<FString> Seen = GetLines();
	double SumMs = 0.0;
	double SumSteps = 0.0;
	int32 Count = 0;
	for (const FString& Line : Seen)
	{
		double Milliseconds = 0.0;
		FString StepsText;
		if (!ReadNumberAfter(Line, TEXT("total "), Milliseconds) || !Line.Split(TEXT("), "), nullptr, &StepsText))
		{
			continue;
		}
		SumMs += Milliseconds;
		SumSteps += FCString::Atod(*StepsText);
		++Count;
	}
	if (Count == 0)
	{
		return false;
	}
	OutMillisecondsPerEvaluation = SumMs / Count;
	OutStepsPerEvaluation = SumSteps / Count;
	return true;
}

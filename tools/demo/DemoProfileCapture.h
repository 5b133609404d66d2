// Collects the physics node's profiling lines from the log while the demo runs.
#pragma once

#include "CoreMinimal.h"
#include "HAL/CriticalSection.h"
#include "Misc/OutputDevice.h"

class FDemoProfileCapture : public FOutputDevice
{
public:
	/** Starts listening on the global log. */
	FDemoProfileCapture();
	virtual ~FDemoProfileCapture() override;

	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;
	virtual bool CanBeUsedOnAnyThread() const override { return true; }
	virtual bool CanBeUsedOnMultipleThreads() const override { return true; }

	/** The profiling lines seen so far. */
	TArray<FString> GetLines() const;

	/**
	 * Averages over the reports seen: milliseconds per evaluation and solver steps per
	 * evaluation. False when no report was logged.
	 */
	bool GetAverages(double& OutMillisecondsPerEvaluation, double& OutStepsPerEvaluation) const;

private:
	mutable FCriticalSection Lock;
	TArray<FString> Lines;
};

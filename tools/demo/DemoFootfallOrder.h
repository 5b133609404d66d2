// The order in which feet land, in words: as the gait is designed (each foot's lag behind the
// reference foot as a share of the stride) and as measured from a footfall pattern.
#pragma once

#include "CoreMinimal.h"

struct FDemoFootfallPattern;

namespace DemoFootfallOrder
{
	/**
	 * The design's lag of each of the pattern's feet behind its first foot (the reference, at 0) for the gait the
	 * pattern is named by; false for a gait or foot the design does not know. Four-legged gaits are on the right
	 * lead (the left lead is their mirror image); the many-legged wave runs from the back pair forward.
	 */
	bool ExpectedLags(const FDemoFootfallPattern& Pattern, TArray<double>& OutLags);

	/** The pattern's measured touchdowns as lags behind its first foot. */
	TArray<double> MeasuredLags(const FDemoFootfallPattern& Pattern);

	/** "hind left, then fore left with hind right, then fore right": feet in order of their lags, those within 0.04 of a stride together. */
	FString Describe(const TArray<FString>& FootNames, const TArray<double>& Lags);

	/** Whether two sets of lags give the same order in words. */
	bool SameOrder(const TArray<FString>& FootNames, const TArray<double>& A, const TArray<double>& B);
}

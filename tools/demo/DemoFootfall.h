// Footfall patterns measured from a contact timeline: the stride is the time from one touchdown of a
// reference foot to its next, and for every foot the share of strides in which it is down at each
// point of the stride's phase.
#pragma once

#include "CoreMinimal.h"

struct FDemoContactFrame;
struct FDemoFoot;

struct FDemoFootfallPattern
{
	/** The gait as the node named it during the measured strides, and how it was ridden. */
	FString Gait;
	FString Detail;
	TArray<FString> FootNames;
	TArray<FColor> FootColors;
	/** [foot][bin]: share of the strides (0 to 1) in which the foot was down at that phase. */
	TArray<TArray<float>> DownShare;
	/** Share of the stride each foot spends down (its duty factor). */
	TArray<double> Duty;
	/** The order the feet land in, in words: as the gait is designed and as measured (empty until set). */
	FString ExpectedOrder;
	FString MeasuredOrder;
	int32 NumStrides = 0;
	double StrideSeconds = 0.0;
	double MeanSpeed = 0.0;
};

namespace DemoFootfall
{
	/**
	 * Measures the strides that start and end between FromTime and ToTime, phase 0 being a touchdown of
	 * ReferenceFoot. False, with OutError set, when fewer than two whole strides lie in the window.
	 */
	bool Measure(const TArray<FDemoContactFrame>& Frames, const TArray<FDemoFoot>& Feet, int32 ReferenceFoot, double FromTime, double ToTime, int32 NumBins,
		FDemoFootfallPattern& OutPattern, FString& OutError);

	/**
	 * Phase at which a foot's longest stretch on the ground begins, reading the stride as a loop (a stance
	 * running over phase 1 continues at 0); -1 when the foot is never down in half the strides.
	 */
	double TouchdownPhase(const FDemoFootfallPattern& Pattern, int32 Foot);
}

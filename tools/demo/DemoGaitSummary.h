// The summary lines of a played gait script: the gaits in order, the frames written, what feet on the
// ground did, the fastest move of a foot, and the gait and speed timeline.
#pragma once

#include "CoreMinimal.h"

class FDemoFootContacts;
struct FDemoGaitRunOptions;
struct FDemoGaitCreature;
struct FDemoGaitRunResult;

namespace DemoGaitSummary
{
	/** One line: how many feet jumped between two times (see FDemoFootContacts::FindJumps), when, and the longest jump. */
	FString DescribeJumps(const FDemoGaitCreature& Creature, const FDemoFootContacts& Contacts, double FromTime, double ToTime);

	void AddRun(const FDemoGaitCreature& Creature, const FDemoGaitRunResult& Result, const FDemoFootContacts& Contacts, const FDemoGaitRunOptions& Options, TArray<FString>& OutLines);
}

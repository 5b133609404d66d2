// Records every line trace made against a world while it lives: tag, stat, channel, simple or
// complex collision, ignored actors, ends and result. For tests that check how code queries the
// ground (for example that every trace carries a given tag and ignores its owner).
#pragma once

#include "CoreMinimal.h"
#include "HostOnly/HostCollisionScene.h"

class AActor;
class UWorld;

class HOSTTESTING_API FScopedTraceLog
{
public:
	explicit FScopedTraceLog(UWorld* InWorld);
	~FScopedTraceLog();

	FScopedTraceLog(const FScopedTraceLog&) = delete;
	FScopedTraceLog& operator=(const FScopedTraceLog&) = delete;

	/** The traces so far, in the order they were made. */
	const TArray<FHostTraceRecord>& GetRecords() const { return Records; }
	int32 Num() const { return Records.Num(); }

	/** The traces with a tag. */
	TArray<FHostTraceRecord> GetRecordsWithTag(FName Tag) const;

	/** True when a record's query ignored the actor. */
	static bool Ignores(const FHostTraceRecord& Record, const AActor* Actor);

	void Reset() { Records.Reset(); }

private:
	UWorld* World = nullptr;
	int32 ObserverHandle = 0;
	TArray<FHostTraceRecord> Records;
};

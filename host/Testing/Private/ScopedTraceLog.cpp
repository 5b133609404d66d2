#include "Testing/ScopedTraceLog.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"

FScopedTraceLog::FScopedTraceLog(UWorld* InWorld)
	: World(InWorld)
{
	if (World)
	{
		ObserverHandle = World->HostGetCollisionScene().AddTraceObserver([this](const FHostTraceRecord& Record) { Records.Add(Record); });
	}
}

FScopedTraceLog::~FScopedTraceLog()
{
	if (World && IsValid(World))
	{
		World->HostGetCollisionScene().RemoveTraceObserver(ObserverHandle);
	}
}

TArray<FHostTraceRecord> FScopedTraceLog::GetRecordsWithTag(FName Tag) const
{
	TArray<FHostTraceRecord> Tagged;
	for (const FHostTraceRecord& Record : Records)
	{
		if (Record.TraceTag == Tag)
		{
			Tagged.Add(Record);
		}
	}
	return Tagged;
}

bool FScopedTraceLog::Ignores(const FHostTraceRecord& Record, const AActor* Actor)
{
	return Actor && Record.IgnoredActorIds.Contains(Actor->HostGetQueryId());
}

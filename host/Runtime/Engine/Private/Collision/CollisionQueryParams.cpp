#include "CollisionQueryParams.h"

#include "GameFramework/Actor.h"

FCollisionQueryParams FCollisionQueryParams::DefaultQueryParam(TEXT("DefaultQueryParam"), true);
FCollisionResponseParams FCollisionResponseParams::DefaultResponseParam;

FCollisionQueryParams::FCollisionQueryParams() = default;

FCollisionQueryParams::FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex, const AActor* InIgnoreActor)
	: TraceTag(InTraceTag)
	, bTraceComplex(bInTraceComplex)
{
	AddIgnoredActor(InIgnoreActor);
}

FCollisionQueryParams::FCollisionQueryParams(FName InTraceTag, const TStatId& InStatId, bool bInTraceComplex, const AActor* InIgnoreActor)
	: TraceTag(InTraceTag)
	, bTraceComplex(bInTraceComplex)
	, StatId(InStatId)
{
	AddIgnoredActor(InIgnoreActor);
}

void FCollisionQueryParams::AddIgnoredActor(const AActor* InIgnoreActor)
{
	if (InIgnoreActor)
	{
		AddIgnoredActor(InIgnoreActor->HostGetQueryId());
	}
}

void FCollisionQueryParams::AddIgnoredActor(const uint32 InIgnoreActorID)
{
	if (InIgnoreActorID != 0)
	{
		IgnoreActors.AddUnique(InIgnoreActorID);
	}
}

void FCollisionQueryParams::AddIgnoredActors(const TArray<AActor*>& InIgnoreActors)
{
	for (const AActor* Actor : InIgnoreActors)
	{
		AddIgnoredActor(Actor);
	}
}

void FCollisionQueryParams::AddIgnoredActors(const TArray<const AActor*>& InIgnoreActors)
{
	for (const AActor* Actor : InIgnoreActors)
	{
		AddIgnoredActor(Actor);
	}
}

void FCollisionQueryParams::ClearIgnoredActors()
{
	IgnoreActors.Reset();
}

void FCollisionQueryParams::AddIgnoredComponent(const UPrimitiveComponent* InIgnoreComponent)
{
	// Components are ignored by object identity; the host's static geometry is not made of components.
	if (InIgnoreComponent)
	{
		IgnoreComponents.AddUnique(static_cast<uint32>(reinterpret_cast<UPTRINT>(InIgnoreComponent) & 0xffffffffu));
	}
}

void FCollisionQueryParams::ClearIgnoredComponents()
{
	IgnoreComponents.Reset();
}

bool FCollisionQueryParams::HostIsActorIgnored(const AActor* Actor) const
{
	return Actor && IgnoreActors.Contains(Actor->HostGetQueryId());
}

FString FCollisionQueryParams::ToString() const
{
	return FString::Printf(TEXT("[%s:%s] TraceAsync(%d), TraceComplex(%d)"), *OwnerTag.ToString(), *TraceTag.ToString(), 0, bTraceComplex ? 1 : 0);
}

FCollisionResponseParams::FCollisionResponseParams(ECollisionResponse DefaultResponse)
	: CollisionResponse(DefaultResponse)
{
}

FCollisionResponseParams::FCollisionResponseParams(const FCollisionResponseContainer& ResponseContainer)
	: CollisionResponse(ResponseContainer)
{
}

// ---- FCollisionResponseContainer

FCollisionResponseContainer::FCollisionResponseContainer()
	: FCollisionResponseContainer(ECR_Block)
{
}

FCollisionResponseContainer::FCollisionResponseContainer(ECollisionResponse DefaultResponse)
{
	for (uint8& Response : EnumArray)
	{
		Response = static_cast<uint8>(DefaultResponse);
	}
}

bool FCollisionResponseContainer::SetResponse(ECollisionChannel Channel, ECollisionResponse NewResponse)
{
	if (Channel < 0 || Channel >= 32)
	{
		return false;
	}
	const uint8 Value = static_cast<uint8>(NewResponse);
	const bool bChanged = EnumArray[Channel] != Value;
	EnumArray[Channel] = Value;
	return bChanged;
}

bool FCollisionResponseContainer::SetAllChannels(ECollisionResponse NewResponse)
{
	bool bChanged = false;
	for (uint8& Response : EnumArray)
	{
		bChanged |= Response != static_cast<uint8>(NewResponse);
		Response = static_cast<uint8>(NewResponse);
	}
	return bChanged;
}

bool FCollisionResponseContainer::ReplaceChannels(ECollisionResponse OldResponse, ECollisionResponse NewResponse)
{
	bool bChanged = false;
	for (uint8& Response : EnumArray)
	{
		if (Response == static_cast<uint8>(OldResponse) && OldResponse != NewResponse)
		{
			Response = static_cast<uint8>(NewResponse);
			bChanged = true;
		}
	}
	return bChanged;
}

ECollisionResponse FCollisionResponseContainer::GetResponse(ECollisionChannel Channel) const
{
	if (Channel < 0 || Channel >= 32)
	{
		return ECR_Ignore;
	}
	return static_cast<ECollisionResponse>(EnumArray[Channel]);
}

const FCollisionResponseContainer& FCollisionResponseContainer::GetDefaultResponseContainer()
{
	static const FCollisionResponseContainer Default;
	return Default;
}

bool FCollisionResponseContainer::operator==(const FCollisionResponseContainer& Other) const
{
	for (int32 Index = 0; Index < 32; ++Index)
	{
		if (EnumArray[Index] != Other.EnumArray[Index])
		{
			return false;
		}
	}
	return true;
}

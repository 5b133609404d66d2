// UTexture: the base of texture assets: colour space and the render resource made from the pixels.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Texture.generated.h"

UCLASS(abstract)
class ENGINE_API UTexture : public UObject
{
	GENERATED_BODY()

public:
	UTexture(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The pixels are sRGB-encoded colour (true for images such as logos). */
	bool SRGB = true;

	/** Makes the render resource from the current pixels (the host counts the updates). */
	virtual void UpdateResource();

	/** Host: how many times the resource was updated. */
	int32 HostGetResourceUpdateCount() const
	{
		return ResourceUpdateCount;
	}

private:
	int32 ResourceUpdateCount = 0;
};

// UTexture2D: a two-dimensional texture with its pixels.
#pragma once

#include "CoreMinimal.h"
#include "Engine/Texture.h"
#include "PixelFormat.h"
#include "Texture2D.generated.h"

UCLASS(hidecategories = Object, BlueprintType)
class ENGINE_API UTexture2D : public UTexture
{
	GENERATED_BODY()

public:
	UTexture2D(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	int32 GetSizeX() const
	{
		return SizeX;
	}
	int32 GetSizeY() const
	{
		return SizeY;
	}
	EPixelFormat GetPixelFormat() const
	{
		return PixelFormat;
	}

	/** A new texture that is never saved, of that size, its pixels zero. */
	static UTexture2D* CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat = PF_B8G8R8A8, const FName InName = NAME_None);

	/** Host: the pixels, row by row from the top, 4 bytes each (B, G, R, A for PF_B8G8R8A8). */
	const TArray<uint8>& HostGetPixels() const
	{
		return Pixels;
	}
	void HostSetPixels(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat, TArray<uint8>&& InPixels);

private:
	int32 SizeX = 0;
	int32 SizeY = 0;
	EPixelFormat PixelFormat = PF_B8G8R8A8;
	TArray<uint8> Pixels;
};

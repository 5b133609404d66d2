// Textures.
#include "Engine/Texture2D.h"

#include "UObject/Package.h"

UTexture::UTexture(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

void UTexture::UpdateResource()
{
	++ResourceUpdateCount;
}

UTexture2D::UTexture2D(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer) {}

UTexture2D* UTexture2D::CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat, const FName InName)
{
	if (InSizeX <= 0 || InSizeY <= 0)
	{
		return nullptr;
	}
	UTexture2D* Texture = NewObject<UTexture2D>(GetTransientPackage(), InName, RF_Transient);
	TArray<uint8> Zero;
	Zero.SetNumZeroed(InSizeX * InSizeY * 4);
	Texture->HostSetPixels(InSizeX, InSizeY, InFormat, MoveTemp(Zero));
	return Texture;
}

void UTexture2D::HostSetPixels(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat, TArray<uint8>&& InPixels)
{
	SizeX = InSizeX;
	SizeY = InSizeY;
	PixelFormat = InFormat;
	Pixels = MoveTemp(InPixels);
}

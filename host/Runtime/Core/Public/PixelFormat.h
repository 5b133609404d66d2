// EPixelFormat: how a texture's pixels are laid out.
#pragma once

#include "CoreTypes.h"

enum EPixelFormat : uint8
{
	PF_Unknown = 0,
	PF_A32B32G32R32F = 1,
	/** 8 bits per channel, blue first, then green, red and alpha. */
	PF_B8G8R8A8 = 2,
	PF_G8 = 3,
	PF_FloatRGBA = 10,
	PF_R8G8B8A8 = 28,
	PF_MAX = 90,
};

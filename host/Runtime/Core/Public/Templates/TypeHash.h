// GetTypeHash for the basic types; classes provide theirs as friends found by argument lookup.
#pragma once

#include "CoreTypes.h"

#include <cstring>
#include <type_traits>

/** Combines two hashes; order-dependent. */
FORCEINLINE constexpr uint32 HashCombine(uint32 A, uint32 C)
{
	uint32 B = 0x9e3779b9;
	A += B;

	A -= B; A -= C; A ^= (C >> 13);
	B -= C; B -= A; B ^= (A << 8);
	C -= A; C -= B; C ^= (B >> 13);
	A -= B; A -= C; A ^= (C >> 12);
	B -= C; B -= A; B ^= (A << 16);
	C -= A; C -= B; C ^= (B >> 5);
	A -= B; A -= C; A ^= (C >> 3);
	B -= C; B -= A; B ^= (A << 10);
	C -= A; C -= B; C ^= (B >> 15);

	return C;
}

FORCEINLINE constexpr uint32 HashCombineFast(uint32 A, uint32 B)
{
	return A ^ (B + 0x9e3779b9 + (A << 6) + (A >> 2));
}

FORCEINLINE uint32 PointerHash(const void* Key)
{
	const UPTRINT PtrInt = reinterpret_cast<UPTRINT>(Key) >> 4;
	uint32 Hash = (uint32)PtrInt;
	Hash ^= (uint32)((uint64)PtrInt >> 32);
	Hash *= 0x9E3779B9u;
	return Hash;
}

FORCEINLINE uint32 PointerHash(const void* Key, uint32 C)
{
	return HashCombine(PointerHash(Key), C);
}

FORCEINLINE constexpr uint32 GetTypeHash(const uint8 A) { return A; }
FORCEINLINE constexpr uint32 GetTypeHash(const int8 A) { return (uint32)A; }
FORCEINLINE constexpr uint32 GetTypeHash(const uint16 A) { return A; }
FORCEINLINE constexpr uint32 GetTypeHash(const int16 A) { return (uint32)A; }
FORCEINLINE constexpr uint32 GetTypeHash(const uint32 A) { return A; }
FORCEINLINE constexpr uint32 GetTypeHash(const int32 A) { return (uint32)A; }
FORCEINLINE constexpr uint32 GetTypeHash(const uint64 A) { return (uint32)A + ((uint32)(A >> 32) * 23); }
FORCEINLINE constexpr uint32 GetTypeHash(const int64 A) { return GetTypeHash((uint64)A); }
FORCEINLINE constexpr uint32 GetTypeHash(const char A) { return (uint32)(uint8)A; }
FORCEINLINE constexpr uint32 GetTypeHash(const char16_t A) { return (uint32)A; }
FORCEINLINE constexpr uint32 GetTypeHash(const char32_t A) { return (uint32)A; }
FORCEINLINE constexpr uint32 GetTypeHash(const wchar_t A) { return (uint32)A; }
FORCEINLINE constexpr uint32 GetTypeHash(const bool A) { return A ? 1u : 0u; }
#if defined(__SIZEOF_LONG__) && __SIZEOF_LONG__ == 8
// long and long long are distinct types on Linux; int64 is one of them.
template <typename T>
FORCEINLINE constexpr std::enable_if_t<(std::is_same_v<T, long> || std::is_same_v<T, long long> || std::is_same_v<T, unsigned long> || std::is_same_v<T, unsigned long long>)
	&& !std::is_same_v<T, int64> && !std::is_same_v<T, uint64>, uint32>
GetTypeHash(const T A)
{
	return GetTypeHash((uint64)A);
}
#endif

FORCEINLINE uint32 GetTypeHash(const float Value)
{
	// +0 and -0 compare equal, so they must hash equal.
	const float V = Value == 0.0f ? 0.0f : Value;
	uint32 Bits;
	std::memcpy(&Bits, &V, sizeof(Bits));
	return Bits;
}

FORCEINLINE uint32 GetTypeHash(const double Value)
{
	const double V = Value == 0.0 ? 0.0 : Value;
	uint64 Bits;
	std::memcpy(&Bits, &V, sizeof(Bits));
	return GetTypeHash(Bits);
}

FORCEINLINE uint32 GetTypeHash(const void* A)
{
	return PointerHash(A);
}

FORCEINLINE uint32 GetTypeHash(void* A)
{
	return PointerHash(A);
}

/** The engine hashes TCHAR strings by content, ignoring case. */
CORE_API uint32 GetTypeHash(const TCHAR* Str);

template <typename EnumType>
FORCEINLINE constexpr std::enable_if_t<std::is_enum_v<EnumType>, uint32> GetTypeHash(EnumType E)
{
	return GetTypeHash((std::underlying_type_t<EnumType>)E);
}

template <typename T>
FORCEINLINE std::enable_if_t<!std::is_same_v<std::remove_cv_t<T>, TCHAR> && !std::is_void_v<T>, uint32> GetTypeHash(T* Ptr)
{
	return PointerHash(Ptr);
}

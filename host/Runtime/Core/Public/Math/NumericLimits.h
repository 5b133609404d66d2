// TNumericLimits: the engine's constexpr numeric limits. For floating point types Min() is the
// smallest positive normal value and Lowest() the most negative one, as in the engine.
#pragma once

#include "CoreTypes.h"

#include <limits>

template <typename NumericType>
struct TNumericLimits;

template <typename NumericType>
struct TNumericLimits<const NumericType> : public TNumericLimits<NumericType>
{
};

template <typename NumericType>
struct TNumericLimits<volatile NumericType> : public TNumericLimits<NumericType>
{
};

template <typename NumericType>
struct TNumericLimits<const volatile NumericType> : public TNumericLimits<NumericType>
{
};

namespace UE::Math::Private
{
template <typename T>
struct TStdNumericLimits
{
	typedef T NumericType;

	static constexpr NumericType Min()
	{
		return std::numeric_limits<T>::min();
	}

	static constexpr NumericType Max()
	{
		return std::numeric_limits<T>::max();
	}

	static constexpr NumericType Lowest()
	{
		return std::numeric_limits<T>::lowest();
	}
};
} // namespace UE::Math::Private

template <> struct TNumericLimits<uint8> : UE::Math::Private::TStdNumericLimits<uint8> {};
template <> struct TNumericLimits<uint16> : UE::Math::Private::TStdNumericLimits<uint16> {};
template <> struct TNumericLimits<uint32> : UE::Math::Private::TStdNumericLimits<uint32> {};
template <> struct TNumericLimits<uint64> : UE::Math::Private::TStdNumericLimits<uint64> {};
template <> struct TNumericLimits<int8> : UE::Math::Private::TStdNumericLimits<int8> {};
template <> struct TNumericLimits<int16> : UE::Math::Private::TStdNumericLimits<int16> {};
template <> struct TNumericLimits<int32> : UE::Math::Private::TStdNumericLimits<int32> {};
template <> struct TNumericLimits<int64> : UE::Math::Private::TStdNumericLimits<int64> {};
template <> struct TNumericLimits<float> : UE::Math::Private::TStdNumericLimits<float> {};
template <> struct TNumericLimits<double> : UE::Math::Private::TStdNumericLimits<double> {};
template <> struct TNumericLimits<ANSICHAR> : UE::Math::Private::TStdNumericLimits<ANSICHAR> {};
template <> struct TNumericLimits<TCHAR> : UE::Math::Private::TStdNumericLimits<TCHAR> {};

// One bit per field class: a field class's cast flags are its bit and its parents' bits.
#pragma once

#include "CoreTypes.h"

namespace UE::CoreUObject::Private::FieldClassId
{
	enum : uint64
	{
		Field = 1ull << 0,
		Property = 1ull << 1,
		NumericProperty = 1ull << 2,
		ByteProperty = 1ull << 3,
		Int8Property = 1ull << 4,
		Int16Property = 1ull << 5,
		IntProperty = 1ull << 6,
		Int64Property = 1ull << 7,
		UInt16Property = 1ull << 8,
		UInt32Property = 1ull << 9,
		UInt64Property = 1ull << 10,
		FloatProperty = 1ull << 11,
		DoubleProperty = 1ull << 12,
		BoolProperty = 1ull << 13,
		EnumProperty = 1ull << 14,
		NameProperty = 1ull << 15,
		StrProperty = 1ull << 16,
		TextProperty = 1ull << 17,
		StructProperty = 1ull << 18,
		ArrayProperty = 1ull << 19,
		ObjectPropertyBase = 1ull << 20,
		ObjectProperty = 1ull << 21,
		ClassProperty = 1ull << 22,
		SoftObjectProperty = 1ull << 23,
		SoftClassProperty = 1ull << 24,
		WeakObjectProperty = 1ull << 25,
	};
}

// Forward declarations of the most used Core types.
#pragma once

#include "CoreTypes.h"
#include "Containers/ContainersFwd.h"
#if __has_include("Math/MathFwd.h")
#include "Math/MathFwd.h"
#endif

class FName;
class FString;
class FText;
class FTextFormat;
class FFormatArgumentValue;

template <typename FuncType>
class TFunction;
template <typename FuncType>
class TUniqueFunction;
template <typename FuncType>
class TFunctionRef;

enum class ESPMode : uint8;
template <class ObjectType, ESPMode Mode>
class TSharedRef;
template <class ObjectType, ESPMode Mode>
class TSharedPtr;
template <class ObjectType, ESPMode Mode>
class TWeakPtr;
template <class ObjectType, ESPMode Mode>
class TSharedFromThis;

template <typename T>
struct TDefaultDelete;
template <typename T, typename Deleter>
class TUniquePtr;

template <typename OptionalType>
struct TOptional;

template <typename... Types>
struct TTuple;

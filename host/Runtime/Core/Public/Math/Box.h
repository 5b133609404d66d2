// TBox<T>: an axis-aligned box (FBox is the double form). An invalid box is empty: adding a
// point to it makes a box of that point.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/Matrix.h"
#include "Math/TransformNonVectorized.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

#include <type_traits>

namespace UE
{
namespace Math
{

template <typename T>
struct TBox
{
	static_assert(std::is_floating_point_v<T>, "T must be floating point");

public:
	using FReal = T;

	TVector<T> Min;
	TVector<T> Max;
	/** 1 when the box holds at least one point. */
	uint8 IsValid;

	/** An invalid (empty) box at the origin. */
	TBox() : Min(0, 0, 0), Max(0, 0, 0), IsValid(0) {}
	explicit TBox(EForceInit) : Min(0, 0, 0), Max(0, 0, 0), IsValid(0) {}
	TBox(const TVector<T>& InMin, const TVector<T>& InMax) : Min(InMin), Max(InMax), IsValid(1) {}
	/** The box of Count points (invalid for none). */
	TBox(const TVector<T>* Points, int32 Count) : Min(0, 0, 0), Max(0, 0, 0), IsValid(0)
	{
		for (int32 i = 0; i < Count; i++)
		{
			*this += Points[i];
		}
	}

	template <typename FArg, typename = std::enable_if_t<!std::is_same_v<T, FArg>>>
	explicit TBox(const TBox<FArg>& From) : Min((TVector<T>)From.Min), Max((TVector<T>)From.Max), IsValid(From.IsValid)
	{
	}

	static TBox<T> BuildAABB(const TVector<T>& Origin, const TVector<T>& Extent) { return TBox<T>(Origin - Extent, Origin + Extent); }

	FORCEINLINE bool operator==(const TBox<T>& Other) const { return (Min == Other.Min) && (Max == Other.Max); }
	FORCEINLINE bool operator!=(const TBox<T>& Other) const { return !(*this == Other); }
	bool Equals(const TBox<T>& Other, T Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return Min.Equals(Other.Min, Tolerance) && Max.Equals(Other.Max, Tolerance);
	}

	/** Grows to hold Other. */
	FORCEINLINE TBox<T>& operator+=(const TVector<T>& Other)
	{
		if (IsValid)
		{
			Min.X = FMath::Min(Min.X, Other.X);
			Min.Y = FMath::Min(Min.Y, Other.Y);
			Min.Z = FMath::Min(Min.Z, Other.Z);
			Max.X = FMath::Max(Max.X, Other.X);
			Max.Y = FMath::Max(Max.Y, Other.Y);
			Max.Z = FMath::Max(Max.Z, Other.Z);
		}
		else
		{
			Min = Max = Other;
			IsValid = 1;
		}
		return *this;
	}
	FORCEINLINE TBox<T> operator+(const TVector<T>& Other) const { return TBox<T>(*this) += Other; }
	FORCEINLINE TBox<T>& operator+=(const TBox<T>& Other)
	{
		if (IsValid && Other.IsValid)
		{
			Min.X = FMath::Min(Min.X, Other.Min.X);
			Min.Y = FMath::Min(Min.Y, Other.Min.Y);
			Min.Z = FMath::Min(Min.Z, Other.Min.Z);
			Max.X = FMath::Max(Max.X, Other.Max.X);
			Max.Y = FMath::Max(Max.Y, Other.Max.Y);
			Max.Z = FMath::Max(Max.Z, Other.Max.Z);
		}
		else if (Other.IsValid)
		{
			*this = Other;
		}
		return *this;
	}
	FORCEINLINE TBox<T> operator+(const TBox<T>& Other) const { return TBox<T>(*this) += Other; }

	/** 0: Min, 1: Max. */
	FORCEINLINE TVector<T>& operator[](int32 Index) { return Index == 0 ? Min : Max; }
	FORCEINLINE const TVector<T>& operator[](int32 Index) const { return Index == 0 ? Min : Max; }

	/** Squared distance from Point to the box (0 inside). */
	FORCEINLINE T ComputeSquaredDistanceToPoint(const TVector<T>& Point) const
	{
		T DistSquared = 0.f;
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			if (Point[Axis] < Min[Axis])
			{
				DistSquared += FMath::Square(Point[Axis] - Min[Axis]);
			}
			else if (Point[Axis] > Max[Axis])
			{
				DistSquared += FMath::Square(Point[Axis] - Max[Axis]);
			}
		}
		return DistSquared;
	}

	FORCEINLINE TBox<T> ExpandBy(T W) const { return TBox<T>(Min - TVector<T>(W, W, W), Max + TVector<T>(W, W, W)); }
	FORCEINLINE TBox<T> ExpandBy(const TVector<T>& V) const { return TBox<T>(Min - V, Max + V); }
	TBox<T> ExpandBy(const TVector<T>& Neg, const TVector<T>& Pos) const { return TBox<T>(Min - Neg, Max + Pos); }
	FORCEINLINE TBox<T> ShiftBy(const TVector<T>& Offset) const { return TBox<T>(Min + Offset, Max + Offset); }
	FORCEINLINE TBox<T> MoveTo(const TVector<T>& Destination) const
	{
		const TVector<T> Offset = Destination - GetCenter();
		return TBox<T>(Min + Offset, Max + Offset);
	}

	FORCEINLINE TVector<T> GetCenter() const { return TVector<T>((Min + Max) * 0.5f); }
	FORCEINLINE void GetCenterAndExtents(TVector<T>& Center, TVector<T>& Extents) const
	{
		Extents = GetExtent();
		Center = Min + Extents;
	}
	/** Half the size. */
	FORCEINLINE TVector<T> GetExtent() const { return (Max - Min) * 0.5f; }
	FORCEINLINE TVector<T> GetSize() const { return (Max - Min); }
	FORCEINLINE T GetVolume() const { return (Max.X - Min.X) * (Max.Y - Min.Y) * (Max.Z - Min.Z); }
	TVector<T> GetClosestPointTo(const TVector<T>& Point) const
	{
		TVector<T> ClosestPoint = Point;
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			if (Point[Axis] < Min[Axis])
			{
				ClosestPoint[Axis] = Min[Axis];
			}
			else if (Point[Axis] > Max[Axis])
			{
				ClosestPoint[Axis] = Max[Axis];
			}
		}
		return ClosestPoint;
	}

	/** Back to the invalid, empty box at the origin. */
	FORCEINLINE void Init()
	{
		Min = Max = TVector<T>::ZeroVector;
		IsValid = 0;
	}

	/** Closed boxes overlap (touching counts). */
	FORCEINLINE bool Intersect(const TBox<T>& Other) const
	{
		if ((Min.X > Other.Max.X) || (Other.Min.X > Max.X))
		{
			return false;
		}
		if ((Min.Y > Other.Max.Y) || (Other.Min.Y > Max.Y))
		{
			return false;
		}
		if ((Min.Z > Other.Max.Z) || (Other.Min.Z > Max.Z))
		{
			return false;
		}
		return true;
	}
	FORCEINLINE bool IntersectXY(const TBox<T>& Other) const
	{
		if ((Min.X > Other.Max.X) || (Other.Min.X > Max.X))
		{
			return false;
		}
		if ((Min.Y > Other.Max.Y) || (Other.Min.Y > Max.Y))
		{
			return false;
		}
		return true;
	}
	/** The overlap of the two boxes; an invalid box when they do not intersect. */
	TBox<T> Overlap(const TBox<T>& Other) const
	{
		if (Intersect(Other) == false)
		{
			static const TBox<T> EmptyBox(ForceInit);
			return EmptyBox;
		}
		TVector<T> MinVector, MaxVector;
		MinVector.X = FMath::Max(Min.X, Other.Min.X);
		MaxVector.X = FMath::Min(Max.X, Other.Max.X);
		MinVector.Y = FMath::Max(Min.Y, Other.Min.Y);
		MaxVector.Y = FMath::Min(Max.Y, Other.Max.Y);
		MinVector.Z = FMath::Max(Min.Z, Other.Min.Z);
		MaxVector.Z = FMath::Min(Max.Z, Other.Max.Z);
		return TBox<T>(MinVector, MaxVector);
	}

	/** Strictly inside (points on a face are outside). */
	FORCEINLINE bool IsInside(const TVector<T>& In) const
	{
		return ((In.X > Min.X) && (In.X < Max.X) && (In.Y > Min.Y) && (In.Y < Max.Y) && (In.Z > Min.Z) && (In.Z < Max.Z));
	}
	/** Inside or on a face. */
	FORCEINLINE bool IsInsideOrOn(const TVector<T>& In) const
	{
		return ((In.X >= Min.X) && (In.X <= Max.X) && (In.Y >= Min.Y) && (In.Y <= Max.Y) && (In.Z >= Min.Z) && (In.Z <= Max.Z));
	}
	FORCEINLINE bool IsInside(const TBox<T>& Other) const { return (IsInside(Other.Min) && IsInside(Other.Max)); }
	FORCEINLINE bool IsInsideXY(const TVector<T>& In) const { return ((In.X > Min.X) && (In.X < Max.X) && (In.Y > Min.Y) && (In.Y < Max.Y)); }

	/** The box around the transformed box (centre transformed, extent through the absolute matrix). */
	TBox<T> TransformBy(const TMatrix<T>& M) const
	{
		if (!IsValid)
		{
			return TBox<T>(ForceInit);
		}
		const TVector<T> Origin = (Max + Min) * 0.5f;
		const TVector<T> Extent = (Max - Min) * 0.5f;

		TVector<T> NewOrigin, NewExtent;
		for (int32 Col = 0; Col < 3; ++Col)
		{
			NewOrigin[Col] = Origin.X * M.M[0][Col] + Origin.Y * M.M[1][Col] + Origin.Z * M.M[2][Col] + M.M[3][Col];
			NewExtent[Col] = FMath::Abs(Extent.X * M.M[0][Col]) + FMath::Abs(Extent.Y * M.M[1][Col]) + FMath::Abs(Extent.Z * M.M[2][Col]);
		}
		return TBox<T>(NewOrigin - NewExtent, NewOrigin + NewExtent);
	}
	TBox<T> TransformBy(const TTransform<T>& M) const { return TransformBy(M.ToMatrixWithScale()); }
	TBox<T> InverseTransformBy(const TTransform<T>& M) const
	{
		const TVector<T> Vertices[8] = {
			TVector<T>(Min), TVector<T>(Min.X, Min.Y, Max.Z), TVector<T>(Min.X, Max.Y, Min.Z), TVector<T>(Max.X, Min.Y, Min.Z),
			TVector<T>(Max.X, Max.Y, Min.Z), TVector<T>(Max.X, Min.Y, Max.Z), TVector<T>(Min.X, Max.Y, Max.Z), TVector<T>(Max)};
		TBox<T> NewBox(ForceInit);
		for (int32 VertexIndex = 0; VertexIndex < 8; VertexIndex++)
		{
			NewBox += M.InverseTransformPosition(Vertices[VertexIndex]);
		}
		return NewBox;
	}

	/** "IsValid=%s, Min=(%s), Max=(%s)" with true/false and the vectors' ToString. */
	FString ToString() const
	{
		return FString::Printf(TEXT("IsValid=%s, Min=(%s), Max=(%s)"), IsValid ? TEXT("true") : TEXT("false"), *Min.ToString(), *Max.ToString());
	}
};

} // namespace Math
} // namespace UE

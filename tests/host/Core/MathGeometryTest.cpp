// FBox, FPlane and FSphere.
#include "Math/UnrealMath.h"
#include "MathTestSupport.h"

#include <gtest/gtest.h>

using QVMathTest::VectorsNear;

namespace
{
TEST(MathGeometryTest, BoxGrowsFromEmpty)
{
	FBox Box(ForceInit);
	EXPECT_FALSE(Box.IsValid);
	Box += FVector(1, 2, 3);
	EXPECT_TRUE(Box.IsValid);
	EXPECT_EQ(Box.Min, FVector(1, 2, 3));
	EXPECT_EQ(Box.Max, FVector(1, 2, 3));
	Box += FVector(-1, 5, 0);
	EXPECT_EQ(Box.Min, FVector(-1, 2, 0));
	EXPECT_EQ(Box.Max, FVector(1, 5, 3));
	EXPECT_EQ(Box.GetCenter(), FVector(0, 3.5, 1.5));
	EXPECT_EQ(Box.GetExtent(), FVector(1, 1.5, 1.5));
	EXPECT_EQ(Box.GetSize(), FVector(2, 3, 3));
	EXPECT_EQ(Box.GetVolume(), 18.0);
	FBox Other(ForceInit);
	Other += Box;
	EXPECT_EQ(Other, Box);
	Box += FBox(FVector(0, 0, 0), FVector(10, 1, 1));
	EXPECT_EQ(Box.Max, FVector(10, 5, 3));
	const FVector Points[] = {FVector(1, 1, 1), FVector(-2, 0, 4)};
	EXPECT_EQ(FBox(Points, 2), FBox(FVector(-2, 0, 1), FVector(1, 1, 4)));
	EXPECT_EQ(FBox::BuildAABB(FVector(1, 1, 1), FVector(1, 2, 3)), FBox(FVector(0, -1, -2), FVector(2, 3, 4)));
	EXPECT_EQ(FBox(FVector(0), FVector(1)).ToString(), FString(TEXT("IsValid=true, Min=(X=0.000 Y=0.000 Z=0.000), Max=(X=1.000 Y=1.000 Z=1.000)")));
}

TEST(MathGeometryTest, BoxInsideAndIntersection)
{
	const FBox Box(FVector(0, 0, 0), FVector(2, 2, 2));
	EXPECT_TRUE(Box.IsInside(FVector(1, 1, 1)));
	EXPECT_FALSE(Box.IsInside(FVector(2, 1, 1)));
	EXPECT_TRUE(Box.IsInsideOrOn(FVector(2, 1, 1)));
	EXPECT_TRUE(Box.Intersect(FBox(FVector(2, 2, 2), FVector(3, 3, 3))));
	EXPECT_FALSE(Box.Intersect(FBox(FVector(2.1, 0, 0), FVector(3, 3, 3))));
	EXPECT_EQ(Box.Overlap(FBox(FVector(1, 1, 1), FVector(3, 3, 3))), FBox(FVector(1, 1, 1), FVector(2, 2, 2)));
	EXPECT_FALSE(Box.Overlap(FBox(FVector(5), FVector(6))).IsValid);
	EXPECT_EQ(Box.ExpandBy(1), FBox(FVector(-1), FVector(3)));
	EXPECT_EQ(Box.ShiftBy(FVector(1, 0, 0)), FBox(FVector(1, 0, 0), FVector(3, 2, 2)));
	EXPECT_EQ(Box.GetClosestPointTo(FVector(5, -1, 1)), FVector(2, 0, 1));
	EXPECT_EQ(Box.ComputeSquaredDistanceToPoint(FVector(5, -1, 1)), 10.0);
}

TEST(MathGeometryTest, BoxTransform)
{
	const FBox Box(FVector(0, 0, 0), FVector(2, 1, 1));
	const FBox Turned = Box.TransformBy(FTransform(FRotator(0, 90, 0), FVector(10, 0, 0)));
	EXPECT_TRUE(VectorsNear(Turned.Min, FVector(9, 0, 0)));
	EXPECT_TRUE(VectorsNear(Turned.Max, FVector(10, 2, 1)));
	const FBox Scaled = Box.TransformBy(FScaleMatrix(FVector(-2, 1, 3)));
	EXPECT_TRUE(VectorsNear(Scaled.Min, FVector(-4, 0, 0)));
	EXPECT_TRUE(VectorsNear(Scaled.Max, FVector(0, 1, 3)));
	EXPECT_FALSE(FBox(ForceInit).TransformBy(FMatrix::Identity).IsValid);
	const FTransform T(FRotator(0, 90, 0), FVector(10, 0, 0));
	const FBox Back = Turned.InverseTransformBy(T);
	EXPECT_TRUE(VectorsNear(Back.Min, Box.Min));
	EXPECT_TRUE(VectorsNear(Back.Max, Box.Max));
}

TEST(MathGeometryTest, PlaneAndSphere)
{
	const FPlane Plane(FVector(0, 0, 5), FVector(0, 0, 1));
	EXPECT_EQ(Plane.W, 5.0);
	EXPECT_EQ(Plane.PlaneDot(FVector(1, 2, 8)), 3.0);
	const FPlane ThreePoints(FVector(0, 0, 1), FVector(1, 0, 1), FVector(0, 1, 1));
	EXPECT_TRUE(VectorsNear(ThreePoints.GetNormal(), FVector(0, 0, 1)));
	EXPECT_DOUBLE_EQ(ThreePoints.W, 1.0);
	EXPECT_TRUE(VectorsNear(FVector::PointPlaneProject(FVector(3, 4, 9), Plane), FVector(3, 4, 5)));
	EXPECT_TRUE(Plane.Flip().Equals(FPlane(0, 0, -1, -5)));

	const FSphere Sphere(FVector(1, 0, 0), 2);
	EXPECT_TRUE(Sphere.IsInside(FVector(2.9, 0, 0)));
	EXPECT_FALSE(Sphere.IsInside(FVector(3.1, 0, 0)));
	EXPECT_TRUE(Sphere.Intersects(FSphere(FVector(4, 0, 0), 1)));
	EXPECT_TRUE(FSphere(FVector(1, 0, 0), 1).IsInside(Sphere));
	const FSphere Moved = Sphere.TransformBy(FTransform(FQuat::Identity, FVector(0, 5, 0), FVector(1, 3, 2)));
	EXPECT_EQ(Moved.Center, FVector(1, 5, 0));
	EXPECT_EQ(Moved.W, 6.0);
}
} // namespace

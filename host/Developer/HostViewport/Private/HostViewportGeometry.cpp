// Drawing the static collision geometry of a scene: the ground and what stands on it.
#include "HostViewport/HostViewportFrame.h"

#include "HostOnly/HostCollisionScene.h"

namespace
{
	/** Upward normals steeper than this count as level ground, drawn as the ground grid. */
	constexpr double LevelNormalZ = 0.9999;

	bool IsNear(const FVector& Point, const FVector& Center, double HalfSize)
	{
		return FMath::Abs(Point.X - Center.X) <= HalfSize && FMath::Abs(Point.Y - Center.Y) <= HalfSize;
	}

	void AddTiltedPlane(FHostViewportFrame& Frame, const FHostCollisionPrimitive& Plane, const FVector& Center, double HalfSize, double Spacing)
	{
		const FVector Normal = Plane.GetUpVector().GetSafeNormal();
		const FVector Origin = Plane.Transform.GetTranslation();
		// The point of the plane nearest Center, and two directions along it.
		const FVector Middle = Center - Normal * FVector::DotProduct(Center - Origin, Normal);
		const FVector AxisA = FVector::CrossProduct(Normal, FMath::Abs(Normal.Z) < 0.9 ? FVector::UpVector : FVector::ForwardVector).GetSafeNormal();
		const FVector AxisB = FVector::CrossProduct(Normal, AxisA);
		const int32 HalfCount = FMath::Clamp((int32)(HalfSize / Spacing), 1, 200);
		const double Extent = HalfCount * Spacing;
		for (int32 Step = -HalfCount; Step <= HalfCount; ++Step)
		{
			Frame.AddLine(Middle + AxisA * (Step * Spacing) - AxisB * Extent, Middle + AxisA * (Step * Spacing) + AxisB * Extent, FHostViewportFrame::GeometryColor, 1.f,
				EHostViewportLayer::Grid);
			Frame.AddLine(Middle + AxisB * (Step * Spacing) - AxisA * Extent, Middle + AxisB * (Step * Spacing) + AxisA * Extent, FHostViewportFrame::GeometryColor, 1.f,
				EHostViewportLayer::Grid);
		}
	}

	void AddBox(FHostViewportFrame& Frame, const FHostCollisionPrimitive& Box, double Spacing)
	{
		const FQuat Rotation = Box.Transform.GetRotation().GetNormalized();
		const FVector Center = Box.Transform.GetTranslation();
		const FVector Extent = Box.BoxExtent.GetAbs();
		const auto Corner = [&](double SX, double SY, double SZ) { return Center + Rotation.RotateVector(FVector(SX * Extent.X, SY * Extent.Y, SZ * Extent.Z)); };
		const FColor& Color = FHostViewportFrame::GeometryColor;
		for (const double S : { -1.0, 1.0 })
		{
			for (const double T : { -1.0, 1.0 })
			{
				Frame.AddLine(Corner(-1, S, T), Corner(1, S, T), Color, 1.5f, EHostViewportLayer::Grid);
				Frame.AddLine(Corner(S, -1, T), Corner(S, 1, T), Color, 1.5f, EHostViewportLayer::Grid);
				Frame.AddLine(Corner(S, T, -1), Corner(S, T, 1), Color, 1.5f, EHostViewportLayer::Grid);
			}
		}
		// Lines across the top face along its longer side, so a slope shows its rise.
		const bool bAlongX = Extent.X >= Extent.Y;
		const double Long = bAlongX ? Extent.X : Extent.Y;
		const int32 Count = FMath::Clamp((int32)(2.0 * Long / Spacing), 1, 400);
		for (int32 Step = 1; Step < Count; ++Step)
		{
			const double At = -1.0 + 2.0 * Step / Count;
			if (bAlongX)
			{
				Frame.AddLine(Corner(At, -1, 1), Corner(At, 1, 1), Color, 1.f, EHostViewportLayer::Grid);
			}
			else
			{
				Frame.AddLine(Corner(-1, At, 1), Corner(1, At, 1), Color, 1.f, EHostViewportLayer::Grid);
			}
		}
	}

	void AddHeightField(FHostViewportFrame& Frame, const FHostHeightField& Field, const FVector& Center, double HalfSize)
	{
		if (!Field.IsValid())
		{
			return;
		}
		const auto Vertex = [&Field](int32 X, int32 Y) { return Field.Origin + FVector(X * Field.CellSize, Y * Field.CellSize, Field.Heights[Y * Field.NumX + X]); };
		// An edge is drawn when a cell on either side of it has a surface.
		const auto HasSurface = [&Field](int32 CellX, int32 CellY)
		{ return CellX >= 0 && CellY >= 0 && CellX < Field.NumX - 1 && CellY < Field.NumY - 1 && !Field.IsHole(CellX, CellY); };
		for (int32 Y = 0; Y < Field.NumY; ++Y)
		{
			for (int32 X = 0; X < Field.NumX; ++X)
			{
				const FVector Here = Vertex(X, Y);
				if (!IsNear(Here, Center, HalfSize))
				{
					continue;
				}
				if (X + 1 < Field.NumX && (HasSurface(X, Y) || HasSurface(X, Y - 1)))
				{
					Frame.AddLine(Here, Vertex(X + 1, Y), FHostViewportFrame::GeometryColor, 1.f, EHostViewportLayer::Grid);
				}
				if (Y + 1 < Field.NumY && (HasSurface(X, Y) || HasSurface(X - 1, Y)))
				{
					Frame.AddLine(Here, Vertex(X, Y + 1), FHostViewportFrame::GeometryColor, 1.f, EHostViewportLayer::Grid);
				}
			}
		}
	}
}

void FHostViewportFrame::AddCollisionGeometry(const FHostCollisionScene& Scene, const FVector& Center, double HalfSizeCm, double SpacingCm)
{
	const double Spacing = FMath::Max(SpacingCm, 1.0);
	const double HalfSize = FMath::Max(HalfSizeCm, Spacing);
	for (int32 Index = 0; Index < Scene.Num(); ++Index)
	{
		const FHostCollisionPrimitive& Primitive = Scene.Get(Index);
		if (!Primitive.bEnabled)
		{
			continue;
		}
		switch (Primitive.Shape)
		{
		case EHostCollisionShape::Plane:
		{
			const FVector Normal = Primitive.GetUpVector().GetSafeNormal();
			if (Normal.Z >= LevelNormalZ)
			{
				AddGroundGrid(Center, HalfSize, Spacing, Primitive.Transform.GetTranslation().Z);
			}
			else if (!Normal.IsNearlyZero())
			{
				AddTiltedPlane(*this, Primitive, Center, HalfSize, Spacing);
			}
			break;
		}
		case EHostCollisionShape::Box:
		{
			// Boxes are drawn whole when any part of them is near: a ramp reads only as a whole.
			const FVector Extent = Primitive.BoxExtent.GetAbs();
			const double Radius = Extent.Size();
			if (IsNear(Primitive.Transform.GetTranslation(), Center, HalfSize + Radius))
			{
				AddBox(*this, Primitive, Spacing);
			}
			break;
		}
		case EHostCollisionShape::HeightField:
			AddHeightField(*this, Primitive.HeightField, Center, HalfSize);
			break;
		}
	}
}

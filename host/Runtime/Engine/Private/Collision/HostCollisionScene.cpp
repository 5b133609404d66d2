#include "HostOnly/HostCollisionScene.h"

#include "GameFramework/Actor.h"

namespace
{
	/** Directions shorter than this (cm) count as no direction. */
	constexpr double MinDirectionLength = 1.e-8;

	/** Slack (in cell units) when deciding whether a point lies on a height-field triangle. */
	constexpr double TriangleSlack = 1.e-9;

	/** Floor of Value as a cell index within [0, MaxCell]; far-away values (and NaN) clamp before the conversion. */
	int32 ClampedCell(double Value, int32 MaxCell)
	{
		if (!(Value >= 0.0))
		{
			return 0;
		}
		return static_cast<int32>(FMath::Min(FMath::FloorToDouble(Value), static_cast<double>(MaxCell)));
	}

	/** A candidate hit of one primitive, before the nearest is chosen. */
	struct FCandidate
	{
		double Time = 2.0;
		FVector Point = FVector::ZeroVector;
		FVector Normal = FVector::UpVector;
		bool bStartPenetrating = false;
		double PenetrationDepth = 0.0;
		int32 FaceIndex = INDEX_NONE;
	};

	bool TracePlane(const FHostCollisionPrimitive& Plane, const FVector& Start, const FVector& End, FCandidate& Out)
	{
		const FVector Normal = Plane.GetUpVector().GetSafeNormal();
		if (Normal.IsNearlyZero())
		{
			return false;
		}
		const FVector Point = Plane.Transform.GetTranslation();
		const double StartDistance = FVector::DotProduct(Start - Point, Normal);
		const double EndDistance = FVector::DotProduct(End - Point, Normal);
		if (StartDistance < 0.0)
		{
			Out = FCandidate();
			Out.Time = 0.0;
			Out.Point = Start;
			Out.Normal = Normal;
			Out.bStartPenetrating = true;
			Out.PenetrationDepth = -StartDistance;
			return true;
		}
		if (EndDistance >= 0.0 || StartDistance - EndDistance <= 0.0)
		{
			return false;
		}
		Out = FCandidate();
		Out.Time = StartDistance / (StartDistance - EndDistance);
		Out.Point = Start + (End - Start) * Out.Time;
		Out.Normal = Normal;
		return true;
	}

	bool TraceBox(const FHostCollisionPrimitive& Box, const FVector& Start, const FVector& End, FCandidate& Out)
	{
		const FQuat Rotation = Box.Transform.GetRotation().GetNormalized();
		const FVector Center = Box.Transform.GetTranslation();
		const FVector Extent = Box.BoxExtent.GetAbs();
		const FVector LocalStart = Rotation.UnrotateVector(Start - Center);
		const FVector LocalDelta = Rotation.UnrotateVector(End - Start);

		const bool bInside = FMath::Abs(LocalStart.X) < Extent.X && FMath::Abs(LocalStart.Y) < Extent.Y && FMath::Abs(LocalStart.Z) < Extent.Z;
		if (bInside)
		{
			// The way out is through the nearest face.
			int32 Axis = 0;
			double Depth = Extent.X - FMath::Abs(LocalStart.X);
			for (int32 Candidate = 1; Candidate < 3; ++Candidate)
			{
				const double CandidateDepth = Extent[Candidate] - FMath::Abs(LocalStart[Candidate]);
				if (CandidateDepth < Depth)
				{
					Depth = CandidateDepth;
					Axis = Candidate;
				}
			}
			FVector LocalNormal = FVector::ZeroVector;
			LocalNormal[Axis] = LocalStart[Axis] >= 0.0 ? 1.0 : -1.0;
			Out = FCandidate();
			Out.Time = 0.0;
			Out.Point = Start;
			Out.Normal = Rotation.RotateVector(LocalNormal);
			Out.bStartPenetrating = true;
			Out.PenetrationDepth = Depth;
			return true;
		}

		double EnterTime = -UE_BIG_NUMBER;
		double ExitTime = UE_BIG_NUMBER;
		int32 EnterAxis = INDEX_NONE;
		double EnterSign = 0.0;
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			const double S = LocalStart[Axis];
			const double D = LocalDelta[Axis];
			const double E = Extent[Axis];
			if (FMath::Abs(D) < MinDirectionLength)
			{
				if (S < -E || S > E)
				{
					return false;
				}
				continue;
			}
			double Near = (-E - S) / D;
			double Far = (E - S) / D;
			double Sign = -1.0;
			if (Near > Far)
			{
				Swap(Near, Far);
				Sign = 1.0;
			}
			if (Near > EnterTime)
			{
				EnterTime = Near;
				EnterAxis = Axis;
				EnterSign = Sign;
			}
			ExitTime = FMath::Min(ExitTime, Far);
			if (EnterTime > ExitTime)
			{
				return false;
			}
		}
		if (EnterAxis == INDEX_NONE || EnterTime < 0.0 || EnterTime > 1.0)
		{
			return false;
		}
		FVector LocalNormal = FVector::ZeroVector;
		LocalNormal[EnterAxis] = EnterSign;
		Out = FCandidate();
		Out.Time = EnterTime;
		Out.Point = Start + (End - Start) * EnterTime;
		Out.Normal = Rotation.RotateVector(LocalNormal);
		return true;
	}

	/** Surface plane of one height-field triangle in world units: Z = A + B * X + C * Y (X, Y relative to the origin). */
	struct FTrianglePlane
	{
		double A = 0.0;
		double B = 0.0;
		double C = 0.0;
	};

	/** Triangle 0 of a cell holds the corners (0,0), (1,0), (1,1); triangle 1 holds (0,0), (1,1), (0,1). */
	FTrianglePlane GetTrianglePlane(const FHostHeightField& Field, int32 CellX, int32 CellY, int32 Triangle)
	{
		const double Size = Field.CellSize;
		const double H00 = Field.Heights[CellY * Field.NumX + CellX];
		const double H10 = Field.Heights[CellY * Field.NumX + CellX + 1];
		const double H01 = Field.Heights[(CellY + 1) * Field.NumX + CellX];
		const double H11 = Field.Heights[(CellY + 1) * Field.NumX + CellX + 1];
		const double SlopeX = Triangle == 0 ? (H10 - H00) / Size : (H11 - H01) / Size;
		const double SlopeY = Triangle == 0 ? (H11 - H10) / Size : (H01 - H00) / Size;
		FTrianglePlane Plane;
		Plane.B = SlopeX;
		Plane.C = SlopeY;
		Plane.A = Field.Origin.Z + H00 - SlopeX * (CellX * Size) - SlopeY * (CellY * Size);
		return Plane;
	}

	FVector GetTriangleNormal(const FTrianglePlane& Plane)
	{
		return FVector(-Plane.B, -Plane.C, 1.0).GetSafeNormal();
	}

	bool IsOnTriangle(int32 Triangle, double FracX, double FracY)
	{
		const bool bInCell = FracX >= -TriangleSlack && FracX <= 1.0 + TriangleSlack && FracY >= -TriangleSlack && FracY <= 1.0 + TriangleSlack;
		return bInCell && (Triangle == 0 ? FracX + TriangleSlack >= FracY : FracY + TriangleSlack >= FracX);
	}

	bool TraceHeightField(const FHostCollisionPrimitive& Primitive, const FVector& Start, const FVector& End, FCandidate& Out)
	{
		const FHostHeightField& Field = Primitive.HeightField;
		if (!Field.IsValid())
		{
			return false;
		}
		const double Size = Field.CellSize;
		const FVector LocalStart = Start - Field.Origin;
		const FVector LocalEnd = End - Field.Origin;

		double SurfaceZ = 0.0;
		if (Field.GetHeightAt(Start.X, Start.Y, SurfaceZ) && Start.Z < SurfaceZ)
		{
			const int32 CellX = ClampedCell(LocalStart.X / Size, Field.NumX - 2);
			const int32 CellY = ClampedCell(LocalStart.Y / Size, Field.NumY - 2);
			const double FracX = LocalStart.X / Size - CellX;
			const double FracY = LocalStart.Y / Size - CellY;
			Out = FCandidate();
			Out.Time = 0.0;
			Out.Point = Start;
			Out.Normal = GetTriangleNormal(GetTrianglePlane(Field, CellX, CellY, FracX >= FracY ? 0 : 1));
			Out.bStartPenetrating = true;
			Out.PenetrationDepth = SurfaceZ - Start.Z;
			return true;
		}

		// Cells under the trace's footprint, clamped to the grid.
		const int32 MinCellX = ClampedCell(FMath::Min(LocalStart.X, LocalEnd.X) / Size, Field.NumX - 2);
		const int32 MaxCellX = ClampedCell(FMath::Max(LocalStart.X, LocalEnd.X) / Size, Field.NumX - 2);
		const int32 MinCellY = ClampedCell(FMath::Min(LocalStart.Y, LocalEnd.Y) / Size, Field.NumY - 2);
		const int32 MaxCellY = ClampedCell(FMath::Max(LocalStart.Y, LocalEnd.Y) / Size, Field.NumY - 2);
		bool bFound = false;
		for (int32 CellY = MinCellY; CellY <= MaxCellY; ++CellY)
		{
			for (int32 CellX = MinCellX; CellX <= MaxCellX; ++CellX)
			{
				if (Field.IsHole(CellX, CellY))
				{
					continue;
				}
				for (int32 Triangle = 0; Triangle < 2; ++Triangle)
				{
					const FTrianglePlane Plane = GetTrianglePlane(Field, CellX, CellY, Triangle);
					// Height of the trace above the triangle's plane at its two ends; it must go from above to below.
					const double StartAbove = LocalStart.Z + Field.Origin.Z - (Plane.A + Plane.B * LocalStart.X + Plane.C * LocalStart.Y);
					const double EndAbove = LocalEnd.Z + Field.Origin.Z - (Plane.A + Plane.B * LocalEnd.X + Plane.C * LocalEnd.Y);
					if (StartAbove < 0.0 || EndAbove >= 0.0)
					{
						continue;
					}
					const double Time = StartAbove / (StartAbove - EndAbove);
					if (bFound && Time >= Out.Time)
					{
						continue;
					}
					const FVector Local = LocalStart + (LocalEnd - LocalStart) * Time;
					if (!IsOnTriangle(Triangle, Local.X / Size - CellX, Local.Y / Size - CellY))
					{
						continue;
					}
					Out = FCandidate();
					Out.Time = Time;
					Out.Point = Start + (End - Start) * Time;
					Out.Normal = GetTriangleNormal(Plane);
					Out.FaceIndex = 2 * (CellY * (Field.NumX - 1) + CellX) + Triangle;
					bFound = true;
				}
			}
		}
		return bFound;
	}

	bool TracePrimitive(const FHostCollisionPrimitive& Primitive, const FVector& Start, const FVector& End, FCandidate& Out)
	{
		switch (Primitive.Shape)
		{
		case EHostCollisionShape::Plane:
			return TracePlane(Primitive, Start, End, Out);
		case EHostCollisionShape::Box:
			return TraceBox(Primitive, Start, End, Out);
		case EHostCollisionShape::HeightField:
			return TraceHeightField(Primitive, Start, End, Out);
		}
		return false;
	}

	bool IsSeenBy(const FHostCollisionPrimitive& Primitive, bool bTraceComplex)
	{
		switch (Primitive.Complexity)
		{
		case EHostCollisionComplexity::SimpleOnly:
			return !bTraceComplex;
		case EHostCollisionComplexity::ComplexOnly:
			return bTraceComplex;
		case EHostCollisionComplexity::SimpleAndComplex:
		default:
			return true;
		}
	}
}

// ---- FHostHeightField

bool FHostHeightField::IsValid() const
{
	const bool bHolesValid = HoleCells.Num() == 0 || HoleCells.Num() == (NumX - 1) * (NumY - 1);
	return NumX >= 2 && NumY >= 2 && CellSize > 0.0 && Heights.Num() == NumX * NumY && bHolesValid;
}

bool FHostHeightField::IsHole(int32 CellX, int32 CellY) const
{
	return HoleCells.Num() > 0 && HoleCells[CellY * (NumX - 1) + CellX];
}

bool FHostHeightField::GetHeightAt(double X, double Y, double& OutZ) const
{
	if (!IsValid())
	{
		return false;
	}
	const double U = (X - Origin.X) / CellSize;
	const double V = (Y - Origin.Y) / CellSize;
	if (U < 0.0 || V < 0.0 || U > NumX - 1 || V > NumY - 1)
	{
		return false;
	}
	const int32 CellX = ClampedCell(U, NumX - 2);
	const int32 CellY = ClampedCell(V, NumY - 2);
	if (IsHole(CellX, CellY))
	{
		return false;
	}
	const FTrianglePlane Plane = GetTrianglePlane(*this, CellX, CellY, (U - CellX) >= (V - CellY) ? 0 : 1);
	OutZ = Plane.A + Plane.B * (X - Origin.X) + Plane.C * (Y - Origin.Y);
	return true;
}

// ---- FHostCollisionPrimitive

FHostCollisionPrimitive& FHostCollisionPrimitive::SetName(FName InName)
{
	Name = InName;
	return *this;
}

FHostCollisionPrimitive& FHostCollisionPrimitive::SetOwner(AActor* InOwner)
{
	Owner = InOwner;
	return *this;
}

FHostCollisionPrimitive& FHostCollisionPrimitive::SetObjectType(ECollisionChannel InObjectType)
{
	ObjectType = InObjectType;
	return *this;
}

FHostCollisionPrimitive& FHostCollisionPrimitive::SetResponseToChannel(ECollisionChannel Channel, ECollisionResponse Response)
{
	Responses.SetResponse(Channel, Response);
	return *this;
}

FHostCollisionPrimitive& FHostCollisionPrimitive::SetResponseToAllChannels(ECollisionResponse Response)
{
	Responses.SetAllChannels(Response);
	return *this;
}

FHostCollisionPrimitive& FHostCollisionPrimitive::SetComplexity(EHostCollisionComplexity InComplexity)
{
	Complexity = InComplexity;
	return *this;
}

// ---- FHostCollisionScene

FHostCollisionScene::FHostCollisionScene() = default;

FHostCollisionScene::~FHostCollisionScene()
{
	Reset();
}

FHostCollisionPrimitive& FHostCollisionScene::Add(EHostCollisionShape Shape)
{
	FHostCollisionPrimitive* Primitive = new FHostCollisionPrimitive();
	Primitive->Shape = Shape;
	Primitives.Add(Primitive);
	return *Primitive;
}

FHostCollisionPrimitive& FHostCollisionScene::AddPlane(const FVector& Point, const FVector& Normal)
{
	FHostCollisionPrimitive& Plane = Add(EHostCollisionShape::Plane);
	const FVector Up = Normal.GetSafeNormal();
	Plane.Transform = FTransform(FQuat::FindBetweenNormals(FVector::UpVector, Up.IsNearlyZero() ? FVector::UpVector : Up), Point);
	return Plane;
}

FHostCollisionPrimitive& FHostCollisionScene::AddGround(double Height)
{
	return AddPlane(FVector(0.0, 0.0, Height), FVector::UpVector);
}

FHostCollisionPrimitive& FHostCollisionScene::AddBox(const FVector& Center, const FVector& Extent, const FRotator& Rotation)
{
	return AddBox(Center, Extent, Rotation.Quaternion());
}

FHostCollisionPrimitive& FHostCollisionScene::AddBox(const FVector& Center, const FVector& Extent, const FQuat& Rotation)
{
	FHostCollisionPrimitive& Box = Add(EHostCollisionShape::Box);
	Box.Transform = FTransform(Rotation.GetNormalized(), Center);
	Box.BoxExtent = Extent.GetAbs();
	return Box;
}

FHostCollisionPrimitive& FHostCollisionScene::AddRamp(const FVector& BottomEdgeCenter, const FVector& Direction, double AngleDegrees, double Length,
	double Width, double Thickness)
{
	const FVector Flat = FVector(Direction.X, Direction.Y, 0.0).GetSafeNormal();
	const double Yaw = Flat.IsNearlyZero() ? 0.0 : FMath::RadiansToDegrees(FMath::Atan2(Flat.Y, Flat.X));
	// Positive pitch lifts the box's X axis: the slope rises along the direction.
	const FQuat Rotation = FRotator(AngleDegrees, Yaw, 0.0).Quaternion();
	const FVector Along = Rotation.GetAxisX();
	const FVector Up = Rotation.GetAxisZ();
	const FVector TopCenter = BottomEdgeCenter + Along * (Length * 0.5);
	return AddBox(TopCenter - Up * (Thickness * 0.5), FVector(Length * 0.5, Width * 0.5, Thickness * 0.5), Rotation);
}

FHostCollisionPrimitive& FHostCollisionScene::AddHeightField(const FHostHeightField& HeightField)
{
	FHostCollisionPrimitive& Field = Add(EHostCollisionShape::HeightField);
	Field.HeightField = HeightField;
	Field.Transform = FTransform(HeightField.Origin);
	return Field;
}

void FHostCollisionScene::Remove(const FHostCollisionPrimitive& Primitive)
{
	for (int32 Index = 0; Index < Primitives.Num(); ++Index)
	{
		if (Primitives[Index] == &Primitive)
		{
			delete Primitives[Index];
			Primitives.RemoveAt(Index);
			return;
		}
	}
}

void FHostCollisionScene::Reset()
{
	for (FHostCollisionPrimitive* Primitive : Primitives)
	{
		delete Primitive;
	}
	Primitives.Reset();
}

bool FHostCollisionScene::LineTraceSingle(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
	const FCollisionQueryParams& Params, const FCollisionResponseParams& ResponseParams) const
{
	OutHit = FHitResult(Start, End);

	FCandidate Best;
	bool bFound = false;
	const bool bCanBlock = !Params.bIgnoreBlocks && Params.MobilityType != EQueryMobilityType::Dynamic && TraceChannel >= 0 && TraceChannel < 32;
	for (const FHostCollisionPrimitive* Primitive : Primitives)
	{
		if (!bCanBlock || !Primitive->bEnabled || !IsSeenBy(*Primitive, Params.bTraceComplex))
		{
			continue;
		}
		const AActor* Owner = Primitive->Owner.Get();
		if (Owner && Params.HostIsActorIgnored(Owner))
		{
			continue;
		}
		const ECollisionResponse Response = FMath::Min(Primitive->Responses.GetResponse(TraceChannel),
			ResponseParams.CollisionResponse.GetResponse(Primitive->ObjectType));
		if (Response != ECR_Block)
		{
			continue;
		}
		FCandidate Candidate;
		if (!TracePrimitive(*Primitive, Start, End, Candidate))
		{
			continue;
		}
		if (Candidate.bStartPenetrating && !Params.bFindInitialOverlaps)
		{
			continue;
		}
		// Ties go to the primitive placed first.
		if (!bFound || Candidate.Time < Best.Time)
		{
			Best = Candidate;
			Best.FaceIndex = (Params.bTraceComplex && Params.bReturnFaceIndex) ? Candidate.FaceIndex : INDEX_NONE;
			bFound = true;
			OutHit.HitObjectHandle = FActorInstanceHandle(const_cast<AActor*>(Owner));
		}
	}

	if (bFound)
	{
		OutHit.bBlockingHit = true;
		OutHit.bStartPenetrating = Best.bStartPenetrating;
		OutHit.Time = static_cast<float>(Best.Time);
		OutHit.Distance = static_cast<float>((End - Start).Size() * Best.Time);
		OutHit.Location = Best.Point;
		OutHit.ImpactPoint = Best.Point;
		OutHit.Normal = Best.Normal;
		OutHit.ImpactNormal = Best.Normal;
		OutHit.PenetrationDepth = static_cast<float>(Best.PenetrationDepth);
		OutHit.FaceIndex = Best.FaceIndex;
	}
	else
	{
		OutHit.HitObjectHandle = FActorInstanceHandle();
	}

	if (Observers.Num() > 0)
	{
		FHostTraceRecord Record;
		Record.TraceTag = Params.TraceTag;
		Record.OwnerTag = Params.OwnerTag;
		if (const ANSICHAR* StatName = Params.StatId.GetStatDescriptionANSI())
		{
			Record.StatName = FString(StatName);
		}
		Record.TraceChannel = TraceChannel;
		Record.bTraceComplex = Params.bTraceComplex;
		for (const uint32 Id : Params.GetIgnoredActors())
		{
			Record.IgnoredActorIds.Add(Id);
		}
		Record.Start = Start;
		Record.End = End;
		Record.bBlockingHit = bFound;
		Record.Hit = OutHit;
		// Observers may remove themselves: call a copy.
		const TArray<FObserver> Calling = Observers;
		for (const FObserver& Observer : Calling)
		{
			Observer.Function(Record);
		}
	}
	return bFound;
}

int32 FHostCollisionScene::AddTraceObserver(FTraceObserver Observer)
{
	FObserver& Added = Observers.AddDefaulted_GetRef();
	Added.Handle = NextObserverHandle++;
	Added.Function = MoveTemp(Observer);
	return Added.Handle;
}

void FHostCollisionScene::RemoveTraceObserver(int32 Handle)
{
	Observers.RemoveAll([Handle](const FObserver& Observer) { return Observer.Handle == Handle; });
}

#include "HostOnly/ComponentMotionScript.h"

namespace
{
	/** Heading H0 turned by Yaw (radians) about world up. */
	FVector TurnAboutUp(const FVector& H0, double YawRad)
	{
		const double C = FMath::Cos(YawRad);
		const double S = FMath::Sin(YawRad);
		return FVector(H0.X * C - H0.Y * S, H0.X * S + H0.Y * C, H0.Z);
	}

	/** Distance covered at Speed over Tau seconds while the heading turns from Yaw0 at Rate (radians, radians/s). */
	FVector Displacement(const FVector& H0, double Yaw0, double Rate, double Speed, double Tau)
	{
		if (FMath::Abs(Rate * Tau) < 1e-9)
		{
			return TurnAboutUp(H0, Yaw0) * (Speed * Tau);
		}
		// Closed form of the integral of the turning heading, so any frame rate gives the same path.
		const double Yaw1 = Yaw0 + Rate * Tau;
		const double CosIntegral = (FMath::Sin(Yaw1) - FMath::Sin(Yaw0)) / Rate;
		const double SinIntegral = (FMath::Cos(Yaw0) - FMath::Cos(Yaw1)) / Rate;
		return FVector(H0.X * CosIntegral - H0.Y * SinIntegral, H0.X * SinIntegral + H0.Y * CosIntegral, H0.Z * Tau) * Speed;
	}
}

FHostComponentMotion& FHostComponentMotion::Run(double Duration, double Speed, double YawRateDeg)
{
	FHostMotionSegment& Segment = Segments.AddDefaulted_GetRef();
	Segment.Duration = Duration;
	Segment.Speed = Speed;
	Segment.YawRateDeg = YawRateDeg;
	return *this;
}

FHostComponentMotion& FHostComponentMotion::Stand(double Duration)
{
	return Run(Duration, 0.0, 0.0);
}

FHostComponentMotion& FHostComponentMotion::Teleport(const FVector& Offset, double YawDeg)
{
	FHostMotionSegment& Segment = Segments.AddDefaulted_GetRef();
	Segment.Duration = 0.0;
	Segment.TeleportOffset = Offset;
	Segment.TeleportYawDeg = YawDeg;
	return *this;
}

int32 FHostComponentMotion::FindSegment(double Time, double* OutTimeInSegment) const
{
	if (Segments.Num() == 0)
	{
		return INDEX_NONE;
	}
	double SegmentStart = 0.0;
	for (int32 Index = 0; Index < Segments.Num(); ++Index)
	{
		const double SegmentEnd = SegmentStart + FMath::Max(Segments[Index].Duration, 0.0);
		if (Time < SegmentEnd || Index == Segments.Num() - 1)
		{
			if (OutTimeInSegment)
			{
				*OutTimeInSegment = FMath::Max(Time - SegmentStart, 0.0);
			}
			return Index;
		}
		SegmentStart = SegmentEnd;
	}
	return INDEX_NONE;
}

FTransform FHostComponentMotion::Evaluate(double Time) const
{
	const FVector H0 = Start.GetRotation().RotateVector(LocalForward);
	FVector Location = Start.GetTranslation();
	double Yaw = 0.0;
	double SegmentStart = 0.0;
	for (int32 Index = 0; Index < Segments.Num(); ++Index)
	{
		const FHostMotionSegment& Segment = Segments[Index];
		if (Time < SegmentStart)
		{
			break;
		}
		Location += Segment.TeleportOffset;
		Yaw += FMath::DegreesToRadians(Segment.TeleportYawDeg);
		const double Duration = FMath::Max(Segment.Duration, 0.0);
		const bool bLast = Index == Segments.Num() - 1;
		const double Tau = bLast ? Time - SegmentStart : FMath::Min(Time - SegmentStart, Duration);
		const double Rate = FMath::DegreesToRadians(Segment.YawRateDeg);
		Location += Displacement(H0, Yaw, Rate, Segment.Speed, Tau);
		Yaw += Rate * Tau;
		SegmentStart += Duration;
	}
	const FQuat Turn(FVector(0.0, 0.0, 1.0), Yaw);
	return FTransform(Turn * Start.GetRotation(), Location, Start.GetScale3D());
}

FVector FHostComponentMotion::EvaluateVelocity(double Time) const
{
	const int32 Index = FindSegment(Time);
	if (Index == INDEX_NONE || Time < 0.0)
	{
		return FVector::ZeroVector;
	}
	const FVector H0 = Start.GetRotation().RotateVector(LocalForward);
	const FQuat Rotation = Evaluate(Time).GetRotation() * Start.GetRotation().Inverse();
	return Rotation.RotateVector(H0) * Segments[Index].Speed;
}

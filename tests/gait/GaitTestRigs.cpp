#include "gait/GaitTestRigs.h"

int32 FTestSkeleton::Add(const FString& Name, const TCHAR* Parent, const FVector& Position)
{
	int32 ParentIndex = INDEX_NONE;
	if (Parent != nullptr)
	{
		const FString ParentName(Parent);
		for (const TPair<FString, int32>& Entry : Effective)
		{
			if (Entry.Key == ParentName)
			{
				ParentIndex = Entry.Value;
			}
		}
	}
	if (Skipped.Contains(Name))
	{
		Effective.Add(TPair<FString, int32>(Name, ParentIndex));
		return INDEX_NONE;
	}
	const int32 Index = Names.Num();
	Names.Add(FName(*Name));
	Parents.Add(ParentIndex);
	Positions.Add(Position);
	Effective.Add(TPair<FString, int32>(Name, Index));
	return Index;
}

int32 FTestSkeleton::Find(const FString& Name) const
{
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		if (Names[Index].ToString() == Name)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

TArray<FTransform> FTestSkeleton::ComponentPose(double Scale) const
{
	TArray<FTransform> Pose;
	for (const FVector& Position : Positions)
	{
		Pose.Add(FTransform(FQuat::Identity, Position * Scale, FVector::OneVector));
	}
	return Pose;
}

TArray<FTransform> FTestSkeleton::LocalPose() const
{
	TArray<FTransform> Pose;
	for (int32 Index = 0; Index < Positions.Num(); ++Index)
	{
		const FVector ParentPosition = Parents[Index] == INDEX_NONE ? FVector::ZeroVector : Positions[Parents[Index]];
		Pose.Add(FTransform(FQuat::Identity, Positions[Index] - ParentPosition, FVector::OneVector));
	}
	return Pose;
}

void FTestSkeleton::RenameAll(FString (*Map)(const FString&))
{
	for (FName& Name : Names)
	{
		Name = FName(*Map(Name.ToString()));
	}
}

FString UpperCaseName(const FString& Name)
{
	return Name.ToUpper();
}

FTestSkeleton MakeQuadrupedSkeleton(const FQuadrupedShape& Shape)
{
	FTestSkeleton S;
	S.Skipped = Shape.Skip;
	S.Add(TEXT("root"), nullptr, FVector(0.0, 0.0, 0.0));
	S.Add(TEXT("pelvis"), TEXT("root"), FVector(-40.0, 0.0, 100.0));
	S.Add(TEXT("spine_01"), TEXT("pelvis"), FVector(-10.0, 0.0, 104.0));
	S.Add(TEXT("spine_02"), TEXT("spine_01"), FVector(20.0, 0.0, 108.0));
	S.Add(TEXT("neck"), TEXT("spine_02"), FVector(50.0, 0.0, 125.0));
	S.Add(TEXT("head"), TEXT("neck"), Shape.Head);
	S.Add(TEXT("ear_01_l"), TEXT("head"), Shape.Head + FVector(5.0, 5.0, 10.0));
	S.Add(TEXT("ear_01_r"), TEXT("head"), Shape.Head + FVector(5.0, -5.0, 10.0));
	S.Add(TEXT("tail_01"), TEXT("pelvis"), FVector(-60.0, 0.0, 100.0));
	S.Add(TEXT("tail_02"), TEXT("tail_01"), FVector(-75.0, 0.0, 90.0));

	struct FLegSpec
	{
		const TCHAR* Leg;
		const TCHAR* Side;
		const TCHAR* Parent;
		double X;
		double Y;
		double Knee;
	};
	const FLegSpec Legs[] = {
		{ TEXT("fore"), TEXT("l"), TEXT("spine_02"), 40.0, 15.0, Shape.KneeOffset },
		{ TEXT("fore"), TEXT("r"), TEXT("spine_02"), 40.0, -15.0, Shape.KneeOffset },
		{ TEXT("hind"), TEXT("l"), TEXT("pelvis"), -40.0, 15.0, -Shape.KneeOffset },
		{ TEXT("hind"), TEXT("r"), TEXT("pelvis"), -40.0, -15.0, -Shape.KneeOffset },
	};
	for (const FLegSpec& Leg : Legs)
	{
		const FString Suffix = FString::Printf(TEXT("_%s_%s"), Leg.Leg, Leg.Side);
		const FString ThighB = TEXT("thigh_b") + Suffix;
		const FString Thigh = TEXT("thigh") + Suffix;
		const FString Knee = TEXT("leg") + Suffix;
		const FString Foot = TEXT("foot") + Suffix;
		S.Add(ThighB, Leg.Parent, FVector(Leg.X, Leg.Y, 100.0));
		S.Add(Thigh, *ThighB, FVector(Leg.X, Leg.Y, 88.0));
		S.Add(Knee, *Thigh, FVector(Leg.X + Leg.Knee, Leg.Y, 52.0));
		S.Add(Foot, *Knee, FVector(Leg.X, Leg.Y, 16.0));
		S.Add(TEXT("toes") + Suffix, *Foot, FVector(Leg.X + 4.0, Leg.Y, 0.0));
	}
	return S;
}

FTestSkeleton MakeSpiderSkeleton(int32 Pairs, int32 Joints, double Height, bool bHead)
{
	FTestSkeleton S;
	S.Add(TEXT("root"), nullptr, FVector(0.0, 0.0, 0.0));
	S.Add(TEXT("pelvis"), TEXT("root"), FVector(0.0, 0.0, Height));
	if (bHead)
	{
		S.Add(TEXT("head"), TEXT("pelvis"), FVector(15.0, 0.0, Height));
	}
	S.Add(TEXT("abdomen_01"), TEXT("pelvis"), FVector(-15.0, 0.0, Height));
	for (int32 Pair = 1; Pair <= Pairs; ++Pair)
	{
		for (int32 Side = 0; Side < 2; ++Side)
		{
			const double Y = Side == 0 ? 1.0 : -1.0;
			const double X = 20.0 - 10.0 * Pair;
			FString Parent = TEXT("pelvis");
			for (int32 Joint = 1; Joint <= Joints; ++Joint)
			{
				// Out to the side and up, then down to the ground at the last joint.
				const double Share = Joints > 1 ? static_cast<double>(Joint - 1) / (Joints - 1) : 0.0;
				const double Z = Joint == Joints ? 0.0 : Height + 5.0 * Share;
				const FVector Position(X, Y * (5.0 + 25.0 * Share), Z);
				const FString Name = FString::Printf(TEXT("leg_%s%d_%02d"), Side == 0 ? TEXT("l") : TEXT("r"), Pair, Joint);
				S.Add(Name, *Parent, Position);
				Parent = Name;
			}
		}
	}
	return S;
}

FTestSkeleton MakeBipedSkeleton()
{
	FTestSkeleton S;
	S.Add(TEXT("root"), nullptr, FVector(0.0, 0.0, 0.0));
	S.Add(TEXT("pelvis"), TEXT("root"), FVector(0.0, 0.0, 95.0));
	S.Add(TEXT("spine_01"), TEXT("pelvis"), FVector(0.0, 0.0, 110.0));
	S.Add(TEXT("head"), TEXT("spine_01"), FVector(0.0, 0.0, 165.0));
	for (const TCHAR* Side : { TEXT("l"), TEXT("r") })
	{
		const double Y = FString(Side) == TEXT("l") ? 10.0 : -10.0;
		const FString Thigh = FString::Printf(TEXT("thigh_%s"), Side);
		const FString Calf = FString::Printf(TEXT("calf_%s"), Side);
		const FString Foot = FString::Printf(TEXT("foot_%s"), Side);
		S.Add(Thigh, TEXT("pelvis"), FVector(0.0, Y, 90.0));
		S.Add(Calf, *Thigh, FVector(2.0, Y, 48.0));
		S.Add(Foot, *Calf, FVector(0.0, Y, 8.0));
		S.Add(FString::Printf(TEXT("ball_%s"), Side), *Foot, FVector(12.0, Y, 0.0));
	}
	return S;
}

void PrintTo(const FName& Name, std::ostream* Out)
{
	*Out << TCHAR_TO_UTF8(*Name.ToString());
}

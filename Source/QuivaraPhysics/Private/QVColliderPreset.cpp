#include "QVColliderPreset.h"

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Physics/QVPhysicsConstants.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

namespace
{
	// A number that does not fit a float would put capsule ends or radii at infinity: such a value counts as absent.
	bool ToFiniteFloat(double Value, float& OutValue)
	{
		const float Narrowed = static_cast<float>(Value);
		if (!FMath::IsFinite(Narrowed))
		{
			return false;
		}
		OutValue = Narrowed;
		return true;
	}

	TSharedPtr<FJsonValue> FieldOfType(const FJsonObject& Object, const TCHAR* Name, EJson Type)
	{
		TSharedPtr<FJsonValue> Value = Object.TryGetField(Name);
		return Value.IsValid() && Value->Type == Type ? Value : TSharedPtr<FJsonValue>();
	}

	FQVCapsule ReadCapsule(const FJsonObject& Object)
	{
		FQVCapsule Capsule;
		if (const TSharedPtr<FJsonValue> DrivingBone = FieldOfType(Object, TEXT("driving_bone"), EJson::String))
		{
			Capsule.BoneA = FName(*DrivingBone->AsString());
		}
		if (const TSharedPtr<FJsonValue> EndBone = FieldOfType(Object, TEXT("end_bone"), EJson::String))
		{
			QVColliderPreset::ParseEndBone(EndBone->AsString(), Capsule.BoneB, Capsule.EndUpCm);
		}

		// Always overwritten: a missing, non-numeric or non-finite radius gives 0.
		Capsule.RadiusCm = 0.0f;
		if (const TSharedPtr<FJsonValue> Radius = FieldOfType(Object, TEXT("radius_cm"), EJson::Number))
		{
			ToFiniteFloat(Radius->AsNumber(), Capsule.RadiusCm);
		}
		if (const TSharedPtr<FJsonValue> Fixed = FieldOfType(Object, TEXT("fixed_radius"), EJson::Boolean))
		{
			Capsule.bFixedRadius = Fixed->AsBool();
		}
		if (const TSharedPtr<FJsonValue> Profile = FieldOfType(Object, TEXT("cloth_profile_cm"), EJson::Array))
		{
			TArray<float> Values;
			for (const TSharedPtr<FJsonValue>& Entry : Profile->AsArray())
			{
				float Value = 0.0f;
				if (Entry.IsValid() && Entry->Type == EJson::Number && ToFiniteFloat(Entry->AsNumber(), Value))
				{
					Values.Add(Value);
				}
			}
			if (Values.Num() >= 2)
			{
				Capsule.ClothProfileCm = MoveTemp(Values);
			}
		}
		if (const TSharedPtr<FJsonValue> CollidesWith = FieldOfType(Object, TEXT("collides_with"), EJson::Array))
		{
			for (const TSharedPtr<FJsonValue>& Entry : CollidesWith->AsArray())
			{
				if (!Entry.IsValid() || Entry->Type != EJson::String)
				{
					continue;
				}
				const FString Group = Entry->AsString();
				if (Group.Equals(TEXT("hair"), ESearchCase::IgnoreCase))
				{
					Capsule.bCollidesHair = true;
				}
				else if (Group.Equals(TEXT("skirt"), ESearchCase::IgnoreCase) || Group.Equals(TEXT("cloth"), ESearchCase::IgnoreCase)
					|| Group.Equals(TEXT("cape"), ESearchCase::IgnoreCase))
				{
					Capsule.bCollidesCloth = true;
				}
			}
		}

		// Forearms swing through skirts whatever the preset says.
		const FString BoneA = Capsule.BoneA.ToString();
		if (BoneA.Contains(TEXT("lowerarm"), ESearchCase::IgnoreCase) || BoneA.Contains(TEXT("forearm"), ESearchCase::IgnoreCase))
		{
			Capsule.bCollidesCloth = true;
		}
		// A head capsule without its own end offset reaches to the top of the head.
		if (Capsule.BoneB == FName(QVPhysics::HeadBone) && FMath::Abs(Capsule.EndUpCm) <= QVPhysics::HeadEndUpTolerance)
		{
			Capsule.EndUpCm = QVPhysics::DefaultHeadEndUpCm;
		}
		return Capsule;
	}
}

namespace QVColliderPreset
{
	void ParseEndBone(const FString& Text, FName& OutBone, float& OutEndUpCm)
	{
		FString Bone;
		FString Offset;
		OutEndUpCm = 0.0f;
		if (!Text.Split(TEXT("^"), &Bone, &Offset))
		{
			OutBone = FName(*Text);
			return;
		}
		OutBone = FName(*Bone);
		// The offset is written in metres.
		float EndUpCm = 0.0f;
		if (ToFiniteFloat(FCString::Atod(*Offset) * 100.0, EndUpCm))
		{
			OutEndUpCm = EndUpCm;
		}
	}

	EReadResult ReadCapsules(const FString& Text, TArray<FQVCapsule>& OutCapsules)
	{
		TSharedPtr<FJsonObject> Root;
		const TSharedRef<TJsonReader<TCHAR>> Reader = TJsonReaderFactory<TCHAR>::Create(Text);
		if (!FJsonSerializer::Deserialize(Reader, Root) || !Root.IsValid())
		{
			return EReadResult::NotJson;
		}
		const TArray<TSharedPtr<FJsonValue>>* Elements = nullptr;
		if (!Root->TryGetArrayField(TEXT("capsules"), Elements) || Elements == nullptr)
		{
			return EReadResult::NoCapsules;
		}
		for (const TSharedPtr<FJsonValue>& Element : *Elements)
		{
			if (Element.IsValid() && Element->Type == EJson::Object)
			{
				const TSharedPtr<FJsonObject> Object = Element->AsObject();
				if (Object.IsValid())
				{
					OutCapsules.Add(ReadCapsule(*Object));
				}
			}
		}
		return EReadResult::Read;
	}
}

// Reading collider preset files for new physics Animation Blueprints.
#include "Import/QVAnimBPBuilder.h"

#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Misc/CString.h"
#include "Misc/FileHelper.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

namespace
{
	// A head capsule without its own end offset reaches this far above the head bone, cm.
	constexpr float DefaultHeadEndUpCm = 17.0f;
	constexpr float HeadEndUpToleranceCm = 1e-8f;
	// "end_bone" offsets after "^" are written in metres.
	constexpr double CmPerMetre = 100.0;

	// A number that does not fit a float would put capsule ends or radii at infinity: such a
	// value counts as absent.
	bool ToFiniteFloat(double Value, float& OutValue)
	{
		// On failure OutValue is not touched, so the default a caller put there beforehand stands.
		const float Narrowed = static_cast<float>(Value);
		if (!FMath::IsFinite(Narrowed))
		{
			return false;
		}
		OutValue = Narrowed;
		return true;
	}

	// The JSON type must match exactly: a radius written as the string "5" counts as missing
	// instead of being converted.
	TSharedPtr<FJsonValue> FieldOfType(const FJsonObject& Object, const TCHAR* Name, EJson Type)
	{
		TSharedPtr<FJsonValue> Value = Object.TryGetField(Name);
		return Value.IsValid() && Value->Type == Type ? Value : TSharedPtr<FJsonValue>();
	}

	void ReadEndBone(const FString& Text, FColliderSpec& Spec)
	{
		FString Bone;
		FString Offset;
		Spec.EndUpCm = 0.0f;
		// "head^0.12" gives bone "head" and 0.12 * 100 = 12 cm; text without "^" is taken whole as
		// the bone name with no offset. An offset that is not a number reads as 0.
		if (!Text.Split(TEXT("^"), &Bone, &Offset))
		{
			Spec.BoneB = FName(*Text);
			return;
		}
		Spec.BoneB = FName(*Bone);
		float EndUpCm = 0.0f;
		if (ToFiniteFloat(FCString::Atod(*Offset) * CmPerMetre, EndUpCm))
		{
			Spec.EndUpCm = EndUpCm;
		}
	}

	FColliderSpec ReadSpec(const FJsonObject& Object)
	{
		// Fields that are absent or of the wrong type leave the spec's own defaults in place, so
		// one bad field does not cost the whole capsule.
		FColliderSpec Spec;
		if (const TSharedPtr<FJsonValue> DrivingBone = FieldOfType(Object, TEXT("driving_bone"), EJson::String))
		{
			Spec.BoneA = FName(*DrivingBone->AsString());
		}
		if (const TSharedPtr<FJsonValue> EndBone = FieldOfType(Object, TEXT("end_bone"), EJson::String))
		{
			ReadEndBone(EndBone->AsString(), Spec);
		}
		// Read whatever the file says: a missing, non-numeric or non-finite radius gives 0.
		Spec.RadiusCm = 0.0f;
		if (const TSharedPtr<FJsonValue> Radius = FieldOfType(Object, TEXT("radius_cm"), EJson::Number))
		{
			ToFiniteFloat(Radius->AsNumber(), Spec.RadiusCm);
		}
		if (const TSharedPtr<FJsonValue> Fixed = FieldOfType(Object, TEXT("fixed_radius"), EJson::Boolean))
		{
			Spec.bFixedRadius = Fixed->AsBool();
		}
		if (const TSharedPtr<FJsonValue> Profile = FieldOfType(Object, TEXT("cloth_profile_cm"), EJson::Array))
		{
			// Collected apart from the spec, so that a list with fewer than two usable numbers
			// leaves the default profile alone. Unusable entries are dropped and the rest close
			// up: [4, "x", 6] becomes 4, 6.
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
				Spec.ClothProfileCm = MoveTemp(Values);
			}
		}
		if (const TSharedPtr<FJsonValue> CollidesWith = FieldOfType(Object, TEXT("collides_with"), EJson::Array))
		{
			// Names only switch flags on, so order and duplicates do not matter, and unknown
			// groups are ignored. Skirt, cloth and cape share one flag.
			for (const TSharedPtr<FJsonValue>& Entry : CollidesWith->AsArray())
			{
				if (!Entry.IsValid() || Entry->Type != EJson::String)
				{
					continue;
				}
				const FString Group = Entry->AsString();
				if (Group.Equals(TEXT("hair"), ESearchCase::IgnoreCase))
				{
					Spec.bCollidesHair = true;
				}
				else if (Group.Equals(TEXT("skirt"), ESearchCase::IgnoreCase) || Group.Equals(TEXT("cloth"), ESearchCase::IgnoreCase)
					|| Group.Equals(TEXT("cape"), ESearchCase::IgnoreCase))
				{
					Spec.bCollidesCloth = true;
				}
			}
		}
		// Must come after "end_bone" is read, since it looks at the result. Both "head" and
		// "head^0" end up at 17 cm, while "head^-0.05" keeps its -5 cm. FName comparison ignores
		// case, so "Head" matches too.
		if (Spec.BoneB == FName(TEXT("head")) && FMath::Abs(Spec.EndUpCm) <= HeadEndUpToleranceCm)
		{
			Spec.EndUpCm = DefaultHeadEndUpCm;
		}
		return Spec;
	}
}

// Gives one spec per object in the root's "capsules" array, in file order. An unreadable file,
// broken JSON and a missing array all give an empty result without an error, the same as a preset
// with no capsules.
TArray<FColliderSpec> QVAnimBPBuilder::ReadCollidersFile(const FString& Path)
{
	TArray<FColliderSpec> Specs;
	FString Text;
	if (!FFileHelper::LoadFileToString(Text, *Path))
	{
		return Specs;
	}
	TSharedPtr<FJsonObject> Root;
	const TSharedRef<TJsonReader<TCHAR>> Reader = TJsonReaderFactory<TCHAR>::Create(Text);
	if (!FJsonSerializer::Deserialize(Reader, Root) || !Root.IsValid())
	{
		return Specs;
	}
	const TArray<TSharedPtr<FJsonValue>>* Elements = nullptr;
	if (!Root->TryGetArrayField(TEXT("capsules"), Elements) || Elements == nullptr)
	{
		return Specs;
	}
	for (const TSharedPtr<FJsonValue>& Element : *Elements)
	{
		// Elements that are not objects are skipped, so the remaining capsules still load;
		// positions in the result can then differ from those in the file.
		if (Element.IsValid() && Element->Type == EJson::Object && Element->AsObject().IsValid())
		{
			Specs.Add(ReadSpec(*Element->AsObject()));
		}
	}
	return Specs;
}

#include "HostFbxMetadata.h"

#include <assimp/scene.h>

#include <cstring>

namespace
{
	/** A numeric metadata entry as a double, whatever numeric type the file stored it as. */
	bool ReadNumber(const aiMetadata* Metadata, const char* Key, double& OutValue)
	{
		if (Metadata == nullptr)
		{
			return false;
		}
		for (unsigned int Index = 0; Index < Metadata->mNumProperties; ++Index)
		{
			if (std::strcmp(Metadata->mKeys[Index].C_Str(), Key) != 0)
			{
				continue;
			}
			const aiMetadataEntry& Entry = Metadata->mValues[Index];
			if (Entry.mData == nullptr)
			{
				return false;
			}
			switch (Entry.mType)
			{
			case AI_BOOL: OutValue = *static_cast<const bool*>(Entry.mData) ? 1.0 : 0.0; return true;
			case AI_INT32: OutValue = (double)*static_cast<const int32_t*>(Entry.mData); return true;
			case AI_UINT64: OutValue = (double)*static_cast<const uint64_t*>(Entry.mData); return true;
			// UnitScaleFactor and CustomFrameRate are single-precision in the files assimp reads.
			case AI_FLOAT: OutValue = (double)*static_cast<const float*>(Entry.mData); return true;
			case AI_DOUBLE: OutValue = *static_cast<const double*>(Entry.mData); return true;
			default: return false;
			}
		}
		return false;
	}

	void ReadInt(const aiMetadata* Metadata, const char* Key, int32& InOutValue)
	{
		double Value = 0.0;
		if (ReadNumber(Metadata, Key, Value) && FMath::IsFinite(Value) && Value >= -1e6 && Value <= 1e6)
		{
			InOutValue = (int32)Value;
		}
	}

	/** Frames per second of the format's time modes (index = mode); 0 for the default and custom modes. */
	const double TimeModeRates[] = {
		0.0,		// default
		120.0, 100.0, 60.0, 50.0, 48.0, 30.0,
		30.0,		// 30 drop frame
		29.97,		// NTSC drop frame
		29.97,		// NTSC full frame
		25.0,		// PAL
		24.0,		// cinema
		1000.0,
		23.976,		// film full frame
		0.0,		// custom: CustomFrameRate
		96.0, 72.0, 59.94,
	};
}

namespace HostFbx::Private
{
	FHostFbxAxisSystem ReadAxisSystem(const aiScene& Scene, TArray<FString>& OutWarnings)
	{
		const aiMetadata* Metadata = Scene.mMetaData;
		FHostFbxAxisSystem Axes;
		ReadInt(Metadata, "UpAxis", Axes.UpAxis);
		ReadInt(Metadata, "UpAxisSign", Axes.UpAxisSign);
		ReadInt(Metadata, "FrontAxis", Axes.FrontAxis);
		ReadInt(Metadata, "FrontAxisSign", Axes.FrontAxisSign);
		ReadInt(Metadata, "CoordAxis", Axes.CoordAxis);
		ReadInt(Metadata, "CoordAxisSign", Axes.CoordAxisSign);
		double Unit = 1.0;
		if (ReadNumber(Metadata, "UnitScaleFactor", Unit))
		{
			if (FMath::IsFinite(Unit) && Unit > 0.0)
			{
				Axes.UnitScaleFactor = Unit;
			}
			else
			{
				OutWarnings.Add(FString::Printf(TEXT("UnitScaleFactor %g is not a positive number; using 1 (cm)"), Unit));
			}
		}
		if (!Axes.IsValid())
		{
			OutWarnings.Add(FString::Printf(TEXT("axis settings (up %d/%d, front %d/%d, coord %d/%d) are not a valid frame; using Y up, front +Z, coord +X"),
				Axes.UpAxis, Axes.UpAxisSign, Axes.FrontAxis, Axes.FrontAxisSign, Axes.CoordAxis, Axes.CoordAxisSign));
			const double KeptUnit = Axes.UnitScaleFactor;
			Axes = FHostFbxAxisSystem();
			Axes.UnitScaleFactor = KeptUnit;
		}
		return Axes;
	}

	double ReadFrameRate(const aiScene& Scene)
	{
		double Mode = 0.0;
		if (!ReadNumber(Scene.mMetaData, "FrameRate", Mode) || !FMath::IsFinite(Mode))
		{
			return 0.0;
		}
		const int32 ModeIndex = (int32)Mode;
		constexpr int32 CustomMode = 14;
		if (ModeIndex == CustomMode)
		{
			double Custom = 0.0;
			return (ReadNumber(Scene.mMetaData, "CustomFrameRate", Custom) && FMath::IsFinite(Custom) && Custom > 0.0 && Custom <= 10000.0) ? Custom : 0.0;
		}
		return (ModeIndex >= 0 && ModeIndex < (int32)UE_ARRAY_COUNT(TimeModeRates)) ? TimeModeRates[ModeIndex] : 0.0;
	}
}

// Project-wide scene wind, shown under Project Settings > Plugins > Quivara Scene Wind.
#pragma once

#include "CoreMinimal.h"
#include "Engine/DeveloperSettings.h"
#include "QuivaraWindSettings.generated.h"

/** One wind for the whole project: every Quivara character that has "Use Scene Wind" ticked (the default) reads it. */
UCLASS(config = Game, defaultconfig, meta = (DisplayName = "Quivara Scene Wind"))
class QUIVARAPHYSICS_API UQuivaraWindSettings : public UDeveloperSettings
{
	GENERATED_BODY()

public:
	UQuivaraWindSettings(const FObjectInitializer& ObjectInitializer);
	virtual ~UQuivaraWindSettings();

	/** Turns the scene wind on or off for every character. */
	UPROPERTY(config, EditAnywhere, Category = "Wind")
	bool bEnabled = true;

	/** How strong the wind is. 0 = none. Try 30-150. */
	UPROPERTY(config, EditAnywhere, Category = "Wind", meta = (ClampMin = "0", UIMax = "300"))
	float Strength = 40.0f;

	/** Direction the wind blows, in WORLD space (X forward, Y right, Z up). Every character feels the same direction whichever way it faces. */
	UPROPERTY(config, EditAnywhere, Category = "Wind")
	FVector Direction = FVector(0.0, -1.0, 0.0);

	/** 0 = steady push, 1 = strong gusts. */
	UPROPERTY(config, EditAnywhere, Category = "Wind", meta = (ClampMin = "0", ClampMax = "1"))
	float Gustiness = 0.6f;

	/** Gusts per second. */
	UPROPERTY(config, EditAnywhere, Category = "Wind", meta = (ClampMin = "0.05", ClampMax = "5"))
	float GustSpeed = 0.5f;

	/** The five wind values, read or written as one. */
	struct FValues
	{
		bool bEnabled = true;
		float Strength = 40.0f;
		FVector Direction = FVector(0.0, -1.0, 0.0);
		float Gustiness = 0.6f;
		float GustSpeed = 0.5f;
	};

	/**
	 * The values of the class default object, copied whole under the settings lock. Physics nodes read the scene wind
	 * through this from animation worker threads while the game thread may be editing it.
	 */
	static FValues GetValues();

	/** Sets the values of this object under the settings lock (game thread). */
	void SetValues(const FValues& InValues);

	/** Puts the scene wind back to the plugin defaults (on, strength 40, blowing along -Y, normal gusts) and saves it. */
	UFUNCTION(CallInEditor, Category = "Wind")
	void ResetToDefaults();
};

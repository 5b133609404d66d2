// Project-wide body jiggle, shown under Project Settings > Plugins > Quivara Body Jiggle.
#pragma once

#include "CoreMinimal.h"
#include "Engine/DeveloperSettings.h"
#include "QuivaraJiggleSettings.generated.h"

/** Body jiggle (chest and glute bones, named breast_NN_MM / glute_NN_MM by the portal) for the whole project. */
UCLASS(config = Game, defaultconfig, meta = (DisplayName = "Quivara Body Jiggle"))
class QUIVARAPHYSICS_API UQuivaraJiggleSettings : public UDeveloperSettings
{
	GENERATED_BODY()

public:
	UQuivaraJiggleSettings(const FObjectInitializer& ObjectInitializer);
	virtual ~UQuivaraJiggleSettings();

	/** Turns body jiggle on or off for every character. */
	UPROPERTY(config, EditAnywhere, Category = "Jiggle")
	bool bEnabled = true;

	/** How much the chest and glutes move. 0 = none (rigid), 1 = normal, 2 = very bouncy. */
	UPROPERTY(config, EditAnywhere, Category = "Jiggle", meta = (ClampMin = "0", ClampMax = "2"))
	float Amount = 1.0f;

	/** The two jiggle values, read or written as one. */
	struct FValues
	{
		bool bEnabled = true;
		float Amount = 1.0f;
	};

	/**
	 * The values of the class default object, copied whole under the settings lock. Physics nodes read the body jiggle
	 * through this from animation worker threads while the game thread may be editing it.
	 */
	static FValues GetValues();

	/** Sets the values of this object under the settings lock (game thread). */
	void SetValues(const FValues& InValues);

	/** Puts body jiggle back to the plugin defaults (on, amount 1) and saves it. */
	UFUNCTION(CallInEditor, Category = "Jiggle")
	void ResetToDefaults();
};

#include "QuivaraWindSettings.h"

#include "Misc/ScopeLock.h"
#include "QuivaraSettingsLock.h"

UQuivaraWindSettings::UQuivaraWindSettings(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	CategoryName = TEXT("Plugins");
}

UQuivaraWindSettings::~UQuivaraWindSettings() = default;

UQuivaraWindSettings::FValues UQuivaraWindSettings::GetValues()
{
	const UQuivaraWindSettings* Settings = GetDefault<UQuivaraWindSettings>();
	FScopeLock Lock(&QVSettings::GetLock());
	FValues Values;
	Values.bEnabled = Settings->bEnabled;
	Values.Strength = Settings->Strength;
	Values.Direction = Settings->Direction;
	Values.Gustiness = Settings->Gustiness;
	Values.GustSpeed = Settings->GustSpeed;
	return Values;
}

void UQuivaraWindSettings::SetValues(const FValues& InValues)
{
	FScopeLock Lock(&QVSettings::GetLock());
	bEnabled = InValues.bEnabled;
	Strength = InValues.Strength;
	Direction = InValues.Direction;
	Gustiness = InValues.Gustiness;
	GustSpeed = InValues.GustSpeed;
}

void UQuivaraWindSettings::ResetToDefaults()
{
	SetValues(FValues());
	TryUpdateDefaultConfigFile();
}

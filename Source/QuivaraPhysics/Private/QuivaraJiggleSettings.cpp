#include "QuivaraJiggleSettings.h"

#include "Misc/ScopeLock.h"
#include "QuivaraSettingsLock.h"

UQuivaraJiggleSettings::UQuivaraJiggleSettings(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	CategoryName = TEXT("Plugins");
}

UQuivaraJiggleSettings::~UQuivaraJiggleSettings() = default;

UQuivaraJiggleSettings::FValues UQuivaraJiggleSettings::GetValues()
{
	const UQuivaraJiggleSettings* Settings = GetDefault<UQuivaraJiggleSettings>();
	FScopeLock Lock(&QVSettings::GetLock());
	FValues Values;
	Values.bEnabled = Settings->bEnabled;
	Values.Amount = Settings->Amount;
	return Values;
}

void UQuivaraJiggleSettings::SetValues(const FValues& InValues)
{
	FScopeLock Lock(&QVSettings::GetLock());
	bEnabled = InValues.bEnabled;
	Amount = InValues.Amount;
}

void UQuivaraJiggleSettings::ResetToDefaults()
{
	SetValues(FValues());
	TryUpdateDefaultConfigFile();
}

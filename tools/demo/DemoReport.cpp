#include "DemoReport.h"

#include "Engine/DeveloperSettings.h"
#include "HAL/IConsoleManager.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectIterator.h"
#include "UObject/UnrealType.h"

namespace
{
	bool IsInPackage(const UObject* Object, const FString& PackageName)
	{
		const UPackage* Package = Object != nullptr ? Object->GetOutermost() : nullptr;
		return Package != nullptr && Package->GetName() == PackageName;
	}

	template <typename TypeClass>
	void AddTypes(const FString& PackageName, const TCHAR* Kind, TArray<FString>& OutLines)
	{
		for (TObjectIterator<TypeClass> It; It; ++It)
		{
			if (IsInPackage(*It, PackageName))
			{
				OutLines.Add(FString::Printf(TEXT("%-7s %s"), Kind, *It->GetPathName()));
			}
		}
	}
}

namespace DemoReport
{
	TArray<FString> DescribeReflectedTypes(const FString& PackageName)
	{
		TArray<FString> Lines;
		AddTypes<UClass>(PackageName, TEXT("class"), Lines);
		AddTypes<UScriptStruct>(PackageName, TEXT("struct"), Lines);
		AddTypes<UEnum>(PackageName, TEXT("enum"), Lines);
		Lines.Sort([](const FString& A, const FString& B) { return A.Mid(8) < B.Mid(8); });
		return Lines;
	}

	TArray<FString> DescribeProjectSettings(const FString& PackageName)
	{
		TArray<FString> Lines;
		TArray<UClass*> SettingsClasses;
		for (TObjectIterator<UClass> It; It; ++It)
		{
			if (IsInPackage(*It, PackageName) && It->IsChildOf(UDeveloperSettings::StaticClass()))
			{
				SettingsClasses.Add(*It);
			}
		}
		SettingsClasses.Sort([](const UClass& A, const UClass& B) { return A.GetName() < B.GetName(); });
		for (UClass* Class : SettingsClasses)
		{
			const UObject* Defaults = Class->GetDefaultObject();
			const FString DisplayName = Class->HasMetaData(TEXT("DisplayName")) ? Class->GetMetaData(TEXT("DisplayName")) : Class->GetName();
			Lines.Add(FString::Printf(TEXT("\"%s\" (%s)"), *DisplayName, *Class->GetName()));
			for (TFieldIterator<FProperty> Property(Class); Property; ++Property)
			{
				if (Property->GetOwnerClass() != Class)
				{
					continue;
				}
				FString Value;
				Property->ExportTextItem_InContainer(Value, Defaults, nullptr, nullptr, 0);
				Lines.Add(FString::Printf(TEXT("    %s = %s"), *Property->GetName(), *Value));
			}
		}
		return Lines;
	}

	TArray<FString> DescribeConsoleVariables(const TArray<FString>& Names)
	{
		TArray<FString> Lines;
		for (const FString& Name : Names)
		{
			const IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(*Name);
			if (Variable == nullptr)
			{
				Lines.Add(FString::Printf(TEXT("%s: not registered"), *Name));
				continue;
			}
			Lines.Add(FString::Printf(TEXT("%s = %s"), *Name, *Variable->GetString()));
			Lines.Add(FString::Printf(TEXT("    %s"), Variable->GetHelp()));
		}
		return Lines;
	}
}

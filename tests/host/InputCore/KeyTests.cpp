// Keys: named by FName (so compared ignoring case), known to EKeys with their kind and display
// names, reflected as the struct "Key" whose text form is the bare key name.
#include "InputCoreTypes.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

TEST(InputCoreKey, NamesKindsAndEquality)
{
	EXPECT_EQ(EKeys::LeftShift.GetFName(), FName(TEXT("LeftShift")));
	EXPECT_EQ(EKeys::Gamepad_LeftThumbstick.GetFName(), FName(TEXT("Gamepad_LeftThumbstick")));
	EXPECT_EQ(FKey(TEXT("leftshift")), EKeys::LeftShift);
	EXPECT_NE(EKeys::LeftShift, EKeys::RightShift);
	const FKey Copy = EKeys::LeftShift;
	EXPECT_EQ(Copy, EKeys::LeftShift);
	EXPECT_EQ(GetTypeHash(FKey(TEXT("LEFTSHIFT"))), GetTypeHash(EKeys::LeftShift));

	EXPECT_TRUE(EKeys::LeftShift.IsValid());
	EXPECT_TRUE(EKeys::LeftShift.IsModifierKey());
	EXPECT_FALSE(EKeys::LeftShift.IsGamepadKey());
	EXPECT_TRUE(EKeys::Gamepad_LeftThumbstick.IsGamepadKey());
	EXPECT_TRUE(EKeys::Gamepad_LeftThumbstick.IsDigital());
	EXPECT_TRUE(EKeys::Gamepad_LeftX.IsAxis1D());
	EXPECT_TRUE(EKeys::Gamepad_LeftX.IsAnalog());
	EXPECT_TRUE(EKeys::LeftMouseButton.IsMouseButton());
	EXPECT_EQ(EKeys::LeftShift.GetDisplayName().ToString(), FString(TEXT("Left Shift")));
	EXPECT_EQ(EKeys::Gamepad_LeftThumbstick.GetDisplayName(false).ToString(), FString(TEXT("L3")));
	EXPECT_EQ(EKeys::W.GetMenuCategory(), FName(TEXT("Key")));

	// Unknown and empty keys are not valid; an unknown key shows its own name.
	EXPECT_FALSE(EKeys::Invalid.IsValid());
	EXPECT_FALSE(FKey().IsValid());
	const FKey Unknown(TEXT("NoSuchKey"));
	EXPECT_FALSE(Unknown.IsValid());
	EXPECT_FALSE(Unknown.IsGamepadKey());
	EXPECT_EQ(Unknown.GetDisplayName().ToString(), FString(TEXT("NoSuchKey")));

	TArray<FKey> All;
	EKeys::GetAllKeys(All);
	EXPECT_TRUE(All.Contains(EKeys::LeftShift));
	EXPECT_TRUE(All.Contains(EKeys::Gamepad_LeftThumbstick));
	EXPECT_FALSE(All.Contains(EKeys::Invalid));
}

TEST(InputCoreKey, ReflectsAsAStructWrittenAsTheKeyName)
{
	UScriptStruct* Struct = FKey::StaticStruct();
	ASSERT_NE(Struct, nullptr);
	EXPECT_EQ(Struct->GetName(), FString(TEXT("Key")));
	EXPECT_EQ(Struct->GetStructCPPName(), FString(TEXT("FKey")));
	EXPECT_NE(Struct->FindPropertyByName(TEXT("KeyName")), nullptr);

	FString Text;
	Struct->ExportText(Text, &EKeys::LeftShift, nullptr, nullptr, 0, nullptr);
	EXPECT_EQ(Text, FString(TEXT("LeftShift")));

	struct FImportCase
	{
		const TCHAR* Text;
		const TCHAR* Expected;
	};
	const FImportCase Cases[] = {
		{ TEXT("Gamepad_LeftThumbstick"), TEXT("Gamepad_LeftThumbstick") },
		{ TEXT("\"SpaceBar\""), TEXT("SpaceBar") },
		{ TEXT("(KeyName=\"LeftShift\")"), TEXT("LeftShift") },
		{ TEXT("(KeyName=W)"), TEXT("W") },
	};
	for (const FImportCase& Case : Cases)
	{
		FKey Key;
		const TCHAR* Rest = Struct->ImportText(Case.Text, &Key, nullptr, 0, nullptr, TEXT("Key"));
		ASSERT_NE(Rest, nullptr);
		EXPECT_EQ(Key, FKey(Case.Expected));
		EXPECT_TRUE(Key.IsValid());
	}

	// Bad text fails and leaves the key as it was (the struct import then falls back to its properties).
	for (const TCHAR* Bad : { TEXT(""), TEXT("(Key=W)"), TEXT("\"Unclosed"), TEXT("(KeyName=W") })
	{
		FKey Key = EKeys::A;
		const TCHAR* Cursor = Bad;
		EXPECT_FALSE(Key.ImportTextItem(Cursor, 0, nullptr, nullptr));
		EXPECT_EQ(Cursor, Bad);
		EXPECT_EQ(Key, EKeys::A);
	}
}

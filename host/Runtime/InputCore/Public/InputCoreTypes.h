// Keys of keyboards, mice and gamepads: FKey names a key, FKeyDetails describes it (display name,
// kind), EKeys lists the keys the engine knows. A key is compared by its name alone.
#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"
#include "UObject/ObjectMacros.h"
#include "UObject/Class.h"
#include "InputCoreTypes.generated.h"

class FOutputDevice;
class UObject;
struct FKeyDetails;

/** A key, by name. Its details are looked up in EKeys' table on first use. */
USTRUCT(BlueprintType)
struct INPUTCORE_API FKey
{
	GENERATED_BODY()

	FKey();
	FKey(const FName InName);
	FKey(const TCHAR* InName);
	FKey(const ANSICHAR* InName);

	/** A key EKeys knows (Invalid and unknown names are not). */
	bool IsValid() const;
	bool IsModifierKey() const;
	bool IsGamepadKey() const;
	bool IsTouch() const;
	bool IsMouseButton() const;
	bool IsButtonAxis() const;
	bool IsAxis1D() const;
	bool IsAxis2D() const;
	bool IsAxis3D() const;
	/** An axis of any dimension. */
	bool IsAnalog() const;
	/** A button: neither an axis nor a touch. */
	bool IsDigital() const;
	bool IsBindableInBlueprints() const;
	bool IsDeprecated() const;

	/** The details' display name; an unknown key shows its own name. */
	FText GetDisplayName(bool bLongDisplayName = true) const;
	FString ToString() const;
	FName GetFName() const;
	FName GetMenuCategory() const;

	/** Text form: the bare key name ("LeftShift"), as config files hold keys. */
	bool ExportTextItem(FString& ValueStr, FKey const& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const;
	/** Reads a bare or quoted key name, or the struct form (KeyName="LeftShift"). */
	bool ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText);

	friend bool operator==(const FKey& KeyA, const FKey& KeyB)
	{
		return KeyA.KeyName == KeyB.KeyName;
	}
	friend bool operator!=(const FKey& KeyA, const FKey& KeyB)
	{
		return KeyA.KeyName != KeyB.KeyName;
	}
	friend bool operator<(const FKey& KeyA, const FKey& KeyB)
	{
		return KeyA.KeyName.LexicalLess(KeyB.KeyName);
	}
	friend uint32 GetTypeHash(const FKey& Key)
	{
		return GetTypeHash(Key.KeyName);
	}

private:
	/** Finds the details when they were not looked up yet (or the key was renamed). */
	void ConditionalLookupKeyDetails() const;

	UPROPERTY(EditAnywhere, Category = "Input")
	FName KeyName;

	/** Shared with EKeys' table; null until looked up, and for unknown keys. */
	mutable TSharedPtr<FKeyDetails> KeyDetails;
};

template <>
struct TStructOpsTypeTraits<FKey> : public TStructOpsTypeTraitsBase2<FKey>
{
	enum
	{
		WithExportTextItem = true,
		WithImportTextItem = true,
	};
};

/** What a key is: its names for display and what kind of input it gives. */
struct INPUTCORE_API FKeyDetails
{
	enum EKeyFlags
	{
		NoFlags = 0,
		GamepadKey = 1 << 0,
		Touch = 1 << 1,
		MouseButton = 1 << 2,
		ModifierKey = 1 << 3,
		NotBlueprintBindableKey = 1 << 4,
		Axis1D = 1 << 5,
		Axis3D = 1 << 6,
		UpdateAxisWithoutSamples = 1 << 7,
		NotActionBindableKey = 1 << 8,
		Deprecated = 1 << 9,
		ButtonAxis = 1 << 10,
		Axis2D = 1 << 11,
		Gesture = 1 << 12,
	};

	FKeyDetails(const FKey InKey, const FText& InLongDisplayName, const uint32 InKeyFlags = 0, const FName InMenuCategory = NAME_None,
		const FText& InShortDisplayName = FText());

	bool IsModifierKey() const { return (KeyFlags & ModifierKey) != 0; }
	bool IsGamepadKey() const { return (KeyFlags & GamepadKey) != 0; }
	bool IsTouch() const { return (KeyFlags & Touch) != 0; }
	bool IsMouseButton() const { return (KeyFlags & MouseButton) != 0; }
	bool IsButtonAxis() const { return (KeyFlags & ButtonAxis) != 0; }
	bool IsAxis1D() const { return (KeyFlags & Axis1D) != 0; }
	bool IsAxis2D() const { return (KeyFlags & Axis2D) != 0; }
	bool IsAxis3D() const { return (KeyFlags & Axis3D) != 0; }
	bool IsAnalog() const { return IsAxis1D() || IsAxis2D() || IsAxis3D(); }
	bool IsDigital() const { return !IsAnalog() && !IsTouch(); }
	bool IsBindableInBlueprints() const { return (KeyFlags & NotBlueprintBindableKey) == 0; }
	bool IsDeprecated() const { return (KeyFlags & Deprecated) != 0; }
	bool ShouldUpdateAxisWithoutSamples() const { return (KeyFlags & UpdateAxisWithoutSamples) != 0; }

	FName GetMenuCategory() const { return MenuCategory; }
	/** The long name, or the short one when asked for and there is one. */
	FText GetDisplayName(const bool bLongDisplayName = true) const;
	const FKey& GetKey() const { return Key; }

private:
	FKey Key;
	FName MenuCategory;
	uint32 KeyFlags = 0;
	FText LongDisplayName;
	FText ShortDisplayName;
};

/** The keys the engine knows. */
struct INPUTCORE_API EKeys
{
	static const FKey AnyKey;

	static const FKey MouseX;
	static const FKey MouseY;
	static const FKey Mouse2D;
	static const FKey MouseScrollUp;
	static const FKey MouseScrollDown;
	static const FKey MouseWheelAxis;
	static const FKey LeftMouseButton;
	static const FKey RightMouseButton;
	static const FKey MiddleMouseButton;
	static const FKey ThumbMouseButton;
	static const FKey ThumbMouseButton2;

	static const FKey BackSpace;
	static const FKey Tab;
	static const FKey Enter;
	static const FKey Pause;
	static const FKey CapsLock;
	static const FKey Escape;
	static const FKey SpaceBar;
	static const FKey PageUp;
	static const FKey PageDown;
	static const FKey End;
	static const FKey Home;
	static const FKey Left;
	static const FKey Up;
	static const FKey Right;
	static const FKey Down;
	static const FKey Insert;
	static const FKey Delete;

	static const FKey Zero;
	static const FKey One;
	static const FKey Two;
	static const FKey Three;
	static const FKey Four;
	static const FKey Five;
	static const FKey Six;
	static const FKey Seven;
	static const FKey Eight;
	static const FKey Nine;

	static const FKey A;
	static const FKey B;
	static const FKey C;
	static const FKey D;
	static const FKey E;
	static const FKey F;
	static const FKey G;
	static const FKey H;
	static const FKey I;
	static const FKey J;
	static const FKey K;
	static const FKey L;
	static const FKey M;
	static const FKey N;
	static const FKey O;
	static const FKey P;
	static const FKey Q;
	static const FKey R;
	static const FKey S;
	static const FKey T;
	static const FKey U;
	static const FKey V;
	static const FKey W;
	static const FKey X;
	static const FKey Y;
	static const FKey Z;

	static const FKey F1;
	static const FKey F2;
	static const FKey F3;
	static const FKey F4;
	static const FKey F5;
	static const FKey F6;
	static const FKey F7;
	static const FKey F8;
	static const FKey F9;
	static const FKey F10;
	static const FKey F11;
	static const FKey F12;

	static const FKey LeftShift;
	static const FKey RightShift;
	static const FKey LeftControl;
	static const FKey RightControl;
	static const FKey LeftAlt;
	static const FKey RightAlt;
	static const FKey LeftCommand;
	static const FKey RightCommand;

	static const FKey Gamepad_Left2D;
	static const FKey Gamepad_LeftX;
	static const FKey Gamepad_LeftY;
	static const FKey Gamepad_Right2D;
	static const FKey Gamepad_RightX;
	static const FKey Gamepad_RightY;
	static const FKey Gamepad_LeftTriggerAxis;
	static const FKey Gamepad_RightTriggerAxis;
	static const FKey Gamepad_LeftThumbstick;
	static const FKey Gamepad_RightThumbstick;
	static const FKey Gamepad_Special_Left;
	static const FKey Gamepad_Special_Right;
	static const FKey Gamepad_FaceButton_Bottom;
	static const FKey Gamepad_FaceButton_Right;
	static const FKey Gamepad_FaceButton_Left;
	static const FKey Gamepad_FaceButton_Top;
	static const FKey Gamepad_LeftShoulder;
	static const FKey Gamepad_RightShoulder;
	static const FKey Gamepad_LeftTrigger;
	static const FKey Gamepad_RightTrigger;
	static const FKey Gamepad_DPad_Up;
	static const FKey Gamepad_DPad_Down;
	static const FKey Gamepad_DPad_Right;
	static const FKey Gamepad_DPad_Left;
	static const FKey Gamepad_LeftStick_Up;
	static const FKey Gamepad_LeftStick_Down;
	static const FKey Gamepad_LeftStick_Right;
	static const FKey Gamepad_LeftStick_Left;

	static const FKey Invalid;

	/** Fills the table of key details; every other function here calls it first. */
	static void Initialize();
	/** Adds a key to the table; a key that is already there keeps its first details. */
	static void AddKey(const FKeyDetails& KeyDetails);
	static void GetAllKeys(TArray<FKey>& OutKeys);
	/** The details of a known key, else null. */
	static TSharedPtr<FKeyDetails> GetKeyDetails(const FKey Key);
	static bool IsGamepadKey(FKey Key);
	static FText GetKeyDisplayName(const FKey Key, const bool bLongDisplayName = true);
};

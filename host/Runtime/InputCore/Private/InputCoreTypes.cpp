#include "InputCoreTypes.h"

#include "Containers/Map.h"

#include <mutex>

namespace
{
	const FName KeyboardCategory(TEXT("Key"));
	const FName MouseCategory(TEXT("Mouse"));
	const FName GamepadCategory(TEXT("Gamepad"));

	/** EKeys' table. Filled once, read from any thread afterwards. */
	struct FKeyTable
	{
		std::recursive_mutex Lock;
		TMap<FName, TSharedPtr<FKeyDetails>> Details;
		TArray<FKey> Order;
		bool bInitialized = false;
	};

	FKeyTable& GetKeyTable()
	{
		static FKeyTable Table;
		return Table;
	}

	bool IsKeyNameChar(TCHAR Char)
	{
		return (Char >= TEXT('a') && Char <= TEXT('z')) || (Char >= TEXT('A') && Char <= TEXT('Z')) || (Char >= TEXT('0') && Char <= TEXT('9'))
			|| Char == TEXT('_');
	}

	void SkipSpaces(const TCHAR*& Buffer)
	{
		while (*Buffer == TEXT(' ') || *Buffer == TEXT('\t'))
		{
			++Buffer;
		}
	}

	/** Reads a quoted or bare name; false when there is none. */
	bool ReadName(const TCHAR*& Buffer, FString& OutName)
	{
		SkipSpaces(Buffer);
		const TCHAR* Cursor = Buffer;
		OutName.Reset();
		if (*Cursor == TEXT('"'))
		{
			++Cursor;
			while (*Cursor && *Cursor != TEXT('"'))
			{
				OutName.AppendChar(*Cursor++);
			}
			if (*Cursor != TEXT('"'))
			{
				return false;
			}
			++Cursor;
		}
		else
		{
			while (IsKeyNameChar(*Cursor))
			{
				OutName.AppendChar(*Cursor++);
			}
		}
		if (OutName.IsEmpty())
		{
			return false;
		}
		Buffer = Cursor;
		return true;
	}
}

// ---- FKey

FKey::FKey() = default;

FKey::FKey(const FName InName)
	: KeyName(InName)
{
}

FKey::FKey(const TCHAR* InName)
	: KeyName(InName)
{
}

FKey::FKey(const ANSICHAR* InName)
	: KeyName(InName)
{
}

void FKey::ConditionalLookupKeyDetails() const
{
	if (!KeyDetails.IsValid() || KeyDetails->GetKey().KeyName != KeyName)
	{
		KeyDetails = EKeys::GetKeyDetails(*this);
	}
}

bool FKey::IsValid() const
{
	if (KeyName.IsNone())
	{
		return false;
	}
	ConditionalLookupKeyDetails();
	return KeyDetails.IsValid();
}

#define QV_KEY_DETAIL_QUERY(Function) \
	bool FKey::Function() const \
	{ \
		ConditionalLookupKeyDetails(); \
		return KeyDetails.IsValid() && KeyDetails->Function(); \
	}

QV_KEY_DETAIL_QUERY(IsModifierKey)
QV_KEY_DETAIL_QUERY(IsGamepadKey)
QV_KEY_DETAIL_QUERY(IsTouch)
QV_KEY_DETAIL_QUERY(IsMouseButton)
QV_KEY_DETAIL_QUERY(IsButtonAxis)
QV_KEY_DETAIL_QUERY(IsAxis1D)
QV_KEY_DETAIL_QUERY(IsAxis2D)
QV_KEY_DETAIL_QUERY(IsAxis3D)
QV_KEY_DETAIL_QUERY(IsAnalog)
QV_KEY_DETAIL_QUERY(IsDigital)
QV_KEY_DETAIL_QUERY(IsBindableInBlueprints)
QV_KEY_DETAIL_QUERY(IsDeprecated)

#undef QV_KEY_DETAIL_QUERY

FText FKey::GetDisplayName(bool bLongDisplayName) const
{
	ConditionalLookupKeyDetails();
	return KeyDetails.IsValid() ? KeyDetails->GetDisplayName(bLongDisplayName) : FText::FromName(KeyName);
}

FString FKey::ToString() const
{
	return GetDisplayName(true).ToString();
}

FName FKey::GetFName() const
{
	return KeyName;
}

FName FKey::GetMenuCategory() const
{
	ConditionalLookupKeyDetails();
	return KeyDetails.IsValid() ? KeyDetails->GetMenuCategory() : NAME_None;
}

bool FKey::ExportTextItem(FString& ValueStr, FKey const& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += KeyName.ToString();
	return true;
}

bool FKey::ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText)
{
	const TCHAR* Cursor = Buffer;
	SkipSpaces(Cursor);
	FString Name;
	if (*Cursor == TEXT('('))
	{
		// The struct form written by a property-by-property export.
		++Cursor;
		FString Field;
		if (!ReadName(Cursor, Field) || !Field.Equals(TEXT("KeyName"), ESearchCase::IgnoreCase))
		{
			return false;
		}
		SkipSpaces(Cursor);
		if (*Cursor++ != TEXT('='))
		{
			return false;
		}
		if (!ReadName(Cursor, Name))
		{
			return false;
		}
		SkipSpaces(Cursor);
		if (*Cursor++ != TEXT(')'))
		{
			return false;
		}
	}
	else if (!ReadName(Cursor, Name))
	{
		return false;
	}
	KeyName = FName(*Name);
	KeyDetails.Reset();
	Buffer = Cursor;
	return true;
}

// ---- FKeyDetails

FKeyDetails::FKeyDetails(const FKey InKey, const FText& InLongDisplayName, const uint32 InKeyFlags, const FName InMenuCategory,
	const FText& InShortDisplayName)
	: Key(InKey)
	, MenuCategory(InMenuCategory)
	, KeyFlags(InKeyFlags)
	, LongDisplayName(InLongDisplayName)
	, ShortDisplayName(InShortDisplayName)
{
}

FText FKeyDetails::GetDisplayName(const bool bLongDisplayName) const
{
	return (bLongDisplayName || ShortDisplayName.IsEmpty()) ? LongDisplayName : ShortDisplayName;
}

// ---- EKeys

const FKey EKeys::AnyKey("AnyKey");

const FKey EKeys::MouseX("MouseX");
const FKey EKeys::MouseY("MouseY");
const FKey EKeys::Mouse2D("Mouse2D");
const FKey EKeys::MouseScrollUp("MouseScrollUp");
const FKey EKeys::MouseScrollDown("MouseScrollDown");
const FKey EKeys::MouseWheelAxis("MouseWheelAxis");
const FKey EKeys::LeftMouseButton("LeftMouseButton");
const FKey EKeys::RightMouseButton("RightMouseButton");
const FKey EKeys::MiddleMouseButton("MiddleMouseButton");
const FKey EKeys::ThumbMouseButton("ThumbMouseButton");
const FKey EKeys::ThumbMouseButton2("ThumbMouseButton2");

const FKey EKeys::BackSpace("BackSpace");
const FKey EKeys::Tab("Tab");
const FKey EKeys::Enter("Enter");
const FKey EKeys::Pause("Pause");
const FKey EKeys::CapsLock("CapsLock");
const FKey EKeys::Escape("Escape");
const FKey EKeys::SpaceBar("SpaceBar");
const FKey EKeys::PageUp("PageUp");
const FKey EKeys::PageDown("PageDown");
const FKey EKeys::End("End");
const FKey EKeys::Home("Home");
const FKey EKeys::Left("Left");
const FKey EKeys::Up("Up");
const FKey EKeys::Right("Right");
const FKey EKeys::Down("Down");
const FKey EKeys::Insert("Insert");
const FKey EKeys::Delete("Delete");

const FKey EKeys::Zero("Zero");
const FKey EKeys::One("One");
const FKey EKeys::Two("Two");
const FKey EKeys::Three("Three");
const FKey EKeys::Four("Four");
const FKey EKeys::Five("Five");
const FKey EKeys::Six("Six");
const FKey EKeys::Seven("Seven");
const FKey EKeys::Eight("Eight");
const FKey EKeys::Nine("Nine");

const FKey EKeys::A("A");
const FKey EKeys::B("B");
const FKey EKeys::C("C");
const FKey EKeys::D("D");
const FKey EKeys::E("E");
const FKey EKeys::F("F");
const FKey EKeys::G("G");
const FKey EKeys::H("H");
const FKey EKeys::I("I");
const FKey EKeys::J("J");
const FKey EKeys::K("K");
const FKey EKeys::L("L");
const FKey EKeys::M("M");
const FKey EKeys::N("N");
const FKey EKeys::O("O");
const FKey EKeys::P("P");
const FKey EKeys::Q("Q");
const FKey EKeys::R("R");
const FKey EKeys::S("S");
const FKey EKeys::T("T");
const FKey EKeys::U("U");
const FKey EKeys::V("V");
const FKey EKeys::W("W");
const FKey EKeys::X("X");
const FKey EKeys::Y("Y");
const FKey EKeys::Z("Z");

const FKey EKeys::F1("F1");
const FKey EKeys::F2("F2");
const FKey EKeys::F3("F3");
const FKey EKeys::F4("F4");
const FKey EKeys::F5("F5");
const FKey EKeys::F6("F6");
const FKey EKeys::F7("F7");
const FKey EKeys::F8("F8");
const FKey EKeys::F9("F9");
const FKey EKeys::F10("F10");
const FKey EKeys::F11("F11");
const FKey EKeys::F12("F12");

const FKey EKeys::LeftShift("LeftShift");
const FKey EKeys::RightShift("RightShift");
const FKey EKeys::LeftControl("LeftControl");
const FKey EKeys::RightControl("RightControl");
const FKey EKeys::LeftAlt("LeftAlt");
const FKey EKeys::RightAlt("RightAlt");
const FKey EKeys::LeftCommand("LeftCommand");
const FKey EKeys::RightCommand("RightCommand");

const FKey EKeys::Gamepad_Left2D("Gamepad_Left2D");
const FKey EKeys::Gamepad_LeftX("Gamepad_LeftX");
const FKey EKeys::Gamepad_LeftY("Gamepad_LeftY");
const FKey EKeys::Gamepad_Right2D("Gamepad_Right2D");
const FKey EKeys::Gamepad_RightX("Gamepad_RightX");
const FKey EKeys::Gamepad_RightY("Gamepad_RightY");
const FKey EKeys::Gamepad_LeftTriggerAxis("Gamepad_LeftTriggerAxis");
const FKey EKeys::Gamepad_RightTriggerAxis("Gamepad_RightTriggerAxis");
const FKey EKeys::Gamepad_LeftThumbstick("Gamepad_LeftThumbstick");
const FKey EKeys::Gamepad_RightThumbstick("Gamepad_RightThumbstick");
const FKey EKeys::Gamepad_Special_Left("Gamepad_Special_Left");
const FKey EKeys::Gamepad_Special_Right("Gamepad_Special_Right");
const FKey EKeys::Gamepad_FaceButton_Bottom("Gamepad_FaceButton_Bottom");
const FKey EKeys::Gamepad_FaceButton_Right("Gamepad_FaceButton_Right");
const FKey EKeys::Gamepad_FaceButton_Left("Gamepad_FaceButton_Left");
const FKey EKeys::Gamepad_FaceButton_Top("Gamepad_FaceButton_Top");
const FKey EKeys::Gamepad_LeftShoulder("Gamepad_LeftShoulder");
const FKey EKeys::Gamepad_RightShoulder("Gamepad_RightShoulder");
const FKey EKeys::Gamepad_LeftTrigger("Gamepad_LeftTrigger");
const FKey EKeys::Gamepad_RightTrigger("Gamepad_RightTrigger");
const FKey EKeys::Gamepad_DPad_Up("Gamepad_DPad_Up");
const FKey EKeys::Gamepad_DPad_Down("Gamepad_DPad_Down");
const FKey EKeys::Gamepad_DPad_Right("Gamepad_DPad_Right");
const FKey EKeys::Gamepad_DPad_Left("Gamepad_DPad_Left");
const FKey EKeys::Gamepad_LeftStick_Up("Gamepad_LeftStick_Up");
const FKey EKeys::Gamepad_LeftStick_Down("Gamepad_LeftStick_Down");
const FKey EKeys::Gamepad_LeftStick_Right("Gamepad_LeftStick_Right");
const FKey EKeys::Gamepad_LeftStick_Left("Gamepad_LeftStick_Left");

const FKey EKeys::Invalid(NAME_None);

namespace
{
	void AddKeyLocked(FKeyTable& Table, const FKeyDetails& Details)
	{
		const FName Name = Details.GetKey().GetFName();
		if (Name.IsNone() || Table.Details.Contains(Name))
		{
			return;
		}
		Table.Details.Add(Name, MakeShared<FKeyDetails>(Details));
		Table.Order.Add(Details.GetKey());
	}

	void AddStandardKeys(FKeyTable& Table)
	{
		auto Add = [&Table](const FKey& Key, const TCHAR* LongName, uint32 Flags, FName Category, const TCHAR* ShortName = nullptr)
		{
			AddKeyLocked(Table, FKeyDetails(Key, FText::FromString(LongName), Flags, Category, ShortName ? FText::FromString(ShortName) : FText()));
		};
		using F = FKeyDetails;

		Add(EKeys::AnyKey, TEXT("Any Key"), F::NoFlags, KeyboardCategory);

		Add(EKeys::MouseX, TEXT("Mouse X"), F::Axis1D | F::MouseButton | F::UpdateAxisWithoutSamples, MouseCategory);
		Add(EKeys::MouseY, TEXT("Mouse Y"), F::Axis1D | F::MouseButton | F::UpdateAxisWithoutSamples, MouseCategory);
		Add(EKeys::Mouse2D, TEXT("Mouse XY 2D-Axis"), F::Axis2D | F::MouseButton | F::UpdateAxisWithoutSamples, MouseCategory);
		Add(EKeys::MouseWheelAxis, TEXT("Mouse Wheel Axis"), F::Axis1D | F::MouseButton | F::UpdateAxisWithoutSamples, MouseCategory);
		Add(EKeys::MouseScrollUp, TEXT("Mouse Wheel Up"), F::MouseButton | F::ButtonAxis, MouseCategory);
		Add(EKeys::MouseScrollDown, TEXT("Mouse Wheel Down"), F::MouseButton | F::ButtonAxis, MouseCategory);
		Add(EKeys::LeftMouseButton, TEXT("Left Mouse Button"), F::MouseButton, MouseCategory, TEXT("LMB"));
		Add(EKeys::RightMouseButton, TEXT("Right Mouse Button"), F::MouseButton, MouseCategory, TEXT("RMB"));
		Add(EKeys::MiddleMouseButton, TEXT("Middle Mouse Button"), F::MouseButton, MouseCategory);
		Add(EKeys::ThumbMouseButton, TEXT("Thumb Mouse Button"), F::MouseButton, MouseCategory);
		Add(EKeys::ThumbMouseButton2, TEXT("Thumb Mouse Button 2"), F::MouseButton, MouseCategory);

		Add(EKeys::BackSpace, TEXT("Backspace"), F::NoFlags, KeyboardCategory);
		Add(EKeys::Tab, TEXT("Tab"), F::NoFlags, KeyboardCategory);
		Add(EKeys::Enter, TEXT("Enter"), F::NoFlags, KeyboardCategory);
		Add(EKeys::Pause, TEXT("Pause"), F::NoFlags, KeyboardCategory);
		Add(EKeys::CapsLock, TEXT("Caps Lock"), F::NoFlags, KeyboardCategory, TEXT("Caps"));
		Add(EKeys::Escape, TEXT("Escape"), F::NoFlags, KeyboardCategory, TEXT("Esc"));
		Add(EKeys::SpaceBar, TEXT("Space Bar"), F::NoFlags, KeyboardCategory, TEXT("Space"));
		Add(EKeys::PageUp, TEXT("Page Up"), F::NoFlags, KeyboardCategory, TEXT("PgUp"));
		Add(EKeys::PageDown, TEXT("Page Down"), F::NoFlags, KeyboardCategory, TEXT("PgDn"));
		Add(EKeys::End, TEXT("End"), F::NoFlags, KeyboardCategory);
		Add(EKeys::Home, TEXT("Home"), F::NoFlags, KeyboardCategory);
		Add(EKeys::Left, TEXT("Left"), F::NoFlags, KeyboardCategory);
		Add(EKeys::Up, TEXT("Up"), F::NoFlags, KeyboardCategory);
		Add(EKeys::Right, TEXT("Right"), F::NoFlags, KeyboardCategory);
		Add(EKeys::Down, TEXT("Down"), F::NoFlags, KeyboardCategory);
		Add(EKeys::Insert, TEXT("Insert"), F::NoFlags, KeyboardCategory, TEXT("Ins"));
		Add(EKeys::Delete, TEXT("Delete"), F::NoFlags, KeyboardCategory, TEXT("Del"));

		const FKey* Digits[] = { &EKeys::Zero, &EKeys::One, &EKeys::Two, &EKeys::Three, &EKeys::Four, &EKeys::Five, &EKeys::Six, &EKeys::Seven,
			&EKeys::Eight, &EKeys::Nine };
		for (int32 Digit = 0; Digit < 10; ++Digit)
		{
			Add(*Digits[Digit], *FString::Printf(TEXT("%d"), Digit), F::NoFlags, KeyboardCategory);
		}
		const FKey* Letters[] = { &EKeys::A, &EKeys::B, &EKeys::C, &EKeys::D, &EKeys::E, &EKeys::F, &EKeys::G, &EKeys::H, &EKeys::I, &EKeys::J,
			&EKeys::K, &EKeys::L, &EKeys::M, &EKeys::N, &EKeys::O, &EKeys::P, &EKeys::Q, &EKeys::R, &EKeys::S, &EKeys::T, &EKeys::U, &EKeys::V,
			&EKeys::W, &EKeys::X, &EKeys::Y, &EKeys::Z };
		for (const FKey* Letter : Letters)
		{
			Add(*Letter, *Letter->GetFName().ToString(), F::NoFlags, KeyboardCategory);
		}
		const FKey* Functions[] = { &EKeys::F1, &EKeys::F2, &EKeys::F3, &EKeys::F4, &EKeys::F5, &EKeys::F6, &EKeys::F7, &EKeys::F8, &EKeys::F9,
			&EKeys::F10, &EKeys::F11, &EKeys::F12 };
		for (const FKey* Function : Functions)
		{
			Add(*Function, *Function->GetFName().ToString(), F::NoFlags, KeyboardCategory);
		}

		Add(EKeys::LeftShift, TEXT("Left Shift"), F::ModifierKey, KeyboardCategory);
		Add(EKeys::RightShift, TEXT("Right Shift"), F::ModifierKey, KeyboardCategory);
		Add(EKeys::LeftControl, TEXT("Left Ctrl"), F::ModifierKey, KeyboardCategory);
		Add(EKeys::RightControl, TEXT("Right Ctrl"), F::ModifierKey, KeyboardCategory);
		Add(EKeys::LeftAlt, TEXT("Left Alt"), F::ModifierKey, KeyboardCategory);
		Add(EKeys::RightAlt, TEXT("Right Alt"), F::ModifierKey, KeyboardCategory);
		Add(EKeys::LeftCommand, TEXT("Left Cmd"), F::ModifierKey, KeyboardCategory);
		Add(EKeys::RightCommand, TEXT("Right Cmd"), F::ModifierKey, KeyboardCategory);

		const uint32 Stick = F::GamepadKey | F::Axis1D;
		Add(EKeys::Gamepad_Left2D, TEXT("Gamepad Left Thumbstick 2D-Axis"), F::GamepadKey | F::Axis2D, GamepadCategory);
		Add(EKeys::Gamepad_LeftX, TEXT("Gamepad Left Thumbstick X-Axis"), Stick, GamepadCategory);
		Add(EKeys::Gamepad_LeftY, TEXT("Gamepad Left Thumbstick Y-Axis"), Stick, GamepadCategory);
		Add(EKeys::Gamepad_Right2D, TEXT("Gamepad Right Thumbstick 2D-Axis"), F::GamepadKey | F::Axis2D, GamepadCategory);
		Add(EKeys::Gamepad_RightX, TEXT("Gamepad Right Thumbstick X-Axis"), Stick, GamepadCategory);
		Add(EKeys::Gamepad_RightY, TEXT("Gamepad Right Thumbstick Y-Axis"), Stick, GamepadCategory);
		Add(EKeys::Gamepad_LeftTriggerAxis, TEXT("Gamepad Left Trigger Axis"), Stick, GamepadCategory);
		Add(EKeys::Gamepad_RightTriggerAxis, TEXT("Gamepad Right Trigger Axis"), Stick, GamepadCategory);
		Add(EKeys::Gamepad_LeftThumbstick, TEXT("Gamepad Left Thumbstick Button"), F::GamepadKey, GamepadCategory, TEXT("L3"));
		Add(EKeys::Gamepad_RightThumbstick, TEXT("Gamepad Right Thumbstick Button"), F::GamepadKey, GamepadCategory, TEXT("R3"));
		Add(EKeys::Gamepad_Special_Left, TEXT("Gamepad Special Left"), F::GamepadKey, GamepadCategory);
		Add(EKeys::Gamepad_Special_Right, TEXT("Gamepad Special Right"), F::GamepadKey, GamepadCategory);
		Add(EKeys::Gamepad_FaceButton_Bottom, TEXT("Gamepad Face Button Bottom"), F::GamepadKey, GamepadCategory);
		Add(EKeys::Gamepad_FaceButton_Right, TEXT("Gamepad Face Button Right"), F::GamepadKey, GamepadCategory);
		Add(EKeys::Gamepad_FaceButton_Left, TEXT("Gamepad Face Button Left"), F::GamepadKey, GamepadCategory);
		Add(EKeys::Gamepad_FaceButton_Top, TEXT("Gamepad Face Button Top"), F::GamepadKey, GamepadCategory);
		Add(EKeys::Gamepad_LeftShoulder, TEXT("Gamepad Left Shoulder"), F::GamepadKey, GamepadCategory);
		Add(EKeys::Gamepad_RightShoulder, TEXT("Gamepad Right Shoulder"), F::GamepadKey, GamepadCategory);
		Add(EKeys::Gamepad_LeftTrigger, TEXT("Gamepad Left Trigger"), F::GamepadKey | F::ButtonAxis, GamepadCategory);
		Add(EKeys::Gamepad_RightTrigger, TEXT("Gamepad Right Trigger"), F::GamepadKey | F::ButtonAxis, GamepadCategory);
		Add(EKeys::Gamepad_DPad_Up, TEXT("Gamepad D-pad Up"), F::GamepadKey, GamepadCategory);
		Add(EKeys::Gamepad_DPad_Down, TEXT("Gamepad D-pad Down"), F::GamepadKey, GamepadCategory);
		Add(EKeys::Gamepad_DPad_Right, TEXT("Gamepad D-pad Right"), F::GamepadKey, GamepadCategory);
		Add(EKeys::Gamepad_DPad_Left, TEXT("Gamepad D-pad Left"), F::GamepadKey, GamepadCategory);
		Add(EKeys::Gamepad_LeftStick_Up, TEXT("Gamepad Left Thumbstick Up"), F::GamepadKey | F::ButtonAxis, GamepadCategory);
		Add(EKeys::Gamepad_LeftStick_Down, TEXT("Gamepad Left Thumbstick Down"), F::GamepadKey | F::ButtonAxis, GamepadCategory);
		Add(EKeys::Gamepad_LeftStick_Right, TEXT("Gamepad Left Thumbstick Right"), F::GamepadKey | F::ButtonAxis, GamepadCategory);
		Add(EKeys::Gamepad_LeftStick_Left, TEXT("Gamepad Left Thumbstick Left"), F::GamepadKey | F::ButtonAxis, GamepadCategory);
	}
}

void EKeys::Initialize()
{
	FKeyTable& Table = GetKeyTable();
	std::lock_guard Lock(Table.Lock);
	if (!Table.bInitialized)
	{
		Table.bInitialized = true;
		AddStandardKeys(Table);
	}
}

void EKeys::AddKey(const FKeyDetails& KeyDetails)
{
	Initialize();
	FKeyTable& Table = GetKeyTable();
	std::lock_guard Lock(Table.Lock);
	AddKeyLocked(Table, KeyDetails);
}

void EKeys::GetAllKeys(TArray<FKey>& OutKeys)
{
	Initialize();
	FKeyTable& Table = GetKeyTable();
	std::lock_guard Lock(Table.Lock);
	OutKeys = Table.Order;
}

TSharedPtr<FKeyDetails> EKeys::GetKeyDetails(const FKey Key)
{
	Initialize();
	FKeyTable& Table = GetKeyTable();
	std::lock_guard Lock(Table.Lock);
	const TSharedPtr<FKeyDetails>* Found = Table.Details.Find(Key.GetFName());
	return Found ? *Found : TSharedPtr<FKeyDetails>();
}

bool EKeys::IsGamepadKey(FKey Key)
{
	return Key.IsGamepadKey();
}

FText EKeys::GetKeyDisplayName(const FKey Key, const bool bLongDisplayName)
{
	return Key.GetDisplayName(bLongDisplayName);
}

#include "EdGraphSchema_K2.h"

#include "EdGraph/EdGraphNode.h"
#include "EdGraph/EdGraphPin.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"
#include "Templates/Casts.h"

const FName UEdGraphSchema_K2::PC_Exec(TEXT("exec"));
const FName UEdGraphSchema_K2::PC_Boolean(TEXT("bool"));
const FName UEdGraphSchema_K2::PC_Byte(TEXT("byte"));
const FName UEdGraphSchema_K2::PC_Class(TEXT("class"));
const FName UEdGraphSchema_K2::PC_Int(TEXT("int"));
const FName UEdGraphSchema_K2::PC_Int64(TEXT("int64"));
const FName UEdGraphSchema_K2::PC_Real(TEXT("real"));
const FName UEdGraphSchema_K2::PC_Name(TEXT("name"));
const FName UEdGraphSchema_K2::PC_Object(TEXT("object"));
const FName UEdGraphSchema_K2::PC_String(TEXT("string"));
const FName UEdGraphSchema_K2::PC_Text(TEXT("text"));
const FName UEdGraphSchema_K2::PC_Struct(TEXT("struct"));
const FName UEdGraphSchema_K2::PC_Wildcard(TEXT("wildcard"));
const FName UEdGraphSchema_K2::PC_Enum(TEXT("enum"));
const FName UEdGraphSchema_K2::PSC_Float(TEXT("float"));
const FName UEdGraphSchema_K2::PSC_Double(TEXT("double"));
const FName UEdGraphSchema_K2::PN_Execute(TEXT("execute"));
const FName UEdGraphSchema_K2::PN_Then(TEXT("then"));
const FName UEdGraphSchema_K2::PN_ReturnValue(TEXT("ReturnValue"));
const FName UEdGraphSchema_K2::PN_Self(TEXT("self"));

UEdGraphSchema_K2::UEdGraphSchema_K2(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

const FPinConnectionResponse UEdGraphSchema_K2::CanCreateConnection(const UEdGraphPin* PinA, const UEdGraphPin* PinB) const
{
	if (PinA == nullptr || PinB == nullptr)
	{
		return FPinConnectionResponse(CONNECT_RESPONSE_DISALLOW, TEXT("Missing pin"));
	}
	if (PinA->GetOwningNode() == PinB->GetOwningNode())
	{
		return FPinConnectionResponse(CONNECT_RESPONSE_DISALLOW, TEXT("Both are on the same node"));
	}
	if (PinA->bNotConnectable || PinB->bNotConnectable)
	{
		return FPinConnectionResponse(CONNECT_RESPONSE_DISALLOW, TEXT("Pin is not connectable"));
	}
	const UEdGraphPin* InputPin = nullptr;
	const UEdGraphPin* OutputPin = nullptr;
	if (PinA->Direction == EGPD_Input && PinB->Direction == EGPD_Output)
	{
		InputPin = PinA;
		OutputPin = PinB;
	}
	else if (PinA->Direction == EGPD_Output && PinB->Direction == EGPD_Input)
	{
		InputPin = PinB;
		OutputPin = PinA;
	}
	else
	{
		return FPinConnectionResponse(CONNECT_RESPONSE_DISALLOW, TEXT("Directions are not compatible"));
	}
	if (!ArePinsCompatible(OutputPin, InputPin))
	{
		return FPinConnectionResponse(CONNECT_RESPONSE_DISALLOW, TEXT("The types are not compatible"));
	}
	return DetermineConnectionResponseOfCompatibleTypedPins(PinA, PinB, InputPin, OutputPin);
}

bool UEdGraphSchema_K2::ArePinsCompatible(const UEdGraphPin* PinA, const UEdGraphPin* PinB, const UClass* CallingContext, bool bIgnoreArray) const
{
	// PinA is the output, PinB the input.
	return ArePinTypesCompatible(PinA->PinType, PinB->PinType, CallingContext, bIgnoreArray);
}

bool UEdGraphSchema_K2::ArePinTypesCompatible(const FEdGraphPinType& Output, const FEdGraphPinType& Input, const UClass* CallingContext,
	bool bIgnoreArray) const
{
	if (Output.PinCategory == PC_Wildcard || Input.PinCategory == PC_Wildcard)
	{
		return true;
	}
	if (Output.PinCategory != Input.PinCategory)
	{
		return false;
	}
	if (Output.PinCategory == PC_Struct || Output.PinCategory == PC_Object || Output.PinCategory == PC_Class)
	{
		const UStruct* OutputStruct = Cast<UStruct>(Output.PinSubCategoryObject);
		const UStruct* InputStruct = Cast<UStruct>(Input.PinSubCategoryObject);
		return OutputStruct && InputStruct && OutputStruct->IsChildOf(InputStruct);
	}
	if (Output.PinCategory == PC_Real)
	{
		return true;
	}
	return Output.PinSubCategory == Input.PinSubCategory && Output.PinSubCategoryObject == Input.PinSubCategoryObject;
}

const FPinConnectionResponse UEdGraphSchema_K2::DetermineConnectionResponseOfCompatibleTypedPins(const UEdGraphPin* PinA, const UEdGraphPin* PinB,
	const UEdGraphPin* InputPin, const UEdGraphPin* OutputPin) const
{
	// An execution output drives one input; a value input reads one output.
	const bool bExec = OutputPin->PinType.PinCategory == PC_Exec;
	const UEdGraphPin* SingleLinkPin = bExec ? OutputPin : InputPin;
	if (SingleLinkPin->LinkedTo.Num() > 0)
	{
		const ECanCreateConnectionResponse Break = SingleLinkPin == PinA ? CONNECT_RESPONSE_BREAK_OTHERS_A : CONNECT_RESPONSE_BREAK_OTHERS_B;
		return FPinConnectionResponse(Break, TEXT("Replace existing connections"));
	}
	return FPinConnectionResponse(CONNECT_RESPONSE_MAKE, TEXT(""));
}

bool UEdGraphSchema_K2::ConvertPropertyToPinType(const FProperty* Property, FEdGraphPinType& TypeOut) const
{
	TypeOut = FEdGraphPinType();
	if (Property == nullptr)
	{
		return false;
	}
	if (CastField<FBoolProperty>(Property))
	{
		TypeOut.PinCategory = PC_Boolean;
	}
	else if (CastField<FFloatProperty>(Property))
	{
		TypeOut.PinCategory = PC_Real;
		TypeOut.PinSubCategory = PSC_Float;
	}
	else if (CastField<FDoubleProperty>(Property))
	{
		TypeOut.PinCategory = PC_Real;
		TypeOut.PinSubCategory = PSC_Double;
	}
	else if (CastField<FIntProperty>(Property))
	{
		TypeOut.PinCategory = PC_Int;
	}
	else if (CastField<FInt64Property>(Property))
	{
		TypeOut.PinCategory = PC_Int64;
	}
	else if (const FByteProperty* ByteProperty = CastField<FByteProperty>(Property))
	{
		TypeOut.PinCategory = PC_Byte;
		TypeOut.PinSubCategoryObject = ByteProperty->GetIntPropertyEnum();
	}
	else if (const FEnumProperty* EnumProperty = CastField<FEnumProperty>(Property))
	{
		TypeOut.PinCategory = PC_Byte;
		TypeOut.PinSubCategoryObject = EnumProperty->GetEnum();
	}
	else if (CastField<FNameProperty>(Property))
	{
		TypeOut.PinCategory = PC_Name;
	}
	else if (CastField<FStrProperty>(Property))
	{
		TypeOut.PinCategory = PC_String;
	}
	else if (CastField<FTextProperty>(Property))
	{
		TypeOut.PinCategory = PC_Text;
	}
	else if (const FStructProperty* StructProperty = CastField<FStructProperty>(Property))
	{
		TypeOut.PinCategory = PC_Struct;
		TypeOut.PinSubCategoryObject = StructProperty->Struct;
	}
	else if (const FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(Property))
	{
		TypeOut.PinCategory = PC_Object;
		TypeOut.PinSubCategoryObject = ObjectProperty->PropertyClass;
	}
	else
	{
		return false;
	}
	return true;
}

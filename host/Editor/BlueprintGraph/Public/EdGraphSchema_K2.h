// The schema of Blueprint graphs: pin categories, type compatibility and the rules of K2
// connections (output to input; an input pin other than execution holds one link).
#pragma once

#include "CoreMinimal.h"
#include "EdGraph/EdGraphSchema.h"
#include "EdGraph/EdGraphPin.h"
#include "EdGraphSchema_K2.generated.h"

UCLASS()
class BLUEPRINTGRAPH_API UEdGraphSchema_K2 : public UEdGraphSchema
{
	GENERATED_BODY()

public:
	UEdGraphSchema_K2(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	// Pin categories.
	static const FName PC_Exec;
	static const FName PC_Boolean;
	static const FName PC_Byte;
	static const FName PC_Class;
	static const FName PC_Int;
	static const FName PC_Int64;
	static const FName PC_Real;
	static const FName PC_Name;
	static const FName PC_Object;
	static const FName PC_String;
	static const FName PC_Text;
	static const FName PC_Struct;
	static const FName PC_Wildcard;
	static const FName PC_Enum;
	// Sub categories of PC_Real.
	static const FName PSC_Float;
	static const FName PSC_Double;

	// Pin names.
	static const FName PN_Execute;
	static const FName PN_Then;
	static const FName PN_ReturnValue;
	static const FName PN_Self;

	/** Output to input, different nodes, compatible types; an input that already holds a link gives it up. */
	virtual const FPinConnectionResponse CanCreateConnection(const UEdGraphPin* A, const UEdGraphPin* B) const override;

	/** Whether a value of the output pin's type may flow into the input pin. */
	virtual bool ArePinsCompatible(const UEdGraphPin* PinA, const UEdGraphPin* PinB, const UClass* CallingContext = nullptr,
		bool bIgnoreArray = false) const;
	virtual bool ArePinTypesCompatible(const FEdGraphPinType& Output, const FEdGraphPinType& Input, const UClass* CallingContext = nullptr,
		bool bIgnoreArray = false) const;

	/** For pins of compatible types: link, breaking the input's old link when it has one. */
	virtual const FPinConnectionResponse DetermineConnectionResponseOfCompatibleTypedPins(const UEdGraphPin* PinA, const UEdGraphPin* PinB,
		const UEdGraphPin* InputPin, const UEdGraphPin* OutputPin) const;

	/** The pin type a reflected property is shown as (false when the property cannot be a pin). */
	bool ConvertPropertyToPinType(const FProperty* Property, FEdGraphPinType& TypeOut) const;
};

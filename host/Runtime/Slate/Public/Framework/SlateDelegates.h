// Delegate types many widgets share.
#pragma once

#include "CoreMinimal.h"
#include "Input/Reply.h"
#include "Types/SlateEnums.h"

// Signatures for click, text and float events: a click handler must return an FReply, and both
// commit delegates also receive an ETextCommit::Type.
DECLARE_DELEGATE_RetVal(FReply, FOnClicked);
DECLARE_DELEGATE_OneParam(FOnTextChanged, const FText&);
DECLARE_DELEGATE_TwoParams(FOnTextCommitted, const FText&, ETextCommit::Type);
DECLARE_DELEGATE_OneParam(FOnFloatValueChanged, float);
DECLARE_DELEGATE_TwoParams(FOnFloatValueCommitted, float, ETextCommit::Type);

// ITransaction: the undo record an editor operation writes into. UObject::Modify hands the
// object to the open transaction (GUndo) before it is changed, so the transaction can put the
// object back as it was on undo.
#pragma once

#include "CoreTypes.h"

class UObject;

class CORE_API ITransaction
{
public:
	virtual ~ITransaction();

	/** Records Object's present state (once per transaction; later calls keep the first record). */
	virtual void SaveObject(UObject* Object) = 0;
};

/** The open transaction, or null when none is open (then Modify records nothing). */
extern CORE_API ITransaction* GUndo;

// One entry of a Blueprint's component list: the actor itself (the root entry), a component the
// parent class makes natively, or a component the Blueprint adds (a construction script node).
#pragma once

#include "CoreMinimal.h"
#include "SubobjectDataHandle.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtrTemplates.h"

class UBlueprint;
class USCS_Node;

struct SUBOBJECTDATAINTERFACE_API FSubobjectData
{
	/** The object this entry edits in the Blueprint: the class default object for the root, the
	 * default object's component for a native component, the node's template for an added one. */
	const UObject* GetObjectForBlueprint(UBlueprint* Blueprint) const;

	template <class T>
	const T* GetObjectForBlueprint(UBlueprint* Blueprint) const
	{
		const UObject* Object = GetObjectForBlueprint(Blueprint);
		return Object && Object->IsA(T::StaticClass()) ? static_cast<const T*>(Object) : nullptr;
	}

	UBlueprint* GetBlueprint() const { return Blueprint.Get(); }
	bool IsRootActor() const { return bIsRoot; }
	bool IsComponent() const { return !bIsRoot; }
	bool IsNativeComponent() const { return !bIsRoot && SCSNode == nullptr; }
	USCS_Node* GetSCSNode() const { return SCSNode; }
	/** The component's name (the node's variable name, or the native component's name); NAME_None for the root. */
	FName GetVariableName() const { return VariableName; }
	const FSubobjectDataHandle& GetParentHandle() const { return ParentHandle; }

	// Filled by the subsystem.
	TWeakObjectPtr<UBlueprint> Blueprint;
	bool bIsRoot = false;
	USCS_Node* SCSNode = nullptr;
	FName VariableName;
	FSubobjectDataHandle ParentHandle;
};

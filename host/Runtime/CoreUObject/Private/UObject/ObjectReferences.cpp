#include "HostOnly/HostObjectReferences.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/UnrealType.h"

namespace
{
	void VisitValue(FProperty* Property, void* Value, TFunctionRef<UObject*(UObject*)> Visit, bool bIncludeTransient);

	void VisitStruct(const UStruct* Struct, void* Container, TFunctionRef<UObject*(UObject*)> Visit, bool bIncludeTransient)
	{
		for (TFieldIterator<FProperty> It(Struct); It; ++It)
		{
			FProperty* Property = *It;
			if (!bIncludeTransient && Property->HasAnyPropertyFlags(CPF_Transient))
			{
				continue;
			}
			for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
			{
				VisitValue(Property, Property->ContainerPtrToValuePtr<void>(Container, Index), Visit, bIncludeTransient);
			}
		}
	}

	void VisitValue(FProperty* Property, void* Value, TFunctionRef<UObject*(UObject*)> Visit, bool bIncludeTransient)
	{
		if (CastField<FSoftObjectProperty>(Property))
		{
			return;
		}
		if (FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(Property))
		{
			if (UObject* Current = ObjectProperty->GetObjectPropertyValue(Value))
			{
				UObject* Replacement = Visit(Current);
				if (Replacement != Current)
				{
					ObjectProperty->SetObjectPropertyValue(Value, Replacement);
				}
			}
			return;
		}
		if (FStructProperty* StructProperty = CastField<FStructProperty>(Property))
		{
			if (StructProperty->Struct)
			{
				VisitStruct(StructProperty->Struct, Value, Visit, bIncludeTransient);
			}
			return;
		}
		if (FArrayProperty* ArrayProperty = CastField<FArrayProperty>(Property))
		{
			FScriptArrayHelper Array(ArrayProperty, Value);
			for (int32 Index = 0; Index < Array.Num(); ++Index)
			{
				VisitValue(ArrayProperty->Inner, Array.GetRawPtr(Index), Visit, bIncludeTransient);
			}
		}
	}
}

namespace UE::CoreUObject::Host
{
	void VisitObjectReferences(UObject* Object, TFunctionRef<UObject*(UObject* Referenced)> Visit, bool bIncludeTransient)
	{
		if (Object && Object->GetClass())
		{
			VisitStruct(Object->GetClass(), Object, Visit, bIncludeTransient);
		}
	}
}

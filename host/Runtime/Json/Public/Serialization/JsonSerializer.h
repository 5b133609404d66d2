// FJsonSerializer: JSON text to and from the FJsonObject / FJsonValue DOM.
//
// Deserialize fails (returns false, output untouched, reason in the reader's GetErrorMessage) on
// malformed text, trailing content, nesting deeper than MaxDepth, or a root of the wrong kind.
// Numbers are doubles (1e400 reads as infinity, as the engine). Field names keep document order;
// a repeated name (in any case) replaces the earlier value.
#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonWriter.h"

class JSON_API FJsonSerializer
{
public:
	enum class EFlags
	{
		None = 0,
		/** Keep numbers as their source text (FJsonValueNumberString). */
		StoreNumbersAsStrings = 1,
	};

	/** Deepest nesting of arrays and objects accepted on read. */
	static constexpr int32 MaxDepth = 1024;

	template <class CharType>
	static bool Deserialize(const TSharedRef<TJsonReader<CharType>>& Reader, TArray<TSharedPtr<FJsonValue>>& OutArray, EFlags InOptions = EFlags::None)
	{
		TSharedPtr<FJsonValue> Root;
		if (!ParseText(Reader.Get(), Root, InOptions, EJson::Array))
		{
			return false;
		}
		OutArray = Root->AsArray();
		return true;
	}

	template <class CharType>
	static bool Deserialize(const TSharedRef<TJsonReader<CharType>>& Reader, TSharedPtr<FJsonObject>& OutObject, EFlags InOptions = EFlags::None)
	{
		TSharedPtr<FJsonValue> Root;
		if (!ParseText(Reader.Get(), Root, InOptions, EJson::Object))
		{
			return false;
		}
		OutObject = Root->AsObject();
		return true;
	}

	template <class CharType>
	static bool Deserialize(const TSharedRef<TJsonReader<CharType>>& Reader, TSharedPtr<FJsonValue>& OutValue, EFlags InOptions = EFlags::None)
	{
		TSharedPtr<FJsonValue> Root;
		if (!ParseText(Reader.Get(), Root, InOptions, EJson::None))
		{
			return false;
		}
		OutValue = MoveTemp(Root);
		return true;
	}

	template <class CharType, class PrintPolicy>
	static bool Serialize(const TArray<TSharedPtr<FJsonValue>>& Array, const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer, bool bCloseWriter = true)
	{
		WriteArray(Writer.Get(), nullptr, Array);
		return !bCloseWriter || Writer->Close();
	}

	template <class CharType, class PrintPolicy>
	static bool Serialize(const TSharedRef<FJsonObject>& Object, const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer, bool bCloseWriter = true)
	{
		WriteObject(Writer.Get(), nullptr, Object.Get());
		return !bCloseWriter || Writer->Close();
	}

	template <class CharType, class PrintPolicy>
	static bool Serialize(const TSharedPtr<FJsonObject>& Object, const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer, bool bCloseWriter = true)
	{
		if (!Object.IsValid())
		{
			return false;
		}
		return Serialize(Object.ToSharedRef(), Writer, bCloseWriter);
	}

	template <class CharType, class PrintPolicy>
	static bool Serialize(const TSharedPtr<FJsonValue>& Value, const FString& Identifier, const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer,
		bool bCloseWriter = true)
	{
		if (!Value.IsValid())
		{
			return false;
		}
		WriteValue(Writer.Get(), Identifier.IsEmpty() ? nullptr : &Identifier, *Value);
		return !bCloseWriter || Writer->Close();
	}

	/** Host: the text of the reader parsed into Out; RequiredRoot None accepts any root. */
	static bool ParseText(TJsonReader<TCHAR>& Reader, TSharedPtr<FJsonValue>& Out, EFlags InOptions, EJson RequiredRoot);

private:
	template <class WriterType>
	static void WriteValue(WriterType& Writer, const FString* Identifier, const FJsonValue& Value)
	{
		switch (Value.Type)
		{
		case EJson::None:
		case EJson::Null:
			if (Identifier)
			{
				Writer.WriteNull(*Identifier);
			}
			else
			{
				Writer.WriteNull();
			}
			break;
		case EJson::String:
		{
			FString Text;
			Value.TryGetString(Text);
			if (Identifier)
			{
				Writer.WriteValue(*Identifier, Text);
			}
			else
			{
				Writer.WriteValue(Text);
			}
			break;
		}
		case EJson::Number:
		{
			double Number = 0.0;
			Value.TryGetNumber(Number);
			if (Identifier)
			{
				Writer.WriteValue(*Identifier, Number);
			}
			else
			{
				Writer.WriteValue(Number);
			}
			break;
		}
		case EJson::Boolean:
		{
			bool bValue = false;
			Value.TryGetBool(bValue);
			if (Identifier)
			{
				Writer.WriteValue(*Identifier, bValue);
			}
			else
			{
				Writer.WriteValue(bValue);
			}
			break;
		}
		case EJson::Array:
		{
			const TArray<TSharedPtr<FJsonValue>>* Array = nullptr;
			Value.TryGetArray(Array);
			WriteArray(Writer, Identifier, *Array);
			break;
		}
		case EJson::Object:
		{
			const TSharedPtr<FJsonObject>* Object = nullptr;
			Value.TryGetObject(Object);
			if (Object && Object->IsValid())
			{
				WriteObject(Writer, Identifier, **Object);
			}
			else if (Identifier)
			{
				Writer.WriteNull(*Identifier);
			}
			else
			{
				Writer.WriteNull();
			}
			break;
		}
		}
	}

	template <class WriterType>
	static void WriteArray(WriterType& Writer, const FString* Identifier, const TArray<TSharedPtr<FJsonValue>>& Array)
	{
		if (Identifier)
		{
			Writer.WriteArrayStart(*Identifier);
		}
		else
		{
			Writer.WriteArrayStart();
		}
		for (const TSharedPtr<FJsonValue>& Element : Array)
		{
			if (Element.IsValid())
			{
				WriteValue(Writer, nullptr, *Element);
			}
			else
			{
				Writer.WriteNull();
			}
		}
		Writer.WriteArrayEnd();
	}

	template <class WriterType>
	static void WriteObject(WriterType& Writer, const FString* Identifier, const FJsonObject& Object)
	{
		if (Identifier)
		{
			Writer.WriteObjectStart(*Identifier);
		}
		else
		{
			Writer.WriteObjectStart();
		}
		for (const auto& Pair : Object.Values)
		{
			if (Pair.Value.IsValid())
			{
				WriteValue(Writer, &Pair.Key, *Pair.Value);
			}
			else
			{
				Writer.WriteNull(Pair.Key);
			}
		}
		Writer.WriteObjectEnd();
	}
};

FORCEINLINE FJsonSerializer::EFlags operator|(FJsonSerializer::EFlags A, FJsonSerializer::EFlags B)
{
	return (FJsonSerializer::EFlags)((int32)A | (int32)B);
}

FORCEINLINE bool operator&(FJsonSerializer::EFlags A, FJsonSerializer::EFlags B)
{
	return ((int32)A & (int32)B) != 0;
}

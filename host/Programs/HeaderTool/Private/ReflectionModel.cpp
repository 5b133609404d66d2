#include "ReflectionModel.h"

#include <cctype>

namespace
{
	// Metadata keys are engine names: they compare without regard to case.
	bool KeysEqual(const std::string& A, const std::string& B)
	{
		if (A.size() != B.size())
		{
			return false;
		}
		for (size_t i = 0; i < A.size(); ++i)
		{
			if (std::tolower(static_cast<unsigned char>(A[i])) != std::tolower(static_cast<unsigned char>(B[i])))
			{
				return false;
			}
		}
		return true;
	}
}

void FMetaData::Set(const std::string& Key, const std::string& Value)
{
	for (auto& Pair : Pairs)
	{
		if (KeysEqual(Pair.first, Key))
		{
			Pair.second = Value;
			return;
		}
	}
	Pairs.emplace_back(Key, Value);
}

bool FMetaData::Has(const std::string& Key) const
{
	return Find(Key) != nullptr;
}

const std::string* FMetaData::Find(const std::string& Key) const
{
	for (const auto& Pair : Pairs)
	{
		if (KeysEqual(Pair.first, Key))
		{
			return &Pair.second;
		}
	}
	return nullptr;
}

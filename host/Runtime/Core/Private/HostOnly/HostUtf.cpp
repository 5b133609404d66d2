#include "HostOnly/HostUtf.h"

namespace UE::Host
{
	std::string TCharToUtf8(const TCHAR* Text, int32 Len)
	{
		std::string Out;
		if (!Text)
		{
			return Out;
		}
		size_t Count = 0;
		if (Len < 0)
		{
			while (Text[Count])
			{
				++Count;
			}
		}
		else
		{
			Count = (size_t)Len;
		}
		Out.reserve(Count);
		for (size_t Index = 0; Index < Count; ++Index)
		{
			uint32 Code = (uint16)Text[Index];
			if (Code >= 0xD800 && Code <= 0xDBFF && Index + 1 < Count && (uint16)Text[Index + 1] >= 0xDC00 && (uint16)Text[Index + 1] <= 0xDFFF)
			{
				Code = 0x10000 + ((Code - 0xD800) << 10) + ((uint16)Text[Index + 1] - 0xDC00);
				++Index;
			}
			else if (Code >= 0xD800 && Code <= 0xDFFF)
			{
				Code = 0xFFFD;
			}
			if (Code < 0x80)
			{
				Out.push_back((char)Code);
			}
			else if (Code < 0x800)
			{
				Out.push_back((char)(0xC0 | (Code >> 6)));
				Out.push_back((char)(0x80 | (Code & 0x3F)));
			}
			else if (Code < 0x10000)
			{
				Out.push_back((char)(0xE0 | (Code >> 12)));
				Out.push_back((char)(0x80 | ((Code >> 6) & 0x3F)));
				Out.push_back((char)(0x80 | (Code & 0x3F)));
			}
			else
			{
				Out.push_back((char)(0xF0 | (Code >> 18)));
				Out.push_back((char)(0x80 | ((Code >> 12) & 0x3F)));
				Out.push_back((char)(0x80 | ((Code >> 6) & 0x3F)));
				Out.push_back((char)(0x80 | (Code & 0x3F)));
			}
		}
		return Out;
	}

	std::u16string Utf8ToTChar(const char* Text, size_t Len, TCHAR Bogus)
	{
		std::u16string Out;
		Out.reserve(Len);
		const unsigned char* Bytes = reinterpret_cast<const unsigned char*>(Text);
		size_t Index = 0;
		while (Index < Len)
		{
			const unsigned char Lead = Bytes[Index];
			if (Lead < 0x80)
			{
				Out.push_back((TCHAR)Lead);
				++Index;
				continue;
			}
			int32 Extra = 0;
			uint32 Code = 0;
			uint32 Min = 0;
			if ((Lead & 0xE0) == 0xC0)
			{
				Extra = 1;
				Code = Lead & 0x1F;
				Min = 0x80;
			}
			else if ((Lead & 0xF0) == 0xE0)
			{
				Extra = 2;
				Code = Lead & 0x0F;
				Min = 0x800;
			}
			else if ((Lead & 0xF8) == 0xF0)
			{
				Extra = 3;
				Code = Lead & 0x07;
				Min = 0x10000;
			}
			else
			{
				// A continuation byte without a lead, or a lead byte no valid sequence starts with.
				Out.push_back(Bogus);
				++Index;
				continue;
			}
			bool bValid = Index + (size_t)Extra < Len;
			for (int32 Follow = 1; bValid && Follow <= Extra; ++Follow)
			{
				const unsigned char Byte = Bytes[Index + Follow];
				if ((Byte & 0xC0) != 0x80)
				{
					bValid = false;
				}
				else
				{
					Code = (Code << 6) | (Byte & 0x3F);
				}
			}
			// Overlong forms, encoded surrogates and code points past U+10FFFF are not valid UTF-8.
			if (!bValid || Code < Min || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
			{
				Out.push_back(Bogus);
				++Index;
				continue;
			}
			if (Code >= 0x10000)
			{
				Code -= 0x10000;
				Out.push_back((TCHAR)(0xD800 + (Code >> 10)));
				Out.push_back((TCHAR)(0xDC00 + (Code & 0x3FF)));
			}
			else
			{
				Out.push_back((TCHAR)Code);
			}
			Index += (size_t)Extra + 1;
		}
		return Out;
	}
}

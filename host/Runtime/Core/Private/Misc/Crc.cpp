// CRC-32 (reflected polynomial 0xEDB88320, as zlib).

#include "Misc/Crc.h"

namespace
{
	struct FCrcTable
	{
		uint32 Entries[256];

		FCrcTable()
		{
			for (uint32 I = 0; I < 256; ++I)
			{
				uint32 C = I;
				for (int32 Bit = 0; Bit < 8; ++Bit)
				{
					C = (C & 1) ? (0xEDB88320u ^ (C >> 1)) : (C >> 1);
				}
				Entries[I] = C;
			}
		}
	};
}

uint32 FCrc::MemCrc32(const void* InData, int32 Length, uint32 CRC)
{
	static const FCrcTable Table;
	const uint8* Data = (const uint8*)InData;
	CRC = ~CRC;
	for (int32 I = 0; I < Length; ++I)
	{
		CRC = Table.Entries[(CRC ^ Data[I]) & 0xFF] ^ (CRC >> 8);
	}
	return ~CRC;
}

// The printf dialect behind FString::Printf and the assertion macros.

#include "HostOnly/PrintfFormatter.h"

#include <cstdio>
#include <cstring>

namespace UE::HostOnly
{
	namespace
	{
		struct FSpec
		{
			char Flags[8] = {};
			int32 NumFlags = 0;
			bool bLeftJustify = false;
			int32 Width = -1;
			int32 Precision = -1;
			enum class ELength : uint8
			{
				None,
				Char,
				Short,
				Long,
				LongLong,
				LongDouble
			} Length = ELength::None;
			TCHAR Conversion = 0;
		};

		class FArgReader
		{
		public:
			FArgReader(const FPrintfArg* InArgs, int32 InNum) : Args(InArgs), Num(InNum) {}

			const FPrintfArg* Next()
			{
				return Index < Num ? &Args[Index++] : nullptr;
			}

		private:
			const FPrintfArg* Args;
			int32 Num;
			int32 Index = 0;
		};

		int64 AsSigned(const FPrintfArg& Arg)
		{
			switch (Arg.Kind)
			{
			case FPrintfArg::EKind::Signed:
				return Arg.Signed;
			case FPrintfArg::EKind::Unsigned:
				return (int64)Arg.Unsigned;
			case FPrintfArg::EKind::Double:
				return (int64)Arg.Double;
			default:
				return (int64)(UPTRINT)Arg.Pointer;
			}
		}

		uint64 AsUnsigned(const FPrintfArg& Arg)
		{
			switch (Arg.Kind)
			{
			case FPrintfArg::EKind::Signed:
				return (uint64)Arg.Signed;
			case FPrintfArg::EKind::Unsigned:
				return Arg.Unsigned;
			case FPrintfArg::EKind::Double:
				return (uint64)(int64)Arg.Double;
			default:
				return (uint64)(UPTRINT)Arg.Pointer;
			}
		}

		double AsDouble(const FPrintfArg& Arg)
		{
			switch (Arg.Kind)
			{
			case FPrintfArg::EKind::Double:
				return Arg.Double;
			case FPrintfArg::EKind::Signed:
				return (double)Arg.Signed;
			case FPrintfArg::EKind::Unsigned:
				return (double)Arg.Unsigned;
			default:
				return 0.0;
			}
		}

		void EmitAscii(FPrintfSink Sink, void* Context, const char* Text, int32 Count)
		{
			TCHAR Buffer[128];
			while (Count > 0)
			{
				const int32 Chunk = Count < 128 ? Count : 128;
				for (int32 I = 0; I < Chunk; ++I)
				{
					Buffer[I] = (TCHAR)(uint8)Text[I];
				}
				Sink(Context, Buffer, Chunk);
				Text += Chunk;
				Count -= Chunk;
			}
		}

		void EmitPadding(FPrintfSink Sink, void* Context, int32 Count)
		{
			static const TCHAR Spaces[] = u"                                ";
			while (Count > 0)
			{
				const int32 Chunk = Count < 32 ? Count : 32;
				Sink(Context, Spaces, Chunk);
				Count -= Chunk;
			}
		}

		void EmitPadded(FPrintfSink Sink, void* Context, const FSpec& Spec, const TCHAR* Text, int32 Count)
		{
			const int32 Padding = Spec.Width > Count ? Spec.Width - Count : 0;
			if (!Spec.bLeftJustify)
			{
				EmitPadding(Sink, Context, Padding);
			}
			if (Count > 0)
			{
				Sink(Context, Text, Count);
			}
			if (Spec.bLeftJustify)
			{
				EmitPadding(Sink, Context, Padding);
			}
		}

		/** Builds "%<flags><width>.<precision><length><conv>" for snprintf. */
		void BuildNarrowSpec(const FSpec& Spec, const char* Length, char Conversion, char* Out, size_t OutSize)
		{
			char Width[16] = "";
			char Precision[16] = "";
			if (Spec.Width >= 0)
			{
				std::snprintf(Width, sizeof(Width), "%d", Spec.Width);
			}
			if (Spec.Precision >= 0)
			{
				std::snprintf(Precision, sizeof(Precision), ".%d", Spec.Precision);
			}
			std::snprintf(Out, OutSize, "%%%.*s%s%s%s%c", Spec.NumFlags, Spec.Flags, Width, Precision, Length, Conversion);
		}

		template <typename ValueType>
		void EmitSnprintf(FPrintfSink Sink, void* Context, const char* NarrowSpec, ValueType Value)
		{
			char Small[128];
			const int Needed = std::snprintf(Small, sizeof(Small), NarrowSpec, Value);
			if (Needed < 0)
			{
				return;
			}
			if (Needed < (int)sizeof(Small))
			{
				EmitAscii(Sink, Context, Small, Needed);
				return;
			}
			char* Large = new char[(size_t)Needed + 1];
			std::snprintf(Large, (size_t)Needed + 1, NarrowSpec, Value);
			EmitAscii(Sink, Context, Large, Needed);
			delete[] Large;
		}

		void EmitMarker(FPrintfSink Sink, void* Context, const char* Marker)
		{
			EmitAscii(Sink, Context, Marker, (int32)std::strlen(Marker));
		}
	}

	void FormatPrintf(const TCHAR* Format, const FPrintfArg* Args, int32 NumArgs, FPrintfSink Sink, void* Context)
	{
		if (!Format)
		{
			return;
		}
		FArgReader Reader(Args, NumArgs);
		const TCHAR* Run = Format;
		const TCHAR* Cursor = Format;
		while (*Cursor)
		{
			if (*Cursor != u'%')
			{
				++Cursor;
				continue;
			}
			if (Cursor > Run)
			{
				Sink(Context, Run, (int32)(Cursor - Run));
			}
			const TCHAR* SpecStart = Cursor;
			++Cursor;
			if (*Cursor == u'%')
			{
				Sink(Context, u"%", 1);
				++Cursor;
				Run = Cursor;
				continue;
			}

			FSpec Spec;
			for (;; ++Cursor)
			{
				const TCHAR C = *Cursor;
				if (C == u'-' || C == u'+' || C == u' ' || C == u'#' || C == u'0')
				{
					if (Spec.NumFlags < (int32)sizeof(Spec.Flags))
					{
						Spec.Flags[Spec.NumFlags++] = (char)C;
					}
					Spec.bLeftJustify |= C == u'-';
				}
				else
				{
					break;
				}
			}
			if (*Cursor == u'*')
			{
				const FPrintfArg* WidthArg = Reader.Next();
				const int64 W = WidthArg ? AsSigned(*WidthArg) : 0;
				if (W < 0)
				{
					Spec.bLeftJustify = true;
					if (Spec.NumFlags < (int32)sizeof(Spec.Flags))
					{
						Spec.Flags[Spec.NumFlags++] = '-';
					}
				}
				Spec.Width = (int32)(W < 0 ? -W : W);
				++Cursor;
			}
			else
			{
				while (*Cursor >= u'0' && *Cursor <= u'9')
				{
					Spec.Width = (Spec.Width < 0 ? 0 : Spec.Width) * 10 + (*Cursor - u'0');
					if (Spec.Width > 100000)
					{
						Spec.Width = 100000;
					}
					++Cursor;
				}
			}
			if (*Cursor == u'.')
			{
				++Cursor;
				Spec.Precision = 0;
				if (*Cursor == u'*')
				{
					const FPrintfArg* PrecisionArg = Reader.Next();
					const int64 P = PrecisionArg ? AsSigned(*PrecisionArg) : 0;
					Spec.Precision = P < 0 ? -1 : (int32)P;
					++Cursor;
				}
				else
				{
					while (*Cursor >= u'0' && *Cursor <= u'9')
					{
						Spec.Precision = Spec.Precision * 10 + (*Cursor - u'0');
						if (Spec.Precision > 100000)
						{
							Spec.Precision = 100000;
						}
						++Cursor;
					}
				}
			}
			// Length modifiers.
			if (*Cursor == u'h')
			{
				++Cursor;
				Spec.Length = FSpec::ELength::Short;
				if (*Cursor == u'h')
				{
					++Cursor;
					Spec.Length = FSpec::ELength::Char;
				}
			}
			else if (*Cursor == u'l')
			{
				++Cursor;
				Spec.Length = FSpec::ELength::Long;
				if (*Cursor == u'l')
				{
					++Cursor;
					Spec.Length = FSpec::ELength::LongLong;
				}
			}
			else if (*Cursor == u'z' || *Cursor == u'j' || *Cursor == u't' || *Cursor == u'q')
			{
				++Cursor;
				Spec.Length = FSpec::ELength::LongLong;
			}
			else if (*Cursor == u'L')
			{
				++Cursor;
				Spec.Length = FSpec::ELength::LongDouble;
			}
			else if (Cursor[0] == u'I' && Cursor[1] == u'6' && Cursor[2] == u'4')
			{
				Cursor += 3;
				Spec.Length = FSpec::ELength::LongLong;
			}

			Spec.Conversion = *Cursor;
			if (Spec.Conversion == 0)
			{
				// A lone '%' at the end: print it as written.
				Sink(Context, SpecStart, (int32)(Cursor - SpecStart));
				Run = Cursor;
				break;
			}
			++Cursor;
			Run = Cursor;

			char NarrowSpec[64];
			switch (Spec.Conversion)
			{
			case u'd':
			case u'i':
			{
				const FPrintfArg* Arg = Reader.Next();
				if (!Arg)
				{
					EmitMarker(Sink, Context, "<missing argument>");
					break;
				}
				const int64 Value = AsSigned(*Arg);
				BuildNarrowSpec(Spec, "ll", 'd', NarrowSpec, sizeof(NarrowSpec));
				long long Narrowed;
				switch (Spec.Length)
				{
				case FSpec::ELength::Char:
					Narrowed = (signed char)Value;
					break;
				case FSpec::ELength::Short:
					Narrowed = (short)Value;
					break;
				case FSpec::ELength::None:
					Narrowed = (int32)Value;
					break;
				default:
					Narrowed = (long long)Value;
					break;
				}
				EmitSnprintf(Sink, Context, NarrowSpec, Narrowed);
				break;
			}
			case u'u':
			case u'x':
			case u'X':
			case u'o':
			{
				const FPrintfArg* Arg = Reader.Next();
				if (!Arg)
				{
					EmitMarker(Sink, Context, "<missing argument>");
					break;
				}
				const uint64 Value = AsUnsigned(*Arg);
				BuildNarrowSpec(Spec, "ll", (char)Spec.Conversion, NarrowSpec, sizeof(NarrowSpec));
				unsigned long long Narrowed;
				switch (Spec.Length)
				{
				case FSpec::ELength::Char:
					Narrowed = (unsigned char)Value;
					break;
				case FSpec::ELength::Short:
					Narrowed = (unsigned short)Value;
					break;
				case FSpec::ELength::None:
					Narrowed = (uint32)Value;
					break;
				default:
					Narrowed = (unsigned long long)Value;
					break;
				}
				EmitSnprintf(Sink, Context, NarrowSpec, Narrowed);
				break;
			}
			case u'f':
			case u'F':
			case u'e':
			case u'E':
			case u'g':
			case u'G':
			case u'a':
			case u'A':
			{
				const FPrintfArg* Arg = Reader.Next();
				if (!Arg)
				{
					EmitMarker(Sink, Context, "<missing argument>");
					break;
				}
				BuildNarrowSpec(Spec, "", (char)Spec.Conversion, NarrowSpec, sizeof(NarrowSpec));
				EmitSnprintf(Sink, Context, NarrowSpec, AsDouble(*Arg));
				break;
			}
			case u'c':
			{
				const FPrintfArg* Arg = Reader.Next();
				if (!Arg)
				{
					EmitMarker(Sink, Context, "<missing argument>");
					break;
				}
				const TCHAR Char = (TCHAR)AsUnsigned(*Arg);
				EmitPadded(Sink, Context, Spec, &Char, 1);
				break;
			}
			case u's':
			case u'S':
			{
				const FPrintfArg* Arg = Reader.Next();
				if (!Arg)
				{
					EmitMarker(Sink, Context, "<missing argument>");
					break;
				}
				if (Arg->Kind == FPrintfArg::EKind::TCharPtr || (Arg->Kind == FPrintfArg::EKind::Pointer && Arg->Pointer == nullptr))
				{
					const TCHAR* Str = Arg->Kind == FPrintfArg::EKind::TCharPtr ? Arg->TCharPtr : nullptr;
					if (!Str)
					{
						Str = u"(null)";
					}
					int32 Count = 0;
					while (Str[Count] && (Spec.Precision < 0 || Count < Spec.Precision))
					{
						++Count;
					}
					EmitPadded(Sink, Context, Spec, Str, Count);
				}
				else if (Arg->Kind == FPrintfArg::EKind::AnsiPtr)
				{
					// The engine's %s reads TCHARs; a char string there is a caller bug. Make it visible.
					std::fprintf(stderr, "Printf: %%s was given a char string (\"%s\"); pass a TCHAR string\n", Arg->AnsiPtr ? Arg->AnsiPtr : "(null)");
					EmitMarker(Sink, Context, "<%s given a char string>");
				}
				else
				{
					EmitMarker(Sink, Context, "<%s given a non-string>");
				}
				break;
			}
			case u'p':
			{
				const FPrintfArg* Arg = Reader.Next();
				if (!Arg)
				{
					EmitMarker(Sink, Context, "<missing argument>");
					break;
				}
				BuildNarrowSpec(Spec, "", 'p', NarrowSpec, sizeof(NarrowSpec));
				EmitSnprintf(Sink, Context, NarrowSpec, (const void*)(UPTRINT)AsUnsigned(*Arg));
				break;
			}
			default:
				// Unknown conversion: copy the conversion text unchanged.
				Sink(Context, SpecStart, (int32)(Cursor - SpecStart));
				break;
			}
		}
		if (*Run)
		{
			int32 Count = 0;
			while (Run[Count])
			{
				++Count;
			}
			Sink(Context, Run, Count);
		}
	}
}

#include "ConfigIniSyntax.h"

namespace UE::Config::Syntax
{
	namespace
	{
		bool IsBlank(char16_t C)
		{
			return C == u' ' || C == u'\t';
		}

		std::u16string_view Trim(std::u16string_view Text)
		{
			size_t Begin = 0;
			size_t End = Text.size();
			while (Begin < End && IsBlank(Text[Begin]))
			{
				++Begin;
			}
			while (End > Begin && IsBlank(Text[End - 1]))
			{
				--End;
			}
			return Text.substr(Begin, End - Begin);
		}

		char16_t ToLowerAscii(char16_t C)
		{
			return (C >= u'A' && C <= u'Z') ? (char16_t)(C - u'A' + u'a') : C;
		}

		/** Calls Visit(Line, LineEnd) for every line; LineEnd is "\r\n", "\n" or empty (last line). */
		template <typename VisitorType>
		void ForEachLine(std::u16string_view Text, VisitorType&& Visit)
		{
			size_t Start = 0;
			while (Start < Text.size())
			{
				size_t NewLine = Text.find(u'\n', Start);
				std::u16string_view Line;
				std::u16string_view Ending;
				if (NewLine == std::u16string_view::npos)
				{
					Line = Text.substr(Start);
					Start = Text.size();
				}
				else
				{
					Line = Text.substr(Start, NewLine - Start);
					Ending = Text.substr(NewLine, 1);
					if (!Line.empty() && Line.back() == u'\r')
					{
						Line.remove_suffix(1);
						Ending = Text.substr(NewLine - 1, 2);
					}
					Start = NewLine + 1;
				}
				Visit(Line, Ending);
			}
		}

		/** If Line is a section header, sets OutName and returns true. */
		bool ParseSectionHeader(std::u16string_view Line, std::u16string_view& OutName)
		{
			const std::u16string_view Trimmed = Trim(Line);
			if (Trimmed.size() >= 2 && Trimmed.front() == u'[' && Trimmed.back() == u']')
			{
				OutName = Trimmed.substr(1, Trimmed.size() - 2);
				return true;
			}
			return false;
		}

		bool IsCommentOrBlank(std::u16string_view Line)
		{
			const std::u16string_view Trimmed = Trim(Line);
			return Trimmed.empty() || Trimmed.front() == u';' || Trimmed.front() == u'#';
		}

		std::u16string ParseValue(std::u16string_view Raw)
		{
			if (Raw.empty() || Raw.front() != u'"')
			{
				return std::u16string(Raw);
			}
			std::u16string Out;
			for (size_t Index = 1; Index < Raw.size(); ++Index)
			{
				const char16_t C = Raw[Index];
				if (C == u'"')
				{
					return Out;
				}
				if (C == u'\\' && Index + 1 < Raw.size())
				{
					const char16_t Next = Raw[Index + 1];
					switch (Next)
					{
					case u'"': Out.push_back(u'"'); ++Index; continue;
					case u'\\': Out.push_back(u'\\'); ++Index; continue;
					case u'n': Out.push_back(u'\n'); ++Index; continue;
					case u'r': Out.push_back(u'\r'); ++Index; continue;
					case u't': Out.push_back(u'\t'); ++Index; continue;
					default: break;
					}
				}
				Out.push_back(C);
			}
			// No closing quote: not a quoted string after all.
			return std::u16string(Raw);
		}
	}

	void Parse(std::u16string_view Text, std::vector<FIniLine>& OutLines)
	{
		bool bInSection = false;
		ForEachLine(Text, [&](std::u16string_view Line, std::u16string_view)
		{
			if (IsCommentOrBlank(Line))
			{
				return;
			}
			std::u16string_view SectionName;
			if (ParseSectionHeader(Line, SectionName))
			{
				FIniLine& Header = OutLines.emplace_back();
				Header.bIsSection = true;
				Header.Section = std::u16string(SectionName);
				bInSection = true;
				return;
			}
			const size_t Equals = Line.find(u'=');
			if (!bInSection || Equals == std::u16string_view::npos)
			{
				return;
			}
			std::u16string_view Key = Trim(Line.substr(0, Equals));
			char16_t Command = 0;
			if (!Key.empty() && (Key.front() == u'+' || Key.front() == u'-' || Key.front() == u'.' || Key.front() == u'!'))
			{
				Command = Key.front();
				Key = Trim(Key.substr(1));
			}
			if (Key.empty())
			{
				return;
			}
			FIniLine& Entry = OutLines.emplace_back();
			Entry.Command = Command;
			Entry.Key = std::u16string(Key);
			Entry.Value = ParseValue(Trim(Line.substr(Equals + 1)));
		});
	}

	bool NeedsQuotes(std::u16string_view Value)
	{
		if (Value.empty())
		{
			return false;
		}
		if (IsBlank(Value.front()) || IsBlank(Value.back()) || Value.front() == u'"')
		{
			return true;
		}
		return Value.find_first_of(u"\r\n") != std::u16string_view::npos;
	}

	std::u16string FormatValue(std::u16string_view Value)
	{
		if (!NeedsQuotes(Value))
		{
			return std::u16string(Value);
		}
		std::u16string Out;
		Out.reserve(Value.size() + 2);
		Out.push_back(u'"');
		for (const char16_t C : Value)
		{
			switch (C)
			{
			case u'"': Out += u"\\\""; break;
			case u'\\': Out += u"\\\\"; break;
			case u'\n': Out += u"\\n"; break;
			case u'\r': Out += u"\\r"; break;
			case u'\t': Out += u"\\t"; break;
			default: Out.push_back(C); break;
			}
		}
		Out.push_back(u'"');
		return Out;
	}

	bool EqualsIgnoreCase(std::u16string_view A, std::u16string_view B)
	{
		if (A.size() != B.size())
		{
			return false;
		}
		for (size_t Index = 0; Index < A.size(); ++Index)
		{
			if (ToLowerAscii(A[Index]) != ToLowerAscii(B[Index]))
			{
				return false;
			}
		}
		return true;
	}

	std::u16string ReplaceSections(std::u16string_view Original, const std::vector<std::pair<std::u16string, std::vector<std::u16string>>>& Sections)
	{
		std::u16string_view Eol = u"\n";
		if (Original.find(u"\r\n") != std::u16string_view::npos)
		{
			Eol = u"\r\n";
		}

		std::vector<bool> bWritten(Sections.size(), false);
		std::u16string Out;
		Out.reserve(Original.size());

		auto AppendBody = [&](size_t SectionIndex)
		{
			for (const std::u16string& BodyLine : Sections[SectionIndex].second)
			{
				Out += BodyLine;
				Out += Eol;
			}
			bWritten[SectionIndex] = true;
		};

		// While skipping a replaced section's old body, comment and blank lines are held back: the
		// ones that directly precede the next header describe that header and are kept.
		bool bSkipping = false;
		std::vector<std::pair<std::u16string_view, std::u16string_view>> HeldBack;
		bool bLastHadEnding = true;

		ForEachLine(Original, [&](std::u16string_view Line, std::u16string_view Ending)
		{
			bLastHadEnding = !Ending.empty();
			std::u16string_view Name;
			if (ParseSectionHeader(Line, Name))
			{
				if (bSkipping)
				{
					if (!HeldBack.empty())
					{
						// Keep one blank line between the new body and what follows.
						Out += Eol;
					}
					bool bSeenContent = false;
					for (const auto& [HeldLine, HeldEnding] : HeldBack)
					{
						if (!bSeenContent && Trim(HeldLine).empty())
						{
							continue;
						}
						bSeenContent = true;
						Out += HeldLine;
						Out += HeldEnding;
					}
					HeldBack.clear();
					bSkipping = false;
				}
				size_t Match = Sections.size();
				for (size_t Index = 0; Index < Sections.size(); ++Index)
				{
					if (!bWritten[Index] && EqualsIgnoreCase(Sections[Index].first, Name))
					{
						Match = Index;
						break;
					}
				}
				Out += Line;
				Out += Ending.empty() ? Eol : Ending;
				if (Match != Sections.size())
				{
					AppendBody(Match);
					bSkipping = true;
				}
				return;
			}
			if (bSkipping)
			{
				if (IsCommentOrBlank(Line))
				{
					HeldBack.emplace_back(Line, Ending);
				}
				else
				{
					HeldBack.clear();
				}
				return;
			}
			Out += Line;
			Out += Ending;
		});
		if (bSkipping)
		{
			bool bSeenContent = false;
			for (const auto& [HeldLine, HeldEnding] : HeldBack)
			{
				if (!bSeenContent && Trim(HeldLine).empty())
				{
					continue;
				}
				if (!bSeenContent)
				{
					Out += Eol;
				}
				bSeenContent = true;
				Out += HeldLine;
				Out += HeldEnding;
			}
		}
		else if (!bLastHadEnding && !Out.empty())
		{
			Out += Eol;
		}

		for (size_t Index = 0; Index < Sections.size(); ++Index)
		{
			if (bWritten[Index])
			{
				continue;
			}
			if (!Out.empty())
			{
				// A blank line before an appended section, unless the text already ends with one.
				const bool bEndsBlank = Out.size() >= Eol.size() * 2
					&& std::u16string_view(Out).substr(Out.size() - Eol.size() * 2) == std::u16string(Eol) + std::u16string(Eol);
				if (!bEndsBlank)
				{
					Out += Eol;
				}
			}
			Out += u'[';
			Out += Sections[Index].first;
			Out += u']';
			Out += Eol;
			AppendBody(Index);
		}
		return Out;
	}
}

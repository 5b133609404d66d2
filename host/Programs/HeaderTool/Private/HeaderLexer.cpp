#include "HeaderLexer.h"

#include <cctype>

namespace
{
	bool IsIdentStart(char C)
	{
		return std::isalpha(static_cast<unsigned char>(C)) || C == '_';
	}

	bool IsIdentChar(char C)
	{
		return std::isalnum(static_cast<unsigned char>(C)) || C == '_';
	}

	void AppendUtf8(std::string& Out, unsigned long CodePoint)
	{
		if (CodePoint < 0x80)
		{
			Out += static_cast<char>(CodePoint);
		}
		else if (CodePoint < 0x800)
		{
			Out += static_cast<char>(0xC0 | (CodePoint >> 6));
			Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
		}
		else if (CodePoint < 0x10000)
		{
			Out += static_cast<char>(0xE0 | (CodePoint >> 12));
			Out += static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F));
			Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
		}
		else
		{
			Out += static_cast<char>(0xF0 | (CodePoint >> 18));
			Out += static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F));
			Out += static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F));
			Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
		}
	}

	class FLexer
	{
	public:
		explicit FLexer(const std::string& InSource) : Source(InSource) {}

		FLexResult Run()
		{
			FLexResult Result;
			std::vector<FComment> PendingComments;
			bool bCodeOnLine = false;
			int CodeLine = 0;
			while (Pos < Source.size())
			{
				const char C = Source[Pos];
				if (C == '\n')
				{
					++Line;
					++Pos;
					continue;
				}
				if (C == ' ' || C == '\t' || C == '\r' || C == '\f' || C == '\v')
				{
					++Pos;
					continue;
				}
				if (C == '\\' && Peek(1) == '\n')
				{
					Pos += 2;
					++Line;
					continue;
				}
				const bool bFirstOnLine = !(bCodeOnLine && CodeLine == Line);
				if (C == '/' && Peek(1) == '/')
				{
					FComment Comment;
					Comment.StartLine = Line;
					Comment.bFirstOnLine = bFirstOnLine;
					const size_t Start = Pos;
					while (Pos < Source.size() && Source[Pos] != '\n')
					{
						++Pos;
					}
					Comment.Text = Source.substr(Start, Pos - Start);
					if (!Comment.Text.empty() && Comment.Text.back() == '\r')
					{
						Comment.Text.pop_back();
					}
					Comment.EndLine = Line;
					PendingComments.push_back(std::move(Comment));
					continue;
				}
				if (C == '/' && Peek(1) == '*')
				{
					FComment Comment;
					Comment.StartLine = Line;
					Comment.bFirstOnLine = bFirstOnLine;
					const size_t Start = Pos;
					Pos += 2;
					bool bClosed = false;
					while (Pos < Source.size())
					{
						if (Source[Pos] == '*' && Peek(1) == '/')
						{
							Pos += 2;
							bClosed = true;
							break;
						}
						if (Source[Pos] == '\n')
						{
							++Line;
						}
						++Pos;
					}
					if (!bClosed)
					{
						return Fail(Result, "unterminated block comment", Comment.StartLine);
					}
					Comment.Text = Source.substr(Start, Pos - Start);
					Comment.EndLine = Line;
					PendingComments.push_back(std::move(Comment));
					continue;
				}

				FToken Token;
				Token.Line = Line;
				Token.Begin = Pos;
				if (C == '#' && bFirstOnLine)
				{
					if (!LexDirective(Token))
					{
						return Fail(Result, Error, Token.Line);
					}
					// A conditional keeps the comments before it pending for the code token that
					// follows (a doc comment above "#if WITH_EDITORONLY_DATA"); any other directive
					// ends them, so a file's leading comment never documents its first type.
					const bool bConditional = Token.Value.rfind("if", 0) == 0 || Token.Value.rfind("el", 0) == 0
						|| Token.Value.rfind("endif", 0) == 0;
					if (!bConditional)
					{
						PendingComments.clear();
					}
					Token.End = Pos;
					Result.Tokens.push_back(std::move(Token));
					bCodeOnLine = false;
					continue;
				}
				if (IsIdentStart(C))
				{
					// Raw string literals: R"delim( ... )delim", with an optional encoding prefix.
					size_t Probe = Pos;
					while (Probe < Source.size() && IsIdentChar(Source[Probe]))
					{
						++Probe;
					}
					const std::string Word = Source.substr(Pos, Probe - Pos);
					if (Probe < Source.size() && Source[Probe] == '"' && !Word.empty() && Word.back() == 'R'
						&& (Word == "R" || Word == "LR" || Word == "uR" || Word == "UR" || Word == "u8R"))
					{
						Pos = Probe;
						if (!LexRawString(Token))
						{
							return Fail(Result, Error, Token.Line);
						}
					}
					else if (Probe < Source.size() && (Source[Probe] == '"' || Source[Probe] == '\'')
						&& (Word == "L" || Word == "u" || Word == "U" || Word == "u8"))
					{
						Pos = Probe;
						if (!LexQuoted(Token, Source[Probe]))
						{
							return Fail(Result, Error, Token.Line);
						}
					}
					else
					{
						Token.Kind = ETokenKind::Identifier;
						Token.Text = Word;
						Pos = Probe;
					}
				}
				else if (std::isdigit(static_cast<unsigned char>(C)) || (C == '.' && std::isdigit(static_cast<unsigned char>(Peek(1)))))
				{
					LexNumber(Token);
				}
				else if (C == '"' || C == '\'')
				{
					if (!LexQuoted(Token, C))
					{
						return Fail(Result, Error, Token.Line);
					}
				}
				else
				{
					Token.Kind = ETokenKind::Symbol;
					if (C == ':' && Peek(1) == ':')
					{
						Token.Text = "::";
						Pos += 2;
					}
					else
					{
						Token.Text = std::string(1, C);
						++Pos;
					}
				}
				Token.End = Pos;
				Token.CommentsBefore = std::move(PendingComments);
				PendingComments.clear();
				bCodeOnLine = true;
				CodeLine = Token.Line;
				Result.Tokens.push_back(std::move(Token));
			}
			FToken End;
			End.Kind = ETokenKind::EndOfFile;
			End.Line = Line;
			End.Begin = End.End = Source.size();
			End.CommentsBefore = std::move(PendingComments);
			Result.Tokens.push_back(std::move(End));
			return Result;
		}

	private:
		char Peek(size_t Offset) const
		{
			return Pos + Offset < Source.size() ? Source[Pos + Offset] : '\0';
		}

		FLexResult& Fail(FLexResult& Result, const std::string& Message, int AtLine)
		{
			Result.Error = Message;
			Result.ErrorLine = AtLine;
			return Result;
		}

		bool LexDirective(FToken& Token)
		{
			Token.Kind = ETokenKind::Directive;
			++Pos;
			std::string Text;
			while (Pos < Source.size())
			{
				const char C = Source[Pos];
				if (C == '\\' && (Peek(1) == '\n' || (Peek(1) == '\r' && Peek(2) == '\n')))
				{
					Pos += Peek(1) == '\r' ? 3 : 2;
					++Line;
					Text += ' ';
					continue;
				}
				if (C == '\n')
				{
					break;
				}
				if (C == '/' && Peek(1) == '/')
				{
					while (Pos < Source.size() && Source[Pos] != '\n')
					{
						++Pos;
					}
					break;
				}
				if (C == '/' && Peek(1) == '*')
				{
					Pos += 2;
					while (Pos < Source.size() && !(Source[Pos] == '*' && Peek(1) == '/'))
					{
						if (Source[Pos] == '\n')
						{
							++Line;
						}
						++Pos;
					}
					Pos += 2;
					Text += ' ';
					continue;
				}
				Text += C;
				++Pos;
			}
			// Trim and collapse the whitespace after '#': "#  if X" reads as "if X".
			std::string Collapsed;
			bool bSpace = false;
			for (char C : Text)
			{
				if (C == ' ' || C == '\t' || C == '\r')
				{
					bSpace = !Collapsed.empty();
					continue;
				}
				if (bSpace)
				{
					Collapsed += ' ';
					bSpace = false;
				}
				Collapsed += C;
			}
			Token.Text = "#" + Collapsed;
			Token.Value = Collapsed;
			return true;
		}

		void LexNumber(FToken& Token)
		{
			Token.Kind = ETokenKind::Number;
			const size_t Start = Pos;
			while (Pos < Source.size())
			{
				const char C = Source[Pos];
				if (IsIdentChar(C) || C == '.' || C == '\'')
				{
					// Exponent signs: 1e-5, 0x1p+3.
					if ((C == 'e' || C == 'E' || C == 'p' || C == 'P') && (Peek(1) == '+' || Peek(1) == '-'))
					{
						Pos += 2;
						continue;
					}
					++Pos;
					continue;
				}
				break;
			}
			Token.Text = Source.substr(Start, Pos - Start);
		}

		bool LexQuoted(FToken& Token, char Quote)
		{
			Token.Kind = Quote == '"' ? ETokenKind::String : ETokenKind::Char;
			const size_t Start = Pos;
			++Pos;
			std::string Body;
			while (true)
			{
				if (Pos >= Source.size() || Source[Pos] == '\n')
				{
					Error = Quote == '"' ? "unterminated string literal" : "unterminated character literal";
					return false;
				}
				const char C = Source[Pos];
				if (C == '\\')
				{
					Body += C;
					if (Pos + 1 < Source.size())
					{
						Body += Source[Pos + 1];
					}
					Pos += 2;
					continue;
				}
				if (C == Quote)
				{
					++Pos;
					break;
				}
				Body += C;
				++Pos;
			}
			Token.Text = Source.substr(Token.Begin, Pos - Token.Begin);
			(void)Start;
			Token.Value = UnescapeCppString(Body);
			return true;
		}

		bool LexRawString(FToken& Token)
		{
			Token.Kind = ETokenKind::String;
			++Pos; // the opening quote
			std::string Delimiter;
			while (Pos < Source.size() && Source[Pos] != '(')
			{
				Delimiter += Source[Pos++];
			}
			if (Pos >= Source.size())
			{
				Error = "unterminated raw string literal";
				return false;
			}
			++Pos;
			const std::string Closing = ")" + Delimiter + "\"";
			const size_t EndPos = Source.find(Closing, Pos);
			if (EndPos == std::string::npos)
			{
				Error = "unterminated raw string literal";
				return false;
			}
			Token.Value = Source.substr(Pos, EndPos - Pos);
			for (char C : Token.Value)
			{
				if (C == '\n')
				{
					++Line;
				}
			}
			Pos = EndPos + Closing.size();
			Token.Text = Source.substr(Token.Begin, Pos - Token.Begin);
			return true;
		}

		const std::string& Source;
		size_t Pos = 0;
		int Line = 1;
		std::string Error;
	};
}

std::string UnescapeCppString(const std::string& Body)
{
	std::string Out;
	Out.reserve(Body.size());
	for (size_t i = 0; i < Body.size(); ++i)
	{
		const char C = Body[i];
		if (C != '\\' || i + 1 >= Body.size())
		{
			Out += C;
			continue;
		}
		const char E = Body[++i];
		switch (E)
		{
		case 'n': Out += '\n'; break;
		case 't': Out += '\t'; break;
		case 'r': Out += '\r'; break;
		case 'a': Out += '\a'; break;
		case 'b': Out += '\b'; break;
		case 'f': Out += '\f'; break;
		case 'v': Out += '\v'; break;
		case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7':
		{
			unsigned Value = static_cast<unsigned>(E - '0');
			for (int Digits = 1; Digits < 3 && i + 1 < Body.size() && Body[i + 1] >= '0' && Body[i + 1] <= '7'; ++Digits)
			{
				Value = Value * 8 + static_cast<unsigned>(Body[++i] - '0');
			}
			Out += static_cast<char>(Value);
			break;
		}
		case 'x':
		{
			unsigned long Value = 0;
			while (i + 1 < Body.size() && std::isxdigit(static_cast<unsigned char>(Body[i + 1])))
			{
				const char H = Body[++i];
				Value = Value * 16 + static_cast<unsigned long>(std::isdigit(static_cast<unsigned char>(H)) ? H - '0' : (std::tolower(H) - 'a' + 10));
			}
			Out += static_cast<char>(Value & 0xFF);
			break;
		}
		case 'u':
		case 'U':
		{
			const int Count = E == 'u' ? 4 : 8;
			unsigned long Value = 0;
			for (int Digit = 0; Digit < Count && i + 1 < Body.size() && std::isxdigit(static_cast<unsigned char>(Body[i + 1])); ++Digit)
			{
				const char H = Body[++i];
				Value = Value * 16 + static_cast<unsigned long>(std::isdigit(static_cast<unsigned char>(H)) ? H - '0' : (std::tolower(H) - 'a' + 10));
			}
			AppendUtf8(Out, Value);
			break;
		}
		default:
			// \" \' \\ \? and anything unknown: the character itself.
			Out += E;
			break;
		}
	}
	return Out;
}

FLexResult LexHeader(const std::string& Source)
{
	return FLexer(Source).Run();
}

#include "HeaderParser.h"

#include "DocComments.h"
#include "Specifiers.h"

#include <cctype>

namespace
{
	[[noreturn]] void Fail(int Line, const std::string& Message)
	{
		throw FHeaderError{Line, Message};
	}

	bool EndsWith(const std::string& Text, const std::string& Suffix)
	{
		return Text.size() >= Suffix.size() && Text.compare(Text.size() - Suffix.size(), Suffix.size(), Suffix) == 0;
	}

	// ---------------------------------------------------------------------------------------
	// Preprocessor conditions. Reflected members may sit inside "#if WITH_EDITORONLY_DATA" or
	// "#if WITH_EDITOR" (the generated code repeats the condition); "#if 0" blocks are dropped;
	// #ifdef/#ifndef (include guards) do not matter; any other condition around a reflected
	// member is an error, since the generated code could not know whether the member exists.

	struct FCondition
	{
		std::string Expr;
		bool bTransparent = false;
		bool bInElse = false;
		int Constant = -1; // 0 or 1 for "#if 0" / "#if 1", -1 otherwise
	};

	struct FCodeTokens
	{
		std::vector<FToken> Tokens;
		std::vector<std::string> Guards;      // "WITH_EDITORONLY_DATA", "WITH_EDITOR && WITH_EDITORONLY_DATA", ""
		std::vector<std::string> BadGuards;   // an unsupported condition around the token, or ""
	};

	std::string TrimCopy(const std::string& Text)
	{
		const size_t First = Text.find_first_not_of(" \t");
		if (First == std::string::npos)
		{
			return std::string();
		}
		const size_t Last = Text.find_last_not_of(" \t");
		return Text.substr(First, Last - First + 1);
	}

	FCodeTokens PrepareTokens(const std::vector<FToken>& Tokens)
	{
		FCodeTokens Result;
		std::vector<FCondition> Stack;
		auto IsSkipping = [&Stack]()
		{
			for (const FCondition& C : Stack)
			{
				if ((C.Constant == 0 && !C.bInElse) || (C.Constant == 1 && C.bInElse))
				{
					return true;
				}
			}
			return false;
		};
		for (const FToken& Token : Tokens)
		{
			if (Token.Kind == ETokenKind::Directive)
			{
				const std::string& D = Token.Value;
				const size_t Space = D.find(' ');
				const std::string Keyword = D.substr(0, Space);
				const std::string Rest = Space == std::string::npos ? std::string() : TrimCopy(D.substr(Space + 1));
				if (Keyword == "if")
				{
					FCondition C;
					C.Expr = Rest;
					C.Constant = Rest == "0" ? 0 : (Rest == "1" ? 1 : -1);
					C.bTransparent = Rest == "CPP" || C.Constant == 1;
					Stack.push_back(C);
				}
				else if (Keyword == "ifdef" || Keyword == "ifndef")
				{
					FCondition C;
					C.Expr = Rest;
					C.bTransparent = true;
					Stack.push_back(C);
				}
				else if (Keyword == "elif")
				{
					if (Stack.empty())
					{
						Fail(Token.Line, "#elif without #if");
					}
					FCondition& C = Stack.back();
					C.Expr = "!(" + C.Expr + ") && (" + Rest + ")";
					C.Constant = -1;
					C.bTransparent = false;
					C.bInElse = false;
				}
				else if (Keyword == "else")
				{
					if (Stack.empty())
					{
						Fail(Token.Line, "#else without #if");
					}
					Stack.back().bInElse = true;
				}
				else if (Keyword == "endif")
				{
					if (Stack.empty())
					{
						Fail(Token.Line, "#endif without #if");
					}
					Stack.pop_back();
				}
				continue;
			}
			if (IsSkipping() && Token.Kind != ETokenKind::EndOfFile)
			{
				continue;
			}
			std::string Guard;
			std::string Bad;
			for (const FCondition& C : Stack)
			{
				if (C.bTransparent || C.Constant >= 0)
				{
					continue;
				}
				const std::string Part = C.bInElse ? "!(" + C.Expr + ")" : C.Expr;
				if (!C.bInElse && (C.Expr == "WITH_EDITORONLY_DATA" || C.Expr == "WITH_EDITOR"))
				{
					Guard += Guard.empty() ? Part : " && " + Part;
				}
				else
				{
					Bad = Part;
				}
			}
			Result.Tokens.push_back(Token);
			Result.Guards.push_back(Guard);
			Result.BadGuards.push_back(Bad);
		}
		if (!Stack.empty())
		{
			Fail(Tokens.empty() ? 0 : Tokens.back().Line, "#if without #endif");
		}
		return Result;
	}

	bool IsReflectionMacro(const std::string& Word)
	{
		return Word == "UPROPERTY" || Word == "UFUNCTION" || Word == "UENUM" || Word == "USTRUCT" || Word == "UCLASS" || Word == "UINTERFACE"
			|| Word == "GENERATED_BODY" || Word == "GENERATED_USTRUCT_BODY" || Word == "GENERATED_UCLASS_BODY" || Word == "UE_DEPRECATED";
	}

	std::string StripPrefix(const std::string& CppName, const char* Prefixes, int Line, const char* What)
	{
		if (CppName.size() < 2 || std::string(Prefixes).find(CppName[0]) == std::string::npos)
		{
			Fail(Line, std::string(What) + " '" + CppName + "' must start with one of the prefixes '" + Prefixes + "'");
		}
		return CppName.substr(1);
	}

	class FParser
	{
	public:
		FParser(const std::string& InSource, const FCodeTokens& InCode, const FKnownTypes& InKnown, FHeaderModel& InModel)
			: Source(InSource), T(InCode.Tokens), Guards(InCode.Guards), BadGuards(InCode.BadGuards), Known(InKnown), Model(InModel)
		{
		}

		void Run()
		{
			while (!AtEnd())
			{
				const FToken& Token = Cur();
				if (Token.IsIdentifier())
				{
					if (Token.Text == "UENUM")
					{
						ParseEnum();
						continue;
					}
					if (Token.Text == "USTRUCT")
					{
						ParseStruct(false);
						continue;
					}
					if (Token.Text == "UCLASS")
					{
						ParseStruct(true);
						continue;
					}
					if (Token.Text == "UINTERFACE")
					{
						Fail(Token.Line, "UINTERFACE is not supported by this generator");
					}
					if (Token.Text == "UPROPERTY" || Token.Text == "UFUNCTION")
					{
						Fail(Token.Line, Token.Text + " outside of a UCLASS or USTRUCT");
					}
					if (Token.Text == "GENERATED_BODY" || Token.Text == "GENERATED_USTRUCT_BODY" || Token.Text == "GENERATED_UCLASS_BODY")
					{
						Fail(Token.Line, Token.Text + " outside of a UCLASS or USTRUCT");
					}
				}
				++P;
			}
		}

	private:
		// ---- token access ------------------------------------------------------------------

		const FToken& Cur() const { return T[P]; }
		const FToken& At(size_t Index) const { return T[Index < T.size() ? Index : T.size() - 1]; }
		bool AtEnd() const { return Cur().Kind == ETokenKind::EndOfFile; }

		void Expect(const char* Text, const char* Context)
		{
			if (!Cur().Is(Text))
			{
				Fail(Cur().Line, std::string("expected '") + Text + "' " + Context + ", found '" + Cur().Text + "'");
			}
			++P;
		}

		std::string ExpectIdentifier(const char* Context)
		{
			if (!Cur().IsIdentifier())
			{
				Fail(Cur().Line, std::string("expected a name ") + Context + ", found '" + Cur().Text + "'");
			}
			return T[P++].Text;
		}

		// Index of the bracket closing the one at Open ( '(' '[' '{' ), counting all three kinds.
		size_t FindClosing(size_t Open) const
		{
			int Depth = 0;
			for (size_t i = Open; i < T.size(); ++i)
			{
				const FToken& Token = T[i];
				if (Token.Kind != ETokenKind::Symbol)
				{
					if (Token.Kind == ETokenKind::EndOfFile)
					{
						break;
					}
					continue;
				}
				const char C = Token.Text[0];
				if (C == '(' || C == '[' || C == '{')
				{
					++Depth;
				}
				else if (C == ')' || C == ']' || C == '}')
				{
					if (--Depth == 0)
					{
						return i;
					}
				}
			}
			Fail(T[Open].Line, "unbalanced '" + T[Open].Text + "'");
		}

		std::string SourceSpan(size_t First, size_t Last) const
		{
			return Source.substr(T[First].Begin, T[Last].End - T[First].Begin);
		}

		void CheckGuard(size_t Index, const char* What)
		{
			if (!BadGuards[Index].empty())
			{
				Fail(T[Index].Line, std::string(What) + " inside '#if " + BadGuards[Index]
					+ "': only WITH_EDITORONLY_DATA and WITH_EDITOR blocks may hold reflected members");
			}
		}

		// The comment right before the macro, or else right before the declaration after it.
		std::string DocComment(size_t MacroIndex, size_t DeclIndex) const
		{
			std::string ToolTip = ToolTipFromComments(T[MacroIndex].CommentsBefore);
			if (ToolTip.empty() && DeclIndex < T.size())
			{
				ToolTip = ToolTipFromComments(T[DeclIndex].CommentsBefore);
			}
			return ToolTip;
		}

		// ---- specifier lists ---------------------------------------------------------------

		// Parses "( item, item, ... )" starting at the '(' under the cursor.
		std::vector<FSpecifier> ParseSpecifierList()
		{
			if (!Cur().Is("("))
			{
				Fail(Cur().Line, "expected '(' after " + At(P - 1).Text);
			}
			const size_t Close = FindClosing(P);
			std::vector<FSpecifier> Items = ParseItems(P + 1, Close);
			P = Close + 1;
			return Items;
		}

		std::vector<FSpecifier> ParseItems(size_t Begin, size_t End)
		{
			std::vector<FSpecifier> Items;
			size_t i = Begin;
			while (i < End)
			{
				FSpecifier Item;
				Item.Line = T[i].Line;
				if (!T[i].IsIdentifier())
				{
					Fail(T[i].Line, "expected a specifier name, found '" + T[i].Text + "'");
				}
				Item.Key = T[i].Text;
				++i;
				if (i < End && T[i].Is("="))
				{
					++i;
					Item.bHasValue = true;
					if (i < End && T[i].Is("("))
					{
						const size_t Close = FindClosing(i);
						Item.bIsList = true;
						Item.List = ParseItemsLoose(i + 1, Close);
						i = Close + 1;
					}
					else
					{
						const size_t ValueBegin = i;
						while (i < End && !T[i].Is(","))
						{
							if (T[i].Is("(") || T[i].Is("[") || T[i].Is("{"))
							{
								i = FindClosing(i);
							}
							++i;
						}
						if (ValueBegin == i)
						{
							Fail(Item.Line, "specifier '" + Item.Key + "' has an empty value");
						}
						Item.Value = ValueText(ValueBegin, i);
					}
				}
				Items.push_back(std::move(Item));
				if (i < End)
				{
					if (!T[i].Is(","))
					{
						Fail(T[i].Line, "expected ',' between specifiers, found '" + T[i].Text + "'");
					}
					++i;
				}
			}
			return Items;
		}

		// Lists inside a value: meta=(Key=Value, Flag) and ClassGroup=(Name, "Other Name").
		std::vector<FSpecifier> ParseItemsLoose(size_t Begin, size_t End)
		{
			std::vector<FSpecifier> Items;
			size_t i = Begin;
			while (i < End)
			{
				FSpecifier Item;
				Item.Line = T[i].Line;
				if (T[i].Kind == ETokenKind::String)
				{
					Item.Key = T[i].Value;
					++i;
				}
				else if (T[i].IsIdentifier())
				{
					Item.Key = T[i].Text;
					++i;
				}
				else
				{
					Fail(T[i].Line, "expected a name in list, found '" + T[i].Text + "'");
				}
				if (i < End && T[i].Is("="))
				{
					++i;
					Item.bHasValue = true;
					const size_t ValueBegin = i;
					while (i < End && !T[i].Is(","))
					{
						if (T[i].Is("(") || T[i].Is("[") || T[i].Is("{"))
						{
							i = FindClosing(i);
						}
						++i;
					}
					if (ValueBegin == i)
					{
						Fail(Item.Line, "'" + Item.Key + "' has an empty value");
					}
					Item.Value = ValueText(ValueBegin, i);
				}
				Items.push_back(std::move(Item));
				if (i < End)
				{
					if (!T[i].Is(","))
					{
						Fail(T[i].Line, "expected ',' in list, found '" + T[i].Text + "'");
					}
					++i;
				}
			}
			return Items;
		}

		// A value: string literals are unescaped (adjacent literals joined), anything else is
		// taken as written in the source ("-10.0", "bGroundPlane").
		std::string ValueText(size_t Begin, size_t End) const
		{
			bool bAllStrings = true;
			for (size_t i = Begin; i < End; ++i)
			{
				bAllStrings = bAllStrings && T[i].Kind == ETokenKind::String;
			}
			if (bAllStrings)
			{
				std::string Value;
				for (size_t i = Begin; i < End; ++i)
				{
					Value += T[i].Value;
				}
				return Value;
			}
			return SourceSpan(Begin, End - 1);
		}

		// ---- enums -------------------------------------------------------------------------

		void ParseEnum()
		{
			const size_t Macro = P;
			++P;
			FEnumDecl Enum;
			Enum.Line = T[Macro].Line;
			const std::vector<FSpecifier> Specifiers = ParseSpecifierList();
			const std::string ToolTip = DocComment(Macro, P);
			CheckGuard(Macro, "UENUM");
			bool bNamespaced = false;
			if (Cur().Is("namespace"))
			{
				++P;
				Enum.CppName = ExpectIdentifier("after namespace");
				Expect("{", "after the enum namespace");
				Expect("enum", "inside the enum namespace");
				const std::string Inner = ExpectIdentifier("for the namespaced enum");
				Enum.Form = EEnumForm::Namespaced;
				Enum.CppType = Enum.CppName + "::" + Inner;
				bNamespaced = true;
			}
			else
			{
				Expect("enum", "after UENUM(...)");
				if (Cur().Is("class") || Cur().Is("struct"))
				{
					++P;
					Enum.Form = EEnumForm::EnumClass;
				}
				else
				{
					Enum.Form = EEnumForm::Regular;
				}
				Enum.CppName = ExpectIdentifier("for the enum");
				Enum.CppType = Enum.CppName;
			}
			if (Cur().Is(":"))
			{
				++P;
				const size_t Begin = P;
				while (!AtEnd() && !Cur().Is("{"))
				{
					++P;
				}
				Enum.UnderlyingType = SourceSpan(Begin, P - 1);
			}
			if (!Cur().Is("{"))
			{
				Fail(Cur().Line, "expected '{' to open enum " + Enum.CppName);
			}
			const size_t Close = FindClosing(P);
			++P;
			while (P < Close)
			{
				if (!Cur().IsIdentifier())
				{
					Fail(Cur().Line, "expected an enumerator of " + Enum.CppName + ", found '" + Cur().Text + "'");
				}
				FEnumeratorDecl Enumerator;
				Enumerator.Name = Cur().Text;
				const std::string EntryToolTip = ToolTipFromComments(Cur().CommentsBefore);
				++P;
				if (Cur().Is("="))
				{
					// The value is left to the compiler: the generated code takes it from the enum.
					++P;
					while (P < Close && !Cur().Is(",") && !(Cur().IsIdentifier() && Cur().Text == "UMETA"))
					{
						if (Cur().Is("(") || Cur().Is("[") || Cur().Is("{"))
						{
							P = FindClosing(P);
						}
						++P;
					}
				}
				if (Cur().IsIdentifier() && Cur().Text == "UMETA")
				{
					++P;
					ApplyEnumeratorSpecifiers(ParseSpecifierList(), Enumerator);
				}
				if (!EntryToolTip.empty() && !Enumerator.Meta.Has("ToolTip"))
				{
					Enumerator.Meta.Set("ToolTip", EntryToolTip);
				}
				Enum.Enumerators.push_back(std::move(Enumerator));
				if (Cur().Is(","))
				{
					++P;
				}
				else if (P != Close)
				{
					Fail(Cur().Line, "expected ',' between enumerators, found '" + Cur().Text + "'");
				}
			}
			P = Close + 1;
			if (Cur().Is(";"))
			{
				++P;
			}
			if (bNamespaced)
			{
				Expect("}", "to close the enum namespace");
				if (Cur().Is(";"))
				{
					++P;
				}
			}
			ApplyEnumSpecifiers(Specifiers, Enum);
			if (!ToolTip.empty() && !Enum.Meta.Has("ToolTip"))
			{
				Enum.Meta.Set("ToolTip", ToolTip);
			}
			Model.Enums.push_back(std::move(Enum));
		}

		// ---- classes and structs -----------------------------------------------------------

		void ParseStruct(bool bIsClass)
		{
			const size_t Macro = P;
			++P;
			FStructDecl Decl;
			Decl.bIsClass = bIsClass;
			Decl.Line = T[Macro].Line;
			const std::vector<FSpecifier> Specifiers = ParseSpecifierList();
			const std::string ToolTip = DocComment(Macro, P);
			CheckGuard(Macro, bIsClass ? "UCLASS" : "USTRUCT");
			if (!(Cur().Is("class") || Cur().Is("struct")))
			{
				Fail(Cur().Line, std::string("expected 'class' or 'struct' after ") + (bIsClass ? "UCLASS(...)" : "USTRUCT(...)"));
			}
			++P;
			while (Cur().IsIdentifier())
			{
				const std::string& Word = Cur().Text;
				if (Word == "alignas" || Word == "MS_ALIGN" || Word == "GCC_ALIGN" || Word == "UE_DEPRECATED")
				{
					++P;
					if (Cur().Is("("))
					{
						P = FindClosing(P) + 1;
					}
					continue;
				}
				if (EndsWith(Word, "_API") && At(P + 1).IsIdentifier())
				{
					Decl.ApiMacro = Word;
					++P;
					continue;
				}
				break;
			}
			Decl.CppName = ExpectIdentifier(bIsClass ? "for the class" : "for the struct");
			Decl.Name = StripPrefix(Decl.CppName, bIsClass ? "UA" : "F", Decl.Line, bIsClass ? "class" : "struct");
			if (Cur().Is("final"))
			{
				++P;
			}
			if (Cur().Is(":"))
			{
				++P;
				Decl.SuperCppName = ParseBaseList();
			}
			if (bIsClass && Decl.SuperCppName.empty())
			{
				Fail(Decl.Line, "class " + Decl.CppName + " needs a base class (UObject or one of its children)");
			}
			if (!Cur().Is("{"))
			{
				Fail(Cur().Line, "expected '{' to open " + Decl.CppName);
			}
			const size_t Close = FindClosing(P);
			++P;
			ParseBody(Decl, Close);
			P = Close + 1;
			if (Decl.GeneratedBodyLine == 0)
			{
				Fail(Decl.Line, Decl.CppName + " has no GENERATED_BODY()");
			}
			if (bIsClass)
			{
				ApplyClassSpecifiers(Specifiers, Decl);
			}
			else
			{
				ApplyStructSpecifiers(Specifiers, Decl);
			}
			if (!ToolTip.empty() && !Decl.Meta.Has("ToolTip"))
			{
				Decl.Meta.Set("ToolTip", ToolTip);
			}
			Model.Structs.push_back(std::move(Decl));
		}

		// "public Base, public IOther": the first base is the reflected parent.
		std::string ParseBaseList()
		{
			std::string First;
			while (!AtEnd() && !Cur().Is("{"))
			{
				while (Cur().Is("public") || Cur().Is("protected") || Cur().Is("private") || Cur().Is("virtual"))
				{
					++P;
				}
				std::string Name = ExpectIdentifier("of a base class");
				while (Cur().Is("::") && At(P + 1).IsIdentifier())
				{
					Name += "::" + At(P + 1).Text;
					P += 2;
				}
				if (Cur().Is("<"))
				{
					int Depth = 0;
					do
					{
						if (Cur().Is("<"))
						{
							++Depth;
						}
						else if (Cur().Is(">"))
						{
							--Depth;
						}
						++P;
					}
					while (Depth > 0 && !AtEnd());
				}
				if (First.empty())
				{
					First = Name;
				}
				if (Cur().Is(","))
				{
					++P;
				}
			}
			return First;
		}

		void ParseBody(FStructDecl& Decl, size_t Close)
		{
			EAccess Access = Decl.bIsClass ? EAccess::Private : EAccess::Public;
			bool bStatementStart = true;
			while (P < Close)
			{
				const FToken& Token = Cur();
				if (Token.Is("{"))
				{
					P = FindClosing(P) + 1;
					bStatementStart = true;
					continue;
				}
				if (Token.Is(";") || Token.Is("}"))
				{
					++P;
					bStatementStart = true;
					continue;
				}
				if ((Token.Is("public") || Token.Is("protected") || Token.Is("private")) && At(P + 1).Is(":"))
				{
					Access = Token.Text == "public" ? EAccess::Public : (Token.Text == "protected" ? EAccess::Protected : EAccess::Private);
					P += 2;
					bStatementStart = true;
					continue;
				}
				if (Token.IsIdentifier())
				{
					const std::string& Word = Token.Text;
					if (Word == "UPROPERTY")
					{
						ParseProperty(Decl, Access);
						bStatementStart = true;
						continue;
					}
					if (Word == "UFUNCTION")
					{
						ParseFunction(Decl, Access);
						bStatementStart = true;
						continue;
					}
					if (Word == "GENERATED_BODY" || Word == "GENERATED_USTRUCT_BODY" || Word == "GENERATED_UCLASS_BODY")
					{
						if (Decl.GeneratedBodyLine != 0)
						{
							Fail(Token.Line, Decl.CppName + " has more than one " + Word);
						}
						if (Word == "GENERATED_UCLASS_BODY" && !Decl.bIsClass)
						{
							Fail(Token.Line, "GENERATED_UCLASS_BODY in a struct");
						}
						CheckGuard(P, Word.c_str());
						if (!Guards[P].empty())
						{
							Fail(Token.Line, Word + " inside a preprocessor block");
						}
						Decl.GeneratedBodyLine = Token.Line;
						Decl.bLegacyBody = Word == "GENERATED_UCLASS_BODY";
						Decl.AccessAtBody = Access;
						++P;
						if (Cur().Is("("))
						{
							P = FindClosing(P) + 1;
						}
						if (Decl.bLegacyBody)
						{
							// The legacy body declares the FObjectInitializer constructor and leaves
							// the class public, as the engine's does.
							Decl.bHasObjectInitializerConstructor = true;
							Access = EAccess::Public;
						}
						bStatementStart = true;
						continue;
					}
					if (Word == "UENUM" || Word == "USTRUCT" || Word == "UCLASS")
					{
						Fail(Token.Line, Word + " nested inside " + Decl.CppName + " is not supported");
					}
					if (bStatementStart && (Word == "explicit" || Word == "inline" || Word == "FORCEINLINE" || Word == "constexpr"
						|| Word == "virtual" || EndsWith(Word, "_API")))
					{
						++P;
						continue;
					}
					if (bStatementStart && Word == Decl.CppName && At(P + 1).Is("("))
					{
						NoteConstructor(Decl, P + 1);
					}
				}
				if (bStatementStart && Token.Is("~") && At(P + 1).IsIdentifier() && At(P + 1).Text == Decl.CppName)
				{
					Decl.bHasDestructor = true;
				}
				if (Token.Is("(") || Token.Is("["))
				{
					P = FindClosing(P) + 1;
					bStatementStart = false;
					continue;
				}
				bStatementStart = false;
				++P;
			}
		}

		void NoteConstructor(FStructDecl& Decl, size_t Open)
		{
			const size_t Close = FindClosing(Open);
			bool bObjectInitializer = false;
			bool bVTableHelper = false;
			for (size_t i = Open + 1; i < Close; ++i)
			{
				bObjectInitializer = bObjectInitializer || T[i].Text == "FObjectInitializer";
				bVTableHelper = bVTableHelper || T[i].Text == "FVTableHelper";
			}
			const bool bEmpty = Close == Open + 1 || (Close == Open + 2 && T[Open + 1].Text == "void");
			Decl.bHasObjectInitializerConstructor = Decl.bHasObjectInitializerConstructor || bObjectInitializer;
			Decl.bHasVTableHelperConstructor = Decl.bHasVTableHelperConstructor || bVTableHelper;
			Decl.bHasDefaultConstructor = Decl.bHasDefaultConstructor || bEmpty;
		}

		// ---- properties --------------------------------------------------------------------

		void ParseProperty(FStructDecl& Decl, EAccess Access)
		{
			const size_t Macro = P;
			++P;
			FPropertyDecl Property;
			Property.Access = Access;
			const std::vector<FSpecifier> Specifiers = ParseSpecifierList();
			const size_t Begin = P;
			CheckGuard(Macro, "UPROPERTY");
			Property.Guard = Guards[Macro];

			// The declaration runs to the ';' outside any brackets.
			size_t End = Begin;
			while (End < T.size() && !T[End].Is(";"))
			{
				if (T[End].Kind == ETokenKind::EndOfFile || T[End].Is("}"))
				{
					Fail(T[Macro].Line, "UPROPERTY without a declaration ending in ';'");
				}
				if (T[End].Is("(") || T[End].Is("[") || T[End].Is("{"))
				{
					// "[" ends the declarator (a C array) but is reported below.
					if (T[End].Is("["))
					{
						break;
					}
					End = FindClosing(End);
				}
				++End;
			}

			// The name is the last identifier before an initialiser, a bit field or an array.
			size_t Stop = Begin;
			int Angle = 0;
			for (; Stop < End; ++Stop)
			{
				const FToken& Token = T[Stop];
				if (Token.Is("<"))
				{
					++Angle;
				}
				else if (Token.Is(">"))
				{
					--Angle;
				}
				else if (Angle == 0 && (Token.Is("=") || Token.Is("{") || Token.Is(":") || Token.Is("[") || Token.Is("(")))
				{
					break;
				}
				else if (Angle == 0 && Token.Is(","))
				{
					Fail(Token.Line, "one UPROPERTY declares one member; split the declaration");
				}
			}
			if (Stop == Begin || !T[Stop - 1].IsIdentifier())
			{
				Fail(T[Begin].Line, "cannot read the name of the member declared after UPROPERTY");
			}
			if (Stop < End || (Stop < T.size() && T[Stop].Is("[")))
			{
				if (T[Stop].Is(":"))
				{
					Fail(T[Stop].Line, "bit-field properties are not supported; declare '" + T[Stop - 1].Text + "' as a plain bool");
				}
				if (T[Stop].Is("["))
				{
					Fail(T[Stop].Line, "fixed-size array properties are not supported");
				}
				if (T[Stop].Is("("))
				{
					Fail(T[Stop].Line, "UPROPERTY on a function; use UFUNCTION");
				}
			}
			const size_t NameIndex = Stop - 1;
			Property.Name = T[NameIndex].Text;
			Property.Line = T[NameIndex].Line;
			if (Property.Name == "static")
			{
				Fail(Property.Line, "static members cannot be properties");
			}
			for (size_t i = Begin; i < NameIndex; ++i)
			{
				if (T[i].Is("static"))
				{
					Fail(T[i].Line, "static members cannot be properties");
				}
			}
			const FTypeRef Type = ParseTypeRef(T, Begin, NameIndex);
			if (Type.bReference || Type.bRValueReference)
			{
				Fail(Property.Line, "reference members cannot be properties");
			}
			Property.Type = ClassifyPropertyType(Type, Known, Property.Line);
			ApplyPropertySpecifiers(Specifiers, Property);
			const std::string ToolTip = DocComment(Macro, Begin);
			if (!ToolTip.empty() && !Property.Meta.Has("ToolTip"))
			{
				Property.Meta.Set("ToolTip", ToolTip);
			}
			Decl.Properties.push_back(std::move(Property));
			P = End < T.size() && T[End].Is(";") ? End + 1 : End;
		}

		// ---- functions ---------------------------------------------------------------------

		void ParseFunction(FStructDecl& Decl, EAccess Access)
		{
			const size_t Macro = P;
			++P;
			if (!Decl.bIsClass)
			{
				Fail(T[Macro].Line, "UFUNCTION in a struct: only classes have reflected functions");
			}
			FFunctionDecl Function;
			Function.Access = Access;
			Function.Line = T[Macro].Line;
			const std::vector<FSpecifier> Specifiers = ParseSpecifierList();
			CheckGuard(Macro, "UFUNCTION");
			Function.Guard = Guards[Macro];
			const size_t Begin = P;

			// Leading keywords.
			bool bVirtual = false;
			size_t TypeBegin = Begin;
			while (TypeBegin < T.size() && T[TypeBegin].IsIdentifier())
			{
				const std::string& Word = T[TypeBegin].Text;
				if (Word == "virtual")
				{
					bVirtual = true;
				}
				else if (Word == "static")
				{
					Function.bStatic = true;
				}
				else if (Word == "UE_DEPRECATED" && T[TypeBegin + 1].Is("("))
				{
					TypeBegin = FindClosing(TypeBegin + 1);
				}
				else if (!(Word == "inline" || Word == "FORCEINLINE" || Word == "explicit" || Word == "constexpr" || Word == "UE_NODISCARD"
							 || EndsWith(Word, "_API")))
				{
					break;
				}
				++TypeBegin;
			}

			// The parameter list is the first '(' outside template brackets.
			size_t Open = TypeBegin;
			int Angle = 0;
			for (; Open < T.size(); ++Open)
			{
				const FToken& Token = T[Open];
				if (Token.Kind == ETokenKind::EndOfFile || Token.Is(";") || Token.Is("{"))
				{
					Fail(T[Macro].Line, "cannot read the function declared after UFUNCTION");
				}
				if (Token.Is("<"))
				{
					++Angle;
				}
				else if (Token.Is(">"))
				{
					--Angle;
				}
				else if (Angle == 0 && Token.Is("("))
				{
					break;
				}
			}
			if (Open == TypeBegin || !T[Open - 1].IsIdentifier())
			{
				Fail(T[Open].Line, "cannot read the name of the function declared after UFUNCTION");
			}
			const size_t NameIndex = Open - 1;
			Function.Name = T[NameIndex].Text;
			const size_t Close = FindClosing(Open);

			// Return type.
			if (!(NameIndex == TypeBegin + 1 && T[TypeBegin].Text == "void"))
			{
				const FTypeRef ReturnType = ParseTypeRef(T, TypeBegin, NameIndex);
				FFunctionParam Return;
				Return.Name = "ReturnValue";
				Return.bReturn = true;
				Return.bConst = ReturnType.bConst;
				Return.bReference = ReturnType.bReference;
				Return.Type = ClassifyPropertyType(ReturnType, Known, T[TypeBegin].Line);
				Function.Params.push_back(std::move(Return));
			}
			ParseParameters(Function, Open + 1, Close);
			if (Function.Params.size() > 1 && Function.Params.front().bReturn)
			{
				// The return value goes last, after the parameters, as in the engine's parameter blocks.
				FFunctionParam Return = Function.Params.front();
				Function.Params.erase(Function.Params.begin());
				Function.Params.push_back(std::move(Return));
			}

			// Trailing qualifiers, then ';' or a body (or a macro that supplies one).
			P = Close + 1;
			bool bBodyMacro = false;
			while (!AtEnd())
			{
				if (Cur().Is("const"))
				{
					Function.bConst = true;
					++P;
				}
				else if (Cur().Is("override") || Cur().Is("final"))
				{
					bVirtual = true;
					++P;
				}
				else if (Cur().Is("=") && At(P + 1).Text == "0")
				{
					Fail(Cur().Line, "pure virtual UFUNCTIONs are not supported");
				}
				else if (Cur().Is("noexcept"))
				{
					++P;
				}
				else if (!bBodyMacro && Cur().IsIdentifier() && At(P + 1).Is("(") && !IsReflectionMacro(Cur().Text))
				{
					// A macro after the declarator that supplies the body: PURE_VIRTUAL(UClass::Function, ).
					P = FindClosing(P + 1) + 1;
					bBodyMacro = true;
					break;
				}
				else
				{
					break;
				}
			}
			if (Cur().Is("{"))
			{
				P = FindClosing(P) + 1;
			}
			else if (Cur().Is(";"))
			{
				++P;
			}
			else if (!bBodyMacro)
			{
				Fail(Cur().Line, "expected ';' or a body after the declaration of " + Function.Name);
			}

			Function.Flags.push_back("FUNC_Native");
			if (!bVirtual)
			{
				Function.Flags.push_back("FUNC_Final");
			}
			Function.Flags.push_back(Access == EAccess::Public ? "FUNC_Public" : (Access == EAccess::Protected ? "FUNC_Protected" : "FUNC_Private"));
			if (Function.bStatic)
			{
				Function.Flags.push_back("FUNC_Static");
			}
			if (Function.bConst)
			{
				Function.Flags.push_back("FUNC_Const");
			}
			bool bHasOut = false;
			for (const FFunctionParam& Param : Function.Params)
			{
				bHasOut = bHasOut || Param.bReturn || (Param.bReference && !Param.bConst);
			}
			if (bHasOut)
			{
				Function.Flags.push_back("FUNC_HasOutParms");
			}
			ApplyFunctionSpecifiers(Specifiers, Function);
			for (const FFunctionParam& Param : Function.Params)
			{
				if (!Param.DefaultValue.empty())
				{
					Function.Meta.Set("CPP_Default_" + Param.Name, Param.DefaultValue);
				}
			}
			const std::string ToolTip = DocComment(Macro, Begin);
			if (!ToolTip.empty() && !Function.Meta.Has("ToolTip"))
			{
				Function.Meta.Set("ToolTip", ToolTip);
			}
			Decl.Functions.push_back(std::move(Function));
		}

		void ParseParameters(FFunctionDecl& Function, size_t Begin, size_t End)
		{
			if (Begin == End || (End == Begin + 1 && T[Begin].Text == "void"))
			{
				return;
			}
			size_t ParamBegin = Begin;
			int Angle = 0;
			int Depth = 0;
			bool bInDefault = false;
			size_t DefaultAt = 0;
			for (size_t i = Begin; i <= End; ++i)
			{
				const bool bAtEnd = i == End;
				const FToken& Token = T[i];
				if (!bAtEnd)
				{
					if (Token.Is("(") || Token.Is("[") || Token.Is("{"))
					{
						++Depth;
						continue;
					}
					if (Token.Is(")") || Token.Is("]") || Token.Is("}"))
					{
						--Depth;
						continue;
					}
					if (Depth > 0)
					{
						continue;
					}
					if (!bInDefault && Token.Is("<"))
					{
						++Angle;
						continue;
					}
					if (!bInDefault && Token.Is(">"))
					{
						--Angle;
						continue;
					}
					if (Angle == 0 && !bInDefault && Token.Is("="))
					{
						bInDefault = true;
						DefaultAt = i;
						continue;
					}
				}
				if (bAtEnd || (Angle == 0 && Token.Is(",")))
				{
					const size_t DeclEnd = bInDefault ? DefaultAt : i;
					if (DeclEnd == ParamBegin || !T[DeclEnd - 1].IsIdentifier() || DeclEnd - 1 == ParamBegin)
					{
						Fail(T[ParamBegin].Line, "every parameter of a UFUNCTION needs a type and a name");
					}
					FFunctionParam Param;
					Param.Name = T[DeclEnd - 1].Text;
					const FTypeRef Type = ParseTypeRef(T, ParamBegin, DeclEnd - 1);
					Param.bConst = Type.bConst;
					Param.bReference = Type.bReference;
					if (Type.bRValueReference)
					{
						Fail(T[ParamBegin].Line, "rvalue-reference parameters are not supported");
					}
					Param.Type = ClassifyPropertyType(Type, Known, T[ParamBegin].Line);
					if (bInDefault)
					{
						Param.DefaultValue = SourceSpan(DefaultAt + 1, i - 1);
					}
					Function.Params.push_back(std::move(Param));
					ParamBegin = i + 1;
					bInDefault = false;
				}
			}
		}

		const std::string& Source;
		const std::vector<FToken>& T;
		const std::vector<std::string>& Guards;
		const std::vector<std::string>& BadGuards;
		const FKnownTypes& Known;
		FHeaderModel& Model;
		size_t P = 0;
	};
}

void ParseHeader(const std::string& Source, const std::vector<FToken>& Tokens, const FKnownTypes& Known, FHeaderModel& Model)
{
	const FCodeTokens Code = PrepareTokens(Tokens);
	FParser(Source, Code, Known, Model).Run();
}

void CollectDeclaredTypes(const std::vector<FToken>& Tokens, FKnownTypes& Known)
{
	// Cheap scan: "UENUM(...) enum [class] Name" and "USTRUCT(...) struct [API] Name".
	for (size_t i = 0; i + 1 < Tokens.size(); ++i)
	{
		const FToken& Token = Tokens[i];
		if (!Token.IsIdentifier() || (Token.Text != "UENUM" && Token.Text != "USTRUCT"))
		{
			continue;
		}
		size_t j = i + 1;
		if (Tokens[j].Is("("))
		{
			int Depth = 0;
			for (; j < Tokens.size(); ++j)
			{
				if (Tokens[j].Is("("))
				{
					++Depth;
				}
				else if (Tokens[j].Is(")") && --Depth == 0)
				{
					++j;
					break;
				}
			}
		}
		if (Token.Text == "UENUM")
		{
			if (j + 1 < Tokens.size() && Tokens[j].Is("namespace") && Tokens[j + 1].IsIdentifier())
			{
				Known.Enums.insert(Tokens[j + 1].Text + "::Type");
				continue;
			}
			if (j < Tokens.size() && Tokens[j].Is("enum"))
			{
				++j;
				if (j < Tokens.size() && (Tokens[j].Is("class") || Tokens[j].Is("struct")))
				{
					++j;
				}
				if (j < Tokens.size() && Tokens[j].IsIdentifier())
				{
					Known.Enums.insert(Tokens[j].Text);
				}
			}
		}
		else if (j < Tokens.size() && Tokens[j].Is("struct"))
		{
			++j;
			while (j + 1 < Tokens.size() && Tokens[j].IsIdentifier() && Tokens[j + 1].IsIdentifier())
			{
				++j; // API macro
			}
			if (j < Tokens.size() && Tokens[j].IsIdentifier())
			{
				Known.Structs.insert(Tokens[j].Text);
			}
		}
	}
}

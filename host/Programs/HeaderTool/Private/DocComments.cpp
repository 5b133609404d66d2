#include "DocComments.h"

namespace
{
	std::string Trim(const std::string& Text)
	{
		const char* Space = " \t\r\n\f\v";
		const size_t First = Text.find_first_not_of(Space);
		if (First == std::string::npos)
		{
			return std::string();
		}
		const size_t Last = Text.find_last_not_of(Space);
		return Text.substr(First, Last - First + 1);
	}

	bool IsSectionMarker(const FComment& Comment)
	{
		return Comment.Text.rfind("//~", 0) == 0;
	}

	void AppendCommentLines(const FComment& Comment, std::vector<std::string>& Lines)
	{
		std::string Body;
		if (Comment.Text.rfind("//", 0) == 0)
		{
			Body = Comment.Text.substr(2);
			// "///" and "//!" are doc markers too.
			while (!Body.empty() && (Body[0] == '/' || Body[0] == '!'))
			{
				Body.erase(0, 1);
			}
			Lines.push_back(Body);
			return;
		}
		Body = Comment.Text.substr(2, Comment.Text.size() >= 4 ? Comment.Text.size() - 4 : 0);
		size_t Start = 0;
		while (Start <= Body.size())
		{
			size_t End = Body.find('\n', Start);
			if (End == std::string::npos)
			{
				End = Body.size();
			}
			Lines.push_back(Body.substr(Start, End - Start));
			Start = End + 1;
		}
	}
}

std::string ToolTipFromComments(const std::vector<FComment>& Comments)
{
	// Collect the last run of own-line comments.
	std::vector<const FComment*> Run;
	for (const FComment& Comment : Comments)
	{
		if (!Comment.bFirstOnLine || IsSectionMarker(Comment))
		{
			Run.clear();
			continue;
		}
		if (!Run.empty() && Comment.StartLine - Run.back()->EndLine > 1)
		{
			Run.clear();
		}
		Run.push_back(&Comment);
	}

	std::vector<std::string> Lines;
	for (const FComment* Comment : Run)
	{
		AppendCommentLines(*Comment, Lines);
	}
	for (std::string& Line : Lines)
	{
		Line = Trim(Line);
		size_t Stars = 0;
		while (Stars < Line.size() && Line[Stars] == '*')
		{
			++Stars;
		}
		Line = Trim(Line.substr(Stars));
	}
	size_t First = 0;
	while (First < Lines.size() && Lines[First].empty())
	{
		++First;
	}
	size_t Last = Lines.size();
	while (Last > First && Lines[Last - 1].empty())
	{
		--Last;
	}
	std::string Result;
	for (size_t i = First; i < Last; ++i)
	{
		if (i > First)
		{
			Result += '\n';
		}
		Result += Lines[i];
	}
	return Result;
}

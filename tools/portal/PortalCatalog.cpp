/*
 * Keeps a fixed table of sample entries and answers from it: the whole table as JSON text, or the
 * bytes of one entry's file. The table stays in memory, while files are read anew for each
 * request, so a replaced sample is served without a restart. An id only selects an entry; the path
 * is built from that entry's own Name, so request text does not become part of a path.
 */
#include "PortalCatalog.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace
{
	// Binary mode leaves the bytes as they are on disk. A file that cannot be opened gives
	// nullopt, an empty one an empty string.
	std::optional<std::string> ReadFile(const std::string& Path)
	{
		std::ifstream File(Path, std::ios::binary);
		if (!File)
		{
			return std::nullopt;
		}
		std::ostringstream Bytes;
		Bytes << File.rdbuf();
		return Bytes.str();
	}
}

std::string JsonQuote(const std::string& Text)
{
	std::string Out = "\"";
	for (const char C : Text)
	{
		switch (C)
		{
		case '"': Out += "\\\""; break;
		case '\\': Out += "\\\\"; break;
		case '\n': Out += "\\n"; break;
		case '\r': Out += "\\r"; break;
		case '\t': Out += "\\t"; break;
		default:
			if ((unsigned char)C < 0x20)
			{
				char Escaped[8];
				std::snprintf(Escaped, sizeof(Escaped), "\\u%04x", (unsigned)C);
				Out += Escaped;
			}
			else
			{
				Out += C;
			}
		}
	}
	return Out + "\"";
}

FPortalCatalog::FPortalCatalog(std::string InSamplesDir)
	: SamplesDir(std::move(InSamplesDir))
{
	// Characters wear cloth (so a collider preset exists); animals carry their species.
	Items = {
		{"hero", "QV-0001", "Hero", "completed", true, false, true, ""},
		{"caped", "QV-0002", "Caped", "completed", true, false, true, ""},
		{"horse", "QV-0003", "Horse", "completed", false, true, true, "horse"},
		{"dog", "QV-0004", "Dog", "completed", false, true, false, "dog"},
		{"spider", "QV-0005", "Spider", "completed", false, true, false, "multileg"},
		{"draft", "QV-0006", "Draft", "processing", false, false, false, ""},
	};
}

std::string FPortalCatalog::ElementJson(const FPortalEntry& Entry)
{
	std::string Json = "{\"id\": " + JsonQuote(Entry.Id)
		+ ", \"number\": " + JsonQuote(Entry.Number)
		+ ", \"name\": " + JsonQuote(Entry.Name)
		+ ", \"status\": " + JsonQuote(Entry.Status)
		+ ", \"fbxName\": " + JsonQuote(Entry.Name + ".fbx")
		+ ", \"cloth\": " + (Entry.bCloth ? "true" : "false")
		+ ", \"animal\": " + (Entry.bAnimal ? "true" : "false")
		+ ", \"hair\": " + (Entry.bHair ? "true" : "false");
	if (!Entry.Species.empty())
	{
		Json += ", \"species\": " + JsonQuote(Entry.Species);
	}
	return Json + "}";
}

std::string FPortalCatalog::ListJson() const
{
	std::string Json = "{\"characters\": [";
	for (size_t Index = 0; Index < Items.size(); ++Index)
	{
		Json += (Index ? ",\n  " : "\n  ") + ElementJson(Items[Index]);
	}
	return Json + "\n]}\n";
}

const FPortalEntry* FPortalCatalog::Find(const std::string& Id) const
{
	// The pointer leads into Items, which does not change after construction, so it holds as long
	// as the catalog lives.
	for (const FPortalEntry& Entry : Items)
	{
		if (Entry.Id == Id)
		{
			return &Entry;
		}
	}
	return nullptr;
}

std::optional<std::string> FPortalCatalog::Fbx(const std::string& Id) const
{
	const FPortalEntry* Entry = Find(Id);
	// An entry still "processing", such as "draft", gets no file even if one exists.
	if (Entry == nullptr || Entry->Status != "completed")
	{
		return std::nullopt;
	}
	return ReadFile(SamplesDir + "/" + Entry->Name + "/" + Entry->Name + ".fbx");
}

std::optional<std::string> FPortalCatalog::Colliders(const std::string& Id) const
{
	const FPortalEntry* Entry = Find(Id);
	// Cloth decides here, not the status: "hero" leads to Hero/Hero_colliders.json, "horse" to
	// nothing.
	if (Entry == nullptr || !Entry->bCloth)
	{
		return std::nullopt;
	}
	return ReadFile(SamplesDir + "/" + Entry->Name + "/" + Entry->Name + "_colliders.json");
}

// The portal's account: the sample characters and animals, their list answer and their files.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct FPortalEntry
{
	std::string Id;
	std::string Number;
	std::string Name;
	std::string Status;
	bool bCloth = false;
	bool bAnimal = false;
	bool bHair = false;
	std::string Species;
};

class FPortalCatalog
{
public:
	explicit FPortalCatalog(std::string InSamplesDir);

	const std::vector<FPortalEntry>& Entries() const { return Items; }

	/** The list answer: {"characters": [...]} with every entry. */
	std::string ListJson() const;

	/** The FBX bytes of an entry, or nothing when the id is unknown or the file is missing. */
	std::optional<std::string> Fbx(const std::string& Id) const;
	/** The collider preset of an entry with cloth, or nothing. */
	std::optional<std::string> Colliders(const std::string& Id) const;

	/** One element of a list answer, as the portal writes it. */
	static std::string ElementJson(const FPortalEntry& Entry);

private:
	const FPortalEntry* Find(const std::string& Id) const;
	std::string SamplesDir;
	std::vector<FPortalEntry> Items;
};

/** JSON string literal of a text (quotes and escapes). */
std::string JsonQuote(const std::string& Text);

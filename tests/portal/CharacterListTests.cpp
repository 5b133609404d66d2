// Reading the portal's list answer into rows, the status texts of a failed or a good answer,
// and the row status column.
#include <gtest/gtest.h>

#include "HostOnly/HttpHost.h"
#include "HostOnly/StringConversion.h"
#include "Portal/QVCharacterList.h"
#include "Portal/QVPortalClient.h"
#include "Testing/LocalPortal.h"

namespace
{
	TArray<uint8> Bytes(const std::string& Text)
	{
		TArray<uint8> Result;
		Result.Append(reinterpret_cast<const uint8*>(Text.data()), (int32)Text.size());
		return Result;
	}

	FString Names(const TArray<FCharPtr>& Rows)
	{
		FString Joined;
		for (const FCharPtr& Row : Rows)
		{
			Joined += (Joined.IsEmpty() ? TEXT("") : TEXT(",")) + Row->Name;
		}
		return Joined;
	}
}

TEST(QVCharacterList, ListAnswersSplitIntoCharactersAndAnimals)
{
	struct FCase
	{
		const char* Label;
		std::string Body;
		bool bRead;
		const TCHAR* Characters;
		const TCHAR* Animals;
	};
	const FCase Cases[] = {
		{"empty body", "", false, TEXT("kept"), TEXT("kept")},
		{"not JSON", "<html>", false, TEXT("kept"), TEXT("kept")},
		{"top-level array", "[{\"characters\": []}]", false, TEXT("kept"), TEXT("kept")},
		{"top-level string", "\"characters\"", false, TEXT("kept"), TEXT("kept")},
		{"truncated", "{\"characters\": [{\"id\": \"hero\", \"name\": ", false, TEXT("kept"), TEXT("kept")},
		{"empty object", "{}", true, TEXT(""), TEXT("")},
		{"empty array", "{\"characters\": []}", true, TEXT(""), TEXT("")},
		{"characters not an array", "{\"characters\": {\"name\": \"A\"}}", true, TEXT(""), TEXT("")},
		{"animal true, false, missing", "{\"characters\": [{\"name\": \"A\", \"animal\": true}, {\"name\": \"B\", \"animal\": false}, {\"name\": \"C\"}]}", true, TEXT("B,C"), TEXT("A")},
		{"only objects count", "{\"characters\": [1, \"x\", null, true, [], {\"name\": \"One\"}]}", true, TEXT("One"), TEXT("")},
		{"same id twice", "{\"characters\": [{\"id\": \"a\", \"name\": \"X\"}, {\"id\": \"a\", \"name\": \"Y\"}]}", true, TEXT("X,Y"), TEXT("")},
		{"trailing NUL", std::string("{\"characters\": [{\"name\": \"N\"}]}") + '\0', true, TEXT("N"), TEXT("")},
		{"keys ignore case", "{\"CHARACTERS\": [{\"Name\": \"K\", \"ANIMAL\": true}]}", true, TEXT(""), TEXT("K")},
		{"UTF-8 names", "{\"characters\": [{\"name\": \"H\\u00e9ro \xE2\x9C\x93\"}]}", true, TEXT("H\u00e9ro \u2713"), TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		const FCharPtr Kept = MakeShared<FPortalCharacter>();
		Kept->Name = TEXT("kept");
		TArray<FCharPtr> Characters = {Kept};
		TArray<FCharPtr> Animals = {Kept};
		EXPECT_EQ(QVCharacterList::ParseListAnswer(Bytes(Case.Body), Characters, Animals), Case.bRead);
		EXPECT_EQ(Names(Characters), Case.Characters);
		EXPECT_EQ(Names(Animals), Case.Animals);
	}
}

TEST(QVCharacterList, RecordFieldsComeFromTheirKeysWithTheGettersConversions)
{
	const std::string Body = "{\"characters\": ["
		"{\"id\": \"partial\", \"number\": \"1\", \"name\": \"Missing keys\"},"
		"{\"id\": 7, \"number\": 8, \"name\": null, \"status\": \"COMPLETED\", \"cloth\": \"true\", \"animal\": \"true\", \"hair\": 1, \"species\": \"Horse\", \"fbxName\": \"x.fbx\"},"
		"{\"id\": \"full\", \"number\": \"QV-1\", \"name\": \"Full\", \"status\": \"completed\", \"cloth\": true, \"animal\": false, \"hair\": true}"
		"]}";
	TArray<FCharPtr> Characters;
	TArray<FCharPtr> Animals;
	ASSERT_TRUE(QVCharacterList::ParseListAnswer(Bytes(Body), Characters, Animals));
	ASSERT_EQ(Characters.Num(), 2);
	ASSERT_EQ(Animals.Num(), 1);

	const FPortalCharacter& Partial = *Characters[0];
	EXPECT_EQ(Partial.Id, TEXT("partial"));
	EXPECT_EQ(Partial.Status, TEXT(""));
	EXPECT_FALSE(Partial.bCloth);
	EXPECT_FALSE(Partial.bAnimal);
	EXPECT_EQ(Partial.Species, TEXT(""));

	const FPortalCharacter& Converted = *Animals[0];
	EXPECT_EQ(Converted.Id, TEXT("7"));
	EXPECT_EQ(Converted.Number, TEXT("8"));
	EXPECT_TRUE(Converted.bCloth);
	EXPECT_TRUE(Converted.bAnimal);
	EXPECT_TRUE(Converted.bHair);
	EXPECT_EQ(Converted.Species, TEXT("Horse"));
	EXPECT_TRUE(QVCharacterList::IsReady(Converted));

	EXPECT_EQ(Characters[1]->Number, TEXT("QV-1"));
	EXPECT_TRUE(Characters[1]->bHair);
}

TEST(QVCharacterList, StatusTexts)
{
	const TPair<FString, FString> Failures[] = {
		{TEXT("Server answered 401"), QVCharacterList::TokenRejectedMessage},
		{TEXT("Server answered 401: Invalid token"), QVCharacterList::TokenRejectedMessage},
		{TEXT("Server answered 500: job 4012 failed"), QVCharacterList::TokenRejectedMessage},
		{TEXT("Server answered 403: Token expired"), TEXT("Server answered 403: Token expired")},
		{QVPortalClient::NotConnectedMessage, QVPortalClient::NotConnectedMessage},
	};
	for (const TPair<FString, FString>& Failure : Failures)
	{
		EXPECT_EQ(QVCharacterList::FailureStatus(Failure.Key), Failure.Value);
	}
	EXPECT_EQ(QVCharacterList::CountStatus(2, 1), TEXT("2 characters and 1 animals. Select one and press Import."));

	struct FRow
	{
		FString Status;
		bool bAnimal;
		bool bCloth;
		bool bHair;
		FString Text;
	};
	const FRow Rows[] = {
		{TEXT("completed"), true, true, true, TEXT("ready \u00B7 animal \u00B7 mane & tail physics")},
		{TEXT("Completed"), true, true, false, TEXT("ready \u00B7 animal")},
		{TEXT("COMPLETED"), false, true, false, TEXT("ready \u00B7 cloth & hair")},
		{TEXT("completed"), false, false, true, TEXT("ready")},
		{TEXT("processing"), false, true, true, TEXT("processing")},
		{TEXT(""), true, false, false, TEXT("")},
		{TEXT("completed "), false, false, false, TEXT("completed ")},
	};
	for (const FRow& Row : Rows)
	{
		FPortalCharacter Character;
		Character.Status = Row.Status;
		Character.bAnimal = Row.bAnimal;
		Character.bCloth = Row.bCloth;
		Character.bHair = Row.bHair;
		EXPECT_EQ(QVCharacterList::RowStatusText(Character), Row.Text) << Row.Status;
	}
}

TEST(QVCharacterList, PortalAnswersReadThroughTheClient)
{
	FLocalPortal Portal;
	ASSERT_TRUE(Portal.IsRunning());
	struct FCase
	{
		FString Mode;
		bool bRead;
		int32 Characters;
		int32 Animals;
	};
	const FCase Cases[] = {
		{TEXT("none"), true, 3, 3},
		{TEXT("odd"), true, 4, 2},
		{TEXT("bad-ids"), true, 15, 0},
		{TEXT("nul"), true, 1, 0},
		{TEXT("malformed"), false, 0, 0},
		{TEXT("array"), false, 0, 0},
		{TEXT("empty"), false, 0, 0},
		{TEXT("empty-object"), true, 0, 0},
		{TEXT("no-array"), true, 0, 0},
	};
	for (const FCase& Case : Cases)
	{
		bool bDone = false;
		TArray<uint8> Body;
		QVPortalClient::Send(Portal.GetFaultUrl(Case.Mode), Portal.GetToken(), QVPortalClient::ListPath,
			[&](bool bOk, const TArray<uint8>& InBody, const FString&)
			{
				EXPECT_TRUE(bOk);
				Body = InBody;
				bDone = true;
			});
		ASSERT_TRUE(UE::HostHttp::TickUntil([&] { return bDone; }, 30.0));
		TArray<FCharPtr> Characters;
		TArray<FCharPtr> Animals;
		EXPECT_EQ(QVCharacterList::ParseListAnswer(Body, Characters, Animals), Case.bRead) << Case.Mode;
		EXPECT_EQ(Characters.Num(), Case.Characters) << Case.Mode;
		EXPECT_EQ(Animals.Num(), Case.Animals) << Case.Mode;
	}
}

// Other users' parse pass, the start-up load of the stored player and the refresh request.
#include "ProjectUsersTestSupport.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/LocalStorage/API/ILocalStorageProxy.h"
#include "Project/Broker/API/BrokerApiConfig.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace ProjectUsersTesting;
using Engine::LocalStorage::DataObject;
using Engine::LocalStorage::DataReader;
using Strings = std::vector<std::string>;

using AnotherPlayerParseTest = ProjectUsersFixture;

TEST_F(AnotherPlayerParseTest, AnotherUsersReplyIsStoredUnderItsId) {
    // The count of bought cards is read from "buyedCardsCount"; the spelling belongs to the reply,
    // so it must stay. A rank with just a code is filled up from the default rank.
    ParseAnother("u1", R"({"firstName": "Bo", "level": 4, "bingoCount": 40, "hallId": 2, "buyedCardsCount": 3,
                           "rank": {"code": "master"}, "roomData": {"roomId": 6}, "coins": 5})");
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(others->GetFirstName("u1"), "Bo");
    EXPECT_EQ(others->GetLevel("u1"), 4);
    EXPECT_EQ(others->GetBingoCount("u1"), 40);
    EXPECT_EQ(others->GetHallId("u1"), 2);
    EXPECT_EQ(others->GetBoughtCardsCount("u1"), 3);
    EXPECT_EQ(others->GetPlayerRank("u1"), (ProjectPlayerRankData{1, "master", 0}));
    EXPECT_EQ(others->GetRoomData("u1").RoomId, 6);

    // A later reply starts from the stored user: absent keys keep their values.
    ParseAnother("u1", R"({"level": 5})");
    EXPECT_EQ(others->GetBingoCount("u1"), 40);
    EXPECT_EQ(others->GetRoomData("u1").RoomId, 6);
    EXPECT_EQ(others->GetLevel("u1"), 5);
    ParseAnother("u1", R"({"roomData": {}})");
    // An absent "roomData" keeps the stored room, but a present one is read afresh: the empty
    // dictionary turns room 6 into 0.
    EXPECT_EQ(others->GetRoomData("u1").RoomId, 0);
}

TEST_F(AnotherPlayerParseTest, BadInputIsLoggedAndNothingIsStored) {
    // Stores a good user first, so the failed reply that follows has a value it could damage.
    ParseAnother("u1", R"({"level": 4})");
    facade->sent.clear();
    // The level of 9 is readable, yet it must not be stored, because the list under "bingoCount"
    // fails the reply as a whole.
    ParseAnother("u1", R"({"level": 9, "bingoCount": [1]})");
    ParseAnother("u2", R"({"rank": {"code": 3}})");
    ParseAnother("", R"({"level": 1})");
    // No id and an empty id are told apart by the type but refused with the same message.
    ParseAnother(std::nullopt, R"({"level": 1})");
    facade->SendNotice(AnotherPlayerNoticeKey::PrepareToParseAnotherPlayer,
                       RawAnotherPlayerDataNotice{nullptr, "u3"});
    EXPECT_EQ(
        ErrorMessages(),
        (Strings{
            R"(The data of the user "u1" was not stored: the value of "bingoCount" cannot be read (The value cannot be converted to a whole number.))",
            R"(The data of the user "u2" was not stored: the value of "rank/code" cannot be read (A text was expected.))",
            "External id is null or empty", "External id is null or empty", "Raw data is null"}));
    // The level is still 4, and no record was begun for "u2" or "u3": a user appears in the keys
    // only after a reply was stored.
    EXPECT_EQ(others->GetLevel("u1"), 4);
    EXPECT_FALSE(others->HasData("u2"));
    EXPECT_EQ(others->GetKeys(), (Strings{"u1"}));
    EXPECT_TRUE(ChangeKeys().empty());
}

// A local storage that answers the start-up load with a given text.
class FakeLocalStorage : public Quillon::Patterns::Service, public Engine::LocalStorage::ILocalStorageProxy {
public:
    std::optional<std::string> text;  // none: no file
    Strings asked;

    bool InitializeDataFileInto(std::string_view dataName, const DataReader& reader) override {
        // Recorded before the check for a text, so a test can see which file was asked for even
        // when there is none.
        asked.emplace_back(dataName);
        if (!text) return false;
        // The fake does not judge the text. The reader parses it and its HasResult becomes the
        // answer, so a text without a record is reported like a missing file.
        reader.Read(*text);
        return reader.HasResult();
    }
    // From here on the overrides do nothing and answer with false or an empty value, so code that
    // began to use one of them would meet a storage that holds nothing.
    std::string AssetsCachePath() const override { return {}; }
    void InitializeNoticesData() override {}
    void ValidateDirectories() override {}
    void ClearResourcesDirectory() override {}
    void ClearDocumentsDirectory() override {}
    void ClearDataCacheDirectory() override {}
    void ClearAssetsCacheDirectory() override {}
    bool WriteAssetToCache(std::string_view, std::string_view, std::string_view) override { return false; }
    std::any ReadAssetFromCache(std::string_view, std::string_view,
                                Engine::LocalStorage::ICacheableAssetReader&) override {
        return {};
    }
    bool WriteObjectToResources(std::string_view, const DataObject&, std::string_view) override {
        return false;
    }
    bool WriteObjectToDocuments(std::string_view, std::string_view, const DataObject&, std::string_view,
                                bool) override {
        return false;
    }
    bool WriteObjectToCache(std::string_view, const DataObject&, std::string_view) override { return false; }
    bool ReadObjectFromResources(std::string_view, const DataReader&) override { return false; }
    bool ReadObjectFromDocuments(std::string_view, std::string_view, std::string_view,
                                 const DataReader&) override {
        return false;
    }
    bool ReadObjectFromCache(std::string_view, std::string_view, const DataReader&) override { return false; }
};

using InitializeProjectPlayerTest = ProjectUsersFixture;

// Stands in for the round server's request command.
struct SpyRequestCommand : Quillon::Patterns::CustomCommand<bool> {
    // Static because the command is bound by its type and the test never holds an instance. The
    // list outlives a test, so clear it before use.
    static inline std::vector<bool> seen;
    void Execute(const bool& setUdid) override { seen.push_back(setUdid); }
};

TEST_F(InitializeProjectPlayerTest, TheStoredPlayerIsLoadedFromTheDataFilePlayer) {
    // Without local storage: nothing, and nothing logged.
    player->SetCoins(10);
    facade->SendNotice(Engine::App::ApplicationNoticeKey::Initialize);
    EXPECT_EQ(player->GetCoins(), 10);
    EXPECT_TRUE(Errors().empty());

    auto storage = std::make_shared<FakeLocalStorage>();
    // Registered under the key of the interface, not of the fake, since that is how the storage is
    // looked up.
    facade->RegisterProxy(Quillon::TypeKey::Of<Engine::LocalStorage::ILocalStorageProxy>(), storage);
    storage->text = "null";  // no record: the player stays
    facade->SendNotice(Engine::App::ApplicationNoticeKey::Initialize);
    // One entry, as the first Initialize above ran before the storage was registered.
    EXPECT_EQ(storage->asked, (Strings{"Player"}));
    EXPECT_EQ(player->GetCoins(), 10);

    // The file form carries no components: the player starts from their defaults.
    storage->text = "{}";
    // The hall is a field of the game's component. Setting it to 4 shows that a load replaces the
    // component too, and does not merge the file into the player in memory.
    player->SetHallId(4);
    facade->SendNotice(Engine::App::ApplicationNoticeKey::Initialize);
    EXPECT_EQ(player->GetCoins(), 0);
    EXPECT_EQ(player->GetHallId(), 0);
    // The file text names no id, so the loaded player carries the default one.
    EXPECT_EQ(player->GetExternalId(), "initial");
}

TEST_F(InitializeProjectPlayerTest, UpdatePlayerAsksTheRoundServer) {
    const auto& call = Project::Broker::BrokerApiConfig::UpdateUserData();
    EXPECT_EQ(call.Action(), "updateUserData");
    EXPECT_EQ(call.RequestMethod(), "GET");
    EXPECT_EQ(call.FileName(), "updateUserData");
    EXPECT_EQ(call.RequestParams(), (Strings{"setUdid"}));

    SpyRequestCommand::seen.clear();
    // The spy is bound to the key taken from the call's own description, so the request has to be
    // sent under that same key to be seen. The last check pins the key's text.
    facade->BindCommand<SpyRequestCommand>(Quillon::NoticeKey(call.RequestNoticeKey()));
    facade->SendNotice(PlayerNoticeKey::UpdatePlayer, true);
    facade->SendNotice(PlayerNoticeKey::UpdatePlayer, false);
    // One request for each notice, in order, with the flag passed on unchanged as "setUdid".
    EXPECT_EQ(SpyRequestCommand::seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(call.RequestNoticeKey(), "UpdateUserDataRequest");
}

}  // namespace

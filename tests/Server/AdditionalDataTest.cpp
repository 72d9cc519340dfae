// The account call's "additional_data": a dynamic link's parameters, Base64 of a JSON object of
// texts, at most 4 KB decoded, kept on the account; anything else is dropped and the account is
// answered as usual.
#include "GameServerTest.h"

#include "Platform/Codec/Codec.h"

namespace ServerTests {
namespace {

struct AdditionalDataTest : GameServerTest {};

TEST_F(AdditionalDataTest, KeepsAnObjectOfTextsAndDropsEverythingElse) {
    const std::string key = Login("dev");
    const auto b64 = [](const std::string& text) { return Platform::Codec::Base64Encode(text); };
    const struct {
        const char* name;
        std::string sent;
        std::string kept;  // "" for nothing kept
    } cases[] = {
        {"pairs in order", b64(R"({"ref":"abc","x":" y"})"), R"({"ref":"abc","x":" y"})"},
        {"no pairs", b64("{}"), ""},
        {"not Base64", "%%%not-base64%%%", ""},
        {"not an object", b64(R"(["a"])"), ""},
        {"not JSON", b64("ref=abc"), ""},
        {"a number member", b64(R"({"n":1})"), ""},
        {"over 4 KB", b64(R"({"ref":")" + std::string(4100, 'a') + R"("})"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store().Find("dev|gst")->additionalData.clear();
        const auto body = Call(Server::Game::Script::kSetup, "getUserData",
                               {{"eid", "dev|gst"},
                                {"ak", key},
                                {"gid", "dev"},
                                {"external_data", ""},
                                {"additional_data", c.sent}});
        EXPECT_EQ(ErrorCodeOf(body), "");
        EXPECT_TRUE(body.contains("account"));
        const auto& kept = Store().Find("dev|gst")->additionalData;
        EXPECT_EQ(kept.empty() ? std::string() : boost::json::serialize(kept), c.kept);
    }
}

}  // namespace
}  // namespace ServerTests

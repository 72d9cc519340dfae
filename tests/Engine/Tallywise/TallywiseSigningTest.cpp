// What a "send" event becomes on the wire: the parameters in order, the signature over them with
// the salt, the compressed JSON, and the form around it.
#include "Engine/Tallywise/TallywiseTestSupport.h"

#include "Engine/Tallywise/Impl/Configs/TallywiseApiConfig.h"
#include "Engine/Tallywise/Impl/Model/TallywiseSignature.h"

#include <limits>

namespace {

using namespace TallywiseTesting;
namespace Signing = Engine::Tallywise::TallywiseSignature;
using Platform::Codec::Md5Hex;

// The expected texts below are built from the values the shared fixture sets: "cid-1", "device-9",
// "web" and "salt-2". Changing one there changes the signatures here.
class TallywiseSigningTest : public TallywiseFixture {};

TEST_F(TallywiseSigningTest, APingIsSignedInKeyOrderWithTheSaltAndPostedCompressedWithItsMethodTwice) {
    Add(Ping());
    ASSERT_EQ(transport->Sent().size(), 1u);
    // The signed text is each key=value pair sorted by key, with nothing between the pairs. The
    // null "nid" and "rid" stay in with an empty value, and the salt follows the last value
    // directly: "vendor=web" + "salt-2".
    const std::string sig = Md5Hex("cid=cid-1eid=me-1gid=device-9method=user.pingnid=rid=vendor=websalt-2");
    // The JSON keeps the order in which the parameters were put in, not the sorted order of the
    // signature, and "sig" comes last because it is computed over the others.
    EXPECT_EQ(CompressedJson(0), R"({"cid":"cid-1","method":"user.ping","eid":"me-1","gid":"device-9",)"
                                 R"("vendor":"web","rid":null,"nid":null,"sig":")" +
                                     sig + R"("})");
    EXPECT_EQ(transport->LastRequest().url, "http://stats.example/stats/");
    // The "cmpd" entry is compared with itself, so it pins only the field's place in the form; its
    // content is checked through CompressedJson above.
    EXPECT_EQ(SentFields(), (Fields{{"v", "1.4.2"},
                                    {"network", "gst"},
                                    {"lang", "en"},
                                    {"vendor", "web"},
                                    {"cpv", "2"},
                                    {"action", "send"},
                                    {"method", "user.ping"},
                                    {"cmpd", Field("cmpd")},
                                    {"e", "1"}}));
    // The compressed stream is zlib at level 6 (header 78 9C), as one line of padded Base64.
    const std::string stream = Platform::Codec::Base64Decode(Field("cmpd"));
    EXPECT_EQ(stream.substr(0, 2), std::string("\x78\x9c"));
    EXPECT_EQ(Field("cmpd").find('\n'), std::string::npos);
}

TEST_F(TallywiseSigningTest, WithoutSaltTheSignatureIsOverThePairsAloneAndAnAdvertisingIdIsSigned) {
    // With no salt the signed text ends at "vendor=web"; nothing stands in for the missing part.
    tally->SetStatisticSalt(std::nullopt);
    // The fixture leaves both ids unset, which is why they are null in the ping test. Here the
    // advertising id goes out as "rid" and the push token as "nid", and both enter the signature.
    device->SetAdvertisingId("ad-7");
    device->SetPushTokenId("push-8");
    // The queue holds events while the salt is unknown, so the request command is asked directly.
    facade->SendNotice(TallywiseApiConfig::SendEvent().RequestNoticeKey(), Ping());
    EXPECT_NE(CompressedJson(0).find(
                  R"("rid":"ad-7","nid":"push-8","sig":")" +
                  Md5Hex("cid=cid-1eid=me-1gid=device-9method=user.pingnid=push-8rid=ad-7vendor=web") + "\""),
              std::string::npos)
        << CompressedJson(0);
}

TEST_F(TallywiseSigningTest, AnEventFieldNamedLikeACommonOneTakesItsPlaceNotTheEnd) {
    TallywiseFields fields;
    // "eid" already has a place among the common parameters, third after "cid" and "method", so
    // the event's value "other" appears there. "level" is new and goes after "nid".
    fields["eid"] = std::string("other");
    fields["level"] = std::int32_t{3};
    Add({TallywiseEventType::Send, fields, std::string("user.level")});
    const std::string json = CompressedJson(0);
    // The text is cut before the signature, as this test is about the order of the fields and not
    // about the hash.
    EXPECT_EQ(json.substr(0, json.find(",\"sig\"")),
              R"({"cid":"cid-1","method":"user.level","eid":"other","gid":"device-9","vendor":"web",)"
              R"("rid":null,"nid":null,"level":3)");
}

// The keys the events produce, in the order they are signed: byte order, so "device" comes before
// "deviceInfoString", "os_mobile" ("_" before letters) after "nid", and "subCode" after "sex".
TEST(TallywiseSignatureTest, TheEventsKeySetsAreSignedInByteOrder) {
    // A monostate value signs as empty text, so the result reads as the bare list of keys in
    // signing order.
    auto keys = [](std::initializer_list<const char*> names) {
        TallywiseFields fields;
        for (const char* name : names) fields[name] = std::monostate();
        return Signing::SignedText(fields, std::nullopt);
    };
    const auto common = {"cid", "method", "eid", "gid", "vendor", "rid", "nid"};
    auto with = [&](std::initializer_list<const char*> more) {
        std::vector<const char*> all(common);
        all.insert(all.end(), more);
        TallywiseFields fields;
        for (const char* name : all) fields[name] = std::monostate();
        return Signing::SignedText(fields, std::nullopt);
    };
    // The fields go in as the events build them, so the expected text can only come out right if
    // signing sorts them itself.
    EXPECT_EQ(with({"sex", "age", "level", "rating", "iscua", "ihcua", "uia", "locale", "deviceInfoString",
                    "device", "os_mobile"}),
              "age=cid=device=deviceInfoString=eid=gid=ihcua=iscua=level=locale=method=nid=os_mobile=rating="
              "rid=sex=uia=vendor=");
    EXPECT_EQ(with({"code", "subCode", "cost", "amount", "tier", "currency", "sex", "age", "level", "rating",
                    "iscua", "ihcua", "uia", "type", "description"}),
              "age=amount=cid=code=cost=currency=description=eid=gid=ihcua=iscua=level=method=nid=rating=rid="
              "sex=subCode=tier=type=uia=vendor=");
    // Capitals come before small letters (B is 0x42, a is 0x61), a key comes before a longer one
    // that starts with it, and "_" (0x5F) puts "a_" before "aa". A locale-aware or case-blind sort
    // would fail here.
    EXPECT_EQ(keys({"b", "B", "a_", "aa", "a"}), "B=a=a_=aa=b=");
}

TEST(TallywiseSignatureTest, ValuesAreTextedOneWayToSignAndAnotherInTheJson) {
    struct Case {
        TallywiseValue value;
        std::string signedText;
        std::string json;
    };
    // Non-ASCII text is signed as its raw UTF-8 bytes but escaped in the JSON. For floats,
    // 16777216 cut to seven digits reads back as 16777220, another float, so the JSON needs the
    // longer form; 0.99 survives the cut and stays short.
    const Case cases[] = {
        {std::int32_t{0}, "0", "0"},
        {std::int32_t{-42}, "-42", "-42"},
        {std::numeric_limits<std::int32_t>::max(), "2147483647", "2147483647"},
        {std::string("caf\xc3\xa9 \"x\""), "caf\xc3\xa9 \"x\"", R"("caf\u00e9 \"x\"")"},
        {std::string(), "", R"("")"},
        {std::monostate(), "", "null"},
        {0.99f, "0.99", "0.99"},
        {4.99f, "4.99", "4.99"},
        {1.99f, "1.99", "1.99"},
        // Seven digits do not read back: the JSON takes nine, the signature stays at seven.
        {1.0000001f, "1", "1.00000012"},
        {16777216.0f, "1.677722E+07", "16777216"},
    };
    for (const auto& c : cases) {
        TallywiseFields fields;
        fields["v"] = c.value;
        // The "!" salt marks where the value ends, so an empty or null value shows as "v=!".
        EXPECT_EQ(Signing::SignedText(fields, std::string("!")), "v=" + c.signedText + "!") << c.json;
        EXPECT_EQ(Signing::JsonText(fields), R"({"v":)" + c.json + "}") << c.signedText;
    }
}

}  // namespace

// The promotion list: the game data's "promos" with its encodings, the malformed entries, the
// data file's form, and the choice times.
#include "PromoTestSupport.h"

#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/LocalStorage/API/DataConverter.h"
#include "Support/LogLines.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

using namespace PromoTesting;
namespace json = boost::json;

// Sends game data written as text through the ParseGameData notice and reads the outcome back from
// the list. Parse() turns the text into JSON itself, so even the malformed cases must be valid
// JSON holding an object; what is wrong with them lies one level deeper. Entries stay in the list
// from one Parse() to the next within a test, and Codes() gives them in list order, so the tests
// can check both what was kept and where.
class PromoListTest : public PromoFixture {
protected:
    void Parse(const std::string& promos) {
        facade->SendNotice(Engine::App::ApplicationNoticeKey::ParseGameData,
                           Engine::App::GameData(json::parse(promos).as_object()));
    }
    std::vector<std::string> Codes() {
        std::vector<std::string> codes;
        for (const auto& [code, promo] : list->GetList()) codes.push_back(code);
        return codes;
    }
    // Gives a null list a text of its own, so that a comparison tells null from empty and nothing
    // null is dereferenced.
    static std::vector<std::string> Items(const Engine::Promo::PromoTextList& items) {
        return items ? *items : std::vector<std::string>{"<null>"};
    }
};

TEST_F(PromoListTest, TheGameDataFillsTheRecordsWithTheirEncodings) {
    // Numbers come as numbers or as text, such as "7" and "2.5", and both are read. The raw string
    // needs its J delimiter because the interval "(0,10)" contains a bracket followed by a quote,
    // which would end a plain one.
    Parse(R"J({"promos":{"a":{"code":"first","id":"7","type":"purchase","place_to_show":"login, lobby",
        "priority":5,"incompatibility":"x,y","audienceExpression":"not_payer","weekdays":"6,0",
        "show_period":"2.5","custom_settings":"{\"minBingoCount\":5}","skins":"[1]","max_complete_count":-1,
        "active_interval":"3600","event_banner":"Promos_banner_Sale","levels_interval":"[5,~]",
        "days_after_install":"(0,10)"},
        "b":{"code":"second","custom_settings":{"minBingoCount":5},"skins":""}}})J");
    // A record is filed under its "code" field; the keys "a" and "b" of the surrounding object are
    // not used.
    ASSERT_EQ(Codes(), (std::vector<std::string>{"first", "second"}));
    const PromoData first = list->GetData("first");
    EXPECT_EQ(first.Id, 7);
    EXPECT_EQ(first.Type, "purchase");
    EXPECT_EQ(Items(first.PlaceToShow), (std::vector<std::string>{"login", " lobby"}));  // not trimmed
    EXPECT_EQ(first.Priority, 5);
    EXPECT_EQ(Items(first.Incompatibility), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(Items(first.Audience), (std::vector<std::string>{"not_payer"}));
    EXPECT_EQ(Items(first.Weekdays), (std::vector<std::string>{"6", "0"}));
    EXPECT_DOUBLE_EQ(first.ShowPeriod, 2.5);
    // The settings arrive as a text that itself holds a JSON object, and this text is parsed in
    // turn.
    ASSERT_TRUE(first.CustomSettings);
    EXPECT_EQ(first.CustomSettings->at("minBingoCount"), 5);
    EXPECT_FALSE(first.Skins);  // an array, not an object
    EXPECT_EQ(first.MaxCompleteCount, -1);
    EXPECT_EQ(first.ActiveInterval, 3600);
    EXPECT_EQ(first.EventBanner, "Promos_banner_Sale");
    EXPECT_EQ(first.LevelLeftBracket, u'[');
    EXPECT_EQ(first.LevelFrom, 5);
    // "~" as the upper bound reads as 32767.
    EXPECT_EQ(first.LevelTo, 32767);
    EXPECT_EQ(first.LevelRightBracket, u']');
    EXPECT_EQ(first.DaysAfterInstallLeftBracket, u'(');
    EXPECT_EQ(first.DaysAfterInstallFrom, 0);
    EXPECT_EQ(first.DaysAfterInstallTo, 10);
    EXPECT_EQ(first.DaysAfterInstallRightBracket, u')');

    const PromoData second = list->GetData("second");
    EXPECT_FALSE(second.CustomSettings);  // an object, not a text holding one
    EXPECT_FALSE(second.Skins);
    for (const auto* items : {&second.PlaceToShow, &second.Incompatibility, &second.Audience, &second.Weekdays})
        EXPECT_EQ(Items(*items), std::vector<std::string>{});  // empty, never null
    // Without an interval in the data the bracket stays the zero character, the state in which the
    // level condition refuses level 0.
    EXPECT_EQ(second.LevelLeftBracket, u'\0');
    EXPECT_EQ(second.EventBanner, std::nullopt);

    // An absent code is the all-defaults record.
    EXPECT_TRUE(list->GetData("absent").IsEmpty());
    EXPECT_TRUE(list->GetData(std::nullopt).IsEmpty());
}

TEST_F(PromoListTest, ARepeatedCodeReplacesInPlaceAndAnEntryMissingFromTheDataStays) {
    Parse(R"({"promos":{"1":{"code":"a","priority":1},"2":{"code":"b"},"3":{"code":"a","priority":2}}})");
    // The third entry takes over the place of the first, so "a" stays ahead of "b" and has
    // priority 2.
    EXPECT_EQ(Codes(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list->GetData("a").Priority, 2);
    Parse(R"({"promos":{"1":{"code":"c"},"2":{"code":"b","priority":9}}})");
    // The second data adds to the first: "a" stays although it is not named, "b" is replaced where
    // it stands and "c" goes to the end.
    EXPECT_EQ(Codes(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(list->GetData("b").Priority, 9);
}

TEST_F(PromoListTest, MalformedDataIsLoggedAndSkipped) {
    // Gives the list one good entry, so each case below also shows that bad data does not clear
    // what is there.
    Parse(R"({"promos":{"1":{"code":"kept"}}})");
    struct Case {
        const char* name;
        const char* data;
        const char* line;
    };
    // Data with no usable list or entry is logged as null. Where a field does not convert, the log
    // names the code in quotes, and the whole entry is dropped.
    const Case cases[] = {
        {"no promos", R"({"other":1})", "List is null"},
        {"promos not an object", R"({"promos":[1]})", "List is null"},
        {"an entry without code", R"({"promos":{"1":{"id":1}}})", "Value is null"},
        {"an entry that is no object", R"({"promos":{"2":3}})", "Value is null"},
        {"a number that does not convert", R"({"promos":{"1":{"code":"bad","priority":"high"}}})", "\"bad\""},
        {"an interval without a comma", R"({"promos":{"1":{"code":"bad","levels_interval":"[1]"}}})", "\"bad\""},
        {"a bound that is no number", R"({"promos":{"1":{"code":"bad","days_after_install":"[1,x]"}}})",
         "\"bad\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log grows over the cases and several of them share a line, so each case checks that
        // its own line came once more.
        const std::size_t before = TestSupport::CountLines(LogLines(), c.line, "E");
        Parse(c.data);
        EXPECT_EQ(Codes(), std::vector<std::string>{"kept"});
        EXPECT_EQ(TestSupport::CountLines(LogLines(), c.line, "E"), before + 1) << ::testing::PrintToString(LogLines());
    }
    // The entries before and after a malformed one are taken.
    Parse(R"({"promos":{"1":{"code":"x"},"2":{"code":"bad","id":"?"},"3":{"code":"y"}}})");
    // The id "?" does not convert, so the middle entry alone is lost.
    EXPECT_EQ(Codes(), (std::vector<std::string>{"kept", "x", "y"}));
}

TEST_F(PromoListTest, TheDataFileFormRoundTripsAndReadsNullListsAsEmpty) {
    Parse(R"({"promos":{"1":{"code":"a","place_to_show":"lobby","custom_settings":"{\"k\":1}",
        "levels_interval":"[1,~]","event_banner":"b"}}})");
    const PromoData a = list->GetData("a");
    // This form uses the member names, "PlaceToShow", where the game data has "place_to_show", and
    // holds lists as arrays instead of comma-separated text.
    const json::value written = Engine::LocalStorage::ToJson(a);
    const auto& object = written.as_object();
    EXPECT_EQ(object.at("PlaceToShow"), json::array{"lobby"});
    // A bracket is written as a text of one character and read back into the character.
    EXPECT_EQ(object.at("LevelLeftBracket"), "[");
    // Settings that are absent are written as an explicit null.
    EXPECT_EQ(object.at("Skins"), nullptr);
    const auto back = Engine::LocalStorage::FromJson<PromoData>(written);
    // Items() compares the contents of the two lists, not the pointers that hold them.
    EXPECT_EQ(Items(back.PlaceToShow), Items(a.PlaceToShow));
    EXPECT_EQ(back.CustomSettings->at("k"), 1);
    EXPECT_EQ(back.LevelTo, 32767);
    EXPECT_EQ(back.LevelLeftBracket, u'[');
    EXPECT_EQ(back.EventBanner, "b");

    // Audience is null here and Weekdays is missing; both must come back as empty lists, so that a
    // reader never meets a null one.
    const auto sparse = Engine::LocalStorage::FromJson<PromoData>(json::parse(R"({"Code":"z","Audience":null})"));
    EXPECT_EQ(Items(sparse.Audience), std::vector<std::string>{});
    EXPECT_EQ(Items(sparse.Weekdays), std::vector<std::string>{});
}

TEST_F(PromoListTest, ChoiceTimesLiveWithTheRegistrationOnly) {
    list->SavePromoShownTime("a");
    EXPECT_EQ(list->GetPromoShownTime("a"), clock->now);
    EXPECT_EQ(list->GetPromoShownTime("b"), DateTime::MinValue());
    // Taking the extension out drops the recorded times: "a" falls back to the smallest date-time,
    // as if it had never been chosen.
    facade->RemoveExtension(Quillon::TypeKey::Of<TestPromoExtension>());
    EXPECT_EQ(list->GetPromoShownTime("a"), DateTime::MinValue());
}

}  // namespace

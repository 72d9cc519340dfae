/*
 * Checks the text that notice tracking writes for a key and its payload, one line per notice. The
 * small records at the top each stand for one rule, such as nesting, raising getters, masked
 * names, bases or run-time classes; Boost.Describe lists their members and ENGINE_TRACKED
 * registers the payload types. Most tests call the line writer directly and compare whole strings,
 * so spacing and member order are part of the contract. The last fixture adds a recording logger
 * to count the warnings about unregistered types, which are remembered between calls and must be
 * reset around each test.
 */
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/App/API/NoticeTracking.h"
#include "Engine/FullScreen/API/FullScreenNoticeKey.h"
#include "Engine/Http/API/HttpResponse.h"
#include "Engine/LocalStorage/API/AssetsCacheData.h"
#include "Engine/LoadingProgress/API/LoadingProgressNotice.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/LogTestSupport.h"

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace TrackingTest {

using Engine::App::NoticeTracking;
using Quillon::NoticeKey;

enum class ColourKind { Red = 0, Blue = 1 };
BOOST_DESCRIBE_ENUM(ColourKind, Red, Blue)

struct Leaf {
    // The innermost record of the chains below. It shows either as {Depth:4} or, once the limit is
    // used up, as [Leaf].
    int Depth = 4;
};
BOOST_DESCRIBE_STRUCT(Leaf, (), (Depth))
struct Third {
    Leaf Next;
};
BOOST_DESCRIBE_STRUCT(Third, (), (Next))
struct Second {
    Third Next;
};
BOOST_DESCRIBE_STRUCT(Second, (), (Next))
struct First {
    Second Next;
};
BOOST_DESCRIBE_STRUCT(First, (), (Next))
struct Nest {
    // Below this record lie First, Second, Third and Leaf: four levels, one more than a line
    // expands.
    First Next;
};
BOOST_DESCRIBE_STRUCT(Nest, (), (Next))

// Two nested records side by side, each with one of its own: the counter is shared by the line.
struct Pair {
    // The left side alone uses up the three expansions, with Second, Third and Leaf, so the right
    // side is left with its type name.
    Second Left;
    Second Right;
};
BOOST_DESCRIBE_STRUCT(Pair, (), (Left, Right))

struct Getters {
    int Before = 1;
    // A described member function is called and written like a data member. This one sits between
    // two that work, to show that the rest of the line is still written after it raises.
    int Failing() const { throw std::runtime_error("no value"); }
    std::string After() const { return "after"; }
};
BOOST_DESCRIBE_STRUCT(Getters, (), (Before, Failing, After))

struct FieldsOnly {
    // The description below names no members, so neither of these is written and the record shows
    // as {}.
    int Hidden = 7;
    std::string AlsoHidden = "x";
};
BOOST_DESCRIBE_STRUCT(FieldsOnly, (), ())

struct Marked {
    // The tracking looks up both lists by member name. A name in SecretProperties is written with
    // *** in place of its value; a name in PlainFields is left out, even though the member is
    // described. A renamed member has to be renamed here as well, or its rule no longer applies.
    static constexpr std::array<std::string_view, 1> SecretProperties{"Token"};
    static constexpr std::array<std::string_view, 1> PlainFields{"Stored"};
    std::string Name = "n";
    std::string Token = "secret-token-value";
    int Stored = 3;
};
BOOST_DESCRIBE_STRUCT(Marked, (), (Name, Token, Stored))

struct Mixed {
    // One member for each way a value can be written. The empty optional and the null pointer both
    // show as null.
    std::optional<std::string> Missing;
    std::shared_ptr<Leaf> NoObject;
    ColourKind Colour = ColourKind::Blue;
    std::vector<std::string> Words{"a", "b"};
    std::map<std::string, int> Table{{"k", 1}};
    std::any Anything = std::string("held");
    double Ratio = 0.25;
    char Letter = 'z';
};
BOOST_DESCRIBE_STRUCT(Mixed, (), (Missing, NoObject, Colour, Words, Table, Anything, Ratio, Letter))

struct BadText {
    // Raises on the first element of a list, after the opening bracket has been written.
    std::string ToString() const { throw std::runtime_error("no text"); }
};

struct Base {
    int Inherited = 1;
};
BOOST_DESCRIBE_STRUCT(Base, (), (Inherited))
struct Derived : Base {
    // The base is named in the second argument of the description, which is how its members get
    // into the line.
    int Own = 2;
};
BOOST_DESCRIBE_STRUCT(Derived, (Base), (Own))

// Data members and getters interleaved: written as declared, not in two groups.
struct Interleaved {
    int First = 1;
    // Lies between two data members on purpose: a writer that grouped data first and getters
    // second would give First, Third, Second.
    int Second() const { return 2; }
    int Third = 3;
    static constexpr int Shared = 9;  // a static member is no property
};
BOOST_DESCRIBE_STRUCT(Interleaved, (), (First, Second, Third, Shared))

// A record the sender holds through its base.
struct PopupBase {
    // A virtual member makes the class polymorphic, and the run-time class can be found through a
    // base pointer only then.
    virtual ~PopupBase() = default;
    int Id = 1;
};
BOOST_DESCRIBE_STRUCT(PopupBase, (), (Id))
struct WinPopup : PopupBase {
    int Prize = 5;
    std::string Title() const { return "win"; }
};
BOOST_DESCRIBE_STRUCT(WinPopup, (PopupBase), (Prize, Title))
struct LosePopup : PopupBase {
    // Described, but absent from the ENGINE_TRACKED list below. A line therefore gives LosePopup
    // as the type name but only the base's Id as content.
    int Lost = 3;
};
BOOST_DESCRIBE_STRUCT(LosePopup, (PopupBase), (Lost))
struct PopupHolder {
    // The member's declared type is the base while the object is a WinPopup, to test the run-time
    // class one level down.
    std::shared_ptr<PopupBase> Popup = std::make_shared<WinPopup>();
};
BOOST_DESCRIBE_STRUCT(PopupHolder, (), (Popup))

ENGINE_TRACKED(Nest)
ENGINE_TRACKED(Pair)
ENGINE_TRACKED(Getters)
ENGINE_TRACKED(FieldsOnly)
ENGINE_TRACKED(Marked)
ENGINE_TRACKED(Mixed)
ENGINE_TRACKED(ColourKind)
ENGINE_TRACKED(std::vector<BadText>)
ENGINE_TRACKED(Derived)
ENGINE_TRACKED(Interleaved)
ENGINE_TRACKED(PopupBase)
ENGINE_TRACKED(WinPopup)
ENGINE_TRACKED(PopupHolder)

using Engine::App::ApplicationNoticeKey;

TEST(NoticeTrackingTest, WritesKeysAndSimplePayloads) {
    // An enum key is written as type and name without quotes; a string key, as in the next check,
    // is quoted.
    EXPECT_EQ(NoticeTracking::Line(ApplicationNoticeKey::Startup, Quillon::Payload::None()),
              "SendNotice(Key:ApplicationNoticeKey.Startup)");
    EXPECT_EQ(NoticeTracking::Line("SettingsRequest", Quillon::Payload::None()),
              "SendNotice(Key:\"SettingsRequest\")");
    EXPECT_EQ(NoticeTracking::Line(Engine::UI::UINoticeKey::ShowScene, std::string("Preloader")),
              "SendNotice<String>(Key:UINoticeKey.ShowScene, Value:\"Preloader\")");
    // Type names and values follow .NET spelling: bool is Boolean with False, int is Int32, float
    // is Single.
    EXPECT_EQ(NoticeTracking::Line(Engine::FullScreen::FullScreenNoticeKey::SetFullScreenMode, false),
              "SendNotice<Boolean>(Key:FullScreenNoticeKey.SetFullScreenMode, Value:False)");
    EXPECT_EQ(NoticeTracking::Line(ApplicationNoticeKey::Quit, ColourKind::Blue),
              "SendNotice<ColourKind>(Key:ApplicationNoticeKey.Quit, Value:ColourKind.Blue)");
    EXPECT_EQ(NoticeTracking::Line(ApplicationNoticeKey::Quit, 42),
              "SendNotice<Int32>(Key:ApplicationNoticeKey.Quit, Value:42)");
    // An untyped send is written by the type it holds; an empty one as a notice without payload.
    EXPECT_EQ(NoticeTracking::Line(ApplicationNoticeKey::Quit, std::any(1.5f)),
              "SendNotice<Single>(Key:ApplicationNoticeKey.Quit, Value:1.5)");
    EXPECT_EQ(NoticeTracking::Line(ApplicationNoticeKey::Quit, std::any()),
              "SendNotice(Key:ApplicationNoticeKey.Quit)");
    // The clock's notices carry a date-time, written in the invariant culture.
    EXPECT_EQ(NoticeTracking::Line(ApplicationNoticeKey::Quit,
                                   Platform::DateTime(2026, 12, 26, 11, 19, 4, Platform::DateTimeKind::Utc)),
              "SendNotice<DateTime>(Key:ApplicationNoticeKey.Quit, Value:12/26/2026 11:19:04)");
    // Ninety seconds carry over into minutes, giving 00:01:30.
    EXPECT_EQ(NoticeTracking::Line(ApplicationNoticeKey::Quit, Platform::TimeSpan::FromSeconds(90)),
              "SendNotice<TimeSpan>(Key:ApplicationNoticeKey.Quit, Value:00:01:30)");
}

TEST(NoticeTrackingTest, WritesTheLoadingProgressRecord) {
    // The floats are written in short form: 0.6f as 0.6, without its binary tail, and 0.0f as 0.
    EXPECT_EQ(NoticeTracking::Line(Engine::LoadingProgress::LoadingNoticeKey::SetLoadingProgress,
                                   Engine::LoadingProgress::LoadingProgressNotice{0.6f, 0.0f}),
              "SendNotice<LoadingProgressNotice>(Key:LoadingNoticeKey.SetLoadingProgress, "
              "Value:{Progress:0.6, ProgressLimit:0})");
}

TEST(NoticeTrackingTest, WritesListsUpToThirtyElements) {
    // Thirty is the longest list still written out, so the first check sits right on the limit.
    std::vector<int> thirty(30, 7);
    std::string expected = "SendNotice<List<Int32>>(Key:ApplicationNoticeKey.Quit, Value:[";
    for (int i = 0; i < 30; ++i) expected += i ? ",7" : "7";
    expected += "])";
    EXPECT_EQ(NoticeTracking::Line(ApplicationNoticeKey::Quit, thirty), expected);
    // The 31st element switches the whole list to its type name; it is not cut off after thirty.
    thirty.push_back(7);
    EXPECT_EQ(NoticeTracking::Line(ApplicationNoticeKey::Quit, thirty),
              "SendNotice<List<Int32>>(Key:ApplicationNoticeKey.Quit, Value:[List<Int32>])");
    // Strings inside a list have no quotes, unlike a string that is the payload itself.
    EXPECT_EQ(NoticeTracking::Line(ApplicationNoticeKey::Quit, std::vector<std::string>{"a", "b"}),
              "SendNotice<List<String>>(Key:ApplicationNoticeKey.Quit, Value:[a,b])");
}

TEST(NoticeTrackingTest, WritesDictionariesByTheirTypeName) {
    // A single entry is already too much: a dictionary is written by its type name whatever its
    // size, unlike a list.
    EXPECT_EQ(NoticeTracking::Line(ApplicationNoticeKey::Quit,
                                   std::unordered_map<std::string, std::string>{{"a", "b"}}),
              "SendNotice<Dictionary<String, String>>(Key:ApplicationNoticeKey.Quit, "
              "Value:[Dictionary<String, String>])");
}

TEST(NoticeTrackingTest, ExpandsAtMostThreeNestedRecordsPerLine) {
    // The payload's own braces do not count. First, Second and Third are the three expansions, and
    // Leaf, the fourth, falls back to [Leaf].
    EXPECT_EQ(NoticeTracking::Line(ApplicationNoticeKey::Quit, Nest{}),
              "SendNotice<Nest>(Key:ApplicationNoticeKey.Quit, Value:{Next:{Next:{Next:{Next:[Leaf]}}}})");
    // The counter is not given back when a nested record ends.
    EXPECT_EQ(NoticeTracking::Line(ApplicationNoticeKey::Quit, Pair{}),
              "SendNotice<Pair>(Key:ApplicationNoticeKey.Quit, "
              "Value:{Left:{Next:{Next:{Depth:4}}}, Right:[Second]})");
}

TEST(NoticeTrackingTest, APropertyThatRaisesShowsItsNameOnly) {
    EXPECT_EQ(
        NoticeTracking::Line(ApplicationNoticeKey::Quit, Getters{}),
        "SendNotice<Getters>(Key:ApplicationNoticeKey.Quit, Value:{Before:1, Failing:, After:\"after\"})");
}

TEST(NoticeTrackingTest, FieldsAreNeverWrittenAndSecretsAreMasked) {
    EXPECT_EQ(NoticeTracking::Line(ApplicationNoticeKey::Quit, FieldsOnly{}),
              "SendNotice<FieldsOnly>(Key:ApplicationNoticeKey.Quit, Value:{})");
    const std::string line = NoticeTracking::Line(ApplicationNoticeKey::Quit, Marked{});
    // Stored is missing although it is described, because PlainFields names it. The masked Token
    // keeps its name in the line.
    EXPECT_EQ(line, "SendNotice<Marked>(Key:ApplicationNoticeKey.Quit, Value:{Name:\"n\", Token:***})");
    EXPECT_EQ(line.find("secret-token-value"), std::string::npos);
}

TEST(NoticeTrackingTest, MasksTheReplyTextOfEveryServerResponse) {
    // The reply text is JSON with a session value, so a line that printed the text would carry
    // that value into the log.
    auto response = std::make_shared<Engine::Http::HttpResponse>(R"({"session":"sk-12345"})", 200, false);
    const std::string line = NoticeTracking::Line("SettingsResponse", response);
    EXPECT_EQ(line.find("sk-12345"), std::string::npos) << line;
    EXPECT_NE(line.find("ResponseText:***"), std::string::npos) << line;
    // A reverse search from position 0 can match only at the start, so this is a "starts with"
    // test. The members after the brace are left open.
    EXPECT_EQ(line.rfind("SendNotice<HttpResponse>(Key:\"SettingsResponse\", Value:{", 0), 0u) << line;
    // A null object is a notice without payload.
    EXPECT_EQ(NoticeTracking::Line("SettingsResponse", Engine::Http::HttpResponsePtr()),
              "SendNotice(Key:\"SettingsResponse\")");
}

// A downloaded asset's bytes go to the cache in the notice; the line gives their count only.
TEST(NoticeTrackingTest, BytePayloadsAreWrittenAsTheirCount) {
    using Engine::LocalStorage::SaveAssetToCacheNotice;
    const Engine::Assets::AssetConfigBase asset{
        "Click", Engine::Assets::AssetTypeConfig::Audio(), std::nullopt, "click", ".ogg", false, false};
    // The explicit length of 6 keeps the zero byte, where a plain C string would end after "OggS".
    // With 12,339 more bytes the total is 12,345, enough to show the thousands separator.
    const std::string ogg = std::string("OggS\0\x02", 6) + std::string(12339, '\xff');
    struct Case {
        // Optional, because an absent value and an empty one are written differently: null against
        // [0 bytes].
        std::optional<std::string> bytes;
        std::string written;
    };
    for (const auto& [bytes, written] : {Case{ogg, "[12,345 bytes]"}, Case{std::string("x"), "[1 byte]"},
                                         Case{std::string(), "[0 bytes]"}, Case{std::nullopt, "null"}}) {
        // The notice takes the asset's address, so the asset has to outlive the call that writes
        // the line.
        const auto line = NoticeTracking::Line("SaveAssetToCache", SaveAssetToCacheNotice{&asset, bytes});
        // The closing brace in the searched text also fixes Bytes as the last member written. The
        // single byte checks the singular form.
        EXPECT_NE(line.find("Bytes:" + written + "}"), std::string::npos) << line;
        EXPECT_EQ(line.find("OggS"), std::string::npos) << line;
    }
}

TEST(NoticeTrackingTest, WritesEveryKindOfPropertyValue) {
    // The std::any is written as the string it holds, with quotes, while the single character has
    // none. An ordered map is named SortedDictionary, where the unordered one above is Dictionary.
    EXPECT_EQ(
        NoticeTracking::Line(ApplicationNoticeKey::Quit, Mixed{}),
        "SendNotice<Mixed>(Key:ApplicationNoticeKey.Quit, Value:{Missing:null, NoObject:null, "
        "Colour:ColourKind.Blue, Words:[a,b], Table:[SortedDictionary<String, Int32>], Anything:\"held\", "
        "Ratio:0.25, Letter:z})");
    // Members of the base come before the class's own.
    EXPECT_EQ(NoticeTracking::Line(ApplicationNoticeKey::Quit, Derived{}),
              "SendNotice<Derived>(Key:ApplicationNoticeKey.Quit, Value:{Inherited:1, Own:2})");
}

TEST(NoticeTrackingTest, WritesPropertiesInDeclarationOrderBasesFirst) {
    EXPECT_EQ(NoticeTracking::Line(ApplicationNoticeKey::Quit, Interleaved{}),
              "SendNotice<Interleaved>(Key:ApplicationNoticeKey.Quit, Value:{First:1, Second:2, Third:3})");
}

TEST(NoticeTrackingTest, ARecordHeldThroughItsBaseIsWrittenAsItsRunTimeClass) {
    const std::shared_ptr<PopupBase> popup = std::make_shared<WinPopup>();
    const std::string expected =
        "SendNotice<WinPopup>(Key:ApplicationNoticeKey.Quit, Value:{Id:1, Prize:5, Title:\"win\"})";
    // The static type is PopupBase in all three checks: held directly, wrapped in std::any, and as
    // a member of another record. Each must show the WinPopup members after the inherited Id.
    EXPECT_EQ(NoticeTracking::Line(ApplicationNoticeKey::Quit, popup), expected);
    EXPECT_EQ(NoticeTracking::Line(ApplicationNoticeKey::Quit, std::any(popup)), expected);
    EXPECT_EQ(NoticeTracking::Line(ApplicationNoticeKey::Quit, PopupHolder{}),
              "SendNotice<PopupHolder>(Key:ApplicationNoticeKey.Quit, Value:{Popup:{Id:1, Prize:5, "
              "Title:\"win\"}})");
    // An unregistered derived class still writes what its registered base shows.
    EXPECT_EQ(NoticeTracking::Line(ApplicationNoticeKey::Quit,
                                   std::shared_ptr<PopupBase>(std::make_shared<LosePopup>())),
              "SendNotice<LosePopup>(Key:ApplicationNoticeKey.Quit, Value:{Id:1})");
}

class NoticeTrackingWarningTest : public LogTesting::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        // Types already warned about are remembered for the whole process. Without this reset, an
        // earlier test that used the same type would use up its one warning.
        NoticeTracking::ResetWarningsForTests();
        // Keeps the log lines in memory, where Warnings() can count them.
        sink = InjectRecorder();
    }
    void TearDown() override {
        NoticeTracking::ResetWarningsForTests();
        LogFixture::TearDown();
    }
    std::size_t Warnings(const std::string& type) {
        // Log lines can still be pending, so they are pushed to the recorder before it is read.
        // The count covers all lines since the recorder was injected, not those since the last
        // call.
        Engine::Utils::Log::Flush();
        std::size_t count = 0;
        for (const auto& line : sink->Lines())
            if (line.find("The payload type " + type + " is not registered") != std::string::npos) ++count;
        return count;
    }
    std::shared_ptr<LogTesting::RecordingLogger> sink;
};

TEST_F(NoticeTrackingWarningTest, ADebugBuildWarnsOncePerUnregisteredType) {
    struct Unheard {};
    struct Unseen {};
    // Sent once before debug is switched on. The quiet pass must not mark the type as warned
    // about, or the single warning expected later would be missing.
    NoticeTracking::Line(ApplicationNoticeKey::Quit, Unheard{});
    EXPECT_EQ(Warnings("Unheard"), 0u);  // a release build stays quiet

    Platform::BuildInfo::SetDebug(true);
    // The type is sent first by value and then inside std::any; both count as the same type and
    // give one warning together.
    NoticeTracking::Line(ApplicationNoticeKey::Quit, Unheard{});
    NoticeTracking::Line(ApplicationNoticeKey::Quit, std::any(Unheard{}));
    NoticeTracking::Line(ApplicationNoticeKey::Quit, std::any(Unseen{}));
    // The base is registered but the run-time class is not, and the warning names the run-time
    // class. The repeat below must add nothing.
    NoticeTracking::Line(ApplicationNoticeKey::Quit,
                         std::shared_ptr<PopupBase>(std::make_shared<LosePopup>()));
    NoticeTracking::Line(ApplicationNoticeKey::Quit,
                         std::shared_ptr<PopupBase>(std::make_shared<LosePopup>()));
    // Built-in types need no registration and raise no warning.
    NoticeTracking::Line(ApplicationNoticeKey::Quit, 5);
    EXPECT_EQ(Warnings("Unheard"), 1u);
    EXPECT_EQ(Warnings("Unseen"), 1u);
    EXPECT_EQ(Warnings("LosePopup"), 1u);
    EXPECT_EQ(Warnings("Int32"), 0u);
}

TEST(NoticeTrackingTest, AnUnregisteredTypeIsWrittenByItsName) {
    // Neither described nor registered. Its member cannot be listed, so the value is the type name
    // in brackets.
    struct Unknown {
        int Value = 1;
    };
    EXPECT_EQ(NoticeTracking::Line(ApplicationNoticeKey::Quit, Unknown{}),
              "SendNotice<Unknown>(Key:ApplicationNoticeKey.Quit, Value:[Unknown])");
}

TEST(NoticeTrackingTest, AnErrorWhileWritingKeepsWhatTheLineHad) {
    // The first of the two elements raises, so neither it nor the closing brackets are written.
    // The call returns the shortened line and lets no exception out.
    EXPECT_EQ(NoticeTracking::Line(ApplicationNoticeKey::Quit, std::vector<BadText>(2)),
              "SendNotice<List<BadText>>(Key:ApplicationNoticeKey.Quit, Value:[");
}

}  // namespace TrackingTest

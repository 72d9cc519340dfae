#include <gtest/gtest.h>

#include <unordered_set>

#include "FrameworkFixture.h"

namespace FrameworkTest {
namespace {

TEST(NoticeKeyTest, EqualOnlyWithinOneKindAndType) {
    NoticeKey alpha = AlphaNoticeKey::First;
    NoticeKey beta = BetaNoticeKey::First;  // same number, other enumeration
    EXPECT_FALSE(alpha == beta);
    EXPECT_TRUE(alpha == NoticeKey(AlphaNoticeKey::First));
    EXPECT_FALSE(alpha == NoticeKey(AlphaNoticeKey::Second));

    EXPECT_TRUE(NoticeKey("SettingsRequest") == NoticeKey(std::string("SettingsRequest")));
    EXPECT_FALSE(NoticeKey("SettingsRequest") == NoticeKey("settingsrequest"));
    // A text that reads like an enum key is still a text.
    EXPECT_FALSE(NoticeKey("AlphaNoticeKey.First") == alpha);

    std::unordered_set<NoticeKey> keys{alpha, beta, NoticeKey("a"), NoticeKey("A")};
    EXPECT_EQ(keys.size(), 4u);
    EXPECT_TRUE(keys.contains(NoticeKey(AlphaNoticeKey::First)));
    EXPECT_EQ(alpha.Hash(), NoticeKey(AlphaNoticeKey::First).Hash());
}

TEST(NoticeKeyTest, CopiesKeepKindAndValue) {
    const NoticeKey text("SettingsRequest");
    const NoticeKey alpha = AlphaNoticeKey::Second;
    NoticeKey copy = text;
    EXPECT_EQ(copy, text);
    EXPECT_EQ(copy.Text(), "SettingsRequest");
    copy = alpha;  // an enum key over a text key leaves no text behind
    EXPECT_EQ(copy, alpha);
    EXPECT_TRUE(copy.Text().empty());
    EXPECT_EQ(copy.Hash(), alpha.Hash());
    copy = text;
    EXPECT_EQ(copy, text);
    EXPECT_FALSE(copy.IsEnum());
}

TEST(NoticeKeyTest, TextsMadeAtRunTimeMatchTheSameLiteral) {
    std::string built = "Settings";
    built += "Request";
    const NoticeKey fromBuilt(built);
    const NoticeKey fromView{std::string_view(built)};
    EXPECT_EQ(fromBuilt, NoticeKey("SettingsRequest"));
    EXPECT_EQ(fromView, NoticeKey("SettingsRequest"));
    EXPECT_EQ(fromBuilt.Hash(), NoticeKey("SettingsRequest").Hash());
    built = "changed";  // the key keeps its own text
    EXPECT_EQ(fromBuilt.Text(), "SettingsRequest");
    // The empty text is the default key, and no enum key.
    EXPECT_EQ(NoticeKey(""), NoticeKey());
    EXPECT_EQ(NoticeKey(std::string()).Hash(), NoticeKey().Hash());
    EXPECT_TRUE(NoticeKey().Text().empty());
    EXPECT_FALSE(NoticeKey() == NoticeKey(static_cast<AlphaNoticeKey>(0)));
}

TEST(NoticeKeyTest, TextForms) {
    NoticeKey alpha = AlphaNoticeKey::Second;
    EXPECT_EQ(alpha.ToString(), "AlphaNoticeKey.Second");
    EXPECT_EQ(alpha.Quoted(), "\"AlphaNoticeKey.Second\"");
    EXPECT_TRUE(alpha.IsEnum());
    EXPECT_EQ(alpha.EnumType(), TypeKey::Of<AlphaNoticeKey>());
    EXPECT_EQ(alpha.EnumValue(), 1);
    EXPECT_TRUE(alpha.Is(AlphaNoticeKey::Second));
    EXPECT_FALSE(alpha.Is(BetaNoticeKey::Second));

    NoticeKey text = "ProgressKey";
    EXPECT_TRUE(text.IsText());
    EXPECT_EQ(text.ToString(), "ProgressKey");
    EXPECT_EQ(text.Quoted(), "\"ProgressKey\"");

    // A number with no name in the enumeration prints as the number.
    EXPECT_EQ(NoticeKey(static_cast<AlphaNoticeKey>(7)).ToString(), "AlphaNoticeKey.7");
}

}  // namespace
}  // namespace FrameworkTest

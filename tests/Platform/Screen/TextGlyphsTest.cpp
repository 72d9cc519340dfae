// Every language the game offers draws its glyphs: a Japanese term lays out with no unknown glyph
// once the CJK font that scripts/setup installs is there (the painter's own family has none).
#include "Platform/Screen/Painter.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string JapaneseTerm(const char* key) {
    std::ifstream in(std::string(HEATHMOOR_SOURCE_DIR) + "/data/Localization/jp.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto terms = boost::json::parse(text.str()).as_object();
    return std::string(terms.at(key).as_string());
}

TEST(TextGlyphsTest, AJapaneseTermHasAGlyphForEveryCharacter) {
    if (!std::filesystem::exists("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"))
        GTEST_SKIP() << "fonts-ipafont-gothic is not installed (scripts/setup installs it)";
    const auto term = JapaneseTerm("tutorialPickAHall");
    ASSERT_FALSE(term.empty());
    EXPECT_EQ(Platform::Screen::UnknownGlyphCount(term, 24), 0) << term;
    EXPECT_EQ(Platform::Screen::UnknownGlyphCount("Bingo!", 24), 0);
}

TEST(TextGlyphsTest, ACharacterNoFontHasCountsAsUnknown) {
    // A private-use code point no font draws: the count is real, not always 0.
    EXPECT_GT(Platform::Screen::UnknownGlyphCount("\xF3\xB0\x80\x80", 24), 0);
}

}  // namespace

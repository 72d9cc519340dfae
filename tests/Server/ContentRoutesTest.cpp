// Content paths: normalised, and refused when they leave the content folder.
#include "Server/Impl/Content/ContentRoutes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using Server::Content::ContentStatus;

// Found under the folder and starting with the PNG signature.
bool IsPng(const std::filesystem::path& root, const std::string& path) {
    const auto found = Server::Content::Resolve(root, path);
    if (found.status != ContentStatus::Found) {
        ADD_FAILURE() << path << " is not served";
        return false;
    }
    std::ifstream file(found.file, std::ios::binary);
    // Starts as eight zero bytes, so a file shorter than the signature leaves zeros at the end and
    // compares unequal.
    std::string head(8, '\0');
    file.read(head.data(), 8);
    EXPECT_EQ(head, std::string("\x89PNG\r\n\x1a\n", 8)) << path;
    return head == std::string("\x89PNG\r\n\x1a\n", 8);
}

TEST(ContentRoutesTest, PathsResolveInsideTheFolderOnly) {
    const auto root = Server::Content::ContentFolder();
    struct Case {
        const char* path;
        ContentStatus status;
    };
    // The second path drops "." and lets "x/.." cancel, which gives images/sample.png.
    // "images/../../Data" climbs twice after going down once, so it ends one level above the
    // folder and is refused like the plain "../Data". A folder itself ("images") and an empty path
    // are refused too, not reported as missing.
    const Case cases[] = {
        {"images/sample.png", ContentStatus::Found},
        {"images/./x/../sample.png", ContentStatus::Found},
        {"images/none.png", ContentStatus::Missing},
        {"collection/meadow/episode1.jpg", ContentStatus::Found},  // the hall's episode pictures
        {"collection/meadow/episode2_thumbnail_b.jpg", ContentStatus::Found},
        {"../Data/GameConfig.json", ContentStatus::Refused},
        {"images/../../Data/GameConfig.json", ContentStatus::Refused},
        {"/etc/passwd", ContentStatus::Refused},
        {"images", ContentStatus::Refused},
        {"", ContentStatus::Refused},
    };
    for (const auto& test : cases)
        EXPECT_EQ(Server::Content::Resolve(root, test.path).status, test.status) << test.path;
    EXPECT_EQ(Server::Content::ContentType("a.png"), "image/png");
}

TEST(ContentRoutesTest, EveryAchievementBadgeIsServedAsAPng) {
    const auto root = Server::Content::ContentFolder();
    int served = 0;
    // Five families in three grades make 15 pictures, and the three runs below make 18. Each true
    // from IsPng adds 1, and a failing picture is named by IsPng itself, so the loop goes on and
    // reports every bad one.
    for (const char* family : {"bingo", "discoverer", "frequenter", "master_collector", "level"})
        for (const char* grade : {"bronze", "silver", "gold"})
            served += IsPng(root, std::string("images/achievements/") + family + "_" + grade + ".png");
    for (const char* run : {"two_in_a_row", "three_in_a_row", "four_in_a_row"})
        served += IsPng(root, std::string("images/achievements/") + run + ".png");
    EXPECT_EQ(served, 18);
}

}  // namespace

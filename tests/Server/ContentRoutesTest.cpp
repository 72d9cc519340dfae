// Content paths: normalised, and refused when they leave the content folder.
#include "Server/Impl/Content/ContentRoutes.h"

#include <gtest/gtest.h>

namespace {

using Server::Content::ContentStatus;

TEST(ContentRoutesTest, PathsResolveInsideTheFolderOnly) {
    const auto root = Server::Content::ContentFolder();
    struct Case {
        const char* path;
        ContentStatus status;
    };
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

}  // namespace

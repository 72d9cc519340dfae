/*
 * Checks how a resource name without extension becomes the text of a file below a root folder.
 * Tests lay out files under a temporary root and build a loader for it. A missing resource gives
 * no value and no warning, while a name or link that would leave the root, or a malformed name,
 * gives no value and one warning.
 */
#include "Platform/Storage/Resources.h"

#include "Platform/Storage/StorageTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace Platform::Storage;
using StorageTest::Warnings;
using StorageTest::WriteRaw;

class ResourcesTest : public StorageTest::StorageFixture {
protected:
    // One level below the temporary base, so that tests can put files beside the root that a
    // loader must not reach.
    fs::path Root() const { return _roots.Base() / "packaged"; }
    ResourceLoader Loader() const { return ResourceLoader(Root()); }
};

TEST_F(ResourcesTest, ExtensionRuleJsonThenTxtThenBareName) {
    WriteRaw(Root() / "Data/A/A.json", "json");
    WriteRaw(Root() / "Data/A/A.txt", "txt");
    WriteRaw(Root() / "Data/A/A", "bare");
    // The three leading bytes are the UTF-8 byte order mark, which must not appear in the loaded
    // text.
    WriteRaw(Root() / "Data/B/B.txt", "\xEF\xBB\xBFtxt with a mark");
    WriteRaw(Root() / "Data/C/C", "bare");
    fs::create_directories(Root() / "Data/D/D.json");  // a folder is no resource
    WriteRaw(Root() / "Data/D/D.txt", "txt");

    EXPECT_EQ(Loader().LoadText("Data/A/A"), "json");
    EXPECT_EQ(Loader().Find("Data/A/A"), Root() / "Data/A/A.json");
    EXPECT_EQ(Loader().LoadText("Data/B/B"), "txt with a mark");
    EXPECT_EQ(Loader().LoadText("Data/C/C"), "bare");
    EXPECT_EQ(Loader().LoadText("Data/D/D"), "txt");
    EXPECT_EQ(Loader().LoadText("Data/E/E"), std::nullopt);
    EXPECT_EQ(Loader().LoadText("Data/A"), std::nullopt);  // a folder
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(ResourcesTest, UnsafeNamesAreRefusedWithAWarning) {
    // With .txt added, "../secret" would reach this existing file, so an empty answer shows a
    // refusal and not just a missing file.
    WriteRaw(_roots.Base() / "secret.txt", "no");
    WriteRaw(Root() / "Data/A/A.json", "{}");
    // The length 9 keeps the zero byte behind the 8 characters of Data/A/A. Without it the name
    // would be valid.
    const std::string names[] = {
        "../secret",  "Data/../../secret",          "/etc/passwd", "Data//A", "", "Data/A/",
        "Data\\A\\A", std::string("Data/A/A\0", 9), "./Data/A/A"};
    for (const auto& name : names) {
        // Resets the console record for each name. Otherwise the warnings would add up and the
        // count of one would hold only for the first.
        StorageTest::StorageFixture::SetUp();
        EXPECT_EQ(Loader().LoadText(name), std::nullopt) << name;
        EXPECT_EQ(Warnings().size(), 1u) << name;
    }
}

TEST_F(ResourcesTest, LinkLeadingOutOfTheRootIsRefused) {
    WriteRaw(_roots.Base() / "elsewhere" / "X.json", "outside");
    fs::create_directories(Root() / "Data");
    fs::create_directory_symlink(_roots.Base() / "elsewhere", Root() / "Data" / "X");
    // The name itself has no suspicious part. Only following the link shows that the file lies
    // outside the root.
    EXPECT_EQ(Loader().LoadText("Data/X/X"), std::nullopt);
    EXPECT_EQ(Warnings().size(), 1u);
}

TEST_F(ResourcesTest, DefaultRootIsThePackagedFolder) {
    EXPECT_EQ(ResourceLoader().Root(), Folders::Resources());
    // Changes the default root, which the loader constructed afterwards without an argument must
    // pick up.
    Folders::SetResources(Root());
    WriteRaw(Root() / "Data/A/A.json", "{}");
    EXPECT_EQ(ResourceLoader().LoadText("Data/A/A"), "{}");
}

}  // namespace

/*
 * Checks preferences kept in a JSON file, and a fake that records calls. A restart is played by
 * building another JsonFilePreferences, which reads whatever the first one left on disk. Setters
 * write at once; when a write fails the value stays in memory and Save() tries again. Tests also
 * count warnings, since loading trouble is reported there and not by an exception.
 */
#include "Platform/Storage/Preferences.h"

#include "Platform/Storage/StorageTestSupport.h"

#include <boost/json.hpp>

namespace {

namespace fs = std::filesystem;
using namespace Platform::Storage;
using StorageTest::ReadRaw;
using StorageTest::Warnings;
using StorageTest::WriteRaw;

class PreferencesTest : public StorageTest::StorageFixture {
protected:
    fs::path File() const { return Data() / "preferences.json"; }
};

TEST_F(PreferencesTest, ValuesAndKindsSurviveARestart) {
    {
        JsonFilePreferences prefs;
        EXPECT_EQ(prefs.File(), File());
        prefs.SetString("LanguageCode", "fr");
        prefs.SetString("Name", std::string("caf\xC3\xA9 \"q\"\n", 10));
        // The smallest int is spelled as a subtraction because 2147483648 does not fit an int
        // literal.
        prefs.SetInt("Count", -2147483647 - 1);
        prefs.SetFloat("Volume", 0.1f);
        prefs.SetFloat("Whole", 3.0f);
        prefs.SetInt("Gone", 1);
        prefs.DeleteKey("Gone");
    }
    const auto root = boost::json::parse(ReadRaw(File()));
    EXPECT_TRUE(root.at("Count").is_int64());
    // The whole number must stay a double in the file: read back as an integer it would be of
    // another kind, and GetFloat would answer its fallback.
    EXPECT_TRUE(root.at("Whole").is_double());

    JsonFilePreferences prefs;
    EXPECT_EQ(prefs.GetString("LanguageCode"), "fr");
    EXPECT_EQ(prefs.GetString("Name"), std::string("caf\xC3\xA9 \"q\"\n", 10));
    EXPECT_EQ(prefs.GetInt("Count"), -2147483647 - 1);
    EXPECT_EQ(prefs.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("Whole"), 3.0f);
    EXPECT_FALSE(prefs.HasKey("Gone"));
    // A key of another kind answers the fallback, as a missing key does.
    EXPECT_EQ(prefs.GetInt("LanguageCode", 7), 7);
    EXPECT_EQ(prefs.GetString("Count", "none"), "none");
    EXPECT_EQ(prefs.GetFloat("Count", 1.5f), 1.5f);
    EXPECT_EQ(prefs.GetString("Absent", "x"), "x");
    prefs.DeleteAll();
    EXPECT_TRUE(JsonFilePreferences().Values().empty());
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(PreferencesTest, DamagedFileGivesEmptyPreferencesAndIsKeptAside) {
    // The last cases include valid JSON that is not an object: an array, a string and null count
    // as damaged too.
    const std::string damaged[] = {
        "", "not json", "{\"a\":", "[1,2]", "\"text\"", std::string("\xff\x00{", 3), "null"};
    for (const auto& bytes : damaged) {
        // Set-up runs again for each case, because the checks expect exactly one warning and no
        // file left from the case before.
        StorageTest::StorageFixture::SetUp();
        WriteRaw(File(), bytes);
        JsonFilePreferences prefs;
        EXPECT_TRUE(prefs.Values().empty()) << bytes;
        ASSERT_EQ(Warnings().size(), 1u) << bytes;
        EXPECT_NE(Warnings()[0].find("damaged"), std::string::npos) << Warnings()[0];
        EXPECT_EQ(ReadRaw(File()), bytes) << "nothing is overwritten before a change";
        prefs.SetString("LanguageCode", "en");
        EXPECT_EQ(JsonFilePreferences().GetString("LanguageCode"), "en");
        // The += appends to the file name, giving "preferences.json.damaged"; a / would make a
        // path below the file. The first change sets the damaged bytes aside there.
        EXPECT_EQ(ReadRaw(fs::path(File()) += ".damaged"), bytes);
    }
}

TEST_F(PreferencesTest, AFileThatCannotBeReadIsNeverReplaced) {
    // Unlike damaged text, content that could not be read cannot be judged, so nothing is moved or
    // overwritten and changes live in memory only.
    fs::create_directories(File() / "inside");  // unreadable as a file
    JsonFilePreferences prefs;
    EXPECT_TRUE(prefs.Values().empty());
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find(File().string()), std::string::npos) << Warnings()[0];
    EXPECT_NE(Warnings()[0].find("not replaced"), std::string::npos) << Warnings()[0];
    prefs.SetString("LanguageCode", "fr");
    EXPECT_EQ(prefs.GetString("LanguageCode"), "fr");  // kept for this run
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(fs::is_directory(File() / "inside"));
    EXPECT_GE(Warnings().size(), 2u);
    // Once the unreadable file is gone, the values are saved.
    fs::remove_all(File());
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(JsonFilePreferences().GetString("LanguageCode"), "fr");
}

TEST_F(PreferencesTest, ValuesOfUnknownKindsAreLeftOutOneByOne) {
    // Three of the seven entries are kept. "flag", "list" and "n" are of other kinds and
    // 5000000000 is above the int maximum of 2147483647, which makes four warnings.
    WriteRaw(File(), R"({"ok":"yes","flag":true,"big":5000000000,"list":[1],"n":null,"i":42,"f":2.5})");
    JsonFilePreferences prefs;
    EXPECT_EQ(prefs.GetString("ok"), "yes");
    EXPECT_EQ(prefs.GetInt("i"), 42);
    EXPECT_EQ(prefs.GetFloat("f"), 2.5f);
    EXPECT_EQ(prefs.Values().size(), 3u);
    EXPECT_EQ(Warnings().size(), 4u);
}

TEST_F(PreferencesTest, FailedWriteKeepsTheValueAndSaveRetries) {
    // Built before the folder exists, so loading finds nothing wrong and the single warning comes
    // from the failed write.
    JsonFilePreferences prefs;
    fs::create_directories(File());  // a folder where the file belongs: every write fails
    prefs.SetString("LanguageCode", "de");
    EXPECT_EQ(prefs.GetString("LanguageCode"), "de");
    EXPECT_EQ(Warnings().size(), 1u);
    EXPECT_FALSE(prefs.Save());
    fs::remove(File());
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(JsonFilePreferences().GetString("LanguageCode"), "de");
}

TEST_F(PreferencesTest, FakeRecordsCallsAndCanFailWrites) {
    FakePreferences prefs;
    prefs.SetString("LanguageCode", "es");
    EXPECT_EQ(prefs.Writes(), 1);
    prefs.SetString("LanguageCode", "es");  // unchanged: nothing to write
    EXPECT_EQ(prefs.Writes(), 1);
    EXPECT_EQ(prefs.GetString("LanguageCode"), "es");
    prefs.SetFailWrites(true);
    prefs.SetInt("Count", 2);
    EXPECT_FALSE(prefs.Save());
    // Calls are recorded whether or not they write: the repeated SetString and the failed SetInt
    // both appear. Reads and saves carry no value.
    EXPECT_EQ(prefs.Calls(), (std::vector<FakePreferences::Call>{
                                 {"SetString", "LanguageCode", PreferenceValue(std::string("es"))},
                                 {"SetString", "LanguageCode", PreferenceValue(std::string("es"))},
                                 {"GetString", "LanguageCode", std::nullopt},
                                 {"SetInt", "Count", PreferenceValue(2)},
                                 {"Save", "", std::nullopt}}));
}

}  // namespace

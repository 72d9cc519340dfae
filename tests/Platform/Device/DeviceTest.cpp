/*
 * Checks how locale names become languages, how one identifier is kept per data folder, and how a
 * device object answers questions from a plain set of facts. The identifier tests use real files
 * below the fixture's folders and compare the stored bytes, the returned value and the recorded
 * console messages with each other. Environment variables and the clock source are shared by the
 * whole process, so the tests that change them put them back before they end.
 */
#include "Platform/Device/Device.h"

#include "Platform/Engine/Clock.h"
#include "Platform/Storage/StorageTestSupport.h"

#include <cstdlib>
#include <optional>

namespace {

namespace fs = std::filesystem;
using namespace Platform::Device;
using StorageTest::Errors;
using StorageTest::ReadRaw;
using StorageTest::Warnings;
using StorageTest::WriteRaw;

TEST(SystemLanguageTest, LocaleNamesMapToLanguages) {
    // An encoding after the dot and a modifier after the at sign must not change the result, and
    // letter case is ignored, as EN_us shows. The older code iw still means Hebrew. In this table
    // only Chinese depends on the region: CN gives simplified, TW traditional, and a bare zh the
    // general value.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"fr_FR.UTF-8", SystemLanguage::French},
        {"pt_BR", SystemLanguage::Portuguese},
        {"de_DE@euro", SystemLanguage::German},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"EN_us", SystemLanguage::English},
        {"it", SystemLanguage::Italian},
        {"es_MX.utf8", SystemLanguage::Spanish},
        {"ru_RU.UTF-8", SystemLanguage::Russian},
        {"nb_NO", SystemLanguage::Norwegian},
        {"iw_IL", SystemLanguage::Hebrew},
        {"zh_CN.GB2312", SystemLanguage::ChineseSimplified},
        {"zh_TW", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    // All rows share one expectation, so the locale is added to the message to tell which row
    // failed.
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(SystemLanguageFromLocale(locale), language) << locale;
    EXPECT_EQ(SystemLanguageName(SystemLanguage::French), "French");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::Unknown), "Unknown");
}

// Sets the locale variables for one test and puts the old values back.
class LocaleEnvironment {
public:
    // The text is copied into a std::string at once, because the pointer from getenv may no longer
    // hold after a later setenv. A variable that does not exist keeps an empty optional, which
    // differs from one set to an empty text.
    LocaleEnvironment() {
        for (auto& [name, value] : _saved)
            if (const char* v = std::getenv(name)) value = v;
    }
    // An empty optional means the variable did not exist before, so it is removed instead of being
    // set to an empty text.
    ~LocaleEnvironment() {
        for (auto& [name, value] : _saved) value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    // Null removes the variable, while "" leaves it defined but empty; the precedence test needs
    // both. The last argument 1 lets setenv replace a value that is already there.
    void Set(const char* name, const char* value) { value ? ::setenv(name, value, 1) : ::unsetenv(name); }

private:
    // Only these three names are restored. A test that passes another name to Set would leave its
    // change behind for later tests.
    std::pair<const char*, std::optional<std::string>> _saved[3] = {
        {"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
};

TEST(SystemLanguageTest, TheEnvironmentIsReadInLocalePrecedence) {
    LocaleEnvironment environment;
    // The higher-ranking variables are cleared first because the machine running the test may
    // define them. The steps then go from the lowest rank to the highest, so each new value has to
    // win over the one before it.
    environment.Set("LC_ALL", nullptr);
    environment.Set("LC_MESSAGES", nullptr);
    environment.Set("LANG", "de_DE.UTF-8");
    EXPECT_EQ(SystemLanguageFromEnvironment(), SystemLanguage::German);
    environment.Set("LC_MESSAGES", "fr_FR");
    EXPECT_EQ(SystemLanguageFromEnvironment(), SystemLanguage::French);
    environment.Set("LC_ALL", "");  // set but empty counts as unset
    EXPECT_EQ(SystemLanguageFromEnvironment(), SystemLanguage::French);
    environment.Set("LC_ALL", "pt_PT");
    EXPECT_EQ(SystemLanguageFromEnvironment(), SystemLanguage::Portuguese);
    environment.Set("LC_ALL", nullptr);
    environment.Set("LC_MESSAGES", nullptr);
    environment.Set("LANG", nullptr);
    EXPECT_EQ(SystemLanguageFromEnvironment(), SystemLanguage::Unknown);
}

class DeviceIdTest : public StorageTest::StorageFixture {
protected:
    // The file name follows the device code's own constant, whereas the name of the damaged copy
    // is spelled out in the tests.
    fs::path IdFile() const { return Data() / std::string(kDeviceIdFileName); }
};

TEST_F(DeviceIdTest, IsMadeOnceAndStaysWithTheDataFolder) {
    LocalDeviceInfo device{DeviceFacts{}};
    const std::string id = device.UniqueDeviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(IsUsableDeviceId(id));
    // The raw comparison also shows that the file holds the identifier alone, without a line end.
    EXPECT_EQ(ReadRaw(IdFile()), id);
    // The mask leaves only the read, write and execute bits, which must be exactly 0600.
    EXPECT_EQ(fs::status(IdFile()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(device.UniqueDeviceId(), id);
    EXPECT_EQ(LocalDeviceInfo{DeviceFacts{}}.UniqueDeviceId(), id);  // the next run

    // The same device object is asked again, so this also shows that it does not hold on to the
    // first folder's identifier.
    Platform::Storage::TemporaryFolderRoots otherRoots;  // another data folder, another device
    EXPECT_NE(device.UniqueDeviceId(), id);
    EXPECT_TRUE(Warnings().empty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(DeviceIdTest, AStoredIdentifierIsReadAsWrittenAndADamagedOneIsKeptAndReplaced) {
    // The final line end is dropped on reading. Letters, digits, dots, hyphens and underscores are
    // accepted, and so is a length other than the 32 of a generated identifier.
    WriteRaw(IdFile(), "abc-123.X_y\n");
    EXPECT_EQ(LoadOrCreateDeviceId(Data()), "abc-123.X_y");

    // Each unusable identifier (bad characters, too long) is kept aside and replaced, and the
    // error names the file and what became of it.
    for (const std::string& bad : {std::string("not an id\x01"), std::string(129, 'a')}) {
        Platform::Console::ClearRecorded();
        // The second value consists of allowed characters, so its length alone makes it unusable.
        WriteRaw(IdFile(), bad);
        const std::string fresh = LoadOrCreateDeviceId(Data());
        EXPECT_EQ(fresh.size(), 32u);
        EXPECT_EQ(ReadRaw(IdFile()), fresh);
        // Both rounds use the same folder, so the second one also shows that an earlier damaged
        // copy is overwritten.
        EXPECT_EQ(ReadRaw(Data() / "DeviceId.damaged"), bad);
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].find(IdFile().string()), std::string::npos) << Errors()[0];
        EXPECT_NE(Errors()[0].find("no usable identifier"), std::string::npos) << Errors()[0];
        EXPECT_NE(Errors()[0].find("kept as DeviceId.damaged and replaced"), std::string::npos)
            << Errors()[0];
        EXPECT_EQ(LoadOrCreateDeviceId(Data()), fresh);  // the next run keeps the new one
    }
}

TEST_F(DeviceIdTest, AFolderThatCannotBeWrittenGivesAnIdentifierForThisRunOnly) {
    // A regular file in the folder's place makes every write below it fail whatever rights the
    // user has, which permission bits would not do for root.
    const fs::path blocked = _roots.Base() / "blocked";
    WriteRaw(blocked, "a file where the data folder should be");
    const std::string id = LoadOrCreateDeviceId(blocked);
    EXPECT_TRUE(IsUsableDeviceId(id));
    EXPECT_EQ(ReadRaw(blocked), "a file where the data folder should be");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("not kept"), std::string::npos) << Errors()[0];

    // A folder in the file's place is left alone; every run that makes a new identifier for it
    // says so.
    fs::create_directories(Data() / std::string(kDeviceIdFileName));
    for (int run = 0; run < 2; ++run) {
        Platform::Console::ClearRecorded();
        EXPECT_TRUE(IsUsableDeviceId(LoadOrCreateDeviceId(Data())));
        // Unlike a damaged file, the folder is not moved aside.
        EXPECT_TRUE(fs::is_directory(IdFile()));
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].find(IdFile().string()), std::string::npos) << Errors()[0];
        EXPECT_NE(Errors()[0].find("left as it is"), std::string::npos) << Errors()[0];
    }
}

TEST(LocalDeviceInfoTest, AnswersTheGivenFactsAndRecordsTheQuestions) {
    DeviceFacts facts;
    facts.uniqueDeviceId = "device-1";
    facts.model = "Phone X";
    facts.type = DeviceType::Handheld;
    facts.systemLanguage = SystemLanguage::French;
    facts.androidApiLevel = 20;
    facts.utcOffset = std::chrono::hours(2);
    LocalDeviceInfo device(facts);

    EXPECT_EQ(device.ApplicationVersion(), kApplicationVersion);
    EXPECT_EQ(device.ApplicationIdentifier(), kApplicationIdentifier);
    EXPECT_EQ(device.UniqueDeviceId(), "device-1");
    EXPECT_EQ(device.Model(), "Phone X");
    EXPECT_EQ(DeviceTypeName(device.Type()), "Handheld");
    EXPECT_EQ(device.GetSystemLanguage(), SystemLanguage::French);
    EXPECT_EQ(device.AndroidApiLevel(), 20);
    // An offset given in the facts wins over the one from the clock.
    EXPECT_EQ(device.UtcOffset(), std::chrono::hours(2));
    EXPECT_EQ(device.Record().Count("UniqueDeviceId"), 1u);
    // The record keeps the order of the questions, so the first one asked is at the front.
    EXPECT_EQ(device.Record().Calls().front().operation, "ApplicationVersion");

    device.SetFullScreen(true);
    EXPECT_TRUE(device.Screen().fullScreen);
    EXPECT_EQ(device.Record().CallsOf("SetFullScreen").back().arguments, std::vector<std::string>{"true"});
}

TEST(LocalDeviceInfoTest, TheUtcOffsetFollowsTheDeviceClockUnlessSet) {
    auto clock =
        std::make_shared<Platform::ManualClockSource>(Platform::UtcTimePoint{}, std::chrono::seconds(-3600));
    Platform::Clock::SetSource(clock);
    LocalDeviceInfo device{DeviceFacts{}};
    EXPECT_EQ(device.UtcOffset(), std::chrono::seconds(-3600));
    // The device holds no copy of the offset: the change shows on the next question. 19800 seconds
    // are 5.5 hours, so offsets between whole hours pass through as well.
    clock->SetUtcOffset(std::chrono::seconds(19800));
    EXPECT_EQ(device.UtcOffset(), std::chrono::seconds(19800));
    Platform::Clock::ResetSource();
}

TEST(LocalDeviceInfoTest, TheAdvertisingIdentifierArrivesWhenDelivered) {
    LocalDeviceInfo device{DeviceFacts{}};
    // Holding has to be switched on before the request, or the answer would be given at once.
    device.Answers().SetHoldAnswers(true);
    std::optional<AdvertisingIdAnswer> answer;
    device.RequestAdvertisingId([&](const AdvertisingIdAnswer& a) { answer = a; });
    EXPECT_FALSE(answer);

    // The facts change after the request and before the delivery, so the answer must be made from
    // the facts at delivery.
    auto facts = device.Facts();
    facts.advertisingId = {"38400000-8cf0-11bd-b23e-10b96e40000d", true, ""};
    device.SetFacts(facts);
    device.Answers().DeliverPending();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->advertisingId, "38400000-8cf0-11bd-b23e-10b96e40000d");
    EXPECT_TRUE(answer->trackingEnabled);
}

TEST(LocalDeviceInfoTest, ThisMachineReportsItsFacts) {
    const auto facts = DeviceFacts::OfThisMachine();
    EXPECT_EQ(facts.type, DeviceType::Desktop);
    EXPECT_GT(facts.processorCount, 0);
    EXPECT_GT(facts.systemMemorySize, 0);
    EXPECT_FALSE(facts.operatingSystem.empty());
    EXPECT_FALSE(facts.model.empty());
    EXPECT_EQ(facts.androidApiLevel, kAndroidApiLevel);
    EXPECT_EQ(facts.systemLanguage, SystemLanguageFromEnvironment());
}

TEST(ScreenInfoTest, DiagonalInInches) {
    // The diagonal is the root of 1600² + 1200², which is 2000 pixels, and 2000 / 400 dots per
    // inch gives 5 inches.
    EXPECT_DOUBLE_EQ((ScreenInfo{1600, 1200, 400.0f, ScreenOrientation::Portrait, false}.DiagonalInches()),
                     5.0);
    // A density of zero gives 0 instead of a division by zero.
    EXPECT_EQ((ScreenInfo{1600, 1200, 0.0f, ScreenOrientation::Portrait, false}.DiagonalInches()), 0.0);
}

}  // namespace

/*
 * Checks the local storage proxy against real folders supplied by the fixture. Registering the
 * proxy works out its root paths, creates the writable ones and does the start-up work, so a test
 * prepares files, calls NextRun to register a fresh proxy, and then looks at the files and the
 * log. InitializeDataFile is the central path: it loads the documents copy, falls back to the
 * backups and then to the packaged default, and keeps the backup copies up to date. Other tests
 * cover plain reads and writes, cached assets, flush notices, and the extension that installs the
 * proxy.
 */
#include "Engine/LocalStorage/Impl/Model/LocalStorageProxy.h"

#include <boost/describe/class.hpp>

#include <stdexcept>

#include "Engine/LocalStorage/API/DataConverter.h"
#include "Engine/LocalStorage/API/FlushDataCommand.h"
#include "Engine/LocalStorage/API/ILocalStorageProxy.h"
#include "Engine/LocalStorage/StorageTestSupport.h"
#include "Platform/Codec/Codec.h"

namespace LocalStorageTest {

using namespace Engine::LocalStorage;
using namespace StorageTesting;

// The type's name is part of the paths on disk: InitializeDataFile called without a name uses the
// folder and file SampleData, which Main, Has and Copy below spell out. Renaming the struct means
// changing those too.
struct SampleData {
    std::int32_t Level = 0;
    std::optional<std::string> Name;
    friend bool operator==(const SampleData&, const SampleData&) = default;
};
BOOST_DESCRIBE_STRUCT(SampleData, (), (Level, Name))

// A record whose conversion fails: stands for a write that breaks half-way.
struct Unwritable {};

}  // namespace LocalStorageTest

// A specialization has to stand in a namespace that encloses the template, so the test namespace
// is closed before it and opened again after it. It must also come before the first write of an
// Unwritable, which would otherwise instantiate the general converter.
template <>
struct Engine::LocalStorage::DataConverter<LocalStorageTest::Unwritable> {
    static boost::json::value ToJson(const LocalStorageTest::Unwritable&) {
        throw std::runtime_error("disk full");
    }
    static void FromJson(const boost::json::value&, LocalStorageTest::Unwritable&) {}
};

namespace LocalStorageTest {

// Holds the concrete proxy beside its registration in the facade, so tests can call it directly
// while commands reach it through the interface key.
class LocalStorageProxyTest : public StorageFixture {
protected:
    void SetUp() override {
        StorageFixture::SetUp();
        // Registration is what fills in the root paths, so a test body can use DocumentsPath at
        // once.
        facade->RegisterProxy(Quillon::TypeKey::Of<ILocalStorageProxy>(), proxy);
    }
    // A fresh proxy, as the next run of the program would have.
    void NextRun() {
        // The old proxy is removed first, which disposes its providers and clears its paths. The
        // new one starts without cached providers, so what it returns has to come from the files
        // on disk.
        facade->RemoveProxy(Quillon::TypeKey::Of<ILocalStorageProxy>());
        proxy = std::make_shared<LocalStorageProxy>();
        facade->RegisterProxy(Quillon::TypeKey::Of<ILocalStorageProxy>(), proxy);
    }
    std::string Main() { return ReadText(DocumentFile("SampleData", "SampleData.json")); }
    bool Has(const std::string& file) { return Platform::Storage::IsFile(DocumentFile("SampleData", file)); }
    // Gives "<missing>" when the file does not exist, so an absent backup can be compared like any
    // other content.
    std::string Copy(const std::string& file) { return ReadText(DocumentFile("SampleData", file)); }

    // NextRun replaces this object. A provider taken from it before that call belongs to the
    // removed proxy and has lost its path.
    std::shared_ptr<LocalStorageProxy> proxy = std::make_shared<LocalStorageProxy>();
};

TEST_F(LocalStorageProxyTest, RegistrationComputesAndCreatesTheRoots) {
    namespace fs = std::filesystem;
    // The proxy stores absolute, normalised paths, so the expected side is brought to the same
    // form before comparing.
    EXPECT_EQ(proxy->DocumentsPath(), fs::absolute(Documents()).lexically_normal());
    EXPECT_EQ(proxy->ResourcesPath(), fs::absolute(resources / "Data").lexically_normal());
    EXPECT_EQ(fs::path(proxy->AssetsCachePath()),
              (Platform::Storage::Folders::TemporaryCache() / "Assets").lexically_normal());
    EXPECT_TRUE(fs::is_directory(Documents()));
    EXPECT_TRUE(fs::is_directory(proxy->DataCachePath()));
    EXPECT_TRUE(fs::is_directory(proxy->AssetsCachePath()));
    EXPECT_TRUE(Logged("Path to documents data: " + proxy->DocumentsPath().string()));
    EXPECT_TRUE(Logged("Path to cache assets: " + proxy->AssetsCachePath()));
}

// A run killed between an atomic write and its rename leaves a temporary file beside the data
// file; the next run removes it with one info line, and keeps the data file.
TEST_F(LocalStorageProxyTest, TheNextRunRemovesTemporaryFilesAnEarlierRunLeft) {
    namespace fs = std::filesystem;
    const auto data = DocumentFile("CommonSettingsData", "CommonSettingsData.previous.json");
    // The temporary name is a dot, the name of the target file, then ".tmp-" and a suffix. The
    // target here is itself a backup, so the clean-up has to cope with names that contain several
    // dots.
    const auto left = data.parent_path() / ".CommonSettingsData.previous.json.tmp-4242-0-0a1b2c3d";
    WriteText(data, "{}");
    WriteText(left, "{\"Lang");
    // A file written just now would carry the current time; moving it back two hours makes it
    // older than the proxy that NextRun creates.
    fs::last_write_time(left, fs::file_time_type::clock::now() - std::chrono::hours(2));
    NextRun();
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(data));
    EXPECT_EQ(TestSupport::CountLines(LogLines(), "Removed the temporary file", "I"), 1u);
    EXPECT_TRUE(Logged(".CommonSettingsData.previous.json.tmp-4242-0-0a1b2c3d\" that an earlier run left"));
}

TEST_F(LocalStorageProxyTest, FirstAndSecondRunKeepTheBackupCopies) {
    // With no documents copy yet, the first run has only this default to load.
    Package("Data/SampleData/SampleData", R"({"Level":3,"Name":"packaged"})");
    auto first = proxy->InitializeDataFile<SampleData>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Level, 3);
    EXPECT_EQ(Main(), R"({"Level":3,"Name":"packaged"})");  // the packaged default became the documents copy
    EXPECT_EQ(Copy("SampleData.start.json"), Main());
    // The "previous" copies hold what an earlier run left, and there has been none.
    EXPECT_FALSE(Has("SampleData.previous.json"));
    EXPECT_FALSE(Has("SampleData.start.previous.json"));

    // Between runs the record was flushed with other values; a newer packaged default never wins.
    WriteText(DocumentFile("SampleData", "SampleData.json"), R"({"Level":4,"Name":"flushed"})");
    Package("Data/SampleData/SampleData", R"({"Level":99})");
    NextRun();
    auto second = proxy->InitializeDataFile<SampleData>();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Level, 4);
    // The second run found Level 4 in the main file, so that content becomes both previous and
    // start. The start copy of the first run, Level 3, moves to start.previous; this has to happen
    // before start is overwritten, or the older state would be lost.
    EXPECT_EQ(Copy("SampleData.previous.json"), R"({"Level":4,"Name":"flushed"})");
    EXPECT_EQ(Copy("SampleData.start.json"), R"({"Level":4,"Name":"flushed"})");
    EXPECT_EQ(Copy("SampleData.start.previous.json"), R"({"Level":3,"Name":"packaged"})");
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(LocalStorageProxyTest, NothingStoredAndNothingPackagedGivesNothingAndNoFile) {
    EXPECT_FALSE(proxy->InitializeDataFile<SampleData>());
    // The folder is made even though there is nothing to put in it.
    EXPECT_TRUE(std::filesystem::is_directory(Documents() / "SampleData"));
    EXPECT_TRUE(std::filesystem::is_empty(Documents() / "SampleData"));
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(LocalStorageProxyTest, ReadsPlainListsCompressedTextAndEmptyFiles) {
    using List = Quillon::OrderedMap<std::int32_t, SampleData>;
    WriteText(DocumentFile("Plain", "Plain.json"), R"([{"Level":1}])");
    auto plain = proxy->ReadDataFromDocuments<std::vector<SampleData>>("Plain", ".json");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->at(0).Level, 1);

    const std::string json = R"({"7":{"Level":7,"Name":"\u00e9"}})";
    // The compressed form is zlib data written as Base64 text. The read call gets no flag for it,
    // so the reader has to recognise the form from the content.
    WriteText(DocumentFile("Packed", "Packed.json"),
              Platform::Codec::Base64Encode(Platform::Codec::ZlibCompress(json, 6)));
    auto packed = proxy->ReadDataFromDocuments<List>("Packed", ".json");
    ASSERT_TRUE(packed);
    EXPECT_EQ(*packed->Find(7)->Name, "\xC3\xA9");

    WriteText(DocumentFile("Empty", "Empty.json"), "");
    // A plain read takes an empty file as no data and logs no error. InitializeDataFile is
    // stricter and treats an empty main file as damaged, as the next test shows.
    EXPECT_FALSE(proxy->ReadDataFromDocuments<List>("Empty", ".json"));
    EXPECT_TRUE(ErrorLines().empty());

    // The compressed form written and read back.
    SampleData record{5, "z"};
    EXPECT_TRUE(proxy->WriteDataToDocuments("Zipped", record, ".json", true));
    EXPECT_NE(ReadText(DocumentFile("Zipped", "Zipped.json")).front(), '{');
    EXPECT_EQ(proxy->ReadDataFromDocuments<SampleData>("Zipped", ".json"), record);
}

TEST_F(LocalStorageProxyTest, ADamagedMainFileIsKeptAsideAndTheNewestBackupRestoresIt) {
    const std::string flushed = R"({"Level":4,"Name":"flushed"})";
    const std::string packaged = R"({"Level":3,"Name":"packaged"})";
    // The damage ranges from cut-off JSON and an empty file to text that is neither JSON nor
    // Base64, a wrong member type and a bare null. The text with a leading space would satisfy a
    // general JSON parser, yet it counts as damaged here too.
    for (const char* damaged :
         {"{\"Level\":", "", "not base64 at all!", " {\"Level\":1}", "{\"Level\":\"high\"}", "null"}) {
        SCOPED_TRACE(damaged);
        std::filesystem::remove_all(Documents() / "SampleData");
        Package("Data/SampleData/SampleData", packaged);
        NextRun();
        // Two good runs build the backups: the first installs the packaged record as main and
        // start, the second finds the flushed record and leaves it in start and previous, with the
        // packaged one in start.previous.
        proxy->InitializeDataFile<SampleData>();
        WriteText(DocumentFile("SampleData", "SampleData.json"), flushed);
        NextRun();
        proxy->InitializeDataFile<SampleData>();

        WriteText(DocumentFile("SampleData", "SampleData.json"), damaged);
        // Drops the log of the two good runs, so the error checks below see just the damaged one.
        sink->chunks.clear();
        NextRun();
        const auto restored = proxy->InitializeDataFile<SampleData>();
        ASSERT_TRUE(restored);
        EXPECT_EQ(restored->Level, 4);
        // The main file holds the restored record again; the damaged bytes are kept aside, and
        // no backup was overwritten with them.
        EXPECT_EQ(Main(), flushed);
        EXPECT_EQ(Copy("SampleData.json.damaged"), damaged);
        // The run that restores must not rotate the copies. Otherwise the damaged bytes would
        // replace a backup, or the packaged state in start.previous would be pushed out.
        EXPECT_EQ(Copy("SampleData.start.json"), flushed);
        EXPECT_EQ(Copy("SampleData.previous.json"), flushed);
        EXPECT_EQ(Copy("SampleData.start.previous.json"), packaged);
        const auto errors = ErrorLines();
        ASSERT_FALSE(errors.empty());
        // Reading the damaged file may log errors of its own first, so the check looks at the last
        // one.
        EXPECT_NE(errors.back().find("SampleData.json cannot be read; it is kept as SampleData.json.damaged"),
                  std::string::npos);
        EXPECT_TRUE(Logged("is restored from SampleData.start.json"));

        // The next run finds a good main file and makes its copies as usual.
        NextRun();
        EXPECT_EQ(proxy->InitializeDataFile<SampleData>()->Level, 4);
        // Rotation has resumed: the start copy that held the flushed record moved here and
        // replaced the packaged one.
        EXPECT_EQ(Copy("SampleData.start.previous.json"), flushed);
    }
}

// The main file is damaged in each round, so the result shows which source was used. The Level
// values tell the sources apart: 1 for start, 2 for previous, 3 for start.previous and 9 for the
// packaged default.
TEST_F(LocalStorageProxyTest, TheRestoreTakesStartThenPreviousThenStartPreviousThenThePackagedDefault) {
    struct Case {
        const char* start;  // nullptr: no file
        const char* previous;
        const char* startPrevious;
        int expected;  // 0: nothing at all
    };
    // A backup is passed over whether it is broken, empty or absent. In the third row start is
    // absent and previous is empty, so start.previous supplies Level 3.
    const Case cases[] = {
        {R"({"Level":1})", R"({"Level":2})", R"({"Level":3})", 1},
        {"{broken", R"({"Level":2})", R"({"Level":3})", 2},
        {nullptr, "", R"({"Level":3})", 3},
        {"{", "{", "{", 9},  // the packaged default
        {nullptr, nullptr, nullptr, 9},
    };
    for (bool packaged : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.expected) + (packaged ? " packaged" : ""));
            std::filesystem::remove_all(Documents() / "SampleData");
            // The packaged rounds come first; without this their default would still be there in
            // the unpackaged rounds and give 9 where nothing is expected.
            std::filesystem::remove_all(resources / "Data");
            if (packaged) Package("Data/SampleData/SampleData", R"({"Level":9})");
            WriteText(DocumentFile("SampleData", "SampleData.json"), "{\"Lev");
            if (c.start) WriteText(DocumentFile("SampleData", "SampleData.start.json"), c.start);
            if (c.previous) WriteText(DocumentFile("SampleData", "SampleData.previous.json"), c.previous);
            if (c.startPrevious)
                WriteText(DocumentFile("SampleData", "SampleData.start.previous.json"), c.startPrevious);
            NextRun();
            const auto result = proxy->InitializeDataFile<SampleData>();
            // Without a packaged default the rows that expect 9 have no source left, so they
            // expect nothing.
            const int expected = c.expected == 9 && !packaged ? 0 : c.expected;
            if (expected == 0) {
                EXPECT_FALSE(result);
                EXPECT_FALSE(Has("SampleData.json"));  // nothing to write back; the damaged file is aside
            } else {
                ASSERT_TRUE(result);
                EXPECT_EQ(result->Level, expected);
                // The main file is written from the restored record and not copied from the
                // backup's bytes: {"Level":2} comes back as {"Level":2,"Name":null}.
                EXPECT_EQ(Main(), "{\"Level\":" + std::to_string(expected) + ",\"Name\":null}");
            }
            EXPECT_EQ(Copy("SampleData.json.damaged"), "{\"Lev");
            // Restoring leaves the start copy as it was, even a broken or absent one.
            EXPECT_EQ(Copy("SampleData.start.json"), c.start ? c.start : "<missing>");
        }
    }
}

// CopyTo must not empty or remove its target when the source cannot be read. It returns nothing to
// check here, so the single error line naming the source is how the failure shows.
TEST_F(LocalStorageProxyTest, AFailedCopyLeavesTheOldBackup) {
    const auto docs = proxy->DocumentsPath();
    auto missing = proxy->GetFileProvider(docs, "SampleData", "Gone", ".json");
    auto backup = proxy->GetFileProvider(docs, "SampleData", "SampleData.previous", ".json");
    WriteText(DocumentFile("SampleData", "SampleData.previous.json"), R"({"Level":2})");
    missing->CopyTo(*backup);
    EXPECT_EQ(Copy("SampleData.previous.json"), R"({"Level":2})");
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_NE(ErrorLines()[0].find("Gone.json"), std::string::npos);
}

TEST_F(LocalStorageProxyTest, APackagedDefaultThatDoesNotParseLogsTwoErrorsAndWritesNothing) {
    Package("Data/SampleData/SampleData", R"({"Level":"x"})");
    EXPECT_FALSE(proxy->InitializeDataFile<SampleData>());
    // The second error quotes the data's name and the raw text that failed, so the bad default can
    // be found from the log alone.
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(
        errors[1].find(R"(Can't deserialize the resources data with name "SampleData":"{"Level":"x"}")"),
        std::string::npos);
    EXPECT_FALSE(Has("SampleData.json"));
}

// The converter of Unwritable throws, and the write has to turn that into a false result and one
// error line. The file from the earlier write must still be whole afterwards.
TEST_F(LocalStorageProxyTest, AFailedWriteLeavesThePreviousFile) {
    ASSERT_TRUE(proxy->WriteDataToDocuments("SampleData", SampleData{1, "old"}, ".json", false));
    EXPECT_FALSE(proxy->WriteDataToDocuments("SampleData", Unwritable{}, ".json", false));
    EXPECT_EQ(Main(), R"({"Level":1,"Name":"old"})");
    EXPECT_EQ(ErrorLines().size(), 1u);
}

// Asking twice for the same file gives the same object, while another extension gives another one.
// The extension also picks the class: .json, .bin and .binl have their own, and the two others
// tried here, none and .txt, get the raw asset provider.
TEST_F(LocalStorageProxyTest, ProvidersAreMadeOncePerFileAndChosenByExtension) {
    const auto docs = proxy->DocumentsPath();
    auto json = proxy->GetFileProvider(docs, "A", "A", ".json");
    EXPECT_EQ(json, proxy->GetFileProvider(docs, "A", "A", ".json"));
    EXPECT_NE(std::dynamic_pointer_cast<JsonProvider>(json), nullptr);
    EXPECT_NE(proxy->GetFileProvider(docs, "A", "A", ".bin"), json);
    EXPECT_NE(std::dynamic_pointer_cast<BinaryDataProvider>(proxy->GetFileProvider(docs, "A", "A", ".bin")),
              nullptr);
    EXPECT_NE(
        std::dynamic_pointer_cast<BinaryDataListProvider>(proxy->GetFileProvider(docs, "A", "A", ".binl")),
        nullptr);
    for (const char* extension : {"", ".txt"}) {
        auto raw = proxy->GetFileProvider<CacheableAssetProvider>(docs, "A", "A", extension);
        ASSERT_NE(raw, nullptr) << extension;
        EXPECT_EQ(raw->Name(), std::string("A") + extension);
    }
    // The typed form returns null when the provider for that file is of a different class, so
    // callers have to check the result.
    EXPECT_EQ(proxy->GetFileProvider<JsonProvider>(docs, "A", "A", ".bin"), nullptr);  // another kind
}

// Names become path components, so one that holds a slash, a backslash or a zero byte is refused,
// as are "." and "..". The zero-byte name is built with an explicit length of 3, since a plain
// literal would stop at "a".
TEST_F(LocalStorageProxyTest, NamesThatWouldLeaveTheirFolderAreRefused) {
    // A vendor code from the server names the product list file "ProductList.{vendor}".
    for (const std::string& vendor :
         std::vector<std::string>{"../../escape", "a/b", "a\\b", std::string("a\0b", 3)}) {
        // Cleared per vendor so that the count of three below matches the three refused calls, one
        // error line each.
        sink->chunks.clear();
        const std::string name = "ProductList." + vendor;
        EXPECT_FALSE(proxy->WriteDataToDocuments(name, SampleData{}, ".json", false)) << vendor;
        EXPECT_FALSE(proxy->InitializeDataFile<SampleData>(name)) << vendor;
        EXPECT_FALSE(proxy->WriteAssetToCache("abc", vendor, "bytes")) << vendor;
        EXPECT_EQ(ErrorLines().size(), 3u) << vendor;
    }
    for (const char* name : {"..", "."})
        EXPECT_FALSE(proxy->WriteDataToDocuments(name, SampleData{}, ".json", false));
    // Looks outside the storage roots, where "../../escape" could have ended up.
    EXPECT_FALSE(std::filesystem::exists(roots->Base() / "escape"));
    // A dotted name that stays one component is fine.
    EXPECT_TRUE(proxy->WriteDataToDocuments("ProductList.android", SampleData{}, ".json", false));
}

// No InitializeDataFile call is made for Notices: the backup appears because registration in
// NextRun copies the file. The bytes are compared as they are, so the copy must not unpack or
// parse them.
TEST_F(LocalStorageProxyTest, BinaryFilesAreNeverDeserialisedAndTheNoticesBackupIsAByteCopy) {
    const auto notices = proxy->DataCachePath() / "Notices" / "Notices.binl";
    const std::string bytes = Platform::Codec::GzipCompress("an object graph");
    WriteText(notices, bytes);
    NextRun();
    EXPECT_EQ(ReadText(proxy->DataCachePath() / "Notices" / "Notices.previous.binl"), bytes);
    EXPECT_FALSE(proxy->ReadDataFromCache<SampleData>("Notices", ".binl"));
    EXPECT_FALSE(proxy->WriteDataToCache("Notices", SampleData{}, ".bin"));
    // One line for the refused read of .binl and one for the refused write of .bin.
    EXPECT_EQ(ErrorLines().size(), 2u);
    EXPECT_EQ(ReadText(notices), bytes);
}

// Writing and clearing are refused with an error line each, while reading works. The resource path
// is given without its extension, and a name that does not exist gives nothing.
TEST_F(LocalStorageProxyTest, ResourcesAreReadOnly) {
    EXPECT_FALSE(proxy->WriteDataToResources("X", SampleData{}, ".json"));
    proxy->ClearResourcesDirectory();
    const auto errors = ErrorLines();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Can't write files to resources directory in this mode"), std::string::npos);
    EXPECT_NE(errors[1].find("Can't clear resources directory in this mode"), std::string::npos);
    Package("Data/Loose/Loose", R"({"Level":2})");
    EXPECT_EQ(proxy->ReadDataFromResources<SampleData>("Data/Loose/Loose")->Level, 2);
    EXPECT_FALSE(proxy->ReadDataFromResources<SampleData>("Data/None/None"));
}

// Covers a file directly in the root as well as one inside a folder. The root itself has to stay,
// since it is created at registration and later writes depend on it.
TEST_F(LocalStorageProxyTest, ClearingARootDeletesItsFilesAndFoldersButNotTheRoot) {
    WriteText(Documents() / "loose.txt", "x");
    WriteText(DocumentFile("Deep", "Deep.json"), "{}");
    proxy->ClearDocumentsDirectory();
    EXPECT_TRUE(std::filesystem::is_directory(Documents()));
    EXPECT_TRUE(std::filesystem::is_empty(Documents()));
    EXPECT_TRUE(ErrorLines().empty());
}

// Hands back the file's bytes as a std::string inside std::any. The cast in the test below has to
// name exactly that type, or std::any_cast throws.
class BytesReader : public ICacheableAssetReader {
public:
    std::any Read(const std::string& filePath) override {
        return Platform::Storage::ReadFile(filePath).Value();
    }
};

TEST_F(LocalStorageProxyTest, AssetsAreRawBytesInTheFolderOfTheirVersion) {
    BytesReader reader;
    EXPECT_FALSE(proxy->ReadAssetFromCache("0123abcd", "12", reader).has_value());
    // The explicit length of 5 keeps the trailing zero byte, which shows that assets are stored
    // without any text handling.
    EXPECT_TRUE(proxy->WriteAssetToCache("0123abcd", "12", std::string("\x89PNG\0", 5)));
    // The version becomes the folder and the asset's name the file, with no extension added.
    EXPECT_EQ(ReadText(std::filesystem::path(proxy->AssetsCachePath()) / "12" / "0123abcd"),
              std::string("\x89PNG\0", 5));
    EXPECT_EQ(std::any_cast<std::string>(proxy->ReadAssetFromCache("0123abcd", "12", reader)),
              std::string("\x89PNG\0", 5));
    // No bytes: refused, and the file there stays.
    EXPECT_FALSE(proxy->WriteAssetToCache("0123abcd", "12", ""));
    EXPECT_TRUE(Logged("No bytes to write"));
    // Still five bytes, so the refused empty write did not cut the file short.
    EXPECT_EQ(ReadText(std::filesystem::path(proxy->AssetsCachePath()) / "12" / "0123abcd").size(), 5u);
}

TEST_F(LocalStorageProxyTest, FlushDataWritesCompactJsonToTheDocumentsFolderOfItsName) {
    // The binding has to exist before the notice is sent, because the command is what turns the
    // notice into a file.
    facade->BindCommand<FlushDataCommand>(LocalStorageNoticeKey::FlushData);
    Quillon::OrderedMap<std::int32_t, SampleData> list;
    list[10] = SampleData{1, std::nullopt};
    // The notice carries the name and the data, and the name serves as both folder and file. In
    // the result the integer key 10 turns into the text "10" and the unset Name into null.
    facade->SendNotice(LocalStorageNoticeKey::FlushData, FlushDataNotice("TierList", list));
    EXPECT_EQ(ReadText(DocumentFile("TierList", "TierList.json")), R"({"10":{"Level":1,"Name":null}})");
    // A record written with the type's name lands where InitializeDataFile without a name reads.
    facade->SendNotice(LocalStorageNoticeKey::FlushData, FlushDataNotice("SampleData", SampleData{2, "b"}));
    NextRun();
    // The parentheses around the expected record keep the comma in its braces from splitting the
    // macro's arguments.
    EXPECT_EQ(proxy->InitializeDataFile<SampleData>(), (SampleData{2, "b"}));
}

// The test still holds a provider when the proxy is removed. The object lives on through the
// shared pointer but its path is emptied, so later use cannot reach the old file.
TEST_F(LocalStorageProxyTest, RemovalDisposesTheProvidersAndClearsTheRoots) {
    auto provider = proxy->GetFileProvider(proxy->DocumentsPath(), "A", "A", ".json");
    facade->RemoveProxy(Quillon::TypeKey::Of<ILocalStorageProxy>());
    EXPECT_TRUE(provider->FilePath().empty());
    EXPECT_TRUE(proxy->DocumentsPath().empty());
    EXPECT_TRUE(proxy->AssetsCachePath().empty());
}

}  // namespace LocalStorageTest

#include "Engine/App/API/ApplicationOptionsProxy.h"
#include "Engine/LocalStorage/API/CachedAssetsInfoProxy.h"
#include "Engine/LocalStorage/Impl/AssetsCache/AssetsCacheCommands.h"
#include "Engine/LocalStorage/LocalStorageExtension.h"

namespace LocalStorageTest {

// Gives the extension a type of its own here, and RemoveExtension below looks it up by this type's
// key.
class TestLocalStorageExtension : public LocalStorageExtension {};

// Uses the base fixture, because LocalStorageProxyTest already registers a storage proxy and the
// test could not tell whether the extension had brought one.
TEST_F(StorageFixture, TheExtensionInstallsTheAssetCacheOnlyWhenTheBuildEnablesIt) {
    for (bool enabled : {false, true}) {
        Engine::App::ApplicationOptions options;
        options.IsAssetsCacheEnabled = enabled;
        // The options have to be registered before the extension is installed, since the flag in
        // them decides whether the asset cache parts are added. The storage proxy itself is
        // installed in both rounds.
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>(),
                              std::make_shared<Engine::App::ApplicationOptionsProxy>(options));
        facade->InstallExtension(std::make_shared<TestLocalStorageExtension>());
        EXPECT_TRUE(facade->HasProxy(Quillon::TypeKey::Of<ILocalStorageProxy>()));
        EXPECT_EQ(facade->HasProxy(Quillon::TypeKey::Of<ICachedAssetsInfoProxy>()), enabled);
        EXPECT_EQ(facade->IsCommandBound(LocalStorageNoticeKey::RemoveOutdatedAssetsCache,
                                         Quillon::TypeKey::Of<RemoveOutdatedAssetsCacheCommand>()),
                  enabled);
        // Removal has to undo the whole installation: after the round with the cache enabled, both
        // proxies and the cache command must be gone again.
        facade->RemoveExtension(Quillon::TypeKey::Of<TestLocalStorageExtension>());
        EXPECT_FALSE(facade->HasProxy(Quillon::TypeKey::Of<ILocalStorageProxy>()));
        EXPECT_FALSE(facade->HasProxy(Quillon::TypeKey::Of<ICachedAssetsInfoProxy>()));
        EXPECT_FALSE(facade->IsCommandBound(LocalStorageNoticeKey::CollectAssetsCacheInfo,
                                            Quillon::TypeKey::Of<CollectAssetsCacheInfoCommand>()));
        // The options were registered by the test and not by the extension, so the test removes
        // them, which lets the next round register its own value.
        facade->RemoveProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>());
    }
}

}  // namespace LocalStorageTest

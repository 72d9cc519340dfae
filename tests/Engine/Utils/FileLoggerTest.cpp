/*
 * Runs FileLogger on files in temporary folders and checks what reaches current.log, previous.log,
 * the console and standard error. Log passes chunks of lines to the logger, which queues its
 * writes, so a test drains the queue, reads the logs through the logger or destroys it before
 * looking at a file. A start moves the last run's log into previous.log, whose size is bounded.
 * When the files fail, the log may be lost, but callers must carry on and the failure must not be
 * repeated at every write.
 */
#include "Engine/Utils/API/FileLogger.h"
#include "Engine/Utils/API/Log.h"
#include "LogTestSupport.h"
#include "Platform/Storage/Folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace LogTesting;
using Engine::Utils::FileLogger;
using Engine::Utils::Log;
using Platform::ConsoleKind;
using Platform::Storage::Folders;

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as empty text, so a
// test that cares about the difference checks that the file exists.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier content. The stream is a temporary that closes at the end of its statement,
// so the text is written out before the logger looks at the file.
void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class FileLoggerTest : public LogFixture {
protected:
    // Spelled out here instead of asked from the logger, so a changed folder or file name makes
    // the tests fail.
    fs::path Logs() const { return roots.Base() / "cache" / "Logs"; }
    fs::path Current() const { return Logs() / "current.log"; }
    fs::path Previous() const { return Logs() / "previous.log"; }

    Platform::Storage::TemporaryFolderRoots roots;
};

TEST_F(FileLoggerTest, LinesAreCompressedChunksReadBackInFlushOrder) {
    auto logger = std::make_shared<FileLogger>();
    Log::Inject(logger);
    ASSERT_TRUE(logger->IsValid());
    EXPECT_EQ(logger->CurrentLogPath(), Current().string());
    EXPECT_TRUE(fs::exists(Current()));
    // On a first run there is nothing to move, so no empty previous.log appears.
    EXPECT_FALSE(fs::exists(Previous()));

    // An Info line waits in Log and leaves together with the next Error, so the first chunk holds
    // two lines. Each Error in the loop below makes a chunk of its own.
    Log::Print(Log::Level::Info, "caf\xC3\xA9");
    Log::Print(Log::Level::Error, "first");
    std::vector<std::string> expected = {"03:07:09 - [I] caf\xC3\xA9\n03:07:09 - [E] first\n"};
    for (int i = 0; i < 200; ++i) {
        Log::Print(Log::Level::Error, std::to_string(i));
        expected.push_back("03:07:09 - [E] " + std::to_string(i) + "\n");
    }
    Log::Print(Log::Level::Warn, "pending");
    expected.push_back("03:07:09 - [W] pending\n");

    // The read queues behind the writes: it sees every chunk, the one just flushed included.
    const auto all = Log::GetAllLogs();
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(DecodeLogText(*all), expected);
    EXPECT_EQ(DecodeLogText(ReadFile(Current())), expected);
    // A chunk is Base64 text, which contains no line break, so a newline can separate the chunks
    // without being mistaken for content.
    for (char c : *all)
        ASSERT_TRUE(c == '\n' || std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' ||
                    c == '=');
}

TEST_F(FileLoggerTest, StartMovesTheLastRunsLogIntoPreviousLog) {
    struct Case {
        const char* name;
        // No value means that the file does not exist when the logger starts, which is not the
        // same as an empty file.
        std::optional<std::string> previous;
        // 131072 is 128 * 1024, the largest log that is appended to previous.log. One byte more
        // and the moved log takes its place.
        std::optional<std::size_t> currentSize;
        std::optional<std::string> previousAfter;  // what previous.log holds after the start
    };
    const std::string p = "older runs\n";
    const std::vector<Case> cases = {
        {"128 KiB exactly is appended", p, 131072, p + std::string(131072, 'x')},
        {"one byte more replaces", p, 131073, std::string(131073, 'x')},
        {"no previous.log: created", std::nullopt, 1000, std::string(1000, 'x')},
        {"no current.log: nothing moves", p, std::nullopt, p},
        {"first run ever", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // Without this the files of the previous case would still be there and count as its last
        // run.
        fs::remove_all(Logs());
        if (c.previous) WriteFile(Previous(), *c.previous);
        if (c.currentSize) WriteFile(Current(), std::string(*c.currentSize, 'x'));
        auto logger = std::make_shared<FileLogger>();
        // TryValidate returns the logger itself once it is usable and null otherwise. The old
        // files have to be in place before it, because the start is what moves them.
        ASSERT_EQ(logger->TryValidate(), logger) << c.name;
        EXPECT_EQ(fs::file_size(Current()), 0u) << c.name;
        EXPECT_EQ(fs::exists(Previous()), c.previousAfter.has_value()) << c.name;
        if (c.previousAfter) {
            // A plain comparison: EXPECT_EQ would print both texts, up to 128 KiB each, on a
            // mismatch.
            EXPECT_TRUE(ReadFile(Previous()) == *c.previousAfter) << c.name;
        }
    }
}

// A player who starts the game many times leaves many short logs: previous.log takes each whole
// but never grows past 5 MiB, dropping its oldest lines.
TEST_F(FileLoggerTest, ManyShortRunsKeepPreviousLogUnderTheLimit) {
    // About 100,000 bytes, below the 128 KiB at which a log would replace previous.log, so each
    // run is appended.
    std::string run;
    for (int i = 0; run.size() < 100000; ++i)
        run += "run line " + std::to_string(i) + " of a short session\n";
    std::string previous;
    // Sixty runs make about 6,000,000 bytes against a limit of 5,242,880, so trimming sets in
    // around the 53rd run and is repeated after that.
    for (int n = 0; n < 60; ++n) {
        const std::string text = std::to_string(n) + ": " + run;
        WriteFile(Current(), text);
        auto logger = std::make_shared<FileLogger>();
        ASSERT_EQ(logger->TryValidate(), logger);
        previous = ReadFile(Previous());
        ASSERT_LE(previous.size(), static_cast<std::size_t>(FileLogger::MaxFileSize)) << "run " << n;
        // The newest run has to stand complete at the end, so what is trimmed comes from the
        // front.
        ASSERT_TRUE(previous.size() >= text.size() &&
                    previous.compare(previous.size() - text.size(), text.size(), text) == 0)
            << "run " << n;
    }
    // Trimmed at a line start, and only as much as the limit needs.
    EXPECT_EQ(previous.rfind("run line ", 0), 0u);
    // A line has about 33 bytes, so cutting at the next line start leaves the file less than 100
    // bytes short of the limit.
    EXPECT_GT(previous.size(), static_cast<std::size_t>(FileLogger::MaxFileSize) - 100);
}

TEST_F(FileLoggerTest, AWriteThatFindsCurrentLogOverFiveMiBStartsItAfresh) {
    for (const bool previousExists : {true, false}) {
        fs::remove_all(Logs());
        auto logger = std::make_shared<FileLogger>();
        ASSERT_TRUE(logger->TryValidate());
        // One single line whose length, newline included, is exactly the limit.
        const std::string big = std::string(FileLogger::MaxFileSize - 1, 'x') + '\n';
        // Written after the validation, because the start would otherwise move it away at once.
        WriteFile(Current(), big);
        if (previousExists) {
            WriteFile(Previous(), "old");
        } else {
            fs::remove(Previous());
        }

        logger->WriteLine("at the limit\n");  // exactly 5 MiB: appended
        logger->Drain();
        const auto grown = ReadFile(Current());
        // The size is checked before a write, not after it, so the file may end up above the limit
        // by one chunk.
        ASSERT_GT(grown.size(), big.size());
        EXPECT_TRUE(grown.compare(0, big.size(), big) == 0);

        logger->WriteLine("past the limit\n");  // the next write moves the file into previous.log
        // No Drain is needed here: the read waits its turn behind the queued write.
        const auto all = logger->ReadAllLogs();
        ASSERT_TRUE(all.has_value());
        // previous.log keeps the newest whole lines that fit in 5 MiB: the 5 MiB line goes.
        EXPECT_EQ(DecodeLogText(ReadFile(Previous())), std::vector<std::string>{"at the limit\n"})
            << "previous.log existed: " << previousExists;
        EXPECT_EQ(DecodeLogText(ReadFile(Current())), std::vector<std::string>{"past the limit\n"});
        // The logs are joined oldest first, previous.log and then current.log.
        EXPECT_TRUE(*all == ReadFile(Previous()) + ReadFile(Current()));
    }
}

TEST_F(FileLoggerTest, FailuresGoToTheConsoleAndValidationIsTriedThreeTimes) {
    const auto blocker = roots.Base() / "not-a-folder";
    WriteFile(blocker, "x");
    // The cache folder is now a regular file, so creating Logs below it fails.
    Folders::SetTemporaryCache(blocker);
    const std::string failure = "Cannot create a directory at " + (blocker / "Logs").string() +
                                ".\nThe reason is an exception:\"Not a directory\"";

    auto logger = std::make_shared<FileLogger>();
    // Capturing has to begin before Inject, which makes the first attempt and reports its failure.
    testing::internal::CaptureStderr();
    Log::Inject(logger);
    // A logger that fails its validation is not installed.
    EXPECT_EQ(Log::Logger(), nullptr);
    EXPECT_EQ(ConsoleTexts(ConsoleKind::Error), std::vector<std::string>{failure});

    Platform::Console::ClearRecorded();
    // Inject has used the first of three attempts, so these writes find two left, numbered 1 and
    // 2, and the logger is then given up.
    for (int i = 0; i < 3; ++i) logger->WriteLine("lost\n");
    EXPECT_EQ(ConsoleTexts(ConsoleKind::Info),
              (std::vector<std::string>{"An attempt to initialize the FileLogger: 1",
                                        "An attempt to initialize the FileLogger: 2"}));
    // The same failure is not repeated at every write.
    EXPECT_EQ(ConsoleTexts(ConsoleKind::Error), std::vector<std::string>{"The FileLogger is invalidated"});
    // Standard error is told once, with the path and the reason.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "The log cannot be written: " + failure + "\nThe game goes on without it.\n");
    // The failures are kept, and reach the next sink that works.
    auto recorder = InjectRecorder();
    Log::GetAllLogs();
    ASSERT_FALSE(recorder->Lines().empty());
    // The failure text has two lines, and the recorder gets the first as an entry of its own.
    EXPECT_EQ(recorder->Lines()[0],
              "03:07:09 - [E] Cannot create a directory at " + (blocker / "Logs").string() + ".");
    Log::Purge();

    // Three attempts in all: a usable folder now does not bring it back.
    Folders::SetTemporaryCache({});
    EXPECT_EQ(logger->TryValidate(), nullptr);
    Platform::Console::ClearRecorded();
    EXPECT_EQ(logger->ReadAllLogs(), std::nullopt);
    EXPECT_EQ(ConsoleTexts(ConsoleKind::Error), std::vector<std::string>{"The FileLogger is invalidated"});
}

TEST_F(FileLoggerTest, AFileThatCannotBeWrittenIsReportedAndNothingElseBreaks) {
    auto logger = std::make_shared<FileLogger>();
    ASSERT_TRUE(logger->TryValidate());
    fs::remove(Current());
    // A folder in the file's place makes the write fail for a root user too, which removed write
    // permission would not.
    fs::create_directory(Current());  // current.log is now a folder
    Platform::Console::ClearRecorded();
    logger->WriteLine("chunk\n");
    // The write fails on the queue, so its error is certain to be on the console only after this.
    logger->Drain();
    const auto errors = ConsoleTexts(ConsoleKind::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back().rfind("Cannot write the log file at \"" + Current().string() + "\".\n", 0), 0u);
    EXPECT_EQ(logger->ReadAllLogs(), std::nullopt);  // the folder cannot be read as a log either
    EXPECT_EQ(ConsoleTexts(ConsoleKind::Error).back(),
              "Cannot read the log file from \"" + Current().string() +
                  "\".\nThe reason is an exception:\"Is a directory\"");
}

// /dev/full fails every write with "No space left on device", as a full disk does.
TEST_F(FileLoggerTest, AFullDiskIsReportedOnceAndAgainWhenItRecovers) {
    auto logger = std::make_shared<FileLogger>();
    Log::Inject(logger);
    ASSERT_TRUE(logger->IsValid());
    fs::remove(Current());
    fs::create_symlink("/dev/full", Current());
    Platform::Console::ClearRecorded();
    testing::internal::CaptureStderr();
    // Counts all failures since the console was last cleared. It is not cleared again in this
    // test, so the later count of 2 includes the first one.
    const auto failures = [] {
        int count = 0;
        for (const auto& text : ConsoleTexts(ConsoleKind::Error))
            if (text.rfind("Cannot write the log file at \"", 0) == 0) ++count;
        return count;
    };

    for (int i = 0; i < 20; ++i) {
        Log::Print(Log::Level::Error, "while full " + std::to_string(i));
        // Draining in each round lets every line fail as a write of its own, twenty in a row.
        logger->Drain();
    }
    EXPECT_EQ(failures(), 1);
    // Nothing else is said twice either (the size of /dev/full does not read, which is told once).
    auto errors = ConsoleTexts(ConsoleKind::Error);
    // adjacent_find compares neighbours only, so equal messages have to be brought together first.
    std::sort(errors.begin(), errors.end());
    EXPECT_EQ(std::adjacent_find(errors.begin(), errors.end()), errors.end());
    const auto told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(told.rfind("The log cannot be written: "), 0u) << told;  // once, at the first failure

    // Removing the link leaves no current.log, and the next write creates an ordinary file in its
    // place.
    fs::remove(Current());  // space again
    Log::Print(Log::Level::Error, "space again");
    logger->Drain();
    const std::string recovered =
        "The FileLogger has recovered from: Cannot write the log file at \"" + Current().string() + "\".";
    const auto infos = ConsoleTexts(ConsoleKind::Info);
    EXPECT_EQ(std::count(infos.begin(), infos.end(), recovered), 1);
    Log::Print(Log::Level::Error, "after the recovery");  // the recovery is kept with the next line
    logger->Drain();
    // The chunks are joined because the recovery line may share one with the line that follows it.
    std::string text;
    for (const auto& chunk : DecodeLogText(ReadFile(Current()))) text += chunk;
    EXPECT_NE(text.find("[I] " + recovered), std::string::npos);

    // A new failure after the recovery is told again, once.
    fs::remove(Current());
    fs::create_symlink("/dev/full", Current());
    for (int i = 0; i < 5; ++i) {
        Log::Print(Log::Level::Error, "full again");
        logger->Drain();
    }
    // One more than before: the recovery made the logger ready to report again, and the five
    // failures still count once.
    EXPECT_EQ(failures(), 2);
    fs::remove(Current());
}

TEST_F(FileLoggerTest, PurgeReleasesTheFilesAndDestructionFinishesQueuedWrites) {
    {
        // The logger dies at the end of this scope and nothing drains it, so its destructor has to
        // finish the queued write before the file is read below.
        auto logger = std::make_shared<FileLogger>();
        Log::Inject(logger);
        Log::Print(Log::Level::Error, "kept");
        // Still waiting in Log when the purge comes, unlike the Error line, which was handed to
        // the logger right away.
        Log::Print(Log::Level::Info, "dropped by the purge");
        Log::Purge();
        EXPECT_FALSE(logger->IsValid());
        EXPECT_EQ(logger->CurrentLogPath(), "");
    }
    EXPECT_EQ(DecodeLogText(ReadFile(Current())), std::vector<std::string>{"03:07:09 - [E] kept\n"});
}

}  // namespace

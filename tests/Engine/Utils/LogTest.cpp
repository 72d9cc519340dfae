/*
 * Follows log lines from the Log calls to their two destinations: the console, read back through
 * its recorded lines, and the sink, which gets whole chunks. Lines gather in a pending chunk that
 * goes to the sink on an error, on overflow or on GetAllLogs, so a test must cause one of these
 * before it reads Info or Warn lines. LogFixture resets the shared console, log, clock and build
 * flag around each test, which is why the expected lines can hold a fixed time. The last test
 * swaps the recorder for MemoryLogger and decodes what it stores.
 */
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/Impl/MemoryLogger.h"
#include "LogTestSupport.h"
#include "Platform/Engine/GameEngine.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <source_location>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Counts how often it is formatted.
struct Counted {
    // Shared by the whole program, so a test that reads it sets it to 0 first.
    static inline int formatted = 0;
};

}  // namespace

// Stands at global scope because a specialization cannot be declared inside the unnamed namespace.
// Inheriting the string_view formatter supplies parse, so only format has to be written, and it
// counts the call before it delegates.
template <>
struct fmt::formatter<Counted> : fmt::formatter<std::string_view> {
    auto format(const Counted&, fmt::format_context& context) const {
        ++Counted::formatted;
        return fmt::formatter<std::string_view>::format("counted", context);
    }
};

namespace {

using namespace LogTesting;
using Engine::Utils::Log;
using Engine::Utils::MemoryLogger;
using Platform::ConsoleKind;
using Level = Log::Level;

class LogTest : public LogFixture {};

TEST_F(LogTest, LinesAreFormedByteExactly) {
    auto sink = InjectRecorder();
    // The expected caller names run from the last separator before the path's last dot up to that
    // dot. So "My.Feature.cs" gives "My.Feature", a path without a dot gives an empty name, and
    // "/src/v1.2/README" gives "v1", because its last dot is in the folder.
    Log::Error("plain", "/src/Engine/Utils/Impl/AsyncCall.cs", "StartRoutine");
    Log::Error("windows path", "C:\\src\\My.Feature.cs", "Run");
    Log::Error("no extension", "/src/Makefile", "Build");
    Log::Error("dot in a folder", "/src/v1.2/README", "Read");
    Log::Error(42, "/a/Numbers.cpp", "Count");
    Log::Error(-1.5, "/a/Numbers.cpp", "Half");
    Log::Error(0.1f, "/a/Numbers.cpp", "Tenth");
    Log::Error(true, "/a/Flags.cpp", "On");
    // A null message gives an empty text, but the separator before it stays, so the expected line
    // ends in a space.
    Log::Error(nullptr, "/a/Empty.cpp", "Nothing");
    Log::Error(std::runtime_error("went wrong"), "/a/Errors.cpp", "Catch");
    Log::Print(Level::Error, "no caller");
    clock->Advance(std::chrono::hours(9));  // 00:07:09 the next day: twelve on the 12-hour clock
    // No path or function is passed here, so the caller is taken from the call site: this source
    // file and TestBody, the method gtest generates. Print, one call earlier, adds no caller at
    // all.
    Log::Error("midnight");
    EXPECT_EQ(sink->Lines(), (std::vector<std::string>{
                                 "03:07:09 - [E] AsyncCall::StartRoutine - plain",
                                 "03:07:09 - [E] My.Feature::Run - windows path",
                                 "03:07:09 - [E] ::Build - no extension",
                                 "03:07:09 - [E] v1::Read - dot in a folder",
                                 "03:07:09 - [E] Numbers::Count - 42",
                                 "03:07:09 - [E] Numbers::Half - -1.5",
                                 "03:07:09 - [E] Numbers::Tenth - 0.1",
                                 "03:07:09 - [E] Flags::On - True",
                                 "03:07:09 - [E] Empty::Nothing - ",
                                 "03:07:09 - [E] Errors::Catch - went wrong",
                                 "03:07:09 - [E] no caller",
                                 "12:07:09 - [E] LogTest::TestBody - midnight",
                             }));
}

TEST_F(LogTest, EachLevelGoesToItsConsoleAndIsKeptOrNot) {
    struct Case {
        Level level;
        bool debugBuild;
        std::vector<std::pair<ConsoleKind, std::string>> console;
        std::vector<std::string> kept;  // after GetAllLogs
    };
    const std::string t = "03:07:09 - ";
    // Debug is never kept and is shown only in a debug build; Info is kept in both builds but
    // shown only in a debug one; Warn and above are shown and kept even in a release build. Fatal
    // shares the Error console. Values outside the enum behave like Debug, with the number in
    // place of the letter.
    const std::vector<Case> cases = {
        {Level::Debug, false, {}, {}},
        {Level::Debug, true, {{ConsoleKind::Debug, t + "[D] m"}}, {}},
        {Level::Info, false, {}, {t + "[I] m"}},
        {Level::Info, true, {{ConsoleKind::Info, t + "[I] m"}}, {t + "[I] m"}},
        {Level::Warn, false, {{ConsoleKind::Warning, t + "[W] m"}}, {t + "[W] m"}},
        {Level::Error, false, {{ConsoleKind::Error, t + "[E] m"}}, {t + "[E] m"}},
        {Level::Fatal, false, {{ConsoleKind::Error, t + "[F] m"}}, {t + "[F] m"}},
        {static_cast<Level>(7), true, {{ConsoleKind::Debug, t + "[7] m"}}, {}},
        {static_cast<Level>(-1), false, {}, {}},
    };
    for (const auto& c : cases) {
        Platform::Console::ClearRecorded();
        // Must come before InjectRecorder: while a sink is installed a second one is refused, and
        // this case's lines would go to the sink of the case before.
        Log::ResetForTests();
        Platform::BuildInfo::SetDebug(c.debugBuild);
        auto sink = InjectRecorder();
        Log::Print(c.level, "m");
        std::vector<std::pair<ConsoleKind, std::string>> console;
        for (const auto& line : Platform::Console::Recorded()) console.emplace_back(line.kind, line.text);
        EXPECT_EQ(console, c.console) << static_cast<int>(c.level) << " debug " << c.debugBuild;
        // Info and Warn lines are still pending at this point; this call hands them to the sink so
        // that all levels can be compared alike.
        Log::GetAllLogs();
        EXPECT_EQ(sink->Lines(), c.kept) << static_cast<int>(c.level);
    }
}

TEST_F(LogTest, ChunksReachTheSinkOnErrorOnOverflowAndOnGetAllLogs) {
    auto sink = InjectRecorder();
    Log::Print(Level::Info, "a");
    Log::Print(Level::Warn, "b");
    EXPECT_TRUE(sink->chunks.empty());
    Log::Print(Level::Error, "c");
    ASSERT_EQ(sink->chunks.size(), 1u);
    EXPECT_EQ(sink->chunks[0], "03:07:09 - [I] a\n03:07:09 - [W] b\n03:07:09 - [E] c\n");

    // A chunk of exactly 32,768 characters waits; one more character flushes it. The prefix
    // "03:07:09 - [I] " is 15 characters and each line adds a line break; "é" counts one.
    const std::string prefix = "03:07:09 - [I] ";
    const std::size_t perLine = 1024;
    // Each line takes 15 characters of prefix, 1008 of text and 1 line break, 1024 in all, so 31
    // lines fill 31,744 characters.
    for (int i = 0; i < 31; ++i) Log::Print(Level::Info, std::string(perLine - prefix.size() - 1, 'x'));
    const std::size_t used = 31 * perLine;
    std::string last;
    // Adds 32,768 - 31,744 - 15 - 1 = 1008 characters of two bytes each. A limit counted in bytes
    // would be passed here already, and the check for one chunk would fail.
    for (std::size_t i = 0; i < 32768 - used - prefix.size() - 1; ++i) last += "\xC3\xA9";
    Log::Print(Level::Info, last);
    EXPECT_EQ(sink->chunks.size(), 1u);  // exactly 32,768: kept back
    // Even an empty message adds 16 characters, the prefix and the line break. The line that
    // overflows leaves with the chunk it overflowed: 31 + 1 + 1 = 33 lines.
    Log::Print(Level::Info, "");
    ASSERT_EQ(sink->chunks.size(), 2u);
    EXPECT_EQ(sink->Lines().size(), 3u + 33u);

    Log::Print(Level::Warn, "pending");
    // Returns the sink's own text after flushing, which is why the pending warning is already the
    // sink's last line below.
    const auto all = Log::GetAllLogs();
    EXPECT_TRUE(all == sink->ReadAllLogs());
    EXPECT_EQ(sink->Lines().back(), "03:07:09 - [W] pending");
}

TEST_F(LogTest, TheConsoleLineIsCutAndColouredButTheKeptLineStaysWhole) {
    Platform::BuildInfo::SetDebug(true);
    auto sink = InjectRecorder();
    const std::string prefix = "03:07:09 - [W] ";
    // The limit of 1500 characters covers the prefix as well as the message. The second line, at
    // 1501, is cut to its first 1497 characters plus three dots, which is 1500 again.
    const auto exact = std::string(1500 - prefix.size(), 'a');
    const auto over = std::string(1501 - prefix.size(), 'b');
    Log::Print(Level::Warn, exact);
    Log::Print(Level::Warn, over);
    // The channels become two hex digits each: 1.0 is FF, 0.5 is 127.5 rounded up to 80, and 0.0
    // is 00. The alpha of 0.2 does not appear in the tag.
    Log::Info("tinted", Platform::Color{1.0f, 0.5f, 0.0f, 0.2f}, "/x/Paint.cs", "Draw");
    const auto warnings = ConsoleTexts(ConsoleKind::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], prefix + exact);
    EXPECT_EQ(warnings[1], (prefix + over).substr(0, 1497) + "...");
    EXPECT_EQ(ConsoleTexts(ConsoleKind::Info),
              std::vector<std::string>{"<color=#FF8000>03:07:09 - [I] Paint::Draw - tinted</color>"});
    Log::GetAllLogs();
    EXPECT_EQ(sink->Lines()[1], prefix + over);
}

TEST_F(LogTest, ExceptionsComeBackFromTheConsoleAndAreKeptAtFatal) {
    auto sink = InjectRecorder();
    // The exception is shown on the console's Exception kind, and the report that comes back from
    // there is what gets kept. The single chunk below shows that it is stored once and that Fatal
    // flushes at once.
    Log::Fatal(std::invalid_argument("bad value"), "/src/Parser.cs", "Parse");
    EXPECT_EQ(ConsoleTexts(ConsoleKind::Exception),
              std::vector<std::string>{"std::invalid_argument: bad value\n  at Parser::Parse"});
    ASSERT_EQ(sink->chunks.size(), 1u);
    EXPECT_EQ(sink->chunks[0], "03:07:09 - [F] std::invalid_argument: bad value\n  at Parser::Parse\n");

    // An error the engine traps in a routine step reaches the log the same way.
    Platform::GameEngine engine;
    // The full name of this local type is part of the expected text below, so renaming the struct
    // or the test means changing that string too.
    struct Host : Platform::Component {};
    auto host = engine.CreateObject("Root")->AddComponent<Host>();
    auto failing = []() -> Platform::Routine {
        // Puts the throw after the first suspension, so it happens inside engine.Step and not in
        // StartRoutine.
        co_await Platform::NextFrame{};
        throw std::runtime_error("step failed");
    };
    host->StartRoutine(failing());
    engine.Step(0.1);
    ASSERT_EQ(sink->chunks.size(), 2u);
    EXPECT_EQ(
        sink->chunks[1],
        "03:07:09 - [F] std::runtime_error: step failed\n  at Routine step of Root ((anonymous "
        "namespace)::LogTest_ExceptionsComeBackFromTheConsoleAndAreKeptAtFatal_Test::TestBody()::Host)\n");
}

TEST_F(LogTest, InjectPurgeAndGetAllLogs) {
    EXPECT_EQ(Log::GetAllLogs(), std::nullopt);  // no sink

    auto refusing = std::make_shared<RecordingLogger>();
    // TryValidate then returns null, and Inject leaves the log without a sink.
    refusing->validates = false;
    Log::Inject(refusing);
    EXPECT_EQ(Log::Logger(), nullptr);
    Log::Print(Level::Error, "dropped");  // no sink: the chunk is emptied

    auto first = InjectRecorder();
    auto second = std::make_shared<RecordingLogger>();
    // The first sink stays, and the refusal is itself logged as an error, which reaches that sink
    // immediately. It is the only line there, so "dropped" did not survive until a sink was
    // installed.
    Log::Inject(second);
    EXPECT_EQ(Log::Logger(), first);
    EXPECT_TRUE(second->chunks.empty());
    EXPECT_EQ(
        first->Lines(),
        std::vector<std::string>{
            "03:07:09 - [E] Log::Inject - The logger has already been injected. First, purge the log."});

    Log::Print(Level::Info, "pending");
    // Invalidates the sink, discards the pending chunk and clears the logger, so that the next
    // Inject is accepted.
    Log::Purge();
    EXPECT_EQ(first->invalidated, 1);
    EXPECT_EQ(first->Lines().size(), 1u);  // the pending line was dropped, not flushed
    EXPECT_EQ(Log::Logger(), nullptr);
    Log::Inject(second);
    EXPECT_EQ(Log::Logger(), second);
}

TEST_F(LogTest, FormatsAreFormattedOnlyForALineThatIsShownOrKept) {
    auto sink = InjectRecorder();
    Counted::formatted = 0;
    const Counted counted;
    Log::Debug("debug {0}", counted);  // a release build neither shows nor keeps Debug
    EXPECT_EQ(Counted::formatted, 0);
    Platform::BuildInfo::SetDebug(true);
    Log::Debug("debug {0}", counted);
    EXPECT_EQ(Counted::formatted, 1);
    Platform::BuildInfo::SetDebug(false);

    const std::string path = "/data/x.json";
    const std::source_location here = std::source_location::current();
    Log::Info("{0} of {1}", 3, path);
    Log::Warn("{} and {}", "a", std::string_view("b"));
    // The two fields take the first two arguments; the path and function after them become the
    // caller and not part of the text.
    Log::Error("{0}: {1}", "Parse", counted, "/src/Reader.cpp", "Read");  // the caller given
    Log::Error("no fields", "/src/Reader.cpp", "Read");
    Log::Info("coloured {0}", Platform::Color{0, 0, 1, 1}, 7, "/src/Facade.cpp", "Install");
    Log::Warn("handed down {0}", 1, here);
    Log::Info("braces {{{0}}}", 5);
    // The width of 4 pads 42 with two spaces, so the expected line has three spaces after the
    // dash: one from the separator and two from the padding.
    Log::Info("{0:>4}|{1:.2f}", 42, 0.5);
    Log::Info("{0:d}", path);  // a format field that does not fit the value: the text is kept with the reason
    Log::GetAllLogs();
    const auto lines = sink->Lines();
    // Nine calls since the build was set back to release; the Debug line shown earlier is not
    // among them because Debug is not kept.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "03:07:09 - [I] LogTest::TestBody - 3 of /data/x.json");
    EXPECT_EQ(lines[1], "03:07:09 - [W] LogTest::TestBody - a and b");
    EXPECT_EQ(lines[2], "03:07:09 - [E] Reader::Read - Parse: counted");
    EXPECT_EQ(lines[3], "03:07:09 - [E] Reader::Read - no fields");
    EXPECT_EQ(lines[4], "03:07:09 - [I] Facade::Install - coloured 7");
    EXPECT_EQ(lines[5], "03:07:09 - [W] LogTest::TestBody - handed down 1");
    EXPECT_EQ(lines[6], "03:07:09 - [I] LogTest::TestBody - braces {5}");
    EXPECT_EQ(lines[7], "03:07:09 - [I] LogTest::TestBody -   42|0.50");
    EXPECT_TRUE(
        lines[8].starts_with("03:07:09 - [I] LogTest::TestBody - {0:d} (the arguments cannot be formatted: "))
        << lines[8];
    // One for the Debug line in the debug build and one for the Error line. That line is both
    // shown and kept, yet its argument is formatted only once.
    EXPECT_EQ(Counted::formatted, 2);
}

TEST_F(LogTest, ThePlatformsWarningsAndErrorsAreKeptAndTheSinksOwnFailuresDoNotFlush) {
    auto sink = InjectRecorder();
    Platform::Console::Warning("a platform warning");
    EXPECT_TRUE(sink->chunks.empty());  // Warn waits for the next flush
    Platform::Console::Error("a platform error");
    ASSERT_EQ(sink->chunks.size(), 1u);  // Error flushes
    EXPECT_EQ(sink->Lines(), (std::vector<std::string>{"03:07:09 - [W] a platform warning",
                                                       "03:07:09 - [E] a platform error"}));
    // Log's own lines are shown once and kept once.
    Log::Print(Level::Warn, "own");
    EXPECT_EQ(ConsoleTexts(ConsoleKind::Warning),
              (std::vector<std::string>{"a platform warning", "03:07:09 - [W] own"}));

    // The report is shown as given and kept at Error level, but unlike other errors it waits. A
    // flush here would call the sink that has just failed.
    Log::ReportSinkFailure("the sink failed");
    EXPECT_EQ(sink->chunks.size(), 1u);
    EXPECT_EQ(ConsoleTexts(ConsoleKind::Error).back(), "the sink failed");
    Log::GetAllLogs();
    EXPECT_EQ(sink->Lines().back(), "03:07:09 - [E] the sink failed");

    // From another thread: kept with the next line.
    std::thread([] { Platform::Console::Warning("from a worker"); }).join();
    Log::Print(Level::Error, "next");
    const auto lines = sink->Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "03:07:09 - [W] from a worker");
    EXPECT_EQ(lines.back(), "03:07:09 - [E] next");
}

TEST_F(LogTest, ReportsRaisedBeforeTheLogIsReadyAreWrittenOnceItIs) {
    // Before Log listens at all (the console holds them) and before a sink is installed.
    Platform::Console::Reset();
    Platform::Console::Warning("before the log");
    Log::ResetForTests();
    Platform::Console::Error("before the sink");
    Log::Print(Level::Error, "dropped: no sink");  // Log's own lines keep their rule
    // Nothing is printed after this, so the held reports must be written by the injection itself.
    auto sink = InjectRecorder();
    EXPECT_EQ(sink->Lines(),
              (std::vector<std::string>{"03:07:09 - [W] before the log", "03:07:09 - [E] before the sink"}));
}

TEST_F(LogTest, MemoryLoggerKeepsCompressedLinesInTwoBuffers) {
    auto sink = std::make_shared<MemoryLogger>();
    Log::Inject(sink);
    Log::Print(Level::Error, "caf\xC3\xA9");
    // GetAllLogs flushes the (now empty) chunk too, which stores an empty line.
    EXPECT_EQ(DecodeLogText(*Log::GetAllLogs()),
              (std::vector<std::string>{"03:07:09 - [E] caf\xC3\xA9\n", ""}));

    // Incompressible chunks of about 1.33 MB of Base64 each: a fourth in one buffer passes 5 MiB.
    std::string noise(1'000'000, '\0');
    std::uint32_t seed = 12345;
    // The seed carries on from call to call, so each chunk has different bytes. The unsigned
    // arithmetic wraps by definition, and the shift keeps the top eight bits, which vary better
    // than the low ones in such a generator. The tag in the first byte identifies the chunk after
    // decoding.
    auto chunk = [&](char tag) {
        for (auto& c : noise) c = static_cast<char>((seed = seed * 1664525u + 1013904223u) >> 24);
        noise[0] = tag;
        return noise;
    };
    auto memory = std::make_shared<MemoryLogger>();
    auto& m = *memory;
    // This sink does not go through Log::Inject, so the test makes the validation call itself.
    m.TryValidate();
    std::vector<std::string> written;
    for (char tag : {'a', 'b', 'c', 'd', 'e'}) {
        written.push_back(chunk(tag));
        m.WriteLine(written.back());
    }
    // The noise can contain line breaks, but the stored Base64 text has one line per chunk, so
    // splitting by line gives back whole chunks.
    const auto lines = DecodeLogText(*m.ReadAllLogs());
    ASSERT_EQ(lines.size(), 5u);  // a, b, c in the previous buffer; d, e in the current one
    EXPECT_EQ(lines, written);
    m.WriteLine(chunk('f'));
    m.WriteLine(chunk('g'));
    m.WriteLine(chunk('h'));  // g overflowed: d, e, f became the previous buffer and a, b, c went
    const auto later = DecodeLogText(*m.ReadAllLogs());
    ASSERT_EQ(later.size(), 5u);
    EXPECT_EQ(later.front()[0], 'd');
    EXPECT_EQ(later.back()[0], 'h');
    // Drops both buffers; reading afterwards gives an empty string and not an empty optional.
    m.Invalidate();
    EXPECT_EQ(m.ReadAllLogs(), "");
}

}  // namespace

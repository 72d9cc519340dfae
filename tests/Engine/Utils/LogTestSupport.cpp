/*
 * Puts the process-wide clock, console, log and build flag into a known state before each test and
 * restores them afterwards.
 */
#include "Engine/Utils/LogTestSupport.h"

#include "Engine/Utils/API/Log.h"

namespace LogTesting {

std::vector<std::string> KeptLines(const RecordingLogger& sink) {
    Engine::Utils::Log::GetAllLogs();
    return sink.Lines();
}

void LogFixture::SetUp() {
    using namespace std::chrono;
    clock = std::make_shared<Platform::ManualClockSource>(sys_days{year{2024} / 3 / 5} + 15h + 7min + 9s);
    Platform::Clock::SetSource(clock);
    Platform::Console::Reset();
    // Comes after Console::Reset, which leaves the log not listening to the console; this makes it
    // listen again.
    Engine::Utils::Log::ResetForTests();
    Platform::BuildInfo::SetDebug(false);
}

void LogFixture::TearDown() {
    Engine::Utils::Log::ResetForTests();
    Platform::Console::Reset();
    Platform::Clock::ResetSource();
    Platform::BuildInfo::ResetDebug();
}

std::shared_ptr<RecordingLogger> LogFixture::InjectRecorder() {
    auto sink = std::make_shared<RecordingLogger>();
    Engine::Utils::Log::Inject(sink);
    return sink;
}

}  // namespace LogTesting

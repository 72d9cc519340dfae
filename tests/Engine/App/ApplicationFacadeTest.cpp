/*
 * Drives a facade derived from ApplicationFacade through start, notices and shut-down, and checks
 * what reaches the log file and which commands ran. Creating the core installs an outer extension,
 * which installs an inner one and binds two commands; a Ping runs a command that logs and sends
 * Pong, and removing the core takes the extensions off again. The tests read the log file after
 * the core is removed, since the shut-down is what writes the pending lines. The fixture clears
 * the shared dispatch list and the routine host around each test, because both outlive a single
 * facade.
 */
#include "Engine/App/API/NoticeTracking.h"
#include "Engine/ApplicationFacade.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/FileLogger.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/LogTestSupport.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/Storage/Folders.h"

#include "Framework/Quillon.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace AppFacadeTest {

using Engine::Utils::Log;
using namespace Quillon::Patterns;

// The description supplies the names that appear in the log, such as TestNoticeKey.Ping.
enum class TestNoticeKey { Ping, Pong, Bad };
BOOST_DESCRIBE_ENUM(TestNoticeKey, Ping, Pong, Bad)

struct BadText {
    // Raises while the log line is being written, which lets a test tell a failed line from a
    // failed dispatch.
    std::string ToString() const { throw std::runtime_error("no text"); }
};
ENGINE_TRACKED(std::vector<BadText>)

inline std::vector<std::string>& Dispatched() {
    // The framework creates the command objects, so a test has no instance to ask; commands report
    // through this one list instead. It lives as long as the process and has to be cleared before
    // each test.
    static std::vector<std::string> dispatched;
    return dispatched;
}

class PingCommand : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override {
        Log::Info("ping ran");
        // Sent from inside the handling of Ping, so the Pong line comes after "ping ran" in the
        // log. No command is bound to Pong here; its tracked line is its only trace.
        SendNotice(TestNoticeKey::Pong);
    }
};
class BadPayloadCommand : public Quillon::Patterns::CustomCommand<std::vector<BadText>> {
public:
    void Execute(const std::vector<BadText>&) override { Dispatched().push_back("bad payload dispatched"); }
};

class InnerExtension : public Extension {};
class OuterExtension : public Extension {
protected:
    void Extend() override {
        Extension::Extend();
        // Installed from within another extension. The expected log has no install line for it,
        // only a removal line, because installs are logged at the top level alone.
        InstallExtension<InnerExtension>();
        BindCommand<PingCommand>(TestNoticeKey::Ping);
        BindCommand<BadPayloadCommand>(TestNoticeKey::Bad);
    }
    void CleanUp() override {
        // Undone while the outer extension is still being removed, so the inner removal is logged
        // before the outer one.
        RemoveExtension<InnerExtension>();
        UnbindCommand<PingCommand>(TestNoticeKey::Ping);
        UnbindCommand<BadPayloadCommand>(TestNoticeKey::Bad);
        Extension::CleanUp();
    }
};
class NeverInstalledExtension : public Extension {};

class TestApplicationFacade : public Engine::ApplicationFacade {
protected:
    void OnPostInitialize() override { InstallExtension(std::make_shared<OuterExtension>()); }
    void OnPreDestroy() override {
        RemoveExtension<OuterExtension>();
        // Removing an extension that was not installed still has to leave a removal line, which
        // the first test expects as its last entry.
        RemoveExtension<NeverInstalledExtension>();
    }
};

class ApplicationFacadeTest : public LogTesting::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        Dispatched().clear();
        Engine::Utils::AsyncCall::ResetForTests();
    }
    void TearDown() override {
        // Covers a test that stopped at a failed assertion before it removed the core. After a
        // test that did remove it, this call finds nothing left, and its result is ignored.
        Facade::RemoveCore<TestApplicationFacade>();
        Engine::Utils::AsyncCall::ResetForTests();
        LogFixture::TearDown();
    }

    // The kept lines of the log files, without their time and level.
    std::vector<std::string> FileLines() const {
        const auto path = Platform::Storage::Folders::TemporaryCache() / "Logs" / "current.log";
        // Binary mode hands the bytes to DecodeLogText unchanged, without line-ending conversion
        // on platforms that have it.
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> lines;
        for (const auto& chunk : LogTesting::DecodeLogText(text)) {
            std::istringstream chunkLines(chunk);
            for (std::string line; std::getline(chunkLines, line);)
                lines.push_back(line.substr(line.find("] ") + 2));
        }
        return lines;
    }

    // As a member it exists before SetUp runs and is destroyed after TearDown, so the temporary
    // folders cover the whole life of the log.
    Platform::Storage::TemporaryFolderRoots folders;
};

TEST_F(ApplicationFacadeTest, LogsTopLevelInstallsAndEveryRemovalAndWritesThemOutAtShutDown) {
    auto facade = Facade::NewCore<TestApplicationFacade>();
    facade->SendNotice(TestNoticeKey::Ping);
    // The removal has to come before the file is read, and its own lines belong to the expected
    // list.
    ASSERT_TRUE(Facade::RemoveCore<TestApplicationFacade>());
    // Nothing was flushed before the quit (no error line): the lines reach the file only because
    // the shut-down writes the pending chunk before it purges the log.
    const std::vector<std::string> expected{
        "ApplicationFacade::InstallExtension - The OuterExtension has been installed",
        "SendNotice(Key:TestNoticeKey.Ping)",
        "ApplicationFacadeTest::Execute - ping ran",
        "SendNotice(Key:TestNoticeKey.Pong)",
        "ApplicationFacade::RemoveExtension - The InnerExtension has been removed",
        "ApplicationFacade::RemoveExtension - The OuterExtension has been removed",
        "ApplicationFacade::RemoveExtension - The NeverInstalledExtension has been removed",
    };
    EXPECT_EQ(FileLines(), expected);
    // The sink is released (its writer thread finished) and the routines are gone.
    EXPECT_EQ(Log::Logger(), nullptr);
    EXPECT_FALSE(Engine::Utils::AsyncCall::IsInitialized());
}

TEST_F(ApplicationFacadeTest, ANoticeWhoseLineFailsIsStillDispatched) {
    auto facade = Facade::NewCore<TestApplicationFacade>();
    // One element is enough: writing its text raises inside the list, while the command must still
    // receive the payload.
    facade->SendNotice(TestNoticeKey::Bad, std::vector<BadText>(1));
    EXPECT_EQ(Dispatched(), std::vector<std::string>{"bad payload dispatched"});
    ASSERT_TRUE(Facade::RemoveCore<TestApplicationFacade>());
    const auto lines = FileLines();
    // The line is looked up as a whole, so it must end right after the opening bracket, where the
    // first element raised.
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "SendNotice<List<BadText>>(Key:TestNoticeKey.Bad, Value:["),
        lines.end());
}

TEST_F(ApplicationFacadeTest, SendAndCacheDispatchesWithoutTracking) {
    auto facade = Facade::NewCore<TestApplicationFacade>();
    facade->SendAndCacheNotice(TestNoticeKey::Bad, std::vector<BadText>(1));
    EXPECT_EQ(Dispatched().size(), 1u);
    ASSERT_TRUE(Facade::RemoveCore<TestApplicationFacade>());
    // The payload is the one whose line would break off. Even a broken line would contain
    // "SendNotice", so its absence shows that no tracking was attempted.
    for (const auto& line : FileLines()) EXPECT_EQ(line.find("SendNotice"), std::string::npos) << line;
}

TEST_F(ApplicationFacadeTest, ShutDownStopsTheRoutinesOfTheHost) {
    Platform::GameEngine engine;
    auto host = engine.CreateObject("Main")->AddComponent<Platform::Component>();
    Engine::Utils::AsyncCall::Initialize(host);
    auto facade = Facade::NewCore<TestApplicationFacade>();
    int steps = 0;
    // The counter is a parameter and not a capture, so the coroutine frame holds its own reference
    // and does not depend on the lambda object. The loop has no end; only stopping the routine
    // from outside can halt the count.
    auto count = [](int& counter) -> Platform::Routine {
        for (;;) {
            ++counter;
            co_await Platform::NextFrame{};
        }
    };
    Engine::Utils::AsyncCall::StartRoutine(count(steps));
    engine.Step(0.016);
    ASSERT_TRUE(Facade::RemoveCore<TestApplicationFacade>());
    // Taken after the removal, so the three further frames must leave it unchanged. The engine
    // itself keeps running, which shows the shut-down stopped the routine and not the frames.
    const int before = steps;
    engine.StepFrames(3, 0.016);
    EXPECT_EQ(steps, before);
    EXPECT_EQ(engine.RunningRoutineCount(), 0u);
}

}  // namespace AppFacadeTest

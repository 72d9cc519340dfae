/*
 * Runs server calls without a network and lets a test step them frame by frame. A service call
 * passes through the queue into the in-memory transport, the test supplies the answer, and the
 * next frame carries it to commands that append it to static lists. The facade, call sources and
 * services are rebuilt for each test, while the lists outlive a test and are cleared around it. A
 * derived fixture can swap the transport, but must run the base set-up before it changes a source
 * or registers a service of its own.
 */
#pragma once
// A game facade with the HTTP feature installed over an in-memory transport, a headless engine
// whose virtual clock drives the queue and the transfers, a test call configuration with its
// service, and response commands that record what reaches them.
#include "Engine/Http/API/ApiConfigBase.h"
#include "Engine/Http/API/ApiServiceBase.h"
#include "Engine/Http/API/HttpCommands.h"
#include "Engine/Http/API/HttpNoticeKey.h"
#include "Engine/Http/API/HttpResponse.h"
#include "Engine/Http/API/PlatformWebRequestProvider.h"
#include "Engine/Http/API/RequestQueueProxies.h"
#include "Engine/Http/HttpExtension.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/LogTestSupport.h"
#include "Framework/Quillon.h"
#include "Platform/Engine/GameEngine.h"
#include "Platform/Engine/RootComponent.h"
#include "Platform/Http/MemoryHttpTransport.h"
#include "Support/Retrieve.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace HttpTesting {

using namespace Engine::Http;
using Platform::Http::HttpResult;
using Platform::Http::MakeHttpResult;
using Platform::Http::MakeNetworkError;

class TestGameApiConfig final : public ApiConfigClass<TestGameApiConfig, ApiMethod::Post, ApiFileName::Game> {
public:
    using ApiConfigClass::ApiConfigClass;
    // The arguments of a request are matched to these parameters by position, so {"5", "1"} sends
    // level 5 and amount 1.
    HEATHMOOR_API_CALL(Echo, "echo", RequestParameter::Level, RequestParameter::Amount)
    HEATHMOOR_API_CALL(Plain, "plain")
    HEATHMOOR_API_CALL(Override, "override", RequestParameter::Lang, RequestParameter::Action,
                       RequestParameter::Level)
};

// With no file name the calls go to the server URL itself, as the GET test with its /broker
// address shows.
class TestRoundApiConfig final : public ApiConfigClass<TestRoundApiConfig, ApiMethod::Get, nullptr> {
public:
    using ApiConfigClass::ApiConfigClass;
    HEATHMOOR_API_CALL(Poll, "poll", RequestParameter::Message, RequestParameter::Code)
};

// The three bases differ in what they add to a call; this one appends the auth key as the last
// field, "ak".
class TestGameApiService final : public AuthKeyApiServiceBase<TestGameApiConfig> {};
class TestSetupApiService final : public DecodeApiServiceBase<TestGameApiConfig> {};
class TestRoundApiService final : public ApiServiceBase<TestRoundApiConfig> {};

// What reached the response commands, and how often the connection-lost message was asked for.
struct Received {
    // Static, because the facade creates the commands and a test has no instance to ask. Entries
    // stay in arrival order.
    static inline std::vector<std::pair<std::string, HttpResponsePtr>> responses;
    static inline std::vector<Engine::UI::SystemMessageData> messages;
    static void Clear() {
        responses.clear();
        messages.clear();
    }
};

class RecordResponseCommand : public Quillon::Patterns::CustomCommand<HttpResponsePtr> {
public:
    void Execute(const HttpResponsePtr& response) override {
        // One command class serves several calls, so the notice key is stored to tell whose
        // response this was.
        Received::responses.emplace_back(Key()->Text(), response);
    }
};

class RecordSystemMessageCommand : public Quillon::Patterns::CustomCommand<Engine::UI::SystemMessageData> {
public:
    void Execute(const Engine::UI::SystemMessageData& message) override {
        Received::messages.push_back(message);
    }
};

// A type of its own gives the tests their own core to create and remove.
class HttpTestFacade : public Quillon::Patterns::Facade {};

// The feature as the game installs it.
class TestHttpExtension : public HttpExtension {
protected:
    // These bindings are what make a RetryBadRequest or ClearBadRequests notice sent by a test act
    // on the bad-request list.
    void BindCommands(Quillon::Patterns::BindingTable& table) override {
        table.BindCommand<ShowInternetConnectionProblemCommand>(HttpNoticeKey::InternetConnectionProblem)
            .BindCommand<RetryBadRequestCommand>(HttpNoticeKey::RetryBadRequest)
            .BindCommand<ClearBadRequestsCommand>(HttpNoticeKey::ClearBadRequests);
    }
};

class HttpFixture : public LogTesting::LogFixture {
protected:
    // The facade has to exist before Sources() and Register() are used, since both go through it.
    void SetUp() override {
        LogFixture::SetUp();
        sink = InjectRecorder();
        Received::Clear();
        // The async-call state is static, so it is reset before it is tied to this test's root
        // component, and again in TearDown.
        Engine::Utils::AsyncCall::ResetForTests();
        Engine::Utils::AsyncCall::Initialize(root);
        // The virtual call is made here and not in a constructor, where a derived fixture's
        // override would not be chosen yet.
        WebRequestFacility::SetShared(std::make_shared<WebRequestFacility>(TransportToUse()));

        facade = Quillon::Patterns::Facade::NewCore<HttpTestFacade>();
        facade->InstallExtension(std::make_shared<TestHttpExtension>());
        facade->BindCommand<RecordSystemMessageCommand>(Engine::UI::UINoticeKey::ShowSystemMessage);

        auto& sources = Sources();
        sources.serverUrl = Text("http://Game.Example:80/srv/");
        sources.clientVersion = Text("1.4.2");
        sources.network = Text("gst");
        sources.language = Text("en");
        sources.vendor = Text("web");
        sources.protocol = Text("2");
        sources.authKey = Text("key-1");

        gameService = Register<TestGameApiService>();
        setupService = Register<TestSetupApiService>();
        roundService = Register<TestRoundApiService>();
        // Each call has its own response key, so a call added to a config must be listed here too
        // before its replies are recorded.
        for (const ApiConfigBase* config : std::initializer_list<const ApiConfigBase*>{
                 &TestGameApiConfig::Echo(), &TestGameApiConfig::Plain(), &TestGameApiConfig::Override(),
                 &TestRoundApiConfig::Poll()})
            facade->BindCommand<RecordResponseCommand>(config->ResponseNoticeKey());
    }

    // Undoes SetUp from the facade down, with the log fixture last, so logging outlives the things
    // that may write to it.
    void TearDown() override {
        Quillon::Patterns::Facade::RemoveCore<HttpTestFacade>();
        WebRequestFacility::SetShared(nullptr);
        Engine::Utils::AsyncCall::ResetForTests();
        Received::Clear();
        LogFixture::TearDown();
    }

    // The transport the feature sends through.
    virtual std::shared_ptr<Platform::Http::IHttpTransport> TransportToUse() { return transport; }

    template <class TService>
    std::shared_ptr<TService> Register() {
        auto service = std::make_shared<TService>();
        facade->RegisterProxy(Quillon::TypeKey::Of<TService>(), service);
        return service;
    }

    // The value is captured by copy, so a temporary string may be passed; nullopt makes a source
    // that has no value.
    static ApiCallSources::Text Text(std::optional<std::string> value) {
        return [value](Quillon::Interfaces::IFacade&) { return value; };
    }
    // Returned by reference so that a test can replace a single source after SetUp, such as the
    // server URL.
    ApiCallSources& Sources() { return TestSupport::Retrieve<ApiCallSourcesProxy>(*facade)->Data; }
    std::shared_ptr<PendingRequestProxy> Queue() {
        return TestSupport::Retrieve<PendingRequestProxy>(*facade);
    }
    std::shared_ptr<BadRequestProxy> BadList() { return TestSupport::Retrieve<BadRequestProxy>(*facade); }

    // One frame of `dt` seconds; the device's clocks move with it, as in a real-time run.
    void Frame(double dt = 0.01) {
        // The device clock moves before the engine steps, so code run in the step already sees the
        // new time. Calling engine.Step alone would leave the transfer timeout standing still.
        clock->Advance(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(dt)));
        engine.Step(dt);
    }
    void Frames(int count, double dt = 0.01) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }

    // Answers the transfer in flight sent `index`-th (0 first) on the next poll.
    void AnswerSent(std::size_t index, HttpResult result) {
        // The index counts all transfers sent so far, answered ones included. A failed assertion
        // leaves just this helper, and the test goes on.
        ASSERT_LT(index, transport->Sent().size());
        ASSERT_TRUE(transport->Answer(transport->Sent()[index]->Id(), std::move(result)));
    }
    // Answers every transfer in flight with the same result and runs a frame.
    void AnswerAllInFlight(const HttpResult& result) {
        for (const auto& transfer : transport->InFlight())
            EXPECT_TRUE(transport->Answer(transfer->Id(), result));
        Frame();
    }
    // Keys come in arrival order, with one entry per response, so repeats are kept.
    std::vector<std::string> ReceivedKeys() const {
        std::vector<std::string> keys;
        for (const auto& [key, response] : Received::responses) keys.push_back(key);
        return keys;
    }
    // Every kept log line so far.
    std::vector<std::string> LogLines() { return LogTesting::KeptLines(*sink); }
    // Whether a kept line holds `text`; how many kept lines at a level letter ("W", "E") hold it.
    bool Logged(const std::string& text) { return TestSupport::HasLine(LogLines(), text); }
    int CountLogged(const std::string& level, const std::string& text) {
        return static_cast<int>(TestSupport::CountLines(LogLines(), text, level));
    }

    // Must stay above root, whose initializer uses the engine: members are built in the order they
    // are declared.
    Platform::GameEngine engine;
    std::shared_ptr<Platform::RootComponent> root =
        engine.CreateObject("Main")->AddComponent<Platform::RootComponent>();
    // Made for every fixture, even one that overrides TransportToUse; there Sent() says nothing
    // about the real traffic.
    std::shared_ptr<Platform::Http::MemoryHttpTransport> transport =
        std::make_shared<Platform::Http::MemoryHttpTransport>();
    std::shared_ptr<LogTesting::RecordingLogger> sink;
    std::shared_ptr<HttpTestFacade> facade;
    std::shared_ptr<TestGameApiService> gameService;
    std::shared_ptr<TestSetupApiService> setupService;
    std::shared_ptr<TestRoundApiService> roundService;
};

}  // namespace HttpTesting

// The request queue on the engine's virtual clock: spacing, retries, the bad-request list and
// its replay, and what reaches the response commands.
#include "HttpTestSupport.h"

#include "Engine/Http/API/ApiResponseCommand.h"
#include "Engine/LoadingProgress/API/ILoadingProgressProxy.h"

#include <boost/json.hpp>

#include <algorithm>

namespace {

using namespace HttpTesting;

HttpResult Ok(std::string body = R"({"ok":1})") {
    return MakeHttpResult(200, std::move(body));
}
// A failure without any HTTP status, which the queue retries, unlike a 4xx or 5xx answer.
HttpResult NoConnection() {
    return MakeNetworkError("Failed to connect to game.example port 80");
}

class RequestQueueTest : public HttpFixture {
protected:
    // The level serves as a label that tells requests apart in the transport, in LevelOf and in
    // AnswerBy.
    void Echo(const char* level) { gameService->Request(TestGameApiConfig::Echo(), {level, "1"}); }
    // The "level" field of the transfer sent `index`-th.
    std::string LevelOf(std::size_t index) {
        // Sent() keeps answered transfers, so an index stays valid for the whole test. A transfer
        // without the field, such as a poll, gives "?".
        const auto fields = transport->Sent().at(index)->Request().Fields();
        for (const auto& [name, value] : *fields)
            if (name == "level") return value;
        return "?";
    }
    // In arrival order; a network error shows as 0.
    std::vector<std::int64_t> ReceivedStatuses() const {
        std::vector<std::int64_t> statuses;
        for (const auto& [key, response] : Received::responses) statuses.push_back(response->StatusCode);
        return statuses;
    }
    void Reconnect() { facade->SendNotice(HttpNoticeKey::RetryBadRequest); }
    // Every transfer is answered on the next poll by `answer` of its "level" field.
    template <class Answer>
    void AnswerBy(Answer answer) {
        // The function is copied into the handler but runs for each request, so a lambda that
        // captures a flag by reference sees later changes. This is how tests bring the server back
        // halfway through.
        transport->SetHandler(
            [answer](const Platform::Http::HttpRequest& request) -> std::optional<HttpResult> {
                const auto fields = request.Fields();
                for (const auto& [name, value] : *fields)
                    if (name == "level") return answer(value);
                // Polls have no level and end up here, so a test can answer them apart from the
                // echo calls.
                return answer("");
            });
    }
};

TEST_F(RequestQueueTest, QueuedRequestsStartTheSpacingApartAndRepliesComeInArrivalOrder) {
    Echo("1");
    Echo("2");
    Echo("3");
    // The queue was idle, so the first request left within the call, before any frame ran.
    EXPECT_EQ(transport->Sent().size(), 1u);
    Frames(4);  // 0.04 s
    EXPECT_EQ(transport->Sent().size(), 1u);
    Frame();  // 0.05 s
    EXPECT_EQ(transport->Sent().size(), 2u);
    // Another 0.05 s brings the time to 0.10 s and the third request.
    Frames(5);
    EXPECT_EQ(transport->Sent().size(), 3u);
    Frames(10);
    // The queue stops once it has nothing left to start, though all three transfers are still
    // unanswered.
    EXPECT_FALSE(Queue()->IsQueueRunning());

    // The last request is answered a frame ahead of the other two, so delivery has to follow
    // arrival and not sending: 3, 1, 2.
    AnswerSent(2, Ok(R"({"n":3})"));
    Frame();
    AnswerSent(0, Ok(R"({"n":1})"));
    AnswerSent(1, Ok(R"({"n":2})"));
    Frame();
    ASSERT_EQ(Received::responses.size(), 3u);
    std::vector<std::int64_t> order;
    for (const auto& [key, response] : Received::responses)
        order.push_back(response->Body->at("n").as_int64());
    EXPECT_EQ(order, (std::vector<std::int64_t>{3, 1, 2}));

    // An idle queue starts the next request at once.
    Echo("4");
    EXPECT_EQ(transport->Sent().size(), 4u);
}

TEST_F(RequestQueueTest, NetworkErrorsAreRetriedSilentlyAndOnlyTheOutcomeIsDelivered) {
    Echo("1");
    AnswerSent(0, NoConnection());
    Frame();
    EXPECT_EQ(transport->Sent().size(), 2u);  // retried at once, not through the queue
    EXPECT_TRUE(Received::responses.empty());
    // The request is listed from its first failure, while the retry is still under way, and leaves
    // the list with the good reply.
    EXPECT_EQ(BadList()->Count(), 1u);
    AnswerSent(1, Ok());
    Frame();
    EXPECT_EQ(ReceivedStatuses(), (std::vector<std::int64_t>{200}));
    EXPECT_TRUE(BadList()->IsEmpty());
    EXPECT_TRUE(Received::messages.empty());
    // The retry just started is already counted: of the three allowed, two are left. The URL is
    // the normalised one.
    const auto lines = LogLines();
    EXPECT_NE(
        std::find(lines.begin(), lines.end(),
                  "03:07:09 - [W] RequestQueueProxies::ProcessResponse - The request to "
                  "http://game.example/srv/api.game.php failed with a network error; retrying (2 left)"),
        lines.end());
}

TEST_F(RequestQueueTest, FourNetworkErrorsGiveOneFailureOneListEntryAndOneMessage) {
    Echo("1");
    // Each pass first checks that exactly one more attempt has gone out, then fails it: the first
    // try and three retries make four.
    for (std::size_t attempt = 0; attempt < 4; ++attempt) {
        ASSERT_EQ(transport->Sent().size(), attempt + 1);
        AnswerSent(attempt, NoConnection());
        Frame();
    }
    // Gives a wrong fifth attempt ten frames in which to show itself.
    Frames(10);
    EXPECT_EQ(transport->Sent().size(), 4u);
    ASSERT_EQ(Received::responses.size(), 1u);
    EXPECT_TRUE(Received::responses[0].second->IsNetworkError);
    EXPECT_EQ(Received::responses[0].second->StatusCode, 0);
    EXPECT_FALSE(Received::responses[0].second->Body);
    EXPECT_EQ(BadList()->Count(), 1u);
    // Later failures of the same request do not overwrite its entry, so a replay starts with all
    // three retries again.
    EXPECT_EQ(BadList()->Peek().RemainingRetries, 3u);  // as it was first pushed
    EXPECT_EQ(Received::messages.size(), 1u);
}

TEST_F(RequestQueueTest, HttpFailureIsNotRetriedAndReconnectReplaysWithFullRetries) {
    Echo("1");
    AnswerSent(0, MakeHttpResult(500, "oops"));
    // Three frames are enough for a retry, which would start in the frame that brings the answer.
    Frames(3);
    EXPECT_EQ(transport->Sent().size(), 1u);
    EXPECT_EQ(ReceivedStatuses(), (std::vector<std::int64_t>{500}));
    ASSERT_EQ(Received::messages.size(), 1u);

    Reconnect();
    ASSERT_EQ(transport->Sent().size(), 2u);
    // The replay sends the stored form again and does not build a new one, so the bodies match
    // exactly.
    EXPECT_EQ(transport->Sent()[1]->Request().WireBody(), transport->Sent()[0]->Request().WireBody());
    // Index 1 is the replay and 2 to 4 are its retries; failing all four uses up the full
    // allowance.
    for (std::size_t attempt = 1; attempt <= 4; ++attempt) {
        AnswerSent(attempt, NoConnection());
        Frame();
    }
    EXPECT_EQ(transport->Sent().size(), 5u);    // the replay and its 3 retries
    EXPECT_EQ(Received::responses.size(), 2u);  // the 500, then the replay's outcome
    EXPECT_EQ(Received::messages.size(), 2u);
    EXPECT_EQ(BadList()->Count(), 1u);
}

TEST_F(RequestQueueTest, ReconnectReplaysTheBadListInOrder) {
    Echo("A");
    Echo("B");
    // B has to wait out the 0.05 s spacing before it is sent.
    Frames(5);
    ASSERT_EQ(transport->Sent().size(), 2u);
    AnswerAllInFlight(MakeHttpResult(503));
    EXPECT_EQ(BadList()->Count(), 2u);
    EXPECT_EQ(Received::messages.size(), 1u);  // one message for the outage, not one per request

    Reconnect();
    // Just the head of the list is started; the entry behind it waits for the head's good reply.
    ASSERT_EQ(transport->Sent().size(), 3u);
    EXPECT_EQ(LevelOf(2), "A");
    Reconnect();  // A is under way: not started twice
    EXPECT_EQ(transport->Sent().size(), 3u);
    AnswerSent(2, Ok());
    Frame();
    ASSERT_EQ(transport->Sent().size(), 4u);  // A's good reply starts B
    EXPECT_EQ(LevelOf(3), "B");
    AnswerSent(3, Ok());
    Frame();
    EXPECT_TRUE(BadList()->IsEmpty());
    // Both failures were delivered when they happened, and each replay delivers its own outcome as
    // well.
    EXPECT_EQ(ReceivedStatuses(), (std::vector<std::int64_t>{503, 503, 200, 200}));
    // With the list empty, the last good reply has nothing more to replay.
    Frames(10);
    EXPECT_EQ(transport->Sent().size(), 4u);
}

// A poll asked once a second through a 90 s outage: each poll supersedes the last, so the list
// holds one; while the message is up the polls go 1, 2, 4 ... 30 s apart; one message in all;
// RECONNECT replays the list once the server is back, the newest poll only.
TEST_F(RequestQueueTest, APollIsSupersededByTheNextAndBacksOffWhileTheConnectionIsLost) {
    // Captured by reference below, so setting it to true changes the answers from then on.
    bool serverBack = false;
    // The two calls fail in different ways: A with a network error that is retried, the polls with
    // a 503 that is not.
    AnswerBy([&](const std::string& level) {
        return serverBack ? Ok() : level == "A" ? NoConnection() : MakeHttpResult(503);
    });
    // Polls are GET requests with the action in the URL, while A carries its action in the form,
    // so this text finds polls alone.
    const auto polled = [&] {
        return std::count_if(transport->Sent().begin(), transport->Sent().end(), [](const auto& transfer) {
            return transfer->Request().WireUrl().find("action=poll") != std::string::npos;
        });
    };
    std::vector<double> sentAt;
    // Each pass is one second of game time, 100 frames of 0.01 s, with one poll asked at its
    // start.
    for (int second = 0; second < 90; ++second) {
        const auto before = polled();
        roundService->Poll(TestRoundApiConfig::Poll(), {"m", std::to_string(second)});
        if (second == 10) Echo("A");  // another call failing meanwhile
        Frames(100);
        // Records the second in which a poll really went out; the ones held back add nothing to
        // the transport.
        if (polled() > before) sentAt.push_back(second);
    }
    // The gaps are 1, 2, 4, 8, 16 and then 30 in place of 32. The next poll would be due at 91 s,
    // after the loop has ended.
    EXPECT_EQ(sentAt, (std::vector<double>{0, 1, 3, 7, 15, 31, 61}));
    EXPECT_EQ(Received::messages.size(), 1u);
    EXPECT_EQ(BadList()->Count(), 2u);  // "A" and the newest poll
    // An empty poll key means that the head is A. It was listed during second 10, and each later
    // poll replaced the older one behind it.
    EXPECT_EQ(BadList()->Peek().PollKey, "");

    serverBack = true;
    const auto before = transport->Sent().size();
    Reconnect();
    Frames(10);
    // One replay for A and one for the single poll that was kept.
    ASSERT_EQ(transport->Sent().size(), before + 2);
    EXPECT_EQ(LevelOf(before), "A");
    // The poll of second 61 was the last to be sent. Those asked from 62 to 89 were held back and
    // never joined the list.
    EXPECT_NE(transport->Sent()[before + 1]->Request().WireUrl().find("code=61"), std::string::npos)
        << transport->Sent()[before + 1]->Request().WireUrl();
    EXPECT_TRUE(BadList()->IsEmpty());
    // The outage is over: the next second's poll goes at once.
    roundService->Poll(TestRoundApiConfig::Poll(), {"m", "90"});
    Frames(10);
    EXPECT_EQ(transport->Sent().size(), before + 3);
    EXPECT_EQ(Received::messages.size(), 1u);
}

TEST_F(RequestQueueTest, Status401IsAGoodReplyThatReplaysTheFirstBadRequest) {
    // A fails with a 404 and becomes the entry that a later good reply should replay.
    Echo("A");
    AnswerSent(0, MakeHttpResult(404));
    Frame();
    Frames(100);  // the replay spacing
    Echo("B");
    Frames(5);
    ASSERT_EQ(transport->Sent().size(), 2u);
    // Even with an error in its body, a 401 proves that the server answers, so it counts as good
    // for the list.
    AnswerSent(1, MakeHttpResult(401, R"({"error":{"code":"AUTH"}})"));
    Frame();
    EXPECT_EQ(BadList()->Count(), 1u);  // A stays until its own good reply
    ASSERT_EQ(transport->Sent().size(), 3u);
    EXPECT_EQ(LevelOf(2), "A");
    EXPECT_EQ(ReceivedStatuses(), (std::vector<std::int64_t>{404, 401}));
    // The message comes from the 404; the 401 adds none.
    EXPECT_EQ(Received::messages.size(), 1u);
}

// A server that refuses one call for good, while the other calls go through: the good replies
// replay the refused call spaced 1, 2, 4, 8, 16 s apart, each failure kept silently.
TEST_F(RequestQueueTest, ReplaysStartedByGoodRepliesAreSpacedAndFailSilently) {
    AnswerBy([](const std::string& level) { return level == "A" ? MakeHttpResult(500) : Ok(); });
    Echo("A");
    Frames(2);
    EXPECT_EQ(ReceivedStatuses(), (std::vector<std::int64_t>{500}));
    // The first failure is the one the player is told about; the silent replays below are measured
    // against it.
    ASSERT_EQ(Received::messages.size(), 1u);

    std::vector<double> replayedAt;
    for (int tick = 0; tick < 400; ++tick) {  // 40 s: a good reply every 0.1 s
        Echo("B");
        // Taken after B has been sent, so the loop below looks at what the frames added.
        const auto before = transport->Sent().size();
        Frames(10);
        for (std::size_t i = before; i < transport->Sent().size(); ++i)
            if (LevelOf(i) == "A") replayedAt.push_back(engine.UnscaledTime());
    }
    // Gaps of 1, 2, 4, 8 and 16 s add up to 31 s. The next gap of 32 s would end at about 63 s,
    // beyond the 40 s run.
    ASSERT_EQ(replayedAt.size(), 5u);
    // Each gap is the spacing, give or take the 0.1 s between two good replies.
    double previous = 0, spacing = 1;
    // The first gap is measured from time zero, which is close enough because A failed within the
    // first two frames.
    for (const double at : replayedAt) {
        // The small tolerance absorbs rounding in the summed frame times. A replay may come late,
        // as it has to wait for a good reply, but not early.
        EXPECT_GE(at - previous, spacing - 1e-6);
        EXPECT_LT(at - previous, spacing + 0.15);
        previous = at;
        spacing *= 2;
    }
    EXPECT_EQ(Received::messages.size(), 1u);
    const auto statuses = ReceivedStatuses();
    // Failed replays started by good replies are kept from the response commands, so the one 500
    // is from the first attempt.
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 500), 1);
    EXPECT_EQ(BadList()->Count(), 1u);
    // The log is where the silent failures show, with one warning for each of the five replays.
    const auto lines = LogLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find(
                                           "[W] RequestQueueProxies::NoteFailure - The replay of the request "
                                           "to http://game.example/srv/api.game.php failed again with status "
                                           "500; it stays on the bad-request list") != std::string::npos;
                            }),
              5);

    // RECONNECT replays at once, delivers the outcome and starts the spacing again from 1 s.
    Received::Clear();
    const auto before = transport->Sent().size();
    Reconnect();
    // The request goes out inside the notice, without waiting for the 32 s spacing reached by now.
    ASSERT_EQ(transport->Sent().size(), before + 1);
    EXPECT_EQ(LevelOf(before), "A");
    Frames(2);
    // A failure after RECONNECT is delivered and opens the message again, because the player asked
    // for this attempt.
    EXPECT_EQ(ReceivedStatuses(), (std::vector<std::int64_t>{500}));
    EXPECT_EQ(Received::messages.size(), 1u);
    const auto afterReconnect = transport->Sent().size();
    // 1.2 s of good replies: past a spacing of 1 s but short of the 2 s that follows it, so one
    // replay fits.
    for (int tick = 0; tick < 12; ++tick) {
        Echo("B");
        Frames(10);
    }
    std::size_t replays = 0;
    // The comparison adds 1 for each transfer of A and 0 for the others.
    for (std::size_t i = afterReconnect; i < transport->Sent().size(); ++i) replays += LevelOf(i) == "A";
    EXPECT_EQ(replays, 1u);
}

TEST_F(RequestQueueTest, AReplayThatSucceedsIsDeliveredAndEndsTheSpacing) {
    bool serverBack = false;
    AnswerBy(
        [&](const std::string& level) { return level == "A" && !serverBack ? MakeHttpResult(503) : Ok(); });
    Echo("A");
    Frames(2);
    // 1.5 s, past the first spacing of 1 s, so that B's good reply is allowed to replay A.
    Frames(150);
    Echo("B");
    Frames(5);  // replays A, which fails again (silently)
    // A, B and the replay of A. Its 503 is missing from the statuses checked next.
    ASSERT_EQ(transport->Sent().size(), 3u);
    EXPECT_EQ(ReceivedStatuses(), (std::vector<std::int64_t>{503, 200}));
    serverBack = true;
    Frames(200);  // past the doubled spacing
    Echo("B");
    Frames(5);
    // The second B and, started by its reply, the replay of A at index 4.
    ASSERT_EQ(transport->Sent().size(), 5u);
    EXPECT_EQ(LevelOf(4), "A");
    // The last two are B's reply and then A's: a replay that succeeds is delivered like any other
    // response.
    EXPECT_EQ(ReceivedStatuses(), (std::vector<std::int64_t>{503, 200, 200, 200}));
    EXPECT_TRUE(BadList()->IsEmpty());
    EXPECT_EQ(Received::messages.size(), 1u);
}

// A response command that cannot use a good reply refuses it: the request goes back on the list
// and the connection-lost message opens, so the player can ask again.
class RefusingResponseCommand : public ApiResponseCommand {
public:
    // Static because the facade creates the command; the test has to reset it, as the value
    // outlives a test.
    static inline int refusals = 0;

protected:
    void OnResponse(const boost::json::object& body, const HttpResponse&) override {
        // A body without "wanted" stands for a reply that is well formed but of no use to the
        // command.
        if (!body.contains("wanted")) {
            ++refusals;
            RefuseReply();
        }
    }
};

TEST_F(RequestQueueTest, ARefusedGoodReplyKeepsTheRequestForAReconnect) {
    RefusingResponseCommand::refusals = 0;
    // The outcome is judged here by the refusal count, the list and the messages, not by the
    // recorded responses.
    facade->BindCommand<RefusingResponseCommand>(TestGameApiConfig::Echo().ResponseNoticeKey());
    Echo("A");
    // The status is 200, so nothing but the command's refusal can put the request on the list.
    AnswerSent(0, Ok("{}"));
    Frame();
    EXPECT_EQ(RefusingResponseCommand::refusals, 1);
    EXPECT_EQ(BadList()->Count(), 1u);
    EXPECT_EQ(Received::messages.size(), 1u);

    Reconnect();
    ASSERT_EQ(transport->Sent().size(), 2u);
    EXPECT_EQ(LevelOf(1), "A");
    AnswerSent(1, Ok(R"({"wanted":1})"));
    Frame();
    // The second reply has the field, so it is accepted, and neither the refusals nor the messages
    // grow.
    EXPECT_EQ(RefusingResponseCommand::refusals, 1);
    EXPECT_TRUE(BadList()->IsEmpty());
    EXPECT_EQ(Received::messages.size(), 1u);
}

TEST_F(RequestQueueTest, ARequestUnderWayIsNeverStartedAgainByAnotherGoodReply) {
    Echo("A");
    AnswerSent(0, NoConnection());
    Frame();  // A's automatic retry is under way
    ASSERT_EQ(transport->Sent().size(), 2u);
    Echo("B");
    Frames(5);
    ASSERT_EQ(transport->Sent().size(), 3u);
    // A good reply normally replays the head of the list. That is A, but its retry is still
    // unanswered.
    AnswerSent(2, Ok());
    Frame();
    // Still three: A, its retry and B. A fourth would mean that A was running twice.
    EXPECT_EQ(transport->Sent().size(), 3u);
    // A stays on the list while it runs, so being listed does not by itself mean that a request
    // may be started.
    EXPECT_TRUE(Queue()->IsInFlight(BadList()->Peek()));
    AnswerSent(1, Ok());
    Frame();
    EXPECT_TRUE(BadList()->IsEmpty());
    // One reply from B and one from A's retry; the network error before them was not delivered.
    EXPECT_EQ(ReceivedStatuses(), (std::vector<std::int64_t>{200, 200}));
}

TEST_F(RequestQueueTest, ATransferOverThirtySecondsOfRealTimeIsANetworkError) {
    Echo("1");
    // Game time alone (fast mode races it ahead of the device's clock) never times a transfer out.
    engine.StepFrames(600, 0.1);
    // 60 s of game time have passed without moving the device clock, and the transfer is still the
    // first one.
    EXPECT_EQ(transport->Sent().size(), 1u);
    // Stops 0.1 s short of the limit, so the next frame lands on 30 s and shows where the timeout
    // takes effect.
    Frame(29.9);
    EXPECT_EQ(transport->Sent().size(), 1u);
    Frame(0.1);
    EXPECT_EQ(transport->Sent().size(), 2u);  // timed out and retried
    // The queue cancels the transfer itself; the response it builds reports a timeout instead.
    EXPECT_EQ(transport->Sent()[0]->Result().errorText, "Transfer cancelled");
    // Each frame of 30 s times out one of the three retries, after which the failure is delivered.
    for (int i = 0; i < 3; ++i) Frame(30);
    ASSERT_EQ(Received::responses.size(), 1u);
    EXPECT_TRUE(Received::responses[0].second->IsNetworkError);
    EXPECT_EQ(transport->InFlightCount(), 0u);
    // The stamp is 30 s after the 03:07:09 at which the clock starts in these tests, so it belongs
    // to the first timeout.
    const auto lines = LogLines();
    EXPECT_NE(
        std::find(
            lines.begin(), lines.end(),
            "03:07:39 - [E] PlatformWebRequestProvider::BuildResponse - Http error: Operation timed out "
            "after 30000 milliseconds"),
        lines.end());
}

TEST_F(RequestQueueTest, ConnectionLostMessageHasNoCloseButtonWhileLoading) {
    // A loading display that reports itself active; the other members are fixed values or do
    // nothing.
    class LoadingBar : public Quillon::Patterns::Proxy<int>,
                       public Engine::LoadingProgress::ILoadingProgressProxy {
    public:
        bool IsActive() const override { return true; }
        float GetProgressLimit() const override { return 0; }
        void SetProgressLimit(float) override {}
        float GetProgress() const override { return 0; }
        void SetProgress(float) override {}
        void StartFakeProgress() override {}
        void StopFakeProgress() override {}
    };
    // Sent once without a loading proxy and once with an active one, so the two recorded messages
    // can be compared.
    facade->SendNotice(HttpNoticeKey::InternetConnectionProblem);
    // Registered under the interface, so that it can be looked up without knowing this local
    // class.
    facade->RegisterProxy<Engine::LoadingProgress::ILoadingProgressProxy>(std::make_shared<LoadingBar>());
    facade->SendNotice(HttpNoticeKey::InternetConnectionProblem);
    ASSERT_EQ(Received::messages.size(), 2u);
    const auto& message = Received::messages[0];
    EXPECT_EQ(message.Type, Engine::UI::SystemMessageType::Message);
    EXPECT_EQ(message.TitleTerm, "connectionLostTitle");
    EXPECT_EQ(message.MessageTerm, "connectionLostMessage");
    EXPECT_EQ(message.YesTerm, "RECONNECT");
    // Both notices are dereferenced below, so the test stops here if either is missing.
    ASSERT_TRUE(message.YesNotice && message.CloseNotice);
    // The confirm button replays the bad-request list and closing the message empties it.
    EXPECT_EQ(message.YesNotice->Key(), Quillon::NoticeKey(HttpNoticeKey::RetryBadRequest));
    EXPECT_FALSE(message.YesNotice->Body().has_value());
    EXPECT_EQ(message.CloseNotice->Key(), Quillon::NoticeKey(HttpNoticeKey::ClearBadRequests));
    EXPECT_FALSE(message.NoNotice);
    EXPECT_TRUE(message.CloseButtonVisible);
    EXPECT_FALSE(Received::messages[1].CloseButtonVisible);
}

TEST_F(RequestQueueTest, ClearingTheBadListDropsItsRequests) {
    Echo("A");
    AnswerSent(0, MakeHttpResult(502));
    Frame();
    // The same notice that closing the connection-lost message sends.
    facade->SendNotice(HttpNoticeKey::ClearBadRequests);
    EXPECT_TRUE(BadList()->IsEmpty());
    Echo("B");
    Frames(5);
    // Normally a good reply replays the head of the list, but after the clearing there is none.
    AnswerSent(1, Ok());
    Frame();
    Reconnect();
    Frames(5);
    // A and B once each; neither the good reply nor RECONNECT brought A back.
    EXPECT_EQ(transport->Sent().size(), 2u);
    EXPECT_EQ(ReceivedStatuses(), (std::vector<std::int64_t>{502, 200}));
}

TEST_F(RequestQueueTest, GetQueriesArePercentEncodedAndReplaceTheOldQuery) {
    // The address already has a query, which must be dropped and not extended.
    Sources().serverUrl = Text("http://round.example/broker?old=1");
    // The missing second argument still sends its field, with an empty value: "code=" at the end
    // of the URL.
    roundService->Request(TestRoundApiConfig::Poll(), {"a b&c=d+e/é", std::nullopt});
    ASSERT_EQ(transport->Sent().size(), 1u);
    const auto& request = transport->LastRequest();
    EXPECT_EQ(request.method, Platform::Http::HttpMethod::Get);
    // Space becomes %20 and not a plus, & becomes %26, = becomes %3D, + becomes %2B and / becomes
    // %2F. The accented letter becomes its two UTF-8 bytes, %C3%A9.
    EXPECT_EQ(request.WireUrl(),
              "http://round.example/broker?v=1.4.2&network=gst&lang=en&vendor=web&cpv=2&action=poll"
              "&message=a%20b%26c%3Dd%2Be%2F%C3%A9&code=");
    EXPECT_TRUE(request.WireBody().empty());
    // Log lines must leave the query out, since it carries what the caller sent.
    for (const auto& line : LogLines()) EXPECT_EQ(line.find("message="), std::string::npos) << line;
}

TEST_F(RequestQueueTest, ReplyBodiesNeverReachTheLog) {
    // Turned on so that the debug line about the response is written; otherwise the search below
    // would have nothing to find.
    Platform::BuildInfo::SetDebug(true);
    Echo("1");
    AnswerSent(0, Ok(R"({"authKey":"s3cret-key"})"));
    Frame();
    const auto debug = LogTesting::ConsoleTexts(Platform::ConsoleKind::Debug);
    // The log gives the status and the length of the body, here 24 bytes, in place of its text.
    EXPECT_NE(std::find_if(debug.begin(), debug.end(),
                           [](const std::string& t) {
                               return t.find("Response: status 200, 24 bytes") != std::string::npos;
                           }),
              debug.end());
    // Searches part of the value, so that a shortened copy in the log would be caught as well.
    for (const auto& kind :
         {Platform::ConsoleKind::Debug, Platform::ConsoleKind::Info, Platform::ConsoleKind::Error})
        for (const auto& text : LogTesting::ConsoleTexts(kind))
            EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
}

// A string literal cannot be a template argument, so the method name needs an array with static
// storage.
inline constexpr char kPut[] = "PUT";
class PutApiConfig final : public ApiConfigClass<PutApiConfig, kPut, ApiFileName::Game> {
public:
    using ApiConfigClass::ApiConfigClass;
    HEATHMOOR_API_CALL(Store, "store")
};
class PutApiService final : public ApiServiceBase<PutApiConfig> {};

TEST_F(RequestQueueTest, UnsupportedMethodIsLoggedAndNeverAnswered) {
    EXPECT_EQ(PutApiConfig::Store().RequestMethod(), "PUT");
    // The text is kept for the log, but it maps to no method the transport can use.
    EXPECT_EQ(PutApiConfig::Store().Method(), std::nullopt);
    facade->BindCommand<RecordResponseCommand>(PutApiConfig::Store().ResponseNoticeKey());
    // The service refuses the call itself, so nothing reaches the queue.
    Register<PutApiService>()->Request(PutApiConfig::Store(), {});
    // Skips the service and hands the queue a request with no method, to reach the queue's own
    // check.
    PendingRequest noMethod;
    noMethod.Uri = "http://game.example/";
    Queue()->ExecuteRequest(noMethod);
    Frames(3);
    EXPECT_TRUE(transport->Sent().empty());
    // A refused request is not a failed one: it is not listed, not answered and opens no message.
    EXPECT_TRUE(BadList()->IsEmpty());
    EXPECT_TRUE(Received::responses.empty());
    const auto lines = LogLines();
    for (const char* line :
         {"03:07:09 - [E] ApiServiceBase::Request - The request method \"PUT\" is unsupported",
          "03:07:09 - [E] RequestQueueProxies::ExecuteRequest - The request method \"\" is unsupported"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

TEST_F(RequestQueueTest, RemovingTheQueueDropsLateRepliesAndQueuedRequests) {
    Echo("1");
    Echo("2");
    // At this point the first request is in flight and the second is still waiting for its
    // spacing.
    facade->RemoveProxy(Quillon::TypeKey::Of<PendingRequestProxy>());
    // The transfer is still known to the transport and accepts an answer, but nobody is left to
    // deliver it.
    AnswerSent(0, Ok());
    Frames(10);
    // Ten frames are well past the 0.05 s spacing, so the second request would have been sent if
    // the queue still ran.
    EXPECT_EQ(transport->Sent().size(), 1u);
    EXPECT_TRUE(Received::responses.empty());
}

TEST_F(RequestQueueTest, BadListKeepsOneEntryPerRequest) {
    using Platform::Http::HttpMethod;
    // Forms are compared by the shared object and not by content: otherForm below is just as
    // empty, yet it counts as another request.
    auto form = std::make_shared<const Engine::Utils::FormFieldList>();
    auto handler = std::make_shared<const HttpReplyHandler>();
    PendingRequest a{3, HttpMethod::Post, "http://x/", form, handler, {}};
    // Differs from a in the retries left and nothing else, so it is the same request to the list.
    PendingRequest aRetried{1, HttpMethod::Post, "http://x/", form, handler, {}};
    PendingRequest otherForm{3, HttpMethod::Post, "http://x/",
                             std::make_shared<const Engine::Utils::FormFieldList>(), handler, {}};
    PendingRequest otherMethod{3, HttpMethod::Get, "http://x/", form, handler, {}};
    auto bad = BadList();
    bad->Push(a);
    bad->Push(aRetried);
    bad->Push(otherForm);
    bad->Push(otherMethod);
    // Four pushes leave three entries, since aRetried matches a.
    EXPECT_EQ(bad->Count(), 3u);
    // The entry keeps the 3 retries of the first push and does not take over the 1 of the second.
    EXPECT_EQ(bad->Peek().RemainingRetries, 3u);
    // Removal uses the same comparison, so passing aRetried takes out a, and otherForm moves to
    // the front.
    bad->Remove(aRetried);
    EXPECT_EQ(bad->Peek(), otherForm);
    bad->Clear();
    // Peek on an empty list gives an empty request, which callers can test with IsEmpty.
    EXPECT_TRUE(bad->Peek().IsEmpty());
}

}  // namespace

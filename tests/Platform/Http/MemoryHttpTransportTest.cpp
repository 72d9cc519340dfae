/*
 * Covers form encoding, the wire form of requests, the result helpers and the in-memory transport,
 * with no sockets involved. Send only queues a transfer, and Poll delivers its outcome. That
 * outcome can come from a handler, from a queue of canned answers, from an answer given to one
 * transfer by id, or from a timeout on a clock that moves when Advance is called. Cancel ends a
 * transfer outside this path, without its completion.
 */
#include "Platform/Http/MemoryHttpTransport.h"

#include "Platform/Console/Console.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace Platform::Http;

// The method has to be set explicitly, because a request without one behaves as a GET.
HttpRequest Post(std::string url, FormFields form = {}) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = std::move(url);
    request.form = std::move(form);
    return request;
}

TEST(HttpFormTest, EncodesInOrderAndDecodesBack) {
    const FormFields fields = {{"v", "1.2.3"}, {"lang", ""}, {"p", "a b&c=d+e/f?é~*"}, {"a", "1"}};
    const std::string encoded = EncodeForm(fields);
    // A space becomes + while a literal plus becomes %2B, which keeps decoding unambiguous. The
    // letter é is two UTF-8 bytes and gives %C3%A9; ~ is escaped and * is not.
    EXPECT_EQ(encoded, "v=1.2.3&lang=&p=a+b%26c%3Dd%2Be%2Ff%3F%C3%A9%7E*&a=1");
    EXPECT_EQ(DecodeForm(encoded), fields);
    EXPECT_EQ(DecodeForm(""), FormFields{});
    // A name without = gets an empty value, the empty piece between the two & is dropped, and %41
    // decodes to A.
    EXPECT_EQ(DecodeForm("a&&b=%41"), (FormFields{{"a", ""}, {"b", "A"}}));
    // A cut-off or non-hex escape fails the whole decode, in a name as well as in a value. That
    // differs from empty input, which is a valid empty form.
    for (const char* bad : {"a=%", "a=%4", "a=%zz", "%g1=1"}) EXPECT_EQ(DecodeForm(bad), std::nullopt) << bad;
}

TEST(HttpFormTest, WireFormOfEachMethod) {
    HttpRequest post = Post("http://h/x.php", {{"action", "go now"}});
    // A form that has fields takes precedence over the body.
    post.body = "ignored";
    EXPECT_EQ(post.WireBody(), "action=go+now");
    EXPECT_EQ(post.WireUrl(), "http://h/x.php");

    HttpRequest encoded = Post("http://h/x.php");
    // With no form the body goes out byte for byte, and Fields decodes it, so %20 reads back as a
    // space.
    encoded.body = "a=1&b=%20";
    EXPECT_EQ(encoded.WireBody(), "a=1&b=%20");
    EXPECT_EQ(encoded.Fields(), (FormFields{{"a", "1"}, {"b", " "}}));

    HttpRequest get;
    // The address already has a query, so the form joins it with &, and it goes in before the
    // fragment: ?x=1, then &y=2+3, then #top.
    get.url = "http://h/p?x=1#top";
    get.form = {{"y", "2 3"}};
    get.body = "ignored";
    EXPECT_EQ(get.WireUrl(), "http://h/p?x=1&y=2+3#top");
    EXPECT_EQ(get.WireBody(), "");
}

TEST(HttpResultTest, StatusErrorsCarryTheStatusLine) {
    EXPECT_EQ(MakeHttpResult(200, "{}").errorText, "");
    EXPECT_EQ(MakeHttpResult(404).errorText, "HTTP/1.1 404 Not Found");
    // A code with no known reason phrase ends after the number, without a trailing space.
    EXPECT_EQ(MakeHttpResult(599).errorText, "HTTP/1.1 599");
    EXPECT_FALSE(MakeHttpResult(500).networkError);
    EXPECT_TRUE(MakeHttpResult(500).IsHttpError());
    EXPECT_TRUE(MakeNetworkError("refused").networkError);
}

TEST(MemoryHttpTransportTest, AnswersOnTheNextPollInSendOrderAndKeepsRequests) {
    MemoryHttpTransport transport;
    std::vector<std::string> delivered;
    const auto first = transport.Send(Post("http://h/1", {{"a", "1"}}),
                                      [&](const HttpResult& r) { delivered.push_back("1:" + r.body); });
    const auto second = transport.Send(Post("http://h/2"), [&](const HttpResult& r) {
        delivered.push_back("2:" + std::to_string(r.statusCode));
    });
    // A canned answer is not tied to an address, so the transfer it goes to depends on send order
    // alone.
    transport.QueueAnswer(MakeHttpResult(200, "one"));
    EXPECT_EQ(transport.InFlightCount(), 2u);
    EXPECT_TRUE(delivered.empty());  // nothing happens before Poll

    transport.Poll();  // one canned answer: the older transfer takes it, the other waits
    EXPECT_EQ(delivered, std::vector<std::string>{"1:one"});
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(first->Result().completed);
    EXPECT_FALSE(second->IsDone());
    EXPECT_EQ(transport.InFlightCount(), 1u);

    transport.QueueAnswer(MakeHttpResult(503));
    transport.Poll();
    EXPECT_EQ(delivered, (std::vector<std::string>{"1:one", "2:503"}));
    EXPECT_EQ(second->Result().errorText, "HTTP/1.1 503 Service Unavailable");

    // Requests stay listed after their transfers finish, until ClearSent. Asking for the last one
    // then throws instead of returning a stale reference.
    ASSERT_EQ(transport.Requests().size(), 2u);
    EXPECT_EQ(transport.Requests()[0].Fields(), (FormFields{{"a", "1"}}));
    EXPECT_EQ(transport.LastRequest().url, "http://h/2");
    transport.ClearSent();
    EXPECT_THROW(transport.LastRequest(), std::out_of_range);
}

TEST(MemoryHttpTransportTest, OutOfOrderAnswersHandlerAndTimeout) {
    MemoryHttpTransport transport;
    std::vector<std::string> order;
    // The name is captured by value because the parameter is gone by the time the completion runs;
    // the list is captured by reference so that all completions share it.
    const auto track = [&](std::string name) {
        return [&order, name](const HttpResult&) { order.push_back(name); };
    };
    transport.SetHandler([](const HttpRequest& request) -> std::optional<HttpResult> {
        // Returning no result leaves the transfer in flight, so it can be answered by id or time
        // out later.
        if (request.url.ends_with("/hold")) return std::nullopt;
        return MakeHttpResult(200, "handled " + request.url);
    });
    auto slowRequest = Post("http://h/hold");
    slowRequest.timeoutSeconds = 30;
    const auto slow = transport.Send(slowRequest, track("slow"));
    const auto picked = transport.Send(Post("http://h/hold"), track("picked"));
    const auto handled = transport.Send(Post("http://h/any"), track("handled"));
    // Answers the second of two transfers to the same address, which shows that the id decides and
    // that the older one keeps waiting.
    ASSERT_TRUE(transport.Answer(picked->Id(), MakeHttpResult(201)));
    transport.Poll();
    EXPECT_EQ(order, (std::vector<std::string>{"picked", "handled"}));
    EXPECT_EQ(handled->Result().body, "handled http://h/any");
    EXPECT_FALSE(transport.Answer(picked->Id(), MakeHttpResult(200)));  // no longer in flight

    // After 29 of 30 seconds the transfer must still be open. One more second reaches the limit
    // exactly, which already counts as timed out, and the text gives it in milliseconds: 30 * 1000
    // = 30000.
    transport.Advance(29);
    transport.Poll();
    EXPECT_FALSE(slow->IsDone());
    transport.Advance(1);
    transport.Poll();
    ASSERT_TRUE(slow->IsDone());
    EXPECT_TRUE(slow->Result().networkError);
    EXPECT_EQ(slow->Result().errorText, "Operation timed out after 30000 milliseconds");
    EXPECT_EQ(order.back(), "slow");
    EXPECT_EQ(transport.InFlightCount(), 0u);
}

TEST(MemoryHttpTransportTest, SendsFromCompletionsWaitForTheNextPollAndErrorsAreReported) {
    // The console is shared by the whole process, so it is reset here and the listener is removed
    // at the end; the listener refers to a local vector that dies with the test.
    Platform::Console::Reset();
    MemoryHttpTransport transport;
    transport.SetHandler([](const HttpRequest&) { return MakeHttpResult(200); });
    int retries = 0;
    std::vector<std::string> exceptions;
    const auto listener = Platform::Console::AddListener(
        [&](Platform::ConsoleKind, const std::string& text) { exceptions.push_back(text); });

    // Poll catches what a completion throws and reports it to the console. The transfer behind it
    // still completes in the same poll.
    transport.Send(Post("http://h/boom"),
                   [](const HttpResult&) { throw std::runtime_error("handler broke"); });
    transport.Send(Post("http://h/a"), [&](const HttpResult&) {
        transport.Send(Post("http://h/retry"), [&](const HttpResult&) { ++retries; });
    });
    transport.Poll();
    // The first poll finishes the two original transfers. The one sent from inside a completion is
    // the single transfer left, which keeps a resending completion from looping within one poll.
    EXPECT_EQ(retries, 0);
    EXPECT_EQ(transport.InFlightCount(), 1u);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_NE(exceptions[0].find("handler broke"), std::string::npos);
    transport.Poll();
    EXPECT_EQ(retries, 1);
    Platform::Console::RemoveListener(listener);
}

TEST(MemoryHttpTransportTest, CancelEndsTheTransferWithoutItsCompletion) {
    MemoryHttpTransport transport;
    bool called = false;
    const auto transfer = transport.Send(Post("http://h/x"), [&](const HttpResult&) { called = true; });
    EXPECT_TRUE(transport.Cancel(transfer->Id()));
    EXPECT_FALSE(transport.Cancel(transfer->Id()));
    EXPECT_TRUE(transfer->IsDone());
    EXPECT_TRUE(transfer->Result().networkError);
    // Queued after the cancel: the cancelled transfer must not use it up, so it is still there
    // after the poll.
    transport.QueueAnswer(MakeHttpResult(200));
    transport.Poll();
    EXPECT_FALSE(called);
    EXPECT_EQ(transport.CannedAnswersLeft(), 1u);
}

}  // namespace

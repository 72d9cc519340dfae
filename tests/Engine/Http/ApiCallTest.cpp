// Call configurations, the reply record and the form a call sends.
#include "HttpTestSupport.h"

#include "Engine/App/API/NoticeTracking.h"
#include "Engine/Http/API/ApiResponseCommand.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/Utils/API/Log.h"

#include <boost/json.hpp>

namespace {

using namespace HttpTesting;
using Fields = Platform::Http::FormFields;

// A configuration that declares no parameter list at all, as opposed to an empty one.
class NoListApiConfig final : public ApiConfigBase {
public:
    NoListApiConfig() : ApiConfigBase("Bare", "bare", std::nullopt, ApiMethod::Post, std::nullopt) {}
};

TEST(ApiConfigTest, DeclaredCallsCarryTheirKeysParametersAndScript) {
    // Taken by reference, since the check below compares addresses: repeated calls must give the
    // same object.
    const auto& echo = TestGameApiConfig::Echo();
    EXPECT_EQ(&echo, &TestGameApiConfig::Echo());  // made once
    EXPECT_EQ(echo.Name(), "Echo");
    EXPECT_EQ(echo.ToString(), "Echo");
    EXPECT_EQ(echo.Action(), "echo");
    EXPECT_EQ(echo.RequestMethod(), "POST");
    EXPECT_EQ(echo.Method(), Platform::Http::HttpMethod::Post);
    EXPECT_EQ(echo.FileName(), "api.game.php");
    // The notice keys are built on the name "Echo", not on the action "echo" that is sent to the
    // server. Handlers bind to these keys, so renaming a call changes them.
    EXPECT_EQ(echo.RequestNoticeKey(), "EchoRequest");
    EXPECT_EQ(echo.ResponseNoticeKey(), "EchoResponse");
    EXPECT_EQ(echo.RequestParams(), (std::vector<std::string>{"level", "amount"}));
    EXPECT_EQ(TestRoundApiConfig::Poll().RequestMethod(), "GET");
    EXPECT_EQ(TestRoundApiConfig::Poll().Method(), Platform::Http::HttpMethod::Get);
    // A call may declare no script; that reads as nothing, not as an empty name.
    EXPECT_EQ(TestRoundApiConfig::Poll().FileName(), std::nullopt);

    // The missing list must read as zero parameters through both accessors, so callers need no
    // special case.
    const NoListApiConfig bare;
    EXPECT_EQ(bare.RequestParamCount(), 0u);
    EXPECT_TRUE(bare.RequestParams().empty());
}

// The text starts with the code and then the response name, while the record itself is filled with
// the response name first.
TEST(ErrorDataTest, ToStringWritesTheNonEmptyPartsInItsOwnOrder) {
    struct Case {
        ErrorData data;
        const char* text;
    };
    // Absent and empty parts are treated alike. In the last row the empty response name and
    // message vanish, leaving "{code:E2, customMessage:c}" without stray separators.
    const Case cases[] = {
        {{}, "{}"},
        {{std::nullopt, std::nullopt, "only", std::nullopt}, "{message:only}"},
        {{"Resp", "E1", "Bad", "Custom"}, "{code:E1, responseName:Resp, message:Bad, customMessage:Custom}"},
        {{"", "E2", "", "c"}, "{code:E2, customMessage:c}"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.data.ToString(), c.text);
}

TEST(HttpResponseTest, BodyAndErrorAreReadFromTheReplyText) {
    struct Case {
        const char* text;
        bool hasBody;
        std::optional<std::string> code;
    };
    // Only a JSON object becomes a body. An empty text, a page of HTML, an array and a plain
    // number all leave it unset, though the last two are valid JSON.
    const Case cases[] = {
        {"", false, std::nullopt},
        {"<html>502</html>", false, std::nullopt},
        {"[1,2]", false, std::nullopt},
        {"42", false, std::nullopt},
        {R"({"coins":5})", true, std::nullopt},
        {R"({"error":{"code":"LOCKED","message":"later"}})", true, "LOCKED"},
        {R"({"error":{"code":7}})", true, "7"},  // a number still marks a failure
        {R"({"error":"text only"})", true, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto response = HttpResponse::FromReply(c.text, 200, false);
        // The raw text is kept whether or not it could be parsed, so a reply without a body can
        // still be examined.
        EXPECT_EQ(response->ResponseText, c.text);
        EXPECT_EQ(static_cast<bool>(response->Body), c.hasBody) << c.text;
        EXPECT_EQ(response->Error.code, c.code) << c.text;
        // The code alone decides whether there is an error. The number 7 becomes the text "7" and
        // counts, while an error given as plain text has no code and doesn't.
        EXPECT_EQ(response->Error.HasError(), c.code.has_value()) << c.text;
    }
    // The keys are deliberately out of alphabetical order, since a sorting container would put "a"
    // first and fail the check below.
    const auto ordered = HttpResponse::FromReply(R"({"b":1,"a":{"x":[true]}})", 200, false);
    ASSERT_TRUE(ordered->Body);
    EXPECT_EQ(ordered->Body->begin()->key(), "b");  // document order kept
    EXPECT_TRUE(ordered->Body->at("a").is_object());
}

TEST(HttpResponseTest, TrackingLineMasksTheReplyText) {
    const HttpResponsePtr response =
        HttpResponse::FromReply(R"({"authKey":"s3cret","error":{"code":"X"}})", 200, false);
    const std::string line = Engine::App::NoticeTracking::Line(Quillon::NoticeKey("EchoResponse"), response);
    // The reply text is part of the tracked line, so the value of "authKey" has to be masked
    // inside it.
    EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    EXPECT_NE(line.find("SendNotice<HttpResponse>(Key:\"EchoResponse\", Value:{ResponseText:"),
              std::string::npos)
        << line;
    EXPECT_NE(line.find("StatusCode:200, IsNetworkError:False, Body:[Dictionary<String, Object>], Error:{}"),
              std::string::npos)
        << line;
}

class ApiServiceTest : public HttpFixture {
protected:
    // Copies the form of the latest request. At least one request must have been sent, and it must
    // carry form fields, because both are used without a check.
    Fields SentFields() { return *transport->LastRequest().Fields(); }
};

TEST_F(ApiServiceTest, FormHasTheCommonFieldsThenTheParametersThenTheAuthKey) {
    // Values are matched to the declared parameters by position: "3" goes to "level" and the
    // absent value to "amount". The absent one is sent as an empty field, not left out.
    gameService->Request(TestGameApiConfig::Echo(), {"3", std::nullopt});
    // No frame has run yet, so with nothing queued before it the request goes out within the call
    // itself.
    ASSERT_EQ(transport->Sent().size(), 1u);
    const auto& request = transport->LastRequest();
    EXPECT_EQ(request.method, Platform::Http::HttpMethod::Post);
    EXPECT_EQ(request.url, "http://game.example/srv/api.game.php");
    // The order is part of the check: the common fields, then the action, the call's parameters
    // and the key at the end.
    EXPECT_EQ(SentFields(), (Fields{{"v", "1.4.2"},
                                    {"network", "gst"},
                                    {"lang", "en"},
                                    {"vendor", "web"},
                                    {"cpv", "2"},
                                    {"action", "echo"},
                                    {"level", "3"},
                                    {"amount", ""},
                                    {"ak", "key-1"}}));
    // The wire form keeps the same order, and the empty field is written as "amount=" with nothing
    // after it.
    EXPECT_EQ(request.WireBody(),
              "v=1.4.2&network=gst&lang=en&vendor=web&cpv=2&action=echo&level=3&amount=&ak=key-1");
}

TEST_F(ApiServiceTest, ParametersNamedLikeCommonFieldsReplaceThemInPlace) {
    // Sources without a value don't remove their fields: "vendor" and "ak" are still sent, both
    // empty.
    Sources().authKey = Text(std::nullopt);
    Sources().vendor = Text(std::nullopt);
    // "fr" and "hijack" take over the existing "lang" and "action" places instead of adding second
    // fields. "level" matches no common field, so it is appended ahead of the key.
    gameService->Request(TestGameApiConfig::Override(), {"fr", "hijack", "7"});
    EXPECT_EQ(SentFields(), (Fields{{"v", "1.4.2"},
                                    {"network", "gst"},
                                    {"lang", "fr"},
                                    {"vendor", ""},
                                    {"cpv", "2"},
                                    {"action", "hijack"},
                                    {"level", "7"},
                                    {"ak", ""}}));

    setupService->Request(TestGameApiConfig::Plain(), {});
    // The first request has not been answered, so frames are run to let the queue send this one
    // before it is read.
    Frames(5);
    // The setup service sends "decode" and no key field. The language is "en" again, so the
    // replacement above lasted for one call only.
    EXPECT_EQ(SentFields(), (Fields{{"v", "1.4.2"},
                                    {"network", "gst"},
                                    {"lang", "en"},
                                    {"vendor", ""},
                                    {"cpv", "2"},
                                    {"action", "plain"},
                                    {"decode", "true"}}));
}

TEST_F(ApiServiceTest, RefusalsReachTheResponseCommandBeforeRequestReturns) {
    struct Case {
        std::optional<std::string> serverUrl;
        // The number of values handed over. Echo declares two parameters, so 1 and 3 are both
        // refused with 400: too many is as wrong as too few.
        std::size_t values;
        std::int64_t status;
        const char* line;
    };
    // An address without a scheme is refused like an empty one. An absent address is logged as
    // "[]", the same as an empty one.
    const Case cases[] = {
        {"", 2, 502, "A request has not been executed cause the URL of the server is invalid: []"},
        {"game.example/", 2, 502,
         "A request has not been executed cause the URL of the server is invalid: [game.example/]"},
        {std::nullopt, 2, 502, "A request has not been executed cause the URL of the server is invalid: []"},
        {"http://game.example/", 1, 400,
         "The number of expected parameters of the echo request does not match"},
        {"http://game.example/", 3, 400,
         "The number of expected parameters of the echo request does not match"},
    };
    for (const auto& c : cases) {
        // The record is static and outlives each case, so it is cleared for the exact count below
        // to hold.
        Received::Clear();
        Sources().serverUrl = Text(c.serverUrl);
        gameService->Request(TestGameApiConfig::Echo(), ApiServiceCore::Values(c.values, "x"));
        // Checked without running a frame: the refusal is delivered while Request is still on the
        // stack. A caller must expect its response handler to run before the call returns.
        ASSERT_EQ(Received::responses.size(), 1u);
        const auto& response = Received::responses[0].second;
        EXPECT_EQ(Received::responses[0].first, "EchoResponse");
        EXPECT_EQ(response->StatusCode, c.status);
        // A refusal is marked as a network error although nothing was sent, and it comes with an
        // empty text and no body.
        EXPECT_TRUE(response->IsNetworkError);
        EXPECT_EQ(response->ResponseText, "");
        EXPECT_FALSE(response->Body);
        const auto lines = LogLines();
        // Whole lines are compared, including the level and the method named as their source.
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            std::string("03:07:09 - [E] ApiServiceBase::Request - ") + c.line),
                  lines.end())
            << c.line;
    }
    EXPECT_TRUE(transport->Sent().empty());
    // Looks again after some frames, because a refused request must not wait in the queue and go
    // out later.
    Frames(10);
    EXPECT_TRUE(transport->Sent().empty());
    EXPECT_TRUE(BadList()->IsEmpty());
}

TEST_F(ApiServiceTest, DefaultSourcesReadTheSettingsWhenTheCallIsMade) {
    using namespace Engine::Settings;
    // The sources are set once, before any settings proxy exists. They look the settings up at
    // each call, so the same sources refuse the first request and serve the second.
    Sources() = ApiCallSourcesProxy::DefaultSources();
    gameService->Request(TestGameApiConfig::Plain(), {});
    ASSERT_EQ(Received::responses.size(), 1u);  // no server settings: refused
    EXPECT_EQ(Received::responses[0].second->StatusCode, 502);

    auto server = std::make_shared<ServerSettingsProxy>();
    auto common = std::make_shared<CommonSettingsProxy>();
    auto version = std::make_shared<VersionSettingsProxy>();
    facade->RegisterProxy(Quillon::TypeKey::Of<ServerSettingsProxy>(), server);
    facade->RegisterProxy(Quillon::TypeKey::Of<CommonSettingsProxy>(), common);
    facade->RegisterProxy(Quillon::TypeKey::Of<VersionSettingsProxy>(), version);
    server->SetSheme("http://");
    server->SetHttpServer("play.example");
    server->SetHttpServerPath("/g/");
    common->SetNetwork("fb");
    common->SetLanguage("de");
    version->SetCurrent(Version::TryParse("2.0.1"));
    version->SetProtocol("2");
    gameService->Request(TestGameApiConfig::Plain(), {});
    EXPECT_EQ(transport->LastRequest().url, "http://play.example/g/api.game.php");
    // The vendor and the key have no setting here and are sent as empty fields; the call does not
    // fail for them.
    EXPECT_EQ(SentFields(), (Fields{{"v", "2.0.1"},
                                    {"network", "fb"},
                                    {"lang", "de"},
                                    {"vendor", ""},
                                    {"cpv", "2"},
                                    {"action", "plain"},
                                    {"ak", ""}}));
}

TEST_F(ApiServiceTest, ServerAddressIsNormalisedAndTheScriptAppendedAsItIs) {
    struct Case {
        const char* server;
        const char* url;
    };
    // Scheme and host become lower case, the default port 443 and the "./" step go away, and port
    // 8080 stays. The script is added without a separator, so "/game" gives "/gameapi.game.php"; a
    // server path has to end with a slash to name a directory.
    const Case cases[] = {
        {"HTTP://Game.Example", "http://game.example/api.game.php"},
        {"https://g.example:443/a/./b/", "https://g.example/a/b/api.game.php"},
        {"http://127.0.0.1:8080/game", "http://127.0.0.1:8080/gameapi.game.php"},
    };
    for (const auto& c : cases) {
        Sources().serverUrl = Text(c.server);
        gameService->Request(TestGameApiConfig::Plain(), {});
        // The requests of earlier cases are never answered, so frames are run before the last one
        // sent is read.
        Frames(5);
        EXPECT_EQ(transport->LastRequest().url, c.url);
    }
}

TEST_F(ApiServiceTest, ResponseNoticeCarriesTheReplyWithItsLogLines) {
    // The log is started afresh with a new recorder, because the whole list of lines is compared
    // below and earlier ones would break it.
    Engine::Utils::Log::ResetForTests();
    sink = InjectRecorder();
    gameService->Request(TestGameApiConfig::Plain(), {});
    // The reply holds a key value, which gives the search at the end of the test something to find
    // if the text were logged.
    AnswerSent(0, MakeHttpResult(200, R"({"coins":12,"authKey":"s3cret"})"));
    Frame();
    ASSERT_EQ(Received::responses.size(), 1u);
    const auto& response = Received::responses[0].second;
    EXPECT_EQ(response->StatusCode, 200);
    EXPECT_FALSE(response->IsNetworkError);
    EXPECT_EQ(response->Body->at("coins").as_int64(), 12);
    const auto lines = LogLines();
    // An exact list: the request, its address and the response, in that order, with no other line
    // between them.
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "03:07:09 - [I] ApiServiceBase::Request - Execute request [Plain]",
                  "03:07:09 - [I] RequestQueueProxies::ExecuteRequest - http://game.example/srv/api.game.php",
                  "03:07:09 - [I] ApiServiceBase::Request - Execute response [Plain]",
              }));
    for (const auto& line : lines) EXPECT_EQ(line.find("s3cret"), std::string::npos);
}

// Notes which of the two handlers ran and with what, so a test can read the choice made by the
// base command.
class CoinsResponseCommand final : public ApiResponseCommand {
public:
    // Static because the command is bound by type and the test has no instance to ask. It keeps
    // its content between tests and must be cleared before use.
    static inline std::vector<std::string> seen;

protected:
    void OnResponse(const boost::json::object& body, const HttpResponse&) override {
        // at() throws when the key is missing, so a reply handled here has to contain "coins".
        seen.push_back("coins " + boost::json::serialize(body.at("coins")));
    }
    void OnFailure(const HttpResponsePtr& response) override {
        // The response may be null, which is noted as -1 in place of a status.
        seen.push_back("failed " + std::to_string(response ? response->StatusCode : -1));
    }
};

TEST_F(ApiServiceTest, ResponseCommandsReadTheErrorRecordThenTheBody) {
    facade->BindCommand<CoinsResponseCommand>(TestGameApiConfig::Plain().ResponseNoticeKey());
    CoinsResponseCommand::seen.clear();
    // The second reply has both an error and "coins", and the error wins: it is noted as "failed
    // 200" despite the good status, and its body isn't handled. The third has no JSON body and
    // fails with 503.
    const HttpResult replies[] = {
        MakeHttpResult(200, R"({"coins":3})"),
        MakeHttpResult(200, R"({"error":{"code":"LOCKED","message":"later"},"coins":0})"),
        MakeHttpResult(503, "<html>busy</html>"),
    };
    for (const auto& reply : replies) {
        gameService->Request(TestGameApiConfig::Plain(), {});
        Frames(5);
        // Answers the newest request, the one just sent. Each is answered before the next is made,
        // so none waits behind another.
        AnswerSent(transport->Sent().size() - 1, reply);
        Frames(5);
    }
    EXPECT_EQ(CoinsResponseCommand::seen, (std::vector<std::string>{"coins 3", "failed 200", "failed 503"}));
    // The two failures are logged differently: an error named by the server is a warning with its
    // code and message, while a reply without a body is an error line.
    const auto lines = LogLines();
    for (const char* line : {"03:07:09 - [W] CoinsResponseCommand::Execute - {code:LOCKED, message:later}",
                             "03:07:09 - [E] CoinsResponseCommand::Execute - Response is null"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

}  // namespace

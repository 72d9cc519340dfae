/*
 * Checks how the router takes a script name and a form and turns them into a reply, without
 * accounts or sockets. Forms start from one well-formed base, and the refusal tests break a single
 * thing in it to see which error code, message and response name come back. Further actions are
 * added to the router's own registry to check how handlers get their fields and what happens when
 * one fails. A refused form is still answered with status 200, while a failure inside a handler
 * gives 500.
 */
#include "Server/Impl/Game/GameReply.h"
#include "Server/Impl/Game/GameRouter.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

namespace {

using namespace Server::Game;

// Builds the six common fields, then the action's own, then the closing field: "decode" with
// "true" for the setup script, or "ak" with an empty key for the game script. Tests change or
// erase fields by position, so the order must stay.
FormFields CommonForm(std::string action, FormFields params = {}, std::string lastName = "decode") {
    FormFields form = {{"v", "1.4.2"},    {"network", "gst"}, {"lang", "en"},
                       {"vendor", "web"}, {"cpv", "7"},       {"action", std::move(action)}};
    form.insert(form.end(), params.begin(), params.end());
    // The comparison still sees the full name, because std::move is only a cast here and the
    // string is moved later, inside emplace_back.
    form.emplace_back(std::move(lastName), lastName == "decode" ? "true" : "");
    return form;
}

boost::json::object Parse(const ActionReply& reply) {
    return boost::json::parse(reply.body).as_object();
}

// The router refers to the state, so the members must stay in this order: options, state, router.
// Each test gets a new registry, so actions added in one do not reach another.
struct RouterTest : ::testing::Test {
    Server::ServerOptions options;
    Server::ServerState state{options};
    GameRouter router{state};
};

TEST_F(RouterTest, AnswersTheVersionCallWithTheAskingClientAsReleased) {
    const auto reply = router.Handle(Script::kSetup, CommonForm("getClientVersions"));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, R"({"VERSIONS_INFO":{"minimum":"0.1","released":"1.4.2","allowed":"1.4.2"}})");

    auto odd = CommonForm("getClientVersions");
    // Field 0 is "v". The part of the version that is not a number is answered as 0, so "1.x"
    // becomes "1.0".
    odd[0].second = "1.x";
    EXPECT_EQ(Parse(router.Handle(Script::kSetup, odd)).at("VERSIONS_INFO").at("released"), "1.0");
}

TEST_F(RouterTest, RefusesBadFormsWithAnErrorEnvelope) {
    auto noCpv = CommonForm("getClientVersions");
    // Position 4 is "cpv" in the common fields.
    noCpv.erase(noCpv.begin() + 4);
    auto twice = CommonForm("getClientVersions");
    twice.emplace_back("lang", "de");
    auto noDecode = CommonForm("getClientVersions");
    noDecode.pop_back();
    struct Case {
        const char* label;
        std::string script;
        // No value stands for a body that could not be read as a form. That differs from an empty
        // form, which is readable and fails at the first missing field, "v".
        std::optional<FormFields> form;
        const char* code;
        const char* message;
        const char* responseName;
    };
    // The response name repeats the action in the cases where the form got far enough, even if the
    // action is unknown. For a doubled field it stays empty although the form does hold an action.
    const Case cases[] = {
        {"malformed", Script::kSetup, std::nullopt, ErrorCode::kBadForm,
         "The request body is not a well-formed form", ""},
        {"empty", Script::kSetup, FormFields{}, ErrorCode::kMissingParameter, "Missing form field \"v\"", ""},
        {"no cpv", Script::kSetup, noCpv, ErrorCode::kMissingParameter, "Missing form field \"cpv\"",
         "getClientVersions"},
        {"twice", Script::kSetup, twice, ErrorCode::kDuplicateParameter, "Form field \"lang\" is sent twice",
         ""},
        {"unknown", Script::kSetup, CommonForm("noSuchAction"), ErrorCode::kUnknownAction,
         "Unknown action \"noSuchAction\" of api.setup.php", "noSuchAction"},
        {"wrong script", Script::kGame, CommonForm("getClientVersions", {}, "ak"), ErrorCode::kUnknownAction,
         "Unknown action \"getClientVersions\" of api.game.php", "getClientVersions"},
        {"no decode", Script::kSetup, noDecode, ErrorCode::kMissingParameter, "Missing form field \"decode\"",
         "getClientVersions"},
    };
    for (const auto& c : cases) {
        const auto reply = router.Handle(c.script, c.form);
        EXPECT_EQ(reply.status, 200) << c.label;
        const auto body = Parse(reply);
        ASSERT_EQ(body.size(), 1u) << c.label;
        const auto& error = body.at("error").as_object();
        EXPECT_EQ(error.at("code"), c.code) << c.label;
        EXPECT_EQ(error.at("message"), c.message) << c.label;
        EXPECT_EQ(error.at("responseName"), c.responseName) << c.label;
        EXPECT_EQ(error.at("customMessage"), "") << c.label;
    }
}

TEST_F(RouterTest, RegisteredActionsGetTheirParametersAndFailSafely) {
    FormFields seen;
    // The third member lists the fields that the action requires; the router checks them before
    // the handler runs. The handler receives the complete form in its order, common fields
    // included, as the comparison with "form" shows.
    router.Registry().Add({Script::kGame,
                           "sampleFontCall",
                           {"chatFont"},
                           [&](const ActionRequest& request, Server::ServerState&) {
                               seen = request.fields;
                               return SuccessReply({{"chatFont", request.Required("chatFont")}});
                           }});
    // Declares no fields, so the form passes the router's check and the failure arises inside the
    // handler, when it asks for a field that was not sent. The router has to catch it and answer
    // with an envelope.
    router.Registry().Add(
        {Script::kGame, "explode", {}, [](const ActionRequest& request, Server::ServerState&) {
             return SuccessReply({{"x", request.Required("undeclared")}});
         }});
    EXPECT_THROW(router.Registry().Add({Script::kGame, "explode", {}, {}}), std::logic_error);

    const auto form = CommonForm("sampleFontCall", {{"chatFont", "1"}}, "ak");
    EXPECT_EQ(router.Handle(Script::kGame, form).body, R"({"chatFont":"1"})");
    EXPECT_EQ(seen, form);

    const auto missing = Parse(router.Handle(Script::kGame, CommonForm("sampleFontCall", {}, "ak")));
    EXPECT_EQ(missing.at("error").at("message"), "Missing form field \"chatFont\"");
    // "decode" does not stand in for "ak": the closing field depends on the script.
    const auto noAk =
        Parse(router.Handle(Script::kGame, CommonForm("sampleFontCall", {{"chatFont", "1"}}, "decode")));
    EXPECT_EQ(noAk.at("error").at("message"), "Missing form field \"ak\"");

    const auto broken = router.Handle(Script::kGame, CommonForm("explode", {}, "ak"));
    EXPECT_EQ(broken.status, 500);
    EXPECT_EQ(Parse(broken).at("error").at("code"), ErrorCode::kInternalError);
}

}  // namespace

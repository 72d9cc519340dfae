/*
 * Checks the control that plans faults for a test server and logs its requests. A fault starts as
 * form fields, which ParseFaultRule turns into a rule or refuses with a text. AddFault queues the
 * rule, and TakeFault hands it out to matching requests until its count is used up. DamageBody
 * applies the damage a content rule names. Recorded requests are numbered and rendered as JSON,
 * and Reset drops both the plan and the log.
 */
#include "Server/Impl/Testing/TestControl.h"

#include <gtest/gtest.h>

namespace {

using namespace Server::Testing;

TEST(TestControlTest, ParsesFaultsAndRefusesNonsense) {
    std::string error;
    const auto full = ParseFaultRule(
        {{"action", "getGameData"}, {"count", "2"}, {"delay", "0.25"}, {"status", "503"}, {"body", "busy"}},
        error);
    ASSERT_TRUE(full) << error;
    EXPECT_EQ(full->count, 2);
    EXPECT_DOUBLE_EQ(full->delaySeconds, 0.25);
    EXPECT_EQ(full->status, 503);
    EXPECT_EQ(full->body, "busy");
    EXPECT_FALSE(full->drop);

    // A "code" makes the rule answer with an error envelope, and "message" is the text in it. The
    // action "*" stands for any action.
    const auto envelope = ParseFaultRule({{"action", "*"}, {"code", "NO_MONEY"}, {"message", "m"}}, error);
    ASSERT_TRUE(envelope && envelope->error) << error;
    EXPECT_EQ(envelope->error->code, "NO_MONEY");
    EXPECT_EQ(envelope->error->message, "m");

    // The rows cover missing or empty targets, values out of range, and fields that contradict or
    // need one another: a dropped connection cannot also have a status, and a body needs one. The
    // last row works because the fields are a list of pairs, which keeps a repeated name for the
    // parser to find.
    const std::pair<FormFields, const char*> bad[] = {
        {{}, "\"action\" or \"path\" is missing"},
        {{{"action", "a"}, {"path", "images/a.png"}}, "exclude each other"},
        {{{"action", "a"}, {"damage", "truncate"}}, "needs a content \"path\""},
        {{{"path", "a.png"}, {"damage", "shred"}}, "\"damage\" must be"},
        {{{"path", "a.png"}, {"damage", "corrupt"}, {"status", "500"}}, "a damaged body has no other answer"},
        {{{"action", ""}}, "\"action\" is empty"},
        {{{"action", "a"}, {"count", "0"}}, "\"count\""},
        {{{"action", "a"}, {"delay", "-1"}}, "\"delay\""},
        {{{"action", "a"}, {"status", "99"}}, "\"status\""},
        {{{"action", "a"}, {"drop", "yes"}}, "\"drop\""},
        {{{"action", "a"}, {"drop", "1"}, {"status", "500"}}, "a dropped connection has no answer"},
        {{{"action", "a"}, {"handled", "1"}}, "\"handled\" needs \"drop\""},
        {{{"action", "a"}, {"handled", "2"}, {"drop", "1"}}, "\"handled\" must be"},
        {{{"path", "a.png"}, {"handled", "1"}, {"drop", "1"}}, "\"handled\" needs an \"action\""},
        {{{"action", "a"}, {"message", "m"}}, "needs a \"code\""},
        {{{"action", "a"}, {"body", "b"}}, "\"body\" needs a \"status\""},
        {{{"action", "a"}, {"colour", "red"}}, "unknown field \"colour\""},
        {{{"action", "a"}, {"action", "b"}}, "given twice"},
    };
    for (const auto& [fields, expected] : bad) {
        // Cleared for each row, so that a text left by the row before cannot satisfy the search
        // below.
        error.clear();
        EXPECT_FALSE(ParseFaultRule(fields, error)) << expected;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

TEST(TestControlTest, ContentFaultsMatchTheirPathAndDamageTheBody) {
    std::string error;
    const auto cut = ParseFaultRule({{"path", "images/a.png"}, {"damage", "truncate"}}, error);
    ASSERT_TRUE(cut) << error;
    TestControl control;
    control.AddFault(*cut);
    // A request for another path must leave the rule in place. The later take of images/a.png
    // succeeds only because neither miss used it up.
    EXPECT_FALSE(control.TakeFault("images/b.png", "images/b.png"));
    EXPECT_FALSE(control.TakeFault("images/a.png"));  // a path rule never serves an action
    const auto taken = control.TakeFault("images/a.png", "images/a.png");
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->damage, BodyDamage::Truncate);

    // Truncating keeps the first half, here four of eight bytes.
    EXPECT_EQ(DamageBody("abcdefgh", BodyDamage::Truncate), "abcd");
    const auto corrupt = DamageBody("abcdefgh", BodyDamage::Corrupt);
    // Corruption keeps the length and spoils the middle: of eight bytes the first two and last two
    // survive and the four between them change. A check of the size alone would not notice it.
    ASSERT_EQ(corrupt.size(), 8u);
    EXPECT_EQ(corrupt.substr(0, 2), "ab");
    EXPECT_EQ(corrupt.substr(6), "gh");
    EXPECT_NE(corrupt.substr(2, 4), "cdef");
    // An empty body has no middle to spoil and must come back empty.
    EXPECT_EQ(DamageBody("", BodyDamage::Corrupt), "");
}

// Builds a rule directly, without the parser, for tests concerned with the queue. It serves once
// unless a count is given.
FaultRule Rule(std::string action, int count = 1) {
    FaultRule rule;
    rule.action = std::move(action);
    rule.count = count;
    return rule;
}

// The first getUserData takes one of the two status faults. getGameData does not match that rule
// and uses up the wildcard. The second getUserData takes the last status fault, and the third
// finds nothing, since the wildcard is spent too.
TEST(TestControlTest, FaultsAreUsedUpInPlanOrderAndResetForgetsAll) {
    TestControl control;
    auto status = Rule("getUserData", 2);
    status.status = 500;
    control.AddFault(status);
    auto drop = Rule("*");
    drop.drop = true;
    control.AddFault(drop);
    EXPECT_EQ(control.TakeFault("getUserData")->status, 500);
    EXPECT_TRUE(control.TakeFault("getGameData")->drop);  // the wildcard serves any other action
    EXPECT_EQ(control.TakeFault("getUserData")->status, 500);
    EXPECT_FALSE(control.TakeFault("getUserData"));
    EXPECT_EQ(control.PlannedFaults(), 0u);

    // The sequence number passed in is 0, and the control assigns its own from 1 on. Fields are
    // written as an array of pairs, which keeps their order, and the quote in a name is escaped.
    control.Record(
        {0, "game", "POST", "/api.setup.php", "getGameData", FormFields{{"v", "1"}, {"a\"b", "é"}}});
    // A request without a readable form has no fields at all and is written as null, which sets it
    // apart from a form that is merely empty.
    control.Record({0, "game", "POST", "/api.game.php", "", std::nullopt});
    EXPECT_EQ(
        control.RequestsJson(),
        R"([{"seq":1,"server":"game","method":"POST","path":"/api.setup.php","action":"getGameData",)"
        R"("fields":[["v","1"],["a\"b","é"]]},)"
        R"({"seq":2,"server":"game","method":"POST","path":"/api.game.php","action":"","fields":null}])");
    control.AddFault(Rule("*"));
    control.Reset();
    EXPECT_EQ(control.RequestsJson(), "[]");
    EXPECT_EQ(control.PlannedFaults(), 0u);
    // Numbering starts again at 1 after a reset, so a test can rely on it whatever ran before.
    control.Record({0, "game", "POST", "/x", "", FormFields{}});
    EXPECT_EQ(control.Requests().at(0).seq, 1u);
}

}  // namespace

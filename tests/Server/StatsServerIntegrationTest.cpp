// The statistics server on its HTTP route: recorded as server "stats" under the action "send" (so
// faults planned for that action reach it), a bad event answered 200 with its envelope, and the
// record of events forgotten by the reset.
#include "Server/Impl/HeathmoorServer.h"

#include <gtest/gtest.h>

#include <httplib.h>
#include <boost/json.hpp>

namespace {

using Platform::Http::EncodeForm;
using Platform::Http::FormFields;

const FormFields kBadEvent = {{"v", "1.0"},      {"network", "gst"},       {"lang", "en"},
                              {"vendor", "web"}, {"cpv", "2"},             {"action", "send"},
                              {"method", "user.ping"}, {"cmpd", "not base64"}, {"e", "1"}};

TEST(StatsServerIntegrationTest, TheRouteIsRecordedFaultableAndAnswers200ToABadEvent) {
    Server::HeathmoorServer server{Server::ServerOptions{}};
    std::string error;
    ASSERT_TRUE(server.Start(&error)) << error;
    httplib::Client client("127.0.0.1", server.Port());
    client.set_read_timeout(10, 0);
    const auto post = [&](const std::string& path, const FormFields& form) {
        return client.Post(path.c_str(), EncodeForm(form), "application/x-www-form-urlencoded");
    };

    ASSERT_EQ(post("/_test/fault", {{"action", "send"}, {"status", "503"}})->status, 200);
    const auto faulted = post("/stats/", kBadEvent);
    ASSERT_TRUE(faulted);
    EXPECT_EQ(faulted->status, 503);

    const auto bad = post("/stats/", kBadEvent);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 200);
    EXPECT_EQ(boost::json::parse(bad->body).at("error").at("code"), "BAD_PARAMETER");

    const auto recorded = server.Control().Requests();
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[1].server, "stats");
    EXPECT_EQ(recorded[1].action, "send");
    EXPECT_EQ(recorded[1].fields, kBadEvent);

    const auto events = boost::json::parse(client.Get("/_test/stats/events")->body);
    ASSERT_EQ(events.at("refused").as_array().size(), 1u);  // the faulted request never reached it
    EXPECT_TRUE(events.at("accepted").as_array().empty());
    ASSERT_TRUE(client.Post("/_test/reset"));
    EXPECT_EQ(client.Get("/_test/stats/events")->body, R"({"accepted":[],"refused":[]})");
    server.Stop();
}

}  // namespace

#pragma once
// The local server's record of what it was asked ("_test/requests"), read once for every test:
// each request's server ("game", "broker", "content", ...), method, path, action and form fields
// in arrival order.
//
//     const auto asked = TestSupport::RecordedRequests(controls, server.BaseUrl());
//     const auto claims = TestSupport::Only(asked, "broker", {"checkBingo"});
//     EXPECT_EQ(claims.at(0).Field("cardId"), "7");
//
// A record that does not read as the server writes it is a failure of the running test and reads
// as no requests, so the test's own assertions name what is missing.
#include "Platform/Http/HttpTransport.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TestSupport {

struct RecordedRequest {
    std::string server;
    std::string method;
    std::string path;
    std::string action;
    // Empty when the request carried no form.
    std::vector<std::pair<std::string, std::string>> fields;

    // The first field of this name, or "<missing>" (a text no form value is).
    std::string Field(std::string_view name) const;
    std::vector<std::string> FieldNames() const;
};

std::vector<RecordedRequest> ParseRecordedRequests(std::string_view body);
// Fetches the record through `transport` (at most 10 s) and reads it.
std::vector<RecordedRequest> RecordedRequests(Platform::Http::IHttpTransport& transport, const std::string& baseUrl);

// The requests of one server (empty: any server) and, unless `actions` is empty, of these actions.
std::vector<RecordedRequest> Only(const std::vector<RecordedRequest>& requests, std::string_view server,
                                  std::initializer_list<std::string_view> actions = {});
std::size_t CountOf(const std::vector<RecordedRequest>& requests, std::string_view action);

}  // namespace TestSupport

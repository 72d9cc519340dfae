/*
 * Turns the local server's JSON record of requests into RecordedRequest values and picks among
 * them. RecordedRequests fetches the body over HTTP and hands it to ParseRecordedRequests; Only
 * and CountOf then work on the resulting list without asking the server again. Trouble on the way
 * is reported as a non-fatal test failure, and the caller still gets a usable list.
 */
#include "Support/RequestRecord.h"

#include "Support/ServerControl.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <algorithm>

namespace TestSupport {
namespace json = boost::json;

std::string RecordedRequest::Field(std::string_view name) const {
    // Names may repeat, since the fields are a list of pairs and not a map; the first one wins
    // here, while FieldNames keeps the duplicates.
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return "<missing>";
}

std::vector<std::string> RecordedRequest::FieldNames() const {
    std::vector<std::string> names;
    for (const auto& [key, value] : fields) names.push_back(key);
    return names;
}

namespace {

// A missing member and one that is not a string both give an empty text, without a test failure.
std::string TextAt(const json::object& record, std::string_view name) {
    const auto* value = record.if_contains(name);
    return value && value->is_string() ? std::string(value->get_string()) : std::string();
}

}  // namespace

std::vector<RecordedRequest> ParseRecordedRequests(std::string_view body) {
    std::vector<RecordedRequest> seen;
    boost::system::error_code ec;
    // With an error code, malformed JSON is reported through ec and does not throw, so it ends as
    // a test failure with the body shown.
    const auto all = json::parse(body, ec);
    if (ec || !all.is_array()) {
        ADD_FAILURE() << "the server's record of requests does not read: " << body;
        return seen;
    }
    for (const auto& entry : all.get_array()) {
        if (!entry.is_object()) {
            ADD_FAILURE() << "a recorded request is not an object: " << json::serialize(entry);
            // Only the bad entry is dropped; the ones after it are still read.
            continue;
        }
        const auto& record = entry.get_object();
        // The values fill the struct by position, so their order must follow the declaration order
        // of its members.
        RecordedRequest one{TextAt(record, "server"), TextAt(record, "method"), TextAt(record, "path"),
                            TextAt(record, "action"), {}};
        if (const auto* fields = record.if_contains("fields"); fields && fields->is_array())
            for (const auto& field : fields->get_array()) {
                const auto* pair = field.if_array();
                // A field must be an array of exactly two strings: ["cardId","7"] is kept, while
                // ["cardId",7] fails the test and is left out of the request.
                if (!pair || pair->size() != 2 || !(*pair)[0].is_string() || !(*pair)[1].is_string()) {
                    ADD_FAILURE() << "a recorded field is not a name and a value: " << json::serialize(field);
                    continue;
                }
                one.fields.emplace_back((*pair)[0].get_string(), (*pair)[1].get_string());
            }
        seen.push_back(std::move(one));
    }
    return seen;
}

std::vector<RecordedRequest> RecordedRequests(Platform::Http::IHttpTransport& transport, const std::string& baseUrl) {
    Platform::Http::HttpRequest request;
    // The path is appended as it is, so baseUrl must end in a slash.
    request.url = baseUrl + "_test/requests";
    const auto result = SendAndWait(transport, std::move(request));
    if (result.statusCode != 200) {
        ADD_FAILURE() << "the server's record of requests was not answered (status "
                      << result.statusCode << ")";
        return {};
    }
    return ParseRecordedRequests(result.body);
}

std::vector<RecordedRequest> Only(const std::vector<RecordedRequest>& requests, std::string_view server,
                                  std::initializer_list<std::string_view> actions) {
    std::vector<RecordedRequest> kept;
    // Both conditions must hold, and an empty one lets everything through: "broker" with
    // {"checkBingo"} keeps that server's checkBingo requests, "" with {} keeps the whole list.
    for (const auto& request : requests)
        if ((server.empty() || request.server == server) &&
            (actions.size() == 0 || std::find(actions.begin(), actions.end(), request.action) != actions.end()))
            kept.push_back(request);
    return kept;
}

std::size_t CountOf(const std::vector<RecordedRequest>& requests, std::string_view action) {
    return static_cast<std::size_t>(
        std::count_if(requests.begin(), requests.end(), [&](const auto& one) { return one.action == action; }));
}

}  // namespace TestSupport

/*
 * Vets one posted statistics event through a chain of checks and turns the outcome into a log
 * entry and a reply. CheckEvent touches no shared state: it takes the form, the client id and the
 * salt, and returns a verdict holding either the event or the reason for refusing it, stopping at
 * the first check that fails. HandleStats fetches the id and the salt from the shared state's
 * parts, stores the verdict in StatsLog and only then builds the reply from it. The log lives in
 * the same state, so a reseed drops it.
 */
#include "Server/Impl/Stats/StatsServer.h"

#include "Platform/Codec/Codec.h"
#include "Platform/Text/Invariant.h"
#include "Server/Impl/Accounts/ServerSecrets.h"
#include "Server/Impl/Game/AccountCalls.h"
#include "Server/Impl/Game/GameContent.h"
#include "Server/Impl/Game/GameReply.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace Server::Stats {
namespace {

constexpr std::size_t kMaxInflated = 64 * 1024;
// CheckEvent reads values by position in this list (5 "action", 6 "method", 7 "cmpd", 8 "e"), so
// adding or moving a name means changing those indexes too.
constexpr std::array<const char*, 9> kForm = {"v", "network", "lang", "vendor", "cpv", "action",
                                              "method", "cmpd", "e"};
constexpr std::array<const char*, 5> kEventCodes = {"user.session", "deposit.clicked", "deposit.requested",
                                                    "user.ping", "user.level"};
// The one member signed as a single-precision value.
constexpr const char* kFloatMember = "cost";

StatsVerdict Refuse(const char* code, std::string reason) {
    return {std::nullopt, {code, std::move(reason)}};
}

StatsVerdict BadParameter(std::string reason) {
    return Refuse(Game::ErrorCode::kBadParameter, std::move(reason));
}

// The text a member was signed with; nothing for a value no event carries.
std::optional<std::string> SignedText(std::string_view key, const boost::json::value& value) {
    // A null still takes part in the signature, as "key=" with nothing after it; an empty optional
    // would refuse the whole event instead.
    if (value.is_null()) return std::string();
    if (value.is_string()) return std::string(value.as_string());
    // Tested before the integer branches, because a whole number in the JSON parses as an integer
    // and would otherwise be signed with all its digits.
    if (key == kFloatMember && value.is_number()) {
        const float number = static_cast<float>(value.to_number<double>());
        return Platform::Invariant::Format(number, "G7");
    }
    if (value.is_int64()) return Platform::Invariant::ToString(value.as_int64());
    if (value.is_uint64()) return Platform::Invariant::ToString(value.as_uint64());
    // Booleans, arrays, objects and fractional numbers other than "cost" end here.
    return std::nullopt;
}

}  // namespace

StatsVerdict CheckEvent(const std::optional<Platform::Http::FormFields>& fields, const std::string& cid,
                        const std::string& salt) {
    if (!fields) return BadParameter("the body is not a well-formed form");
    // The count comes first because the loop and `value` below index the fields without a bounds
    // check.
    if (fields->size() != kForm.size()) return BadParameter("the form does not hold the nine statistics fields");
    for (std::size_t i = 0; i < kForm.size(); ++i)
        if ((*fields)[i].first != kForm[i])
            return BadParameter("field " + std::to_string(i + 1) + " is \"" + (*fields)[i].first +
                                "\", not \"" + kForm[i] + "\"");
    const auto value = [&](std::size_t i) -> const std::string& { return (*fields)[i].second; };
    if (value(5) != kAction) return BadParameter("\"action\" is not \"send\"");
    if (value(8) != "1") return BadParameter("\"e\" is not \"1\"");
    const std::string& method = value(6);

    std::string json;
    try {
        // Base64 and zlib failures both surface as exceptions; catching them here turns a damaged
        // body into an ordinary refusal.
        json = Game::InflateBounded(Platform::Codec::Base64Decode(value(7)), kMaxInflated);
    } catch (const std::exception& e) {
        return BadParameter(std::string("\"cmpd\" is not Base64 of a zlib stream: ") + e.what());
    }
    boost::system::error_code ec;
    auto parsed = boost::json::parse(json, ec);
    if (ec || !parsed.is_object()) return BadParameter("\"cmpd\" does not hold a JSON object");
    const auto& members = parsed.as_object();

    const auto text = [&](const char* key) -> const boost::json::string* {
        // A missing member and one that is not a string both give null, so each caller needs a
        // single test.
        const auto* member = members.if_contains(key);
        return member && member->is_string() ? &member->as_string() : nullptr;
    };
    const auto* sentMethod = text("method");
    if (!sentMethod || *sentMethod != method) return BadParameter("the event's \"method\" is not the form's");
    const auto* sentCid = text("cid");
    if (!sentCid || *sentCid != cid) return BadParameter("the event's \"cid\" is not this server's");
    const auto* sig = text("sig");
    if (!sig) return Refuse(Game::ErrorCode::kBadSignature, "the event holds no \"sig\"");

    // Builds the signed text anew. For example cid "X", method "user.ping" and a null "cost", in
    // whatever order they were sent, give "cid=Xcost=method=user.ping" followed by the salt.
    // Sorting this separate list leaves `members` in the order received.
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& [key, member] : members) {
        if (key == "sig") continue;
        const auto signedText = SignedText(key, member);
        if (!signedText) return BadParameter("member \"" + std::string(key) + "\" is of no kind an event signs");
        pairs.emplace_back(std::string(key), *signedText);
    }
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string signedText;
    for (const auto& [key, member] : pairs) signedText += key + "=" + member;
    signedText += salt;
    if (!Accounts::SameSecret(Platform::Codec::Md5Hex(signedText), std::string_view(*sig)))
        return Refuse(Game::ErrorCode::kBadSignature, "the signature does not match");

    // Comes after the signature, so an unknown code with a wrong signature is reported as a bad
    // signature.
    if (std::find(kEventCodes.begin(), kEventCodes.end(), method) == kEventCodes.end())
        return BadParameter("\"" + method + "\" is no known event code");
    return {StatsEvent{method, members}, {}};
}

void StatsLog::Add(const StatsVerdict& verdict) {
    if (verdict.accepted)
        _accepted.push_back(*verdict.accepted);
    else
        _refused.push_back(verdict.refusal);
}

// Arrival order is kept within each list, but not between accepted and refused events.
std::string StatsLog::Json() const {
    boost::json::array accepted;
    for (const auto& event : _accepted) accepted.push_back({{"method", event.method}, {"members", event.members}});
    boost::json::array refused;
    for (const auto& refusal : _refused) refused.push_back({{"code", refusal.code}, {"reason", refusal.reason}});
    return boost::json::serialize(boost::json::object{{"accepted", accepted}, {"refused", refused}});
}

Game::ActionReply HandleStats(ServerState& state, const std::optional<Platform::Http::FormFields>& fields) {
    const auto& content = state.Part<Game::GameContent>();
    const auto verdict =
        CheckEvent(fields, content.ConfigText("STATISTIC_CID"), state.Part<Accounts::ServerSecrets>().statisticSalt);
    // Refused events are logged as well, before the reply is chosen.
    state.Part<StatsLog>().Add(verdict);
    if (verdict.accepted) return Game::SuccessReply({{"result", true}});
    return Game::ErrorReply(verdict.refusal.code, verdict.refusal.reason, kAction);
}

}  // namespace Server::Stats

// The support request ("helpscout" on the general script): a live session and one packed record in
// "p" (Base64 of a zlib stream of a JSON object). The record holds the client's whole log, so the
// bounds fit a full one: the client keeps two log files of at most 5 MiB of compressed chunks each,
// about 50 MiB of text, which packs again into some 10 MiB of Base64. "p" may be up to 32 MiB and
// inflate to up to 96 MiB; anything past that, or any other shape, is a BAD_PARAMETER naming "p".
// The scripts take form bodies of up to 48 MiB for it (HeathmoorServer.cpp), room for the percent-encoding.
// Nothing of the record is stored: it lives only in the request record of the test routes.
#include "Server/Impl/Game/AccountCalls.h"

#include <array>
#include <string>

namespace Server::Game {

namespace {

namespace SupportError {
inline constexpr const char* kNotFoundEmail = "0055";  // the servers' code for an address they refuse
}

constexpr std::size_t kMaxEncoded = 32u << 20;
constexpr std::size_t kMaxInflated = 96u << 20;

constexpr std::array<const char*, 19> kRecordKeys{
    "subject", "message", "email", "ak",    "eid",   "payerStatus",      "userLevel",
    "network", "lang",    "vendor", "v",    "gid",   "pname",            "server_path",
    "data",    "pings",   "deviceInfoString", "capabilities", "compressed"};

// One "@" between a non-empty local part and a dotted domain of non-empty labels, no spaces.
bool IsPlainAddress(std::string_view address) {
    const auto at = address.find('@');
    if (at == std::string_view::npos || at == 0 || address.find('@', at + 1) != std::string_view::npos) return false;
    if (address.find_first_of(" \t\r\n") != std::string_view::npos) return false;
    const std::string_view domain = address.substr(at + 1);
    if (domain.find('.') == std::string_view::npos) return false;
    std::size_t start = 0;
    while (true) {
        const auto dot = domain.find('.', start);
        const auto label = domain.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (label.empty()) return false;
        if (dot == std::string_view::npos) return true;
        start = dot + 1;
    }
}

// "p" as the record, or the reason it is not one.
std::optional<boost::json::object> DecodeRecord(const std::string& text, std::string& why) {
    auto decoded = DecodePackedObject(text, kMaxEncoded, kMaxInflated, why);
    if (!decoded) return std::nullopt;
    auto& record = *decoded;
    for (const char* key : kRecordKeys) {
        const auto* value = record.if_contains(key);
        const bool nullable = std::string_view(key) == "data";
        if (!value || !(value->is_string() || (nullable && value->is_null()))) {
            why = std::string("has no text \"") + key + "\"";
            return std::nullopt;
        }
    }
    if (record.size() != kRecordKeys.size()) {
        why = "holds keys beyond the record's";
        return std::nullopt;
    }
    return std::move(record);
}

ActionReply Support(const ActionRequest& request, ServerState&, Accounts::Account& account) {
    std::string why;
    const auto record = DecodeRecord(request.Required("p"), why);
    if (!record) return BadParameter(request, "p", why);
    if (record->at("compressed").as_string() != "1") return BadParameter(request, "p", "is not marked compressed");
    if (record->at("eid").as_string() != account.externalId)
        return BadParameter(request, "p", "names another account than the session's");
    if (record->at("ak").as_string() != request.Field("ak").value_or(""))
        return BadParameter(request, "p", "carries another session key than the form");
    const std::string_view email = record->at("email").as_string();
    if (email.empty() || !IsPlainAddress(email))
        return ErrorReply(SupportError::kNotFoundEmail, "The reply address is not accepted", request.action);
    return SuccessReply({{"helpscout", true}});
}

}  // namespace

void RegisterSupportActions(GameActionRegistry& registry) {
    registry.Add({Script::kGeneral, "helpscout", {"p"}, RequireSession(&Support)});
}

}  // namespace Server::Game

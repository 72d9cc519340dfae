/*
 * Keeps two sets of promotions: the definitions, read once at construction, and the served set,
 * which starts empty and is the one Find searches. A POST to the test route replaces the served
 * set, either with a preset copied from the definitions or with the JSON object in the request.
 * This code does not alter the definitions afterwards, so a preset gives the same result whatever
 * was served before it.
 */
#include "Server/Impl/Game/PromoCatalogue.h"

#include "Server/Impl/Game/GameContent.h"
#include "Server/Impl/RouteReplies.h"

namespace Server::Game {

PromoCatalogue::PromoCatalogue(ServerState&) : _definitions(GameContent::ReadDataObject("Promos.json")) {}

std::optional<boost::json::object> PromoCatalogue::Find(std::string_view code) const {
    for (const auto& [key, entry] : _served)
        if (entry.is_object() && TextOf(entry.as_object(), "code") == code) return entry.as_object();
    return std::nullopt;
}

bool PromoCatalogue::ServePreset(std::string_view preset) {
    if (preset == "all") {
        _served = _definitions;
        return true;
    }
    for (const auto& [key, entry] : _definitions) {
        if (!entry.is_object() || TextOf(entry.as_object(), "code") != preset) continue;
        // Keeps the entry under its catalogue key, which need not equal its code.
        _served = boost::json::object{{key, entry}};
        return true;
    }
    return false;
}

void AddPromoTestRoutes(httplib::Server& http, ServerState& state) {
    http.Post("/_test/promos", [&state](const httplib::Request& req, httplib::Response& res) {
        const auto fields = Platform::Http::DecodeForm(req.body);
        if (!fields) return WriteControl(res, 400, "the body is not a well-formed form");
        const std::string preset = FieldOf(*fields, "preset");
        const std::string promos = FieldOf(*fields, "promos");
        // True when both are empty or both are given, so exactly one of the two gets past this
        // check.
        if (preset.empty() == promos.empty())
            return WriteControl(res, 400, "give either \"preset\" (all or a code) or \"promos\" (a JSON object)");
        std::lock_guard lock(state.mutex);
        auto& catalogue = state.Part<PromoCatalogue>();
        if (!preset.empty()) {
            if (!catalogue.ServePreset(preset))
                return WriteControl(res, 400, "no promotion \"" + preset + "\" among the definitions");
            return WriteControl(res, 200);
        }
        boost::system::error_code ec;
        const boost::json::value parsed = boost::json::parse(promos, ec);
        if (ec || !parsed.is_object()) return WriteControl(res, 400, "\"promos\" is not a JSON object");
        catalogue.Serve(parsed.as_object());
        WriteControl(res, 200);
    });
}

}  // namespace Server::Game

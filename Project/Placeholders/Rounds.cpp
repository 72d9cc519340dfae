/*
 * Stores broker records as JSON under their ids, handles the exit to the lobby, and installs the
 * bingo game's nested extensions together with its own command binding.
 */
#include "Project/Placeholders/Rounds.h"

#include "Engine/LocalStorage/API/DataConverter.h"
#include "Project/Placeholders/Calls.h"
#include "Project/Placeholders/UI.h"

#include <boost/json.hpp>

namespace Project::Placeholders {

BrokerData BrokerListProxy::GetBroker(std::int32_t id) const {
    const auto entry = GetData(std::to_string(id));
    if (!entry.is_object()) return {};
    // A stored entry that cannot be converted gives a default record, the same answer as for an
    // unknown id, so callers cannot tell the two apart.
    try {
        return Engine::LocalStorage::FromJson<BrokerData>(entry);
    } catch (const std::exception&) {
        return {};
    }
}

void BrokerListProxy::SetBroker(std::int32_t id, const BrokerData& broker) {
    SetData(std::to_string(id), Engine::LocalStorage::ToJson(broker));
}

void ExitToLobbyCommand::Execute() {
    SendNotice(ProjectUINoticeKey::HideGame);
    // The false is the log-out's force flag.
    SendNotice(PlaceholderCalls::LogOutRequest(), false);
}

template <class... TExtensions>
struct NestedExtensions {
    // The comma fold runs from left to right, so the extensions are installed in the order of the
    // list below.
    static void Install(Quillon::Patterns::Extension& parent) {
        (parent.InstallExtension<TExtensions>(), ...);
    }
    static void Remove(Quillon::Patterns::Extension& parent) { (parent.RemoveExtension<TExtensions>(), ...); }
};
using BingoGameNested =
    NestedExtensions<BrokerExtension, HallsExtension, RoomsExtension, RanksExtension, BoostersExtension,
                     CollectionsExtension, ItemsExtension, LevelsExtension>;

void BingoGameExtension::Extend() {
    PlaceholderExtension::Extend();
    BingoGameNested::Install(*this);
    BindCommand<ExitToLobbyCommand>(ProjectUINoticeKey::ExitToLobby);
}

void BingoGameExtension::CleanUp() {
    // CleanUp has to undo each step of Extend; an extension added to BingoGameNested is covered by
    // both, but a new binding needs its own unbind here.
    BingoGameNested::Remove(*this);
    UnbindCommand<ExitToLobbyCommand>(ProjectUINoticeKey::ExitToLobby);
    PlaceholderExtension::CleanUp();
}

}  // namespace Project::Placeholders

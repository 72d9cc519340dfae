#pragma once
// The round feature's module. Installs, in this order, the round server's module and the
// catalogues (BrokerExtension, HallsExtension, RoomsExtension, RanksExtension, BoostersExtension,
// CollectionsExtension, ItemsExtension, LevelsExtension), registers RoomStateProxy, then binds
// the round's command table; its clean-up removes the eight modules in the same order, then the
// proxy, then unbinds the table in its order.
//
// The command table is data (CommandTable()): fifteen rows of notice key and command, walked by
// both install and removal through the binding table.
#include "Framework/Core/NoticeKey.h"
#include "Framework/Patterns/Extension.h"

#include <span>
#include <string_view>

namespace Project::BingoGame {

class BingoGameExtension : public Quillon::Patterns::Extension {
public:
    using Binder = void (*)(Quillon::Patterns::BindingTable&, const Quillon::NoticeKey&);
    struct CommandRow {
        Quillon::NoticeKey key;
        std::string_view command;
        Binder bind;
    };
    static std::span<const CommandRow> CommandTable();

    // The row's binder for a built command.
    template <class TCommand>
    static void Bind(Quillon::Patterns::BindingTable& table, const Quillon::NoticeKey& key) {
        table.BindCommand<TCommand>(key);
    }

protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::BingoGame

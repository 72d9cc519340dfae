#pragma once
// What an extension installs, written once. Each row names one participant or binding: a nested
// extension, a proxy or service (under a type key), a mediator, or a command type on a notice
// key. Install walks the rows in table order; Remove undoes exactly the rows that were installed,
// each by its own key: first the nested extensions (a nested extension may still use what its
// parent registered while it cleans up), then every other row, both in table order. So the
// removal never needs writing by hand and cannot forget a row.
//
//     void Bindings(BindingTable& table) override {
//         table.BindCommand<ShowLobbyCommand>(LobbyNoticeKey::Show)
//             .AddProxy<ILobbyProxy, LobbyProxy>()
//             .AddMediator<LobbyMediator>()
//             .InstallExtension<LobbyChatExtension>();
//     }
//
// Keys are taken when the row is written; participants are made when the row is installed.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "Framework/Interfaces/IFacade.h"

namespace Quillon::Patterns {

class BindingTable {
public:
    enum class RowKind { Extension, Proxy, Mediator, Command };

    // One row. `type` is the key the participant is registered under (a command's own class);
    // `key` the notice key of a command row.
    struct Row {
        RowKind kind;
        TypeKey type;
        NoticeKey key;
        bool installed = false;
        // Registers or binds the row; answers the key it went under.
        std::function<TypeKey(Interfaces::IFacade&)> install;
    };

    // ---- nested extensions (through the registry's keyed form) ----
    template <class TExtension>
    BindingTable& InstallExtension() {
        return Add(RowKind::Extension, TypeKey::Of<TExtension>(), {}, [](Interfaces::IFacade& facade) {
            facade.InstallExtension(TypeKey::Of<TExtension>(), std::make_shared<TExtension>());
            return TypeKey::Of<TExtension>();
        });
    }

    // ---- commands ----
    template <class TCommand>
    BindingTable& BindCommand(const NoticeKey& key) {
        return Add(RowKind::Command, TypeKey::Of<TCommand>(), key, [key](Interfaces::IFacade& facade) {
            facade.template BindCommand<TCommand>(key);
            return TypeKey::Of<TCommand>();
        });
    }
    // TNotice names the payload the command takes; nothing checks it when binding.
    template <class TCommand, class TNotice>
    BindingTable& BindCommand(const NoticeKey& key) {
        return BindCommand<TCommand>(key);
    }

    // ---- proxies and services ----
    // A new TProxy under TProxy.
    template <class TProxy>
    BindingTable& AddProxy() {
        return AddProxy<TProxy, TProxy>();
    }
    // A new TProxy under TKey (as a rule an interface).
    template <class TKey, class TProxy>
    BindingTable& AddProxy() {
        return Add(RowKind::Proxy, TypeKey::Of<TKey>(), {}, [](Interfaces::IFacade& facade) {
            facade.RegisterProxy(TypeKey::Of<TKey>(), std::make_shared<TProxy>());
            return TypeKey::Of<TKey>();
        });
    }
    // The proxy `make` returns, under its own (most derived) class.
    BindingTable& AddProxy(std::function<std::shared_ptr<Interfaces::IProxy>()> make) {
        return Add(RowKind::Proxy, TypeKey::Of<void>(), {},
                   [make = std::move(make)](Interfaces::IFacade& facade) {
                       std::shared_ptr<Interfaces::IProxy> proxy = make();
                       if (!proxy) throw std::invalid_argument("An absent proxy cannot be registered");
                       TypeKey own = TypeKey::OfDynamic(typeid(*proxy));
                       facade.RegisterProxy(own, std::move(proxy));
                       return own;
                   });
    }
    // The proxy `make` returns, under TKey; IncompatibleKeyException when it is not a TKey.
    template <class TKey>
    BindingTable& AddProxy(std::function<std::shared_ptr<Interfaces::IProxy>()> make) {
        return Add(RowKind::Proxy, TypeKey::Of<TKey>(), {},
                   [make = std::move(make)](Interfaces::IFacade& facade) {
                       facade.template RegisterProxy<TKey>(make());
                       return TypeKey::Of<TKey>();
                   });
    }
    // Services live in the model like proxies; these read better in a table.
    template <class TService>
    BindingTable& AddService() {
        return AddProxy<TService>();
    }
    template <class TKey, class TService>
    BindingTable& AddService() {
        return AddProxy<TKey, TService>();
    }

    // ---- mediators ----
    template <class TMediator>
    BindingTable& AddMediator() {
        return Add(RowKind::Mediator, TypeKey::Of<TMediator>(), {}, [](Interfaces::IFacade& facade) {
            facade.RegisterMediator(TypeKey::Of<TMediator>(), std::make_shared<TMediator>());
            return TypeKey::Of<TMediator>();
        });
    }

    // Installs every row not yet installed, in table order. A row that raises stops the walk
    // (the rows before it stay installed, and Remove undoes them).
    void Install(Interfaces::IFacade& facade) {
        for (Row& row : _rows) {
            if (row.installed) continue;
            row.type = row.install(facade);
            row.installed = true;
        }
    }

    // Undoes the installed rows: nested extensions first, then the others, each in table order.
    void Remove(Interfaces::IFacade& facade) { Remove(facade, 0, _rows.size()); }
    // The same for the rows [first, last) only; the others stay installed. A subclass that must
    // undo its own rows before its base's names their range.
    void Remove(Interfaces::IFacade& facade, std::size_t first, std::size_t last) {
        last = std::min(last, _rows.size());
        for (std::size_t i = first; i < last; ++i) {
            if (_rows[i].installed && _rows[i].kind == RowKind::Extension) Undo(facade, _rows[i]);
        }
        for (std::size_t i = first; i < last; ++i) {
            if (_rows[i].installed) Undo(facade, _rows[i]);
        }
    }

    const std::vector<Row>& Rows() const { return _rows; }
    bool Empty() const { return _rows.empty(); }
    void Clear() { _rows.clear(); }

private:
    BindingTable& Add(RowKind kind, TypeKey type, NoticeKey key,
                      std::function<TypeKey(Interfaces::IFacade&)> install) {
        _rows.push_back(Row{kind, type, std::move(key), false, std::move(install)});
        return *this;
    }

    static void Undo(Interfaces::IFacade& facade, Row& row) {
        row.installed = false;
        switch (row.kind) {
            case RowKind::Extension:
                facade.RemoveExtension(row.type);
                break;
            case RowKind::Proxy:
                facade.RemoveProxy(row.type);
                break;
            case RowKind::Mediator:
                facade.RemoveMediator(row.type);
                break;
            case RowKind::Command:
                facade.UnbindCommand(row.key, row.type);
                break;
        }
    }

    std::vector<Row> _rows;
};

}  // namespace Quillon::Patterns

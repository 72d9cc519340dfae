#pragma once
// Command bindings written as data: one row per binding, with the key as the notice tracking
// writes it, the command's class name, its mark, and, for a built command, how to bind it. A row
// whose command belongs to a feature not built yet keeps its key and name and binds nothing; its
// key may be a text naming an enumeration value that does not exist yet.
//
//     Built<ShowHintCommand>(ProjectUINoticeKey::ShowHint),
//     Built<InitializeUICommand>(UINoticeKey::InitializeUI, CommandMark::RunsOnce),
//     Pending(ProjectUINoticeKey::ShowSelectFriends, "SelectFriendsShowCommand"),
#include "Framework/Core/NoticeKey.h"
#include "Framework/Core/TypeKey.h"
#include "Framework/Patterns/BindingTable.h"
#include "Framework/Patterns/Extension.h"

#include <string>

namespace Project::UI {

enum class CommandMark {
    None,
    RunsOnce,  // the command unbinds itself after its first run
    Guarded,   // bound only while not bound already, and never unbound by its extension
};

struct CommandRow {
    using TableBinder = void (*)(Quillon::Patterns::BindingTable&, const Quillon::NoticeKey&);
    using DirectBinder = void (*)(Quillon::Patterns::Extension&, const Quillon::NoticeKey&);

    Quillon::NoticeKey key;
    std::string command;
    CommandMark mark = CommandMark::None;
    // Null while the command is not built.
    TableBinder bindInTable = nullptr;
    DirectBinder bindNow = nullptr;
    Quillon::TypeKey type = Quillon::TypeKey::Of<void>();

    bool IsBuilt() const { return bindInTable != nullptr; }
    // The key as logs and the README write it.
    std::string KeyText() const { return key.ToString(); }
};

template <class TCommand>
CommandRow Built(Quillon::NoticeKey key, CommandMark mark = CommandMark::None) {
    return CommandRow{std::move(key),
                      Quillon::TypeName<TCommand>(),
                      mark,
                      [](Quillon::Patterns::BindingTable& table, const Quillon::NoticeKey& on) {
                          table.BindCommand<TCommand>(on);
                      },
                      [](Quillon::Patterns::Extension& extension, const Quillon::NoticeKey& on) {
                          extension.BindCommand<TCommand>(on);
                      },
                      Quillon::TypeKey::Of<TCommand>()};
}

inline CommandRow Pending(Quillon::NoticeKey key, std::string command, CommandMark mark = CommandMark::None) {
    return CommandRow{std::move(key), std::move(command), mark};
}

}  // namespace Project::UI

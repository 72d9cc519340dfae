#pragma once
// Command bindings written as data: one row per binding, with the key as the notice tracking
// writes it, the command's class name, its mark, and how to bind it, into a binding table (undone
// with the table) or on an extension at once. The tables of rows can then be listed, tested and
// logged as they are bound.
//
//     Built<ShowHintCommand>(ProjectUINoticeKey::ShowHint),
//     Built<InitializeUICommand>(UINoticeKey::InitializeUI, CommandMark::RunsOnce),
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
    CommandMark mark;
    TableBinder bindInTable;
    DirectBinder bindNow;
    Quillon::TypeKey type;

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

}  // namespace Project::UI

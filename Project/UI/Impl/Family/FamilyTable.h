#pragma once
// The family of per-component extensions: the components, popups and tabs whose views need
// commands of their own while they are on screen. One table (GameUIFamily) holds a row per member,
// made from the member columns of the UI's rows (UICatalogueRows.h): its kind, the catalogue
// entries it serves, its mediator and its commands in bind order. One generic member
// (FamilyMember) walks its row, so each member is a thin final class under its own name:
//
//     class ShopExtension final
//         : public FamilyMember<ShopExtension, Engine::UI::UIPopupExtension<ShopMediator>> {
//     public:
//         using FamilyMember::FamilyMember;
//     };
//
// Install binds the row's commands before the mediator registers, so the mediator finds them in
// its registration; removal unbinds them after the mediator has gone. A guarded command (a
// promotion's purchase completion) is bound only while no binding of it exists and is never
// unbound by the member: it unbinds itself once it has completed its promotion, so a purchase that
// completes after the popup has closed still completes it.
#include "Engine/UI/API/UIConfigs.h"
#include "Project/UI/API/CommandRows.h"

#include <span>
#include <string>
#include <vector>

namespace Project::UI {

enum class FamilyKind {
    Popup,      // a popup extension: (popup configuration, template)
    Component,  // a component extension: (configuration, template)
    Tab,        // a tab's component extension: (tab configuration, template, the popup's view)
};

struct FamilyRow {
    using ConfigOf = const Engine::UI::UIComponentConfigBase* (*)();

    std::string extension;  // the member's class name
    Quillon::TypeKey type;  // the member's class
    FamilyKind kind = FamilyKind::Component;
    std::vector<ConfigOf> configs;     // the catalogue entries it serves
    std::string mediator;              // the mediator's class name as the table names it
    std::vector<CommandRow> commands;  // in bind order

    // Whether the member unbinds its command at `index` at removal: every one but a guarded one.
    bool Unbinds(std::size_t index) const;
};

// The 40 members, in name order.
std::span<const FamilyRow> GameUIFamily();
// The row of a member of the table; std::logic_error for a class outside it.
const FamilyRow& FamilyRowOf(const Quillon::TypeKey& member);

// Writes a row's commands: those it unbinds into `table` (undone with the table after the
// mediator's removal), a guarded one at once and only when not bound already.
void BindFamilyRow(Quillon::Patterns::Extension& member, Quillon::Patterns::BindingTable& table,
                   const FamilyRow& row);

// The generic member over TBase, a UIComponentExtension or UIPopupExtension of the mediator. Self
// finds its row in the family table; a member outside it (a test's) declares its own static Row().
template <class Self, class TBase>
class FamilyMember : public TBase {
public:
    using TBase::TBase;

    static const FamilyRow& Row() { return FamilyRowOf(Quillon::TypeKey::Of<Self>()); }

protected:
    void BindCommands(Quillon::Patterns::BindingTable& table) override {
        TBase::BindCommands(table);
        BindFamilyRow(*this, table, Self::Row());
    }
};

}  // namespace Project::UI

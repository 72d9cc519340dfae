/*
 * Turns the catalogue's row macros into a table of FamilyRow values and binds a row's commands for
 * the extension that owns it. MakeFamily expands the row lists into FamilyMaker::Add calls, where
 * the type of the third argument decides whether a row adds a member, adds an entry to one or adds
 * nothing. Made then joins shared entries to their members and sorts by name. GameUIFamily builds
 * the table on first use, and FamilyRowOf indexes it by type with pointers into the same vector.
 * BindFamilyRow sends each command of such a row to the binding table or straight to the
 * extension.
 */
#include "Project/UI/Impl/Family/FamilyTable.h"

#include "Project/BingoGame/API/BingoGameNoticeKey.h"
#include "Project/BingoGame/API/BoosterOffers.h"
#include "Project/BingoGame/API/GameCommands.h"
#include "Project/BingoGame/API/PreRewardsData.h"
#include "Project/Bonus/API/BonusNotices.h"
#include "Project/Chat/API/ChatNoticeKeys.h"
#include "Project/GameUI/API/RewardsNoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/GameUI/API/UICommands.h"
#include "Project/Promo/API/ProjectPromoNoticeKeys.h"
#include "Project/Promo/API/PromoCompletion.h"
#include "Project/Rewards/API/RewardsCommands.h"
#include "Project/Rewards/API/RewardsDataCommands.h"
#include "Project/Rewards/API/RewardsUpdateTournamentsCommand.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/API/PromoPopupCommands.h"
#include "Project/UI/API/PurchaseSuccess.h"
#include "Project/UI/Impl/Family/FamilyExtensions.h"
#include "Project/UI/Impl/View/Chat/ChatPanelCommands.h"
#include "Project/UI/Impl/View/Components/HintComponent.h"
#include "Project/UI/Impl/View/Components/LobbyButtonsPanelNoticeKey.h"
#include "Project/UI/Impl/View/Game/BoostersViews.h"
#include "Project/UI/Impl/View/Game/CardsMobileMediator.h"
#include "Project/UI/Impl/View/Popups/Bonus/DailyWheelCommands.h"
#include "Project/UI/Impl/View/Popups/GiftCenter/GiftCenterCommands.h"
#include "Project/UI/Impl/View/Popups/Patterns/PatternsCommands.h"
#include "Project/UI/Impl/View/Popups/Patterns/PatternsNoticeKey.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileAchievementsTabCommands.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileCommands.h"
#include "Project/UI/Impl/View/Popups/Profile/ProfileMainTabCommands.h"
#include "Project/UI/Impl/View/Popups/Shop/PurchaseSuccessCommands.h"
#include "Project/UI/Impl/View/Popups/Shop/ShopCommands.h"
#include "Project/UI/Impl/View/Popups/Shop/ShopNoticeKey.h"
#include "Project/UI/Impl/View/Popups/Social/SelectFriendsCommands.h"
#include "Project/UI/Impl/View/Popups/Support/ProjectSupportNoticeKey.h"
#include "Project/UI/Impl/View/Popups/Support/SupportCommands.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>

namespace Project::UI {

// The index must be below commands.size(), as it is in BindFamilyRow's loop; `at` throws
// std::out_of_range otherwise.
bool FamilyRow::Unbinds(std::size_t index) const {
    return commands.at(index).mark != CommandMark::Guarded;
}

void BindFamilyRow(Quillon::Patterns::Extension& member, Quillon::Patterns::BindingTable& table,
                   const FamilyRow& row) {
    for (std::size_t i = 0; i < row.commands.size(); ++i) {
        const CommandRow& command = row.commands[i];
        // A guarded command bypasses `table`, because what the table holds is undone at removal.
        // The check on key and type keeps a popup that opens again, while its earlier binding
        // still waits, from adding a second one.
        if (!row.Unbinds(i)) {
            if (!member.IsCommandBound(command.key, command.type)) command.bindNow(member, command.key);
        } else {
            command.bindInTable(table, command.key);
        }
    }
}

namespace {

using Engine::UI::UIComponentConfigBase;
// The rows' name for CommandMark::Guarded.
constexpr auto Guarded = CommandMark::Guarded;

// A catalogue entry as the component commands see it.
template <auto Accessor>
const UIComponentConfigBase* EntryOf() {
    // The else branch returns the address of this result, so an accessor has to return a reference
    // to an object that outlives the call; a returned value would die with this function.
    const auto& entry = Accessor();
    // The test is made at compile time, so AsPopup is only compiled for types derived from
    // PopupConfig. decay_t strips the const and the reference first, since is_base_of is false for
    // a reference type.
    if constexpr (std::is_base_of_v<PopupConfig, std::decay_t<decltype(entry)>>)
        return static_cast<const PopupConfig&>(entry).AsPopup();
    else
        return &entry;
}

// What a row's member column adds to the family: nothing (Plain, Own), a member of its own
// (Member, OwnMember) or one more entry of an earlier row's member (SameMember).
struct NotAMember {};
// The type has to belong to a row that brings a NewMember, because Made looks for it among those.
struct SharedMember {
    Quillon::TypeKey type;
};
// A FamilyRow without its kind and entries, which the Add call supplies.
struct NewMember {
    std::string extension;
    Quillon::TypeKey type;
    std::string mediator;
    std::vector<CommandRow> commands;
};

// Both the extension's name and its key come from TMember, so the text and the type cannot
// disagree.
template <class TMember, class TMediator>
NewMember MemberOf(std::vector<CommandRow> commands) {
    return NewMember{Quillon::TypeName<TMember>(), Quillon::TypeKey::Of<TMember>(),
                     Quillon::TypeName<TMediator>(), std::move(commands)};
}

// Shared entries wait in a list of their own until Made, so Add never searches and a shared entry
// is matched whether it comes before or after its member's row.
class FamilyMaker {
public:
    void Add(FamilyKind, FamilyRow::ConfigOf, NotAMember) {}
    // The row's own entry becomes configs[0]; the entries Made appends follow it.
    void Add(FamilyKind kind, FamilyRow::ConfigOf config, NewMember member) {
        _rows.push_back(FamilyRow{std::move(member.extension),
                                  member.type,
                                  kind,
                                  {config},
                                  std::move(member.mediator),
                                  std::move(member.commands)});
    }
    void Add(FamilyKind, FamilyRow::ConfigOf config, SharedMember member) {
        _shared.emplace_back(member.type, config);
    }

    // The rows in name order, each shared entry with the member that serves it.
    std::vector<FamilyRow> Made() && {
        // Entries are appended in the order they were added: a member row for A with shared rows B
        // and then C ends with configs {A, B, C}.
        for (const auto& [type, config] : _shared) {
            const auto owner = std::find_if(_rows.begin(), _rows.end(),
                                            [&](const FamilyRow& row) { return row.type == type; });
            // An unmatched entry stops the build of the table here, before the end iterator would
            // be dereferenced.
            if (owner == _rows.end())
                throw std::logic_error(type.Name() + " serves an entry but has no row of its own");
            owner->configs.push_back(config);
        }
        std::sort(_rows.begin(), _rows.end(),
                  [](const FamilyRow& a, const FamilyRow& b) { return a.extension < b.extension; });
        // `_rows` is a data member, so returning it without the move would copy it. The move
        // empties the maker, which is why Made can only be called on an rvalue.
        return std::move(_rows);
    }

private:
    std::vector<FamilyRow> _rows;
    std::vector<std::pair<Quillon::TypeKey, FamilyRow::ConfigOf>> _shared;
};

// A row writes its commands in parentheses so that their commas do not split the macro argument.
// This strips them: (a, b) becomes a, b inside the braces of MemberOf's vector.
#define PROJECT_UI_UNPAREN(...) __VA_ARGS__
// Pastes the prefix onto the first token of the member column, so Member(X, Y, (c)) becomes a call
// of PROJECT_UI_FAMILY_OF_Member with the same arguments. A new kind of column needs a macro with
// the matching suffix.
#define PROJECT_UI_FAMILY_OF(member) PROJECT_UI_FAMILY_OF_##member
#define PROJECT_UI_FAMILY_OF_Plain(...) \
    NotAMember {}
#define PROJECT_UI_FAMILY_OF_Own(...) \
    NotAMember {}
#define PROJECT_UI_FAMILY_OF_Member(Extension, Mediator, commands) \
    MemberOf<Extension, Mediator>({PROJECT_UI_UNPAREN commands})
#define PROJECT_UI_FAMILY_OF_OwnMember(Extension, Mediator, commands) \
    MemberOf<Extension, Mediator>({PROJECT_UI_UNPAREN commands})
#define PROJECT_UI_FAMILY_OF_SameMember(Extension) \
    SharedMember {                                 \
        Quillon::TypeKey::Of<Extension>()          \
    }

#define PROJECT_UI_POPUP_FAMILY(Name, asset, modality, scale, member) \
    family.Add(FamilyKind::Popup, &EntryOf<&PopupConfig::Name>, PROJECT_UI_FAMILY_OF(member));
#define PROJECT_UI_TABBED_FAMILY(Name, asset, modality, tabs, member) \
    family.Add(FamilyKind::Popup, &EntryOf<&TabbedPopupConfig::Name>, PROJECT_UI_FAMILY_OF(member));
// `Table` is not a parameter: it is the alias that PROJECT_UI_TABS_FAMILY declares around the
// rows.
#define PROJECT_UI_TAB_FAMILY(Name, tab, asset, member) \
    family.Add(FamilyKind::Tab, &EntryOf<&Table::Name>, PROJECT_UI_FAMILY_OF(member));
#define PROJECT_UI_COMPONENT_FAMILY(Name, asset, layer, member) \
    family.Add(FamilyKind::Component, &EntryOf<&UIComponentConfig::Name>, PROJECT_UI_FAMILY_OF(member));
// ROWS is itself a row-list macro and is called with the tab macro. The braces give each tab table
// its own scope, so the next one can declare `Table` again.
#define PROJECT_UI_TABS_FAMILY(TabTable, ROWS, ...) \
    {                                               \
        using Table = TabTable;                     \
        ROWS(PROJECT_UI_TAB_FAMILY)                 \
    }

// Since Made sorts the rows, the order of the four lists affects only the order of entries within
// a member's `configs`.
std::vector<FamilyRow> MakeFamily() {
    FamilyMaker family;
    PROJECT_UI_POPUPS(PROJECT_UI_POPUP_FAMILY)
    PROJECT_UI_TABBED_POPUPS(PROJECT_UI_TABBED_FAMILY)
    PROJECT_UI_TAB_TABLES(PROJECT_UI_TABS_FAMILY)
    PROJECT_UI_COMPONENTS(PROJECT_UI_COMPONENT_FAMILY)
    return std::move(family).Made();
}

#undef PROJECT_UI_TABS_FAMILY
#undef PROJECT_UI_COMPONENT_FAMILY
#undef PROJECT_UI_TAB_FAMILY
#undef PROJECT_UI_TABBED_FAMILY
#undef PROJECT_UI_POPUP_FAMILY
#undef PROJECT_UI_FAMILY_OF_SameMember
#undef PROJECT_UI_FAMILY_OF_OwnMember
#undef PROJECT_UI_FAMILY_OF_Member
#undef PROJECT_UI_FAMILY_OF_Own
#undef PROJECT_UI_FAMILY_OF_Plain
#undef PROJECT_UI_FAMILY_OF
#undef PROJECT_UI_UNPAREN

}  // namespace

std::span<const FamilyRow> GameUIFamily() {
    // Built on the first call and constant from then on, so spans and row pointers taken from it
    // stay valid. If MakeFamily throws, nothing is kept and the next call tries again.
    static const std::vector<FamilyRow> rows = MakeFamily();
    return rows;
}

const FamilyRow& FamilyRowOf(const Quillon::TypeKey& member) {
    // The map holds pointers into GameUIFamily's vector. Its initialiser calls GameUIFamily, so
    // the vector is finished before the map and is destroyed after it. If two rows had the same
    // type, emplace would keep the first.
    static const std::unordered_map<Quillon::TypeKey, const FamilyRow*> byType = [] {
        std::unordered_map<Quillon::TypeKey, const FamilyRow*> map;
        for (const FamilyRow& row : GameUIFamily()) map.emplace(row.type, &row);
        return map;
    }();
    const auto found = byType.find(member);
    if (found == byType.end())
        throw std::logic_error(member.Name() + " is not a member of the game UI's family");
    return *found->second;
}

}  // namespace Project::UI

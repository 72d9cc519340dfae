/*
 * Generates the template tables from row macros: each row becomes one entry whose file name is
 * derived from its name, placed in the table's directories. A table is filled as a whole on first
 * use and then serves entries by row number. The league icons follow the same scheme but also
 * register themselves by league code in a shared map, from the constructor and back out in the
 * destructor. Entry addresses must stay fixed, because the order lists and the league map hold
 * plain pointers.
 */
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"

#include "Project/GameUI/API/TournamentPlayerLeagueConfig.h"

#include <cctype>
#include <deque>
#include <stdexcept>
#include <utility>

namespace Project::Assets {

namespace {

// The entries whose file names are not their names in snake_case.
constexpr std::pair<std::string_view, std::string_view> kOwnFileNames[] = {
    {"ReturnPromo", "return"},
    {"BoostersSuperPackPromo", "boosters_super_pack"},
    {"HumpDaySalePromo", "hump_day_sale"},
    {"SupportMessages", "support_form"},
    {"SupportMessageContent", "support_messages_content"},
};

// A table's entries, made together in table order on first use; a deque keeps their addresses.
template <class TTable>
struct TableEntries {
    // The order list points into this deque, so a copied table would still refer to the entries of
    // the original.
    std::deque<TTable> entries;
    std::vector<TTable*> order;

    // Both members exist before the body runs, so the fill can add rows at once.
    template <class TFill>
    explicit TableEntries(TFill fill) {
        fill(*this);
    }

    template <class... TArgs>
    void Add(TArgs&&... args) {
        // The entry is constructed in place, so the address stored here is also the one its
        // constructor sees as this. The icons rely on that when they register themselves.
        order.push_back(&entries.emplace_back(std::forward<TArgs>(args)...));
    }
};

}  // namespace

// Exceptions are looked up first; other names get an underscore before each capital except at the
// start, and capitals become lower case. "ReturnPromo" gives "return" from the table, where the
// rule would give "return_promo". Capitals in a row are split one by one, so "ABTest" would give
// "a_b_test", and digits get no underscore.
std::string TemplateFileName(std::string_view name) {
    for (const auto& [entry, fileName] : kOwnFileNames)
        if (entry == name) return std::string(fileName);
    std::string snake;
    // Leaves room for eight underscores before the string has to grow.
    snake.reserve(name.size() + 8);
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The cast is needed because std::isupper and std::tolower are undefined for negative char
        // values.
        const auto c = static_cast<unsigned char>(name[i]);
        if (std::isupper(c)) {
            if (i > 0) snake += '_';
            snake += static_cast<char>(std::tolower(c));
        } else {
            snake += static_cast<char>(c);
        }
    }
    return snake;
}

// The name is passed as text twice, once as the entry's name and once as the source of its file
// name. Further columns of a row are ignored.
#define PROJECT_ASSETS_TEMPLATE_ADD(Name, ...) made.Add(#Name, TemplateFileName(#Name));

// Defines one table's storage and members. Entry uses the row's number as an unchecked index, so
// the Row values must start at 0 and follow the order of ROWS. GetEntries returns a copy of the
// pointer list, so a caller changing it does not disturb the table. The directories have their own
// static because the entry constructors ask for them while the table is still being built.
#define PROJECT_ASSETS_DEFINE_TABLE(Table, ROWS, ...)                                                \
    namespace {                                                                                      \
    TableEntries<Table>& Table##Entries() {                                                          \
        static TableEntries<Table> table(                                                            \
            [](TableEntries<Table>& made) { ROWS(PROJECT_ASSETS_TEMPLATE_ADD) });                    \
        return table;                                                                                \
    }                                                                                                \
    }                                                                                                \
    Table::Table(std::string name, std::string fileName)                                             \
        : ObjectTemplateAssetConfigBase(std::move(name), TableDirectories(), std::move(fileName)) {} \
    const std::vector<std::string>& Table::TableDirectories() {                                      \
        static const std::vector<std::string> directories{__VA_ARGS__};                              \
        return directories;                                                                          \
    }                                                                                                \
    std::vector<Table*> Table::GetEntries() {                                                        \
        return Table##Entries().order;                                                               \
    }                                                                                                \
    Table& Table::Entry(Row row) {                                                                   \
        return *Table##Entries().order[static_cast<std::size_t>(row)];                               \
    }

// The trailing strings are the directory path from the outside in: a cell template lies in "game",
// then "card", then "cell".
PROJECT_ASSETS_DEFINE_TABLE(CardAssetConfig, PROJECT_ASSETS_CARD_TEMPLATES, "game", "card")
PROJECT_ASSETS_DEFINE_TABLE(CellAssetConfig, PROJECT_ASSETS_CELL_TEMPLATES, "game", "card", "cell")
PROJECT_ASSETS_DEFINE_TABLE(GameAssetConfig, PROJECT_ASSETS_GAME_TEMPLATES, "game")
PROJECT_ASSETS_DEFINE_TABLE(GiftCenterTabAssetConfig, PROJECT_ASSETS_GIFT_CENTER_TAB_TEMPLATES, "popups",
                            "gift_center_tabs")
PROJECT_ASSETS_DEFINE_TABLE(PatternAssetConfig, PROJECT_ASSETS_PATTERN_TEMPLATES, "popups", "patterns_tabs")
PROJECT_ASSETS_DEFINE_TABLE(PopupAssetConfig, PROJECT_ASSETS_POPUP_TEMPLATES, "popups")
PROJECT_ASSETS_DEFINE_TABLE(ProfileAssetConfig, PROJECT_ASSETS_PROFILE_TEMPLATES, "popups", "profile_tabs")
PROJECT_ASSETS_DEFINE_TABLE(RewardsAssetConfig, PROJECT_ASSETS_REWARDS_TEMPLATES, "popups", "rewards_tabs")
PROJECT_ASSETS_DEFINE_TABLE(ShopTabAssetConfig, PROJECT_ASSETS_SHOP_TAB_TEMPLATES, "popups", "shop_tabs")
PROJECT_ASSETS_DEFINE_TABLE(SupportTabAssetConfig, PROJECT_ASSETS_SUPPORT_TAB_TEMPLATES, "popups",
                            "support_tabs")
PROJECT_ASSETS_DEFINE_TABLE(ChatPanelComponentAssetConfig, PROJECT_ASSETS_CHAT_PANEL_TEMPLATES, "components",
                            "chat")
PROJECT_ASSETS_DEFINE_TABLE(EventCenterComponentAssetConfig, PROJECT_ASSETS_EVENT_CENTER_TEMPLATES,
                            "components", "event_center")
PROJECT_ASSETS_DEFINE_TABLE(TournamentComponentAssetConfig, PROJECT_ASSETS_TOURNAMENT_TEMPLATES, "components",
                            "tournament")
PROJECT_ASSETS_DEFINE_TABLE(UIComponentAssetConfig, PROJECT_ASSETS_UI_COMPONENT_TEMPLATES, "components")

#undef PROJECT_ASSETS_DEFINE_TABLE
#undef PROJECT_ASSETS_TEMPLATE_ADD

// The league icons.

namespace {

// The second column names an accessor of TournamentPlayerLeagueConfig, whose code becomes the
// icon's key in the league map.
#define PROJECT_ASSETS_ICON_ADD(Name, League) \
    made.Add(#Name, TemplateFileName(#Name), Project::UI::TournamentPlayerLeagueConfig::League().Code());

TableEntries<RewardsIconsAssetConfig>& IconEntries() {
    // The entries' constructors call Map while this static is being built, so the map is complete
    // first and is destroyed last. The destructors can therefore still reach it at exit.
    static TableEntries<RewardsIconsAssetConfig> table([](TableEntries<RewardsIconsAssetConfig>& made) {
        PROJECT_ASSETS_REWARDS_ICON_TEMPLATES(PROJECT_ASSETS_ICON_ADD)
    });
    return table;
}

#undef PROJECT_ASSETS_ICON_ADD

}  // namespace

RewardsIconsAssetConfig::RewardsIconsAssetConfig(std::string name, std::string fileName,
                                                 std::string leagueCode)
    : ObjectTemplateAssetConfigBase(std::move(name), TableDirectories(), std::move(fileName)),
      _leagueCode(std::move(leagueCode)) {
    // One icon per league code: try_emplace keeps an existing registration, and the second icon
    // throws. If that happens while the table is being filled, the icons already made are
    // destroyed and unregister themselves, and the next use tries again.
    if (!Map().try_emplace(_leagueCode, this).second)
        throw std::invalid_argument("A league icon for \"" + _leagueCode + "\" already exists; " + Name +
                                    " cannot take its place");
}

RewardsIconsAssetConfig::~RewardsIconsAssetConfig() {
    auto& map = Map();
    // Only the registered object removes its row, so destroying another icon with the same code
    // leaves the registration alone.
    if (auto* const* registered = map.Find(_leagueCode); registered != nullptr && *registered == this)
        map.erase(_leagueCode);
}

const std::vector<std::string>& RewardsIconsAssetConfig::TableDirectories() {
    static const std::vector<std::string> directories{"popups", "rewards_tabs", "league_icons"};
    return directories;
}

std::vector<RewardsIconsAssetConfig*> RewardsIconsAssetConfig::GetEntries() {
    return IconEntries().order;
}

RewardsIconsAssetConfig& RewardsIconsAssetConfig::Entry(Row row) {
    return *IconEntries().order[static_cast<std::size_t>(row)];
}

// Gives the map as it stands, which may be empty before the icon table has been used.
RewardsIconsAssetConfig::LeagueMap& RewardsIconsAssetConfig::Map() {
    static LeagueMap map;
    return map;
}

RewardsIconsAssetConfig::LeagueMap RewardsIconsAssetConfig::GetAssetsByLeague() {
    // Forces the table to be built, since its constructors are what fill the map. The caller then
    // gets a copy, with pointers to the shared icons.
    IconEntries();
    return Map();
}

}  // namespace Project::Assets

/*
 * Keeps the game's banner rows as one table of constants and serves them by name or as a map by
 * code. PROJECT_EVENT_CENTER_ROWS is expanded three times, for the members, the map entries and
 * the accessors, so a row added there reaches all three.
 */
#include "Project/EventCenter/API/EventCenterComponentConfig.h"

#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"

namespace Project::EventCenter {

namespace {

using Asset = Assets::EventCenterComponentAssetConfig;

// The rows as members under their own names, made together in table order on first use.
struct Table {
#define PROJECT_EVENT_CENTER_ROW(Row, code, asset) \
    const EventCenterComponentConfig Row{code, &Asset::asset()};
    PROJECT_EVENT_CENTER_ROWS(PROJECT_EVENT_CENTER_ROW)
#undef PROJECT_EVENT_CENTER_ROW
    EventCenterComponentConfig::Map map;
    // The map points at members of this same object, so a Table must not be copied or moved; the
    // rows are declared before the map and are complete here.
    Table() {
#define PROJECT_EVENT_CENTER_LIST(Row, ...) map.try_emplace(Row.Code(), &Row);
        PROJECT_EVENT_CENTER_ROWS(PROJECT_EVENT_CENTER_LIST)
#undef PROJECT_EVENT_CENTER_LIST
    }
};

const Table& TheTable() {
    static const Table table;
    return table;
}

}  // namespace

#define PROJECT_EVENT_CENTER_DEFINE(Row, ...)                             \
    const EventCenterComponentConfig& EventCenterComponentConfig::Row() { \
        return TheTable().Row;                                            \
    }
PROJECT_EVENT_CENTER_ROWS(PROJECT_EVENT_CENTER_DEFINE)
#undef PROJECT_EVENT_CENTER_DEFINE

EventCenterComponentConfig::Map EventCenterComponentConfig::GetMap() {
    return TheTable().map;
}

}  // namespace Project::EventCenter

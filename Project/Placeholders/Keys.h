#pragma once
// PLACEHOLDERS (see Placeholder.h): the notice keys of later features that the application core
// and the start-up send or bind, with the values they have in those features.
#include "Engine/Analytics/API/AnalyticsNoticeKey.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Project/Collections/API/ProjectCollectionsNoticeKey.h"
#include "Project/UI/API/ProjectUINoticeKey.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Project::Placeholders {

// The game's UI notice keys and the social network's: the engine sends some of them, so they
// stand in the engine's feature folders.
using Engine::Facebook::FacebookNoticeKey;
using Project::UI::ProjectUINoticeKey;

// The collections' notices (the collections feature's own keys).
using Project::Collections::ProjectCollectionsNoticeKey;

// The analytics notices (the analytics feature's own keys).
using Engine::Analytics::AnalyticsNoticeKey;

}  // namespace Project::Placeholders

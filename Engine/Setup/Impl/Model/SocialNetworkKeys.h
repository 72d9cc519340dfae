#pragma once
// What the start-up uses of the social network feature: its initialisation request and its
// service (for the access token). The feature stands in the game's placeholders until it is
// built; only header-only parts of it are named here, so the engine links without the game.
#include "Project/Placeholders/Keys.h"
#include "Project/Placeholders/Social.h"

namespace Engine::Setup {

using FacebookNoticeKey = Project::Placeholders::FacebookNoticeKey;
using FacebookInitializeRequestNotice = Project::Placeholders::FacebookInitializeRequestNotice;
using IFacebookService = Project::Placeholders::IFacebookService;

}  // namespace Engine::Setup

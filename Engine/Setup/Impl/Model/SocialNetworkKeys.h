#pragma once
// What the start-up uses of the social network feature: its initialisation request and its
// service (for the access token). The feature's keys, records and interface stand in the engine's
// social network folder until it is built.
#include "Engine/Facebook/API/FacebookData.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Engine/Facebook/API/IFacebookService.h"

namespace Engine::Setup {

using FacebookNoticeKey = Engine::Facebook::FacebookNoticeKey;
using FacebookInitializeRequestNotice = Engine::Facebook::FacebookInitializeRequestNotice;
using IFacebookService = Engine::Facebook::IFacebookService;

}  // namespace Engine::Setup

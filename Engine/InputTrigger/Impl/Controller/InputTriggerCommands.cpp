/*
 * Answers a button click with a bare SomethingClicked notice, which carries no payload.
 */
#include "Engine/InputTrigger/Impl/Controller/InputTriggerCommands.h"

#include "Engine/Analytics/API/AnalyticsNoticeKey.h"

namespace Engine::InputTrigger {

void ButtonClickedCommand::Execute(const std::string&) {
    SendNotice(Analytics::AnalyticsNoticeKey::SomethingClicked);
}

}  // namespace Engine::InputTrigger

/*
 * Moves toasts from the queue to the screen one at a time. A posted toast is queued, the component
 * is shown if it is free, its data is fetched on request, and its hiding starts the next attempt.
 */
#include "Project/TrayNotification/Impl/Controller/TrayNotificationCommands.h"

#include "Engine/UI/API/UINoticeKey.h"
#include "Project/TrayNotification/Impl/Model/TrayNotificationProxy.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/GameUI/API/UICatalogues.h"

namespace Project::TrayNotification {

using Engine::UI::UINoticeKey;
using UI::ProjectUINoticeKey;

namespace {
const Engine::UI::UIComponentConfigBase& Toast() {
    return UI::UIComponentConfig::TrayNotification();
}
}  // namespace

void ShowTrayNotificationCommand::Execute(const TrayNotificationData& data) {
    if (auto queue = GetProxy<TrayNotificationProxy>())
        queue->AddToQueue(data.Title, data.Message, data.IconPath);
}

void TryShowTrayNotificationCommand::Execute() {
    const auto& toast = Toast();
    // A toast still installed blocks a second one; the record stays queued until the hidden notice
    // tries again.
    if (toast.ExtensionType() && HasExtension(*toast.ExtensionType())) return;
    auto queue = GetProxy<TrayNotificationProxy>();
    if (!queue || !queue->IsQueueNotEmpty()) return;
    SendNotice(UINoticeKey::ShowUIComponent, Engine::UI::UIComponentNotice{&toast, nullptr});
}

void GetTrayNotificationDataCommand::Execute() {
    auto queue = GetProxy<TrayNotificationProxy>();
    // The record leaves the queue before the notice goes out, so it is delivered once. A missing
    // queue counts as an empty one and hides the toast.
    if (auto oldest = queue ? queue->TryGetFromQueue() : std::nullopt) {
        SendNotice(ProjectUINoticeKey::TrayNotificationDataReceived, *oldest);
        return;
    }
    SendNotice(UINoticeKey::HideUIComponent, &Toast());
}

void TrayNotificationHiddenCommand::Execute(const Engine::UI::UIComponentConfigBase* const& config) {
    // Compares addresses, so it relies on the catalogue returning the same config object on each
    // call.
    if (config == &Toast()) SendNotice(ProjectUINoticeKey::TryShowTrayNotification);
}

}  // namespace Project::TrayNotification

/*
 * Runs two popup queues, one per modality, in which only the first popup is put on screen. The
 * commands change the queue in PopupProxy and then send notices: ShowFirstPopup shows the head
 * with its shade, and PopupHidden takes a popup out and asks for the next head. A send can run
 * other commands of this group before it returns, so the queue and its enabled flag must be right
 * before each send, and may have changed after it.
 */
#include "Engine/UI/API/PopupCommands.h"

#include "Engine/UI/API/PopupProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/UI/API/UIStateProxy.h"
#include "Engine/Utils/API/Log.h"

namespace Engine::UI {

namespace {

// Shown means that the extension is installed; a popup whose template is still loading does not
// count.
bool IsShown(const Quillon::Patterns::Communicator& command, const UIComponentConfigBase* config) {
    return config && config->ExtensionType() && command.Facade()->HasExtension(*config->ExtensionType());
}

// The model, after the two refusals every queueing command shares; null when refused.
std::shared_ptr<PopupProxy> Admit(const Quillon::Patterns::Communicator& command,
                                  const PopupConfigBase* config) {
    if (!config) {
        Utils::Log::Warn("Config is null");
        return nullptr;
    }
    auto popups = command.HasProxy<PopupProxy>() ? command.GetProxy<PopupProxy>() : nullptr;
    if (!popups || !popups->PopupExists(config)) {
        Utils::Log::Warn("{0} is not available", config->ToString());
        return nullptr;
    }
    return popups;
}

// The show and hide commands take the base pointer, and a body in a std::any is matched by its
// exact type, so a popup pointer is converted before it is sent.
const UIComponentConfigBase* AsComponent(const PopupConfigBase* popup) {
    return popup;
}

}  // namespace

void StartPopupsCommand::Execute(const bool& modality) {
    auto popups = GetProxy<PopupProxy>();
    if (!popups || popups->IsPopupListEnabled(modality)) return;
    // Enabled before the send, because ShowFirstPopup shows nothing for a disabled list.
    popups->SetPopupListEnabled(modality, true);
    SendNotice(UINoticeKey::ShowFirstPopup, modality);
}

void StopPopupsCommand::Execute(const bool& modality) {
    auto popups = GetProxy<PopupProxy>();
    if (!popups || !popups->IsPopupListEnabled(modality)) return;
    // Disabled before the head hides, so that its PopupHidden does not bring up the next popup.
    // The other entries stay queued for a later start.
    popups->SetPopupListEnabled(modality, false);
    const PopupConfigBase* head = popups->GetFirstPopupOrDefault(modality);
    if (!head) return;
    SendNotice(UINoticeKey::HideUIComponent, AsComponent(head));
    // The hide may already have taken the head out (its PopupHidden came within the send); then
    // the first entry is the next popup, which must stay.
    popups->RemovePopup(head);
}

void ShowFirstPopupCommand::Execute(const bool& modality) {
    auto popups = GetProxy<PopupProxy>();
    if (!popups) return;
    if (popups->IsPopupListEnabled(modality) && !popups->IsPopupListEmpty(modality)) {
        SendNotice(UINoticeKey::ShowUIComponent,
                   UIComponentNotice{popups->GetFirstPopupOrDefault(modality), nullptr});
        SendNotice(UINoticeKey::ShowShadedScreen, modality);
    }
    // Asked again, as the sends above may have emptied the list. A disabled list that still has
    // entries leaves the shade as it is.
    if (popups->IsPopupListEmpty(modality)) SendNotice(UINoticeKey::HideShadedScreen, modality);
}

void ShowPopupCommand::Execute(const PopupConfigBase* const& given) {
    // Copied because the reference may name a field of the sender that changes during the sends
    // below.
    const PopupConfigBase* const config = given;
    auto popups = Admit(*this, config);
    if (!popups) return;
    const bool modality = config->Modality();
    if (popups->IsPopupListEmpty(modality)) {
        popups->InsertPopup(config);
        SendNotice(UINoticeKey::ShowFirstPopup, modality);
        return;
    }
    if (popups->IsPopupFirst(config)) return;
    // Taken out first so that it is never queued twice. Another popup is the head at this point,
    // so the list cannot become empty and there is one to displace.
    popups->RemovePopup(config);
    const PopupConfigBase* displaced = popups->GetFirstPopupOrDefault(modality);
    popups->InsertPopup(config);
    // The new popup is not shown here: it comes up through ShowFirstPopup once the displaced one
    // reports PopupHidden, so the two do not overlap.
    SendNotice(UINoticeKey::HideUIComponent, AsComponent(displaced));
}

void PushPopupCommand::Execute(const PopupConfigBase* const& given) {
    const PopupConfigBase* const config = given;
    auto popups = Admit(*this, config);
    if (!popups) return;
    if (popups->IsPopupFirst(config)) return;
    popups->RemovePopup(config);
    // Checked after the removal: with another popup queued this one waits its turn, otherwise it
    // takes the direct way through ShowPopup.
    if (!popups->IsPopupListEmpty(config->Modality()))
        popups->AddPopup(config);
    else
        SendNotice(UINoticeKey::ShowPopup, config);
}

void ShowPopupAtTabCommand::Execute(const UIComponentTabNotice& notice) {
    if (!notice.Config || notice.TabName.empty() || IsShown(*this, notice.Config)) return;
    // Stored before the popup is asked for, since its mediator reads the states while it
    // registers. This is also why a popup already shown is refused above.
    if (auto states = GetProxy<UIStateProxy>()) states->SetNextTabName(notice.Config, notice.TabName);
    SendNotice(UINoticeKey::ShowPopup, notice.Config);
}

void PushPopupAtTabCommand::Execute(const UIComponentTabNotice& notice) {
    if (!notice.Config || notice.TabName.empty() || IsShown(*this, notice.Config)) return;
    // The tab is kept by popup, not by request: pushing a waiting popup again with another tab
    // leaves only the later tab.
    if (auto states = GetProxy<UIStateProxy>()) states->SetNextTabName(notice.Config, notice.TabName);
    SendNotice(UINoticeKey::PushPopup, notice.Config);
}

void HideAllPopupsCommand::Execute(const bool& modality) {
    auto popups = GetProxy<PopupProxy>();
    if (!popups) return;
    if (!popups->IsPopupListEmpty(modality)) {
        // Out of play while the head hides: a head that goes within the hide (still loading, no
        // out animation) would otherwise show the next popup, which the clearing then strands on
        // screen in no queue, with its shade.
        const bool enabled = popups->IsPopupListEnabled(modality);
        popups->SetPopupListEnabled(modality, false);
        SendNotice(UINoticeKey::HideUIComponent, AsComponent(popups->GetFirstPopupOrDefault(modality)));
        popups->ClearPopupList(modality);
        // Put back as it was, so a stopped list stays stopped, and only after the clearing, when
        // no entry is left to show.
        popups->SetPopupListEnabled(modality, enabled);
    }
    SendNotice(UINoticeKey::HideShadedScreen, modality);
}

void PopupHiddenCommand::Execute(const PopupConfigBase* const& given) {
    const PopupConfigBase* const config = given;
    if (!config) {
        Utils::Log::Error("Config is null");
        return;
    }
    if (IsShown(*this, config)) RemoveExtension(*config->ExtensionType());
    auto popups = HasProxy<PopupProxy>() ? GetProxy<PopupProxy>() : nullptr;
    if (!popups || !popups->PopupExists(config)) return;
    // The entry must go before the next line, or ShowFirstPopup would show the same popup again.
    popups->RemovePopup(config);
    SendNotice(UINoticeKey::ShowFirstPopup, config->Modality());
}

void HidePopupCommand::Execute(const UIComponentConfigBase* const& given) {
    const auto* const popup = dynamic_cast<const PopupConfigBase*>(given);
    if (!popup) return;
    // A popup that is not installed, such as one still loading, has no view to report its end, so
    // it is reported hidden here and leaves the queue.
    if (!IsShown(*this, popup)) SendNotice(UINoticeKey::PopupHidden, popup);
    auto popups = HasProxy<PopupProxy>() ? GetProxy<PopupProxy>() : nullptr;
    // Still queued and alone means the last popup is on its way out, so the shade goes along with
    // it. With two entries it stays for the next one; a popup reported hidden above is no longer
    // in the list.
    if (popups && popups->ContainsPopup(popup) && popups->PopupListSize(popup->Modality()) == 1)
        SendNotice(UINoticeKey::HideShadedScreen, popup->Modality());
}

}  // namespace Engine::UI

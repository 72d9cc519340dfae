#pragma once
// PLACEHOLDER (stands in until the UI framework is built; README, "Not built yet"): the two popup
// queues, as far as the back key and the start-up ask them. Only the head of each is on screen.
#include "Engine/UI/API/UIConfigs.h"
#include "Framework/Patterns/Proxy.h"

#include <algorithm>
#include <deque>

namespace Engine::UI {

class PopupProxy : public Quillon::Patterns::Proxy<int> {
public:
    bool IsPopupListEmpty(bool modal) const { return Queue(modal).empty(); }
    bool ContainsPopup(const PopupConfigBase* popup) const {
        return popup &&
               std::count(Queue(popup->Modality()).begin(), Queue(popup->Modality()).end(), popup) > 0;
    }
    // The head of that queue, or none.
    const PopupConfigBase* GetFirstPopupOrDefault(bool modal) const {
        return Queue(modal).empty() ? nullptr : Queue(modal).front();
    }
    // ShowPopup: in front of its queue at once. PushPopup: behind the others.
    void ShowPopup(const PopupConfigBase* popup) {
        if (!popup) return;
        HidePopup(popup);
        Queue(popup->Modality()).push_front(popup);
    }
    void PushPopup(const PopupConfigBase* popup) {
        if (!popup) return;
        auto& queue = Queue(popup->Modality());
        if (std::find(queue.begin(), queue.end(), popup) == queue.end()) queue.push_back(popup);
    }
    // Whether the popup was in a queue.
    bool HidePopup(const UIComponentConfigBase* popup) {
        for (auto* queue : {&_modal, &_nonModal}) {
            auto found = std::find(queue->begin(), queue->end(), popup);
            if (found != queue->end()) {
                queue->erase(found);
                return true;
            }
        }
        return false;
    }

private:
    std::deque<const PopupConfigBase*>& Queue(bool modal) { return modal ? _modal : _nonModal; }
    const std::deque<const PopupConfigBase*>& Queue(bool modal) const { return modal ? _modal : _nonModal; }
    std::deque<const PopupConfigBase*> _modal;
    std::deque<const PopupConfigBase*> _nonModal;
};

}  // namespace Engine::UI

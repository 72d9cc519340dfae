#pragma once
// The popup model: every popup the game knows (its data record) and two queues, modal and
// non-modal. In each queue only the head is on screen; the others wait. A queue is enabled from
// its creation; a disabled queue still takes popups but shows none.
//
//     popups->AddPopup(config);                  // PushPopupCommand, behind the others
//     popups->GetFirstPopupOrDefault(true);      // the modal queue's head, or none
#include "Engine/UI/API/UIConfigs.h"
#include "Framework/Patterns/Proxy.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Engine::UI {

// An ordered list of popups, head first; a popup stands in it at most once.
template <class T>
class PopupList {
public:
    std::size_t Count() const { return _list.size(); }
    // At the head when absent; a popup already there does not move.
    void Insert(T popup) {
        if (!Contains(popup)) _list.insert(_list.begin(), popup);
    }
    void Add(T popup) {
        if (!Contains(popup)) _list.push_back(popup);
    }
    void Remove(T popup) { std::erase(_list, popup); }
    bool Contains(T popup) const { return std::find(_list.begin(), _list.end(), popup) != _list.end(); }
    bool IsFirst(T popup) const { return !_list.empty() && _list.front() == popup; }
    T GetFirstOrDefault() const { return _list.empty() ? T{} : _list.front(); }
    void RemoveFirst() {
        if (!_list.empty()) _list.erase(_list.begin());
    }
    bool IsEmpty() const { return _list.empty(); }
    void Clear() { _list.clear(); }
    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool value) { _enabled = value; }
    // A copy, head first.
    std::vector<T> Items() const { return _list; }

private:
    std::vector<T> _list;
    bool _enabled = true;
};

class PopupProxy : public Quillon::Patterns::Proxy<std::vector<const PopupConfigBase*>> {
public:
    PopupProxy() = default;
    explicit PopupProxy(std::vector<const PopupConfigBase*> popups) : Proxy(std::move(popups)) {}

    bool IsPopupListEnabled(bool modality) const { return Queue(modality).IsEnabled(); }
    void SetPopupListEnabled(bool modality, bool value) { Queue(modality).SetEnabled(value); }
    // One of the known popups (none: false).
    bool PopupExists(const UIComponentConfigBase* config) const {
        return config && std::find(Data.begin(), Data.end(), config) != Data.end();
    }

    void InsertPopup(const PopupConfigBase* config) { Queue(config->Modality()).Insert(config); }
    void AddPopup(const PopupConfigBase* config) { Queue(config->Modality()).Add(config); }
    void RemovePopup(const PopupConfigBase* config) { Queue(config->Modality()).Remove(config); }
    bool ContainsPopup(const PopupConfigBase* config) const {
        return config && Queue(config->Modality()).Contains(config);
    }
    bool IsPopupFirst(const PopupConfigBase* config) const {
        return Queue(config->Modality()).IsFirst(config);
    }

    const PopupConfigBase* GetFirstPopupOrDefault(bool modality) const {
        return Queue(modality).GetFirstOrDefault();
    }
    void RemoveFirstPopup(bool modality) { Queue(modality).RemoveFirst(); }
    bool IsPopupListEmpty(bool modality) const { return Queue(modality).IsEmpty(); }
    std::size_t PopupListSize(bool modality) const { return Queue(modality).Count(); }
    void ClearPopupList(bool modality) { Queue(modality).Clear(); }
    std::vector<const PopupConfigBase*> GetPopupList(bool modality) const { return Queue(modality).Items(); }

protected:
    void OnRegister() override {
        _modal.emplace();
        _nonModal.emplace();
    }
    void OnRemove() override {
        _modal.reset();
        _nonModal.reset();
    }

private:
    // Queues exist while the proxy is registered; an unregistered model answers from empty ones.
    PopupList<const PopupConfigBase*>& Queue(bool modality) {
        auto& queue = modality ? _modal : _nonModal;
        if (!queue) queue.emplace();
        return *queue;
    }
    const PopupList<const PopupConfigBase*>& Queue(bool modality) const {
        static const PopupList<const PopupConfigBase*> empty;
        const auto& queue = modality ? _modal : _nonModal;
        return queue ? *queue : empty;
    }
    std::optional<PopupList<const PopupConfigBase*>> _modal;
    std::optional<PopupList<const PopupConfigBase*>> _nonModal;
};

}  // namespace Engine::UI

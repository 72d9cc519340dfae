#pragma once
// The popup commands over the two queues of PopupProxy. ShowPopup puts a popup in front at once
// and hides the one shown, which leaves the queue for good; PushPopup queues it behind and shows
// it only when the queue was empty. A popup leaves its queue when its PopupHidden arrives, which
// then shows the queue's new head; a popup hidden while still queued or loading leaves at once,
// without a view. The game's UI extension binds them, in the order of this file.
#include "Engine/UI/API/UIConfigs.h"
#include "Framework/Patterns/Command.h"

namespace Engine::UI {

// StartPopups (modality): enables the queue and shows its head.
class StartPopupsCommand : public Quillon::Patterns::CustomCommand<bool> {
public:
    void Execute(const bool& modality) override;
};

// StopPopups (modality): disables the queue and hides its head. The head that was hidden is what
// leaves the queue: when it goes within the hide (still queued or loading, or a view without an
// out animation), the popup behind it stays queued.
class StopPopupsCommand : public Quillon::Patterns::CustomCommand<bool> {
public:
    void Execute(const bool& modality) override;
};

// ShowFirstPopup (modality): shows an enabled queue's head with its shade; the shade goes when
// the queue is empty.
class ShowFirstPopupCommand : public Quillon::Patterns::CustomCommand<bool> {
public:
    void Execute(const bool& modality) override;
};

class ShowPopupCommand : public Quillon::Patterns::CustomCommand<const PopupConfigBase*> {
public:
    void Execute(const PopupConfigBase* const& config) override;
};

// ShowPopupAtTab, PushPopupAtTab: a popup not shown yet opens at that tab; an open popup keeps
// its tab.
class ShowPopupAtTabCommand : public Quillon::Patterns::CustomCommand<UIComponentTabNotice> {
public:
    void Execute(const UIComponentTabNotice& notice) override;
};
class PushPopupAtTabCommand : public Quillon::Patterns::CustomCommand<UIComponentTabNotice> {
public:
    void Execute(const UIComponentTabNotice& notice) override;
};

class PushPopupCommand : public Quillon::Patterns::CustomCommand<const PopupConfigBase*> {
public:
    void Execute(const PopupConfigBase* const& config) override;
};

// HideAllPopups (modality): hides the head, empties the queue, hides the shade. The queue shows
// nothing while its head hides, and is as enabled afterwards as it was before.
class HideAllPopupsCommand : public Quillon::Patterns::CustomCommand<bool> {
public:
    void Execute(const bool& modality) override;
};

// PopupHidden: the popup's extension goes, it leaves its queue, and the queue's head shows.
class PopupHiddenCommand : public Quillon::Patterns::CustomCommand<const PopupConfigBase*> {
public:
    void Execute(const PopupConfigBase* const& config) override;
};

// HideUIComponent, after the framework's command: a popup that is not shown leaves at once; the
// last popup of a queue takes its shade with it.
class HidePopupCommand : public Quillon::Patterns::CustomCommand<const UIComponentConfigBase*> {
public:
    void Execute(const UIComponentConfigBase* const& config) override;
};

}  // namespace Engine::UI

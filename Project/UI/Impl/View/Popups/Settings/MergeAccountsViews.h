#pragma once
// The account merge question (modal): a guest who connects a social account that has its own
// progress picks which balance to keep. Each panel shows one account's level, progress out of 100,
// tickets and boosters; each button sends SetActiveBalanceRequest ("guest" or "social") and closes.
// Only the first press counts: both buttons stay pressable while the popup hides, and two opposite
// choices would leave the kept balance to the order of the server's replies.
//
//     SendNotice(UINoticeKey::ShowPopup, PopupConfig::MergeAccounts().AsPopup());
#include "Engine/UI/API/UIPopups.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Project/Setup/API/UserBalanceData.h"
#include "Project/UI/Impl/View/Common/PopupParts.h"

#include <functional>

namespace Project::UI {

class ProgressBarBehaviour;

// One balance panel: its parts are found under the panel's object.
class MergeAccountPanel {
public:
    void Wire(const PopupParts::ObjectPtr& panel);
    void Fill(const Setup::UserBalanceData& balance);

private:
    PopupParts::ObjectPtr _panel, _level, _tickets, _boosters;
};

class MergeAccountsBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "MergeAccountsBehaviour";

    std::function<void()> GuestButtonAction;
    std::function<void()> SocialButtonAction;

    void SetGuestBalance(const Setup::UserBalanceData& balance) { _guest.Fill(balance); }
    void SetSocialBalance(const Setup::UserBalanceData& balance) { _social.Fill(balance); }
    void OnGuestButtonClick();
    void OnSocialButtonClick();

    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    MergeAccountPanel _guest, _social;
};

class MergeAccountsMediator : public Engine::UI::UIPopupMediator<MergeAccountsBehaviour> {
public:
    MergeAccountsMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view) {}

protected:
    void OnRegister() override;
    void OnRemove() override;

private:
    void Choose(const char* balance);

    PopupParts::AnswerLatch _answer;
};

}  // namespace Project::UI

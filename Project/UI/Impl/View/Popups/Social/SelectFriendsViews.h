#pragma once
// The friend picker: the player chooses friends for a gift or a help request (or invites
// friends through the social network's own dialog). It lists ten friends at a time, every new
// row selected or not as the select-all toggle stands, loads the friends from the social network
// while it is open and pages on once they are there; a search (after the list's delay) starts
// the list and the selection again. Send sends the caller's notice once with the chosen external
// ids in selection order and closes: the button goes inactive at the first press, so the hide
// animation cannot send every gift again, and a picker opened without a request sends nothing.
//
// Templates: "Popups/SelectFriends", behaviour "SelectFriendsBehaviour" (a scroll list over the
// first scroll view below it) with the parts "txtHeader", "inputSearch", "toggleSelectAll" (a
// Toggle), "txtSelectAll", "btnSend", "txtSend", "btnInvite", "btnClose", "txtNoFriends" and the
// settings "sendOn" and "sendOff" (the send button's colours). "Popups/SelectFriendsFriendElement",
// behaviour "SelectFriendsFriendElementBehaviour" with the parts "toggle", "txtName",
// "levelIcon" and "txtLevel".
#include "Engine/UI/API/ScrollListBehaviour.h"
#include "Engine/UI/API/UIPopups.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Framework/Core/NoticeKey.h"
#include "Project/UI/Impl/View/Popups/Social/SelectFriendsNotices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::UI {
class Localize;
}

namespace Project::UI {

class SelectFriendsFriendElementBehaviour final : public Platform::UI::ViewBehaviour {
public:
    static constexpr const char* ClassName = "SelectFriendsFriendElementBehaviour";
    std::function<void(bool)> ToggleAction;

    // The level icon only for a friend in the game.
    void InitElement(bool isInApp);
    void SetName(const std::string& name);
    void SetLevel(std::int32_t level);
    // The selection toggle; the row's action fires only when `isTrigger` is true.
    void SetToggle(bool isOn, bool isTrigger);
    bool IsOn() const;
    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::SceneObject> _levelIcon;
    std::shared_ptr<Platform::UI::Toggle> _toggle;
    std::shared_ptr<Platform::UI::Text> _txtName, _txtLevel;
    std::uint64_t _toggleListener = 0;
    bool _letThrough = true;
};

class SelectFriendsBehaviour final : public Engine::UI::ScrollListBehaviour<SelectFriendsFriendElementBehaviour> {
public:
    static constexpr const char* ClassName = "SelectFriendsBehaviour";
    std::function<void(bool)> ToggleAction;
    std::function<void()> SendButtonAction, InviteFriendsButtonAction;

    bool ToggleSelectAll() const;
    // Sets the select-all toggle without firing ToggleAction.
    void SetToggleSelectAll(bool on);
    void ToggleSelectAllSetActive(bool active);
    void SendButtonActive(bool active);
    bool IsSendButtonActive() const;
    void SetNoFriendsActive(bool active);
    // Every shown row's toggle, without firing the rows' actions.
    void SetAllItems(bool isOn);
    void SetHeader(const std::string& term);
    void SetButtonText(const std::string& term);
    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::UI::Localize> _txtHeader, _txtSend;
    std::shared_ptr<Platform::UI::InputField> _inputSearch;
    std::shared_ptr<Platform::UI::Toggle> _toggleSelectAll;
    std::shared_ptr<Platform::UI::Button> _btnSend, _btnInvite, _btnClose;
    std::shared_ptr<Platform::SceneObject> _txtNoFriends;
    Platform::Color _sendOn{0.24f, 0.49f, 0.23f, 1}, _sendOff{0.43f, 0.38f, 0.35f, 1};
    std::uint64_t _searchListener = 0, _toggleListener = 0;
    bool _letThrough = true;
};

class SelectFriendsMediator final : public Engine::UI::UIPopupMediator<SelectFriendsBehaviour> {
public:
    static constexpr std::int32_t kPageSize = 10;

    SelectFriendsMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view) {}

    // Read by tests.
    const std::vector<SelectFriendsUpdateResponseData>& Listed() const { return _listed; }
    const std::vector<std::string>& Selected() const { return _selected; }

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;
    void OnShown() override;

private:
    void OnInitialized(const ShowSelectFriendsNotice& notice);
    void OnFriendsUpdated(const std::vector<SelectFriendsUpdateResponseData>& rows);
    void OnFriendsReady();
    // A friend the list left out because it could not take this request may now: the list starts
    // again (the friends' gift and help flags arrive after the friends themselves).
    void OnReachChanged(const Engine::Users::PlayerNotice<bool>& notice);
    void UpdateFriends(const std::optional<std::string>& search, bool moveToStart);
    bool FillRow(int index, const std::shared_ptr<SelectFriendsFriendElementBehaviour>& row);
    void Select(const std::string& id, bool on);
    void RowToggled(const std::string& id, bool on);
    void SelectAll(bool on);
    void Search(const std::string& text);
    void Send();
    void Invite();
    void Click();
    bool AllListedSelected() const;

    std::vector<SelectFriendsUpdateResponseData> _listed;
    std::vector<std::string> _selected;
    std::optional<Quillon::NoticeKey> _pendingKey;
    std::string _productType;
    bool _sent = false;
    std::optional<std::string> _search;
    Engine::UI::ViewTemplate _rowTemplate;
    Platform::Scene::Vector2 _rowSize{};
};

}  // namespace Project::UI

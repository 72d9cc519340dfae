#pragma once
// The list of ignored users, opened from the chat's settings on the primary layer: one row per
// ignored user with the user's first name and an un-ignore button; an empty-list text when
// nobody is ignored. It asks the chat server for the list each time it opens and closes when the
// pointer leaves it.
//
// Templates: "Components/Chat/ChatBlackList", behaviour "ChatBlackListBehaviour" with parts
// "blackListElementRoot", "txtEmpty"; "Components/Chat/ChatBlackListElement", behaviour
// "ChatBlackListElementBehaviour" with parts "txtName", "btnUnignore".
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Platform/UI/Input/Input.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Project::UI {

class ChatBlackListElementBehaviour final : public Platform::UI::ViewBehaviour {
public:
    static constexpr const char* ClassName = "ChatBlackListElementBehaviour";
    std::function<void(const std::string&)> OnUnignoreAction;
    void OnUnignore();
    // The name is another player's: it shows literally.
    void SetNickname(const std::string& nickname);
    void SetId(const std::string& externalId) { _externalId = externalId; }
    const std::string& Id() const { return _externalId; }
    std::string Nickname() const;
    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    std::string _externalId;
    std::shared_ptr<Platform::UI::Text> _txtName;
};

class ChatBlackListBehaviour final : public Engine::UI::VeltraUIComponentBehaviour,
                                     public Platform::UI::IPointerExitHandler {
public:
    static constexpr const char* ClassName = "ChatBlackListBehaviour";
    std::function<void()> OnMouseExitAction;
    std::shared_ptr<Platform::SceneObject> BlackListElementRoot;
    void ActiveEmptyState(bool flagEmpty);
    bool EmptyShown() const { return _txtEmpty && _txtEmpty->IsActiveSelf(); }
    void OnMouseExit();
    void OnPointerExit(const Platform::UI::PointerEventData&) override { OnMouseExit(); }
    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    std::shared_ptr<Platform::SceneObject> _txtEmpty;
};

class ChatBlackListMediator final : public Engine::UI::UIComponentMediator<ChatBlackListBehaviour> {
public:
    ChatBlackListMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view, true) {}
    ChatBlackListMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view,
                          Engine::UI::SceneObjectPtr container)
        : UIComponentMediator(config, view, std::move(container), true) {}

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;
    void OnRemove() override;

private:
    void PlaceList();
    void OnBlackListReceived(const std::vector<std::string>& ids);
    void OnFirstNameChanged(const Engine::Users::PlayerNotice<Engine::Users::OptionalText>& notice);
    void RemoveRows();
    std::string FirstNameOf(const std::string& id) const;

    std::optional<std::map<std::string, std::shared_ptr<ChatBlackListElementBehaviour>>> _elementsBlackList;
};

}  // namespace Project::UI

/*
 * Shows the ignored users and keeps their rows in step with chat and player notices. On
 * registration the mediator hooks up the view, places it and requests the list; the ids arrive in
 * a separate notice, which discards the old rows and builds new ones. A row keeps its id and
 * reports an un-ignore click through a callback, which the mediator turns into a request.
 * `_elementsBlackList` maps ids to rows so that a later name change finds its row. The callbacks
 * capture the mediator, so they are cleared when it is removed.
 */
#include "Project/UI/Impl/View/Chat/ChatBlackListViews.h"

#include "Engine/UI/API/SceneProxy.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Users/API/IAnotherPlayerProxy.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/UI/Template/Template.h"
#include "Platform/UI/Text/TextLayout.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Chat/API/ChatApiConfig.h"
#include "Project/Chat/API/ChatNoticeKeys.h"
#include "Project/GameUI/API/UICatalogues.h"

namespace Project::UI {

namespace {

// The initialiser runs during static initialisation for its side effect, registering both
// behaviours by class name. Nothing reads the flag, hence the attribute.
[[maybe_unused]] const bool kRegistered = [] {
    auto& behaviours = Platform::UI::BehaviourRegistry::Shared();
    behaviours.Register<ChatBlackListBehaviour>(ChatBlackListBehaviour::ClassName);
    behaviours.Register<ChatBlackListElementBehaviour>(ChatBlackListElementBehaviour::ClassName);
    return true;
}();

}  // namespace

void ChatBlackListElementBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    ViewBehaviour::WireParts(parts);
    _txtName = parts.Get<Platform::UI::Text>("txtName");
    // The button is optional: a template without it gives a row that cannot be un-ignored from
    // here.
    if (auto button = parts.Get<Platform::UI::Button>("btnUnignore"))
        button->AddClickListener([this] { OnUnignore(); });
}

void ChatBlackListElementBehaviour::OnUnignore() {
    // The callback is empty until the mediator sets it and again after RemoveRows, so a click at
    // those times does nothing.
    if (OnUnignoreAction) OnUnignoreAction(_externalId);
}

void ChatBlackListElementBehaviour::SetNickname(const std::string& nickname) {
    // In a rich-text label a nickname such as <b>Ann would be read as markup, so it is escaped. A
    // plain label takes the name as it is.
    if (_txtName) _txtName->SetText(_txtName->RichText() ? Platform::UI::EscapeRichText(nickname) : nickname);
}

std::string ChatBlackListElementBehaviour::Nickname() const {
    // The name is not stored apart from the label, so without a label the result is empty.
    return _txtName ? _txtName->VisibleText() : std::string();
}

void ChatBlackListBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    VeltraUIComponentBehaviour::WireParts(parts);
    BlackListElementRoot = parts.Object("blackListElementRoot");
    _txtEmpty = parts.Object("txtEmpty");
}

void ChatBlackListBehaviour::ActiveEmptyState(bool flagEmpty) {
    if (_txtEmpty) _txtEmpty->SetActive(flagEmpty);
}

void ChatBlackListBehaviour::OnMouseExit() {
    if (OnMouseExitAction) OnMouseExitAction();
}

void ChatBlackListMediator::Handlers(Quillon::Patterns::HandlerTable& table) {
    UIComponentMediator::Handlers(table);
    table.Add(Chat::BlackListNoticeKey::BlackListReceived, &ChatBlackListMediator::OnBlackListReceived)
        .Add(Engine::Users::AnotherPlayerNoticeKey::FirstNameChanged, &ChatBlackListMediator::OnFirstNameChanged);
}

void ChatBlackListMediator::OnRegister() {
    UIComponentMediator::OnRegister();
    Behaviour()->OnMouseExitAction = [this] {
        SendNotice(Engine::UI::UINoticeKey::HideUIComponent,
                   static_cast<const Engine::UI::UIComponentConfigBase*>(&UIComponentConfig::ChatBlackList()));
    };
    // The exit callback and the position are set before the request goes out, so they are in place
    // however soon the answer comes.
    PlaceList();
    SendNotice(Chat::ChatApiConfig::GetIgnoredUsers().RequestNoticeKey());
}

// Over the chat panel's own room: in the card choice the lower part of its left column (its
// template's place), clear of the card choice's hint row and buttons; on the game screen, where
// the cards fill the centre, the room under the boosters.
void ChatBlackListMediator::PlaceList() {
    auto* view = Behaviour();
    auto rect = view ? Platform::UI::RectOf(*view->Object()) : nullptr;
    if (!rect || !HasProxy<Engine::UI::SceneProxy>()) return;
    auto scenes = GetProxy<Engine::UI::SceneProxy>();
    const auto* scene = scenes ? scenes->CurrentScene() : nullptr;
    // Any other scene keeps the template's placement, as does a missing rect, proxy or scene.
    if (!scene || (scene->Name() != "Game" && scene->Name() != "GameBuyBoosters")) return;
    // Both anchors and the pivot are {1, 0}, so the size delta is the real size and the position
    // is an offset from that corner. Measured from it, the list spans x from -348 to -8 and y from
    // 8 to 196.
    rect->SetAnchors({1, 0}, {1, 0});
    rect->SetPivot({1, 0});
    rect->SetAnchoredPosition({-8, 8});
    rect->SetSizeDelta({340, 188});
}

void ChatBlackListMediator::OnRemove() {
    if (auto* view = Behaviour()) view->OnMouseExitAction = nullptr;
    RemoveRows();
    UIComponentMediator::OnRemove();
}

void ChatBlackListMediator::RemoveRows() {
    if (!_elementsBlackList) return;
    // Each callback is cleared before its object is destroyed, because a row still held elsewhere
    // could otherwise call into this mediator.
    for (auto& [id, row] : *_elementsBlackList) {
        row->OnUnignoreAction = nullptr;
        if (row->Object()) row->Object()->Destroy();
    }
    _elementsBlackList.reset();
}

// Returns an empty name when the proxy is absent, the player has no data or the name is unset. The
// row then stays blank until OnFirstNameChanged fills it.
std::string ChatBlackListMediator::FirstNameOf(const std::string& id) const {
    if (!HasProxy<Engine::Users::IAnotherPlayerProxy>()) return {};
    auto others = GetProxy<Engine::Users::IAnotherPlayerProxy>();
    if (!others || !others->HasData(id)) return {};
    return others->GetFirstName(id).value_or("");
}

void ChatBlackListMediator::OnBlackListReceived(const std::vector<std::string>& ids) {
    auto* view = Behaviour();
    if (!view) return;
    // The notice replaces the whole list, so the old rows go first, even when the new list is
    // empty or its rows cannot be built.
    RemoveRows();
    view->ActiveEmptyState(ids.empty());
    if (ids.empty()) return;
    const auto row = TryGetTemplate(&Assets::ChatPanelComponentAssetConfig::ChatBlackListElement());
    if (!row || !view->BlackListElementRoot) {
        Engine::Utils::Log::Error("The ignore list's row template \"{0}\" did not load: the list shows no rows",
                                  Assets::ChatPanelComponentAssetConfig::ChatBlackListElement().Name);
        return;
    }
    _elementsBlackList.emplace();
    // For the ids a, b, a this builds two rows, in the order a, b.
    for (const auto& id : ids) {
        // A second row under one id would be lost to the dictionary and never destroyed.
        if (_elementsBlackList->contains(id)) {
            Engine::Utils::Log::Warn("The ignore list names {0} twice: one row is shown", id);
            continue;
        }
        auto object = Platform::UI::Instantiate(view->BlackListElementRoot->GetEngine(), row,
                                                view->BlackListElementRoot.get());
        auto element = object ? object->GetComponent<ChatBlackListElementBehaviour>() : nullptr;
        // An id whose row could not be built stays out of the map, so the map never holds a null
        // row.
        if (!element) continue;
        element->SetNickname(FirstNameOf(id));
        element->SetId(id);
        // The click only sends the request. The row stays until the next list notice rebuilds the
        // rows.
        element->OnUnignoreAction = [this](const std::string& externalId) {
            SendNotice(Chat::ChatApiConfig::UnIgnoreUser().RequestNoticeKey(), externalId);
        };
        _elementsBlackList->emplace(id, element);
    }
}

void ChatBlackListMediator::OnFirstNameChanged(const Engine::Users::PlayerNotice<Engine::Users::OptionalText>& notice) {
    // Before the first list, or after an empty one, there is no map. Names of players without a
    // row are ignored below.
    if (!_elementsBlackList || !notice.ExternalId) return;
    const auto found = _elementsBlackList->find(*notice.ExternalId);
    if (found != _elementsBlackList->end()) found->second->SetNickname(notice.Value.value_or(""));
}

}  // namespace Project::UI

/*
 * Installs enter and exit actions on hint areas and later removes exactly those it installed. The
 * other Connect overloads lead to the first, which wraps both actions with this connection's token
 * and keeps a weak reference to the area. Reset walks those references and clears an action only
 * when the token inside it matches. The token is made on the first Connect and dropped by Reset,
 * so a reused connection works under a new one.
 */
#include "Project/UI/Impl/View/Common/HintAreaConnection.h"

#include "Engine/UI/API/UINoticeKey.h"
#include "Framework/Patterns/Communicator.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/UI/API/ProjectUINoticeKey.h"

#include <algorithm>

namespace Project::UI {

namespace {

// The installed actions carry the connection's token, so Reset can tell its own from others.
template <class TAction>
struct Owned {
    std::shared_ptr<const void> token;
    TAction action;
    template <class... TArgs>
    void operator()(const TArgs&... args) const {
        action(args...);
    }
};
using OwnedEnter = Owned<HintAreaConnection::EnterAction>;
using OwnedExit = Owned<HintAreaConnection::ExitAction>;

// target gives null when the function is empty or holds another callable type, so a plain lambda
// set by hand does not match. The token then tells apart two connections that both install an
// Owned.
template <class TOwned, class TFunction>
bool IsOwnedBy(const TFunction& function, const std::shared_ptr<const void>& token) {
    const auto* owned = function.template target<TOwned>();
    return owned && owned->token == token;
}

}  // namespace

HintAreaConnection& HintAreaConnection::operator=(HintAreaConnection&& other) noexcept {
    // Moving a connection onto itself must not reach Reset, which would drop its areas.
    if (this != &other) {
        // Reset has to come before the token is replaced, because it finds its actions by the old
        // one.
        Reset();
        _token = std::move(other._token);
        _areas = std::move(other._areas);
        other._areas.clear();
    }
    return *this;
}

void HintAreaConnection::Connect(const std::shared_ptr<HintAreaBehaviour>& area, EnterAction enter,
                                 ExitAction exit) {
    if (!area) return;
    if (!_token) _token = std::make_shared<Token>();
    area->PointerEnterAction =
        enter ? HintAreaConnection::EnterAction(OwnedEnter{_token, std::move(enter)}) : nullptr;
    area->PointerExitAction =
        exit ? HintAreaConnection::ExitAction(OwnedExit{_token, std::move(exit)}) : nullptr;
    // Connecting an area again replaces its actions but lists it once, so Areas does not return it
    // twice.
    const bool known = std::any_of(_areas.begin(), _areas.end(),
                                   [&area](const auto& weak) { return weak.lock() == area; });
    if (!known) _areas.push_back(area);
}

void HintAreaConnection::Connect(const std::shared_ptr<HintAreaBehaviour>& area,
                                 Quillon::Patterns::NoticeDispatcher& sender) {
    // The lambdas keep this bare pointer and ask for the facade at the time of the call, not at
    // connection.
    auto* to = &sender;
    Connect(
        area,
        [to](const GameUI::ShowHintNotice& hint) {
            if (to->Facade()) to->SendNotice(ProjectUINoticeKey::ShowHint, hint);
        },
        [to] {
            if (to->Facade())
                to->SendNotice(
                    Engine::UI::UINoticeKey::HideUIComponent,
                    static_cast<const Engine::UI::UIComponentConfigBase*>(&UIComponentConfig::Hint()));
        });
}

void HintAreaConnection::Connect(HintAreaBehaviour* area, Quillon::Patterns::NoticeDispatcher& sender) {
    // The cast turns the base's shared pointer into one to this class; if it gives null, the first
    // Connect ignores it.
    if (area) Connect(std::dynamic_pointer_cast<HintAreaBehaviour>(area->shared_from_this()), sender);
}

void HintAreaConnection::Connect(const std::vector<std::shared_ptr<HintAreaBehaviour>>& areas,
                                 Quillon::Patterns::NoticeDispatcher& sender) {
    for (const auto& area : areas) Connect(area, sender);
}

void HintAreaConnection::Reset() {
    const std::shared_ptr<const void> token = _token;
    for (const auto& weak : _areas) {
        const auto area = weak.lock();
        if (!area) continue;
        // Enter and exit are tested separately, since one may have been replaced while the other
        // is still this connection's.
        if (IsOwnedBy<OwnedEnter>(area->PointerEnterAction, token)) area->PointerEnterAction = nullptr;
        if (IsOwnedBy<OwnedExit>(area->PointerExitAction, token)) area->PointerExitAction = nullptr;
    }
    _areas.clear();
    _token.reset();
}

std::vector<std::shared_ptr<HintAreaBehaviour>> HintAreaConnection::Areas() const {
    std::vector<std::shared_ptr<HintAreaBehaviour>> alive;
    for (const auto& weak : _areas)
        if (auto area = weak.lock()) alive.push_back(std::move(area));
    return alive;
}

}  // namespace Project::UI

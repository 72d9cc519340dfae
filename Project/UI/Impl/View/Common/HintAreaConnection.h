#pragma once
// The wiring of hint areas to a mediator, as a scoped connection: Connect installs an area's
// PointerEnterAction and PointerExitAction, and Reset (or the connection's end) takes both off
// again, so no action outlives the mediator it calls. Keep it as a member of the mediator and
// reset it in OnRemove. Reset takes off only the actions this connection installed: an area
// wired again since (by another connection or by hand) keeps its new actions; an area already
// destroyed is skipped.
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/UI/Impl/View/Common/HintAreaBehaviour.h"

#include <functional>
#include <memory>
#include <vector>

namespace Quillon::Patterns {
class NoticeDispatcher;
}

namespace Project::UI {

class HintAreaConnection {
public:
    using EnterAction = std::function<void(const GameUI::ShowHintNotice&)>;
    using ExitAction = std::function<void()>;

    HintAreaConnection() = default;
    HintAreaConnection(const HintAreaConnection&) = delete;
    HintAreaConnection& operator=(const HintAreaConnection&) = delete;
    HintAreaConnection(HintAreaConnection&& other) noexcept = default;
    // Resets this connection first, then takes over the other's areas.
    HintAreaConnection& operator=(HintAreaConnection&& other) noexcept;
    ~HintAreaConnection() { Reset(); }

    // Installs `enter` and `exit` on the area (a null area: nothing; an empty action clears the
    // area's).
    void Connect(const std::shared_ptr<HintAreaBehaviour>& area, EnterAction enter, ExitAction exit);
    // The game's own pair: the area's hint goes out through `sender` as ProjectUINoticeKey::ShowHint
    // (shown by the hint component) and the pointer leaving hides the hint component. `sender` must
    // outlive the connection (a mediator holding it as a member does); once it has no facade the
    // actions send nothing.
    void Connect(const std::shared_ptr<HintAreaBehaviour>& area, Quillon::Patterns::NoticeDispatcher& sender);
    void Connect(HintAreaBehaviour* area, Quillon::Patterns::NoticeDispatcher& sender);
    void Connect(const std::vector<std::shared_ptr<HintAreaBehaviour>>& areas,
                 Quillon::Patterns::NoticeDispatcher& sender);

    // Takes off every action this connection installed on the areas still alive.
    void Reset();
    // The areas connected and still alive.
    std::vector<std::shared_ptr<HintAreaBehaviour>> Areas() const;

private:
    struct Token {};
    std::shared_ptr<Token> _token;
    std::vector<std::weak_ptr<HintAreaBehaviour>> _areas;
};

}  // namespace Project::UI

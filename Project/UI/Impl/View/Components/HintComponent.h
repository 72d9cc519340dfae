#pragma once
// The hint tooltip: a speech bubble with an optional title, a message and a tail that points at
// the hinted control. One at a time: showing a hint removes the open tooltip's extension (with
// its mediator, view and hide timer) and installs a fresh one. HintExtension binds
// HintInitializeComponentCommand, then registers HintMediator, which asks for the stored
// parameters (answered within the send), places and fills the view, shows it, and hides it
// after the hint's lifetime (a lifetime of 0 hides it one frame later).
//
// Template "Components/Hint": behaviour "HintBehaviour" with parts "transformMessage",
// "leftPart", "rightPart", "tailUp", "tailDown", "title", "txtMessage", "txtTitle" and the
// settings "positionOffset", "moveDistance", "adjustmentLimit", "messageHeightWithTitle" and
// "messageHeightWithoutTitle".
#include "Engine/UI/API/UIComponents.h"
#include "Engine/UI/API/VeltraUIViews.h"
#include "Framework/Patterns/Command.h"
#include "Platform/UI/Localize/Localize.h"
#include "Platform/UI/Widgets/Widgets.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/Impl/Family/FamilyTable.h"

#include <memory>
#include <optional>
#include <string>

namespace Project::UI {

class HintBehaviour : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "HintBehaviour";

    // Places the tooltip below the area (tail up) or above it, slides it in from the area's side,
    // and moves it back from the parent's left or right edge while its tail stays over the area.
    void SetPositionAndSize(Platform::Scene::Vector2 size, Platform::Scene::Vector3 position,
                            float areaOffset, bool isTop);
    // Without a title the message is centred both ways and taller; with one it keeps to the top.
    void SetContent(const std::string& message, const std::string& title);
    // Exactly one tail piece is active; it becomes the middle piece.
    void SetMiddleTransform(bool isTailUp);
    float GetDistanceToTail() const;

    // Read by tests.
    const std::shared_ptr<Platform::UI::RectTransform>& TransformTotal() const { return _transformTotal; }
    const std::shared_ptr<Platform::UI::RectTransform>& TransformMiddlePart() const {
        return _transformMiddlePart;
    }
    // The overflow correction of the last placement.
    float LastOverflow() const { return _lastOverflow; }

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::UI::RectTransform> _transformMessage;
    std::shared_ptr<Platform::UI::RectTransform> _transformLeftPart;
    std::shared_ptr<Platform::UI::RectTransform> _transformRightPart;
    std::shared_ptr<Platform::SceneObject> _objTailUp;
    std::shared_ptr<Platform::SceneObject> _objTailDown;
    std::shared_ptr<Platform::SceneObject> _objTitle;
    std::shared_ptr<Platform::UI::Text> _txtMessage;
    std::shared_ptr<Platform::UI::Text> _txtTitle;
    std::shared_ptr<Platform::UI::Localize> _locMessage;
    std::shared_ptr<Platform::UI::Localize> _locTitle;
    float _positionOffset = 0;
    float _moveDistance = 0;
    float _adjustmentLimit = 0;
    float _messageHeightWithTitle = 0;
    float _messageHeightWithoutTitle = 0;
    std::shared_ptr<Platform::UI::RectTransform> _transformTotal;
    std::shared_ptr<Platform::UI::RectTransform> _transformMiddlePart;
    float _lastOverflow = 0;
};

class HintMediator : public Engine::UI::UIComponentMediator<HintBehaviour> {
public:
    HintMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIComponentMediator(config, view) {}

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override;
    void OnRegister() override;

private:
    void OnShowHint(const GameUI::ShowHintNotice& notice);
    Platform::Routine HideHint(float lifetime);
    void StartHideTimer();
    std::optional<float> _lifetime;  // of a hint placed while the view was hidden
};

// Answers the tooltip's mediator with the stored "InitialParameters" of the hint component, or
// the all-default notice when none are stored; the stored state stays.
class HintInitializeComponentCommand : public Quillon::Patterns::SimpleCommand {
public:
    static constexpr const char* InitialParameters = "InitialParameters";
    void Execute() override;
};

// The tooltip's member of the game UI's family; its command is in its row (UICatalogueRows.h).
class HintExtension final
    : public FamilyMember<HintExtension, Engine::UI::UIComponentExtension<HintMediator>> {
public:
    using FamilyMember::FamilyMember;
};

}  // namespace Project::UI

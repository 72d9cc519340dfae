#pragma once
// The bingo chest reward popup: one tile per reward the open-chest reply stored as the popup's
// named states ("credits" first, then the boosters in the reply's order), each with its icon
// (the template's "icons" list by reward name; none: no sprite) and its amount as "150×".
//
//     popup shown -> 1 s -> tile 1 flies from StartPoint to its slot (0.3 s), tile 2, ... -> 0.5 s
//     -> OK shows; OK -> (fewer than 2 tiles: close at once) 0.5 s -> tile 1 flies to
//     AndCreditsPoint, every later tile to AndBoostersPoint (0.3 s each, shown at the start,
//     hidden at the end) -> 0.5 s -> close
//
// Slots are 1.5 world units apart along x at the finish point's height; the first slot's x is
// finish + ((n - 1) x 1.5 - 0.75) x (-0.5) (a single tile sits at the finish point). A world unit
// is the template's "worldUnit" setting in layout units, so the row scales with the kit.
// Hiding asks for the player's refresh (UpdatePlayer false) before PopupHidden; removal destroys
// the tiles and drops the popup's named states. A popup removed mid-sequence runs none of the rest.
#include "Engine/UI/API/UIPopups.h"
#include "Platform/Scene/Transform.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::UI {
class Image;
class Text;
class Sequence;
}  // namespace Platform::UI

namespace Project::UI {

// One reward tile.
class BingoChestRewardElementBehaviour final : public Platform::UI::ViewBehaviour {
public:
    static constexpr const char* ClassName = "BingoChestRewardElementBehaviour";

    // The image takes the sprite (none: no sprite); the text shows the amount's text and "×".
    void SetCurrency(const std::optional<std::string>& icon, const std::any& amount);

    void WireParts(const Platform::UI::PartBinder& parts) override;

private:
    std::shared_ptr<Platform::UI::Image> _icon;
    std::shared_ptr<Platform::UI::Text> _amount;
};

class BingoChestRewardBehaviour final : public Engine::UI::VeltraUIComponentBehaviour {
public:
    static constexpr const char* ClassName = "BingoChestRewardBehaviour";

    std::function<void()> FinishAnimationAction;

    const std::string& ElementTemplate() const { return _elementTemplate; }
    std::shared_ptr<Platform::SceneObject> Container() const { return _container; }
    std::shared_ptr<Platform::SceneObject> StartPoint() const { return _startPoint; }
    std::shared_ptr<Platform::SceneObject> FinishPoint() const { return _finishPoint; }
    std::shared_ptr<Platform::SceneObject> AndCreditsPoint() const { return _andCreditsPoint; }
    std::shared_ptr<Platform::SceneObject> AndBoostersPoint() const { return _andBoostersPoint; }
    // Layout units per world unit of the slot arithmetic.
    float WorldUnit() const { return _worldUnit; }

    // The OK button's press: hides it and runs FinishAnimationAction.
    void OnClose();
    // Shows the OK button.
    void OnCompleteAnimation();
    // The close action (click sound, then hide).
    void OnHide();
    // The icon of the first list entry of that reward name, or none.
    std::optional<std::string> GetLanguageSpriteByName(const std::string& name) const;

    void WireParts(const Platform::UI::PartBinder& parts) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<std::pair<std::string, std::string>> _listStructItemIcons;
    std::shared_ptr<Platform::SceneObject> _buttonOk, _container, _startPoint, _finishPoint, _andCreditsPoint,
        _andBoostersPoint;
    std::string _elementTemplate;
    float _worldUnit = 100;
};

class BingoChestRewardMediator final : public Engine::UI::UIPopupMediator<BingoChestRewardBehaviour> {
public:
    BingoChestRewardMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : UIPopupMediator(config, view) {}

    // The tiles, in the order of the popup's named states.
    const std::vector<std::shared_ptr<Platform::SceneObject>>& Items() const { return _itemsList; }

protected:
    void OnRegister() override;
    void OnRemove() override;
    void OnShown() override;
    void OnHidden() override;

private:
    void FinishAnimation();
    std::shared_ptr<Platform::UI::Sequence> NewSequence(double delay);

    std::vector<std::shared_ptr<Platform::SceneObject>> _itemsList;
    std::vector<std::weak_ptr<Platform::UI::Sequence>> _sequences;
};

}  // namespace Project::UI

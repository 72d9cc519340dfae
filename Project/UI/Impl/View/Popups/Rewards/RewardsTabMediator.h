#pragma once
// The mediator side the rewards tabs after the first share: the level bar from UpdateRatingResult
// (the start level's bounds; unchanged when the list lacks one), a rating change asking for it
// again (UpdateRating false), the animation speed, the end of the animation asking for the next
// tab, the sequence started once the tab has shown, and on removal the sequence killed so no next
// tab is asked.
//
//     class MyTabMediator final : public RewardsTabMediator<MyTabBehaviour> {
//         void Handlers(HandlerTable& table) override { RewardsTabMediator::Handlers(table); ... }
//         void OnRegister() override { RewardsTabMediator::OnRegister(); ...sends...; Show(); }
//     };
#include "Engine/UI/API/UIComponents.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Project/Rewards/API/RewardsNotices.h"
#include "Project/GameUI/API/RewardsNoticeKey.h"

#include <memory>

namespace Project::UI {

template <class TView>
class RewardsTabMediator : public Engine::UI::UIComponentMediator<TView> {
    using Base = Engine::UI::UIComponentMediator<TView>;

public:
    RewardsTabMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view)
        : Base(config, view) {}
    RewardsTabMediator(const Engine::UI::UIComponentConfigBase* config, const Engine::UI::ViewTemplate& view,
                       Engine::UI::SceneObjectPtr container)
        : Base(config, view, std::move(container)) {}

protected:
    void Handlers(Quillon::Patterns::HandlerTable& table) override {
        Base::Handlers(table);
        table.Add(Engine::Users::PlayerNoticeKey::RatingChanged, &RewardsTabMediator::OnRatingChanged)
            .Add(RewardsNoticeKey::UpdateRatingResult, &RewardsTabMediator::OnRatingUpdated)
            .Add(RewardsNoticeKey::UpdateAnimationSpeed, &RewardsTabMediator::OnAnimationSpeedUpdated);
    }

    // The base registration and the finish: OpenNextTab, while the mediator is registered.
    void OnRegister() override {
        Base::OnRegister();
        if (auto* view = this->Behaviour()) {
            std::weak_ptr<RewardsTabMediator> self =
                std::static_pointer_cast<RewardsTabMediator>(this->shared_from_this());
            view->AnimationFinishedAction = [self] {
                if (auto mediator = self.lock(); mediator && mediator->Facade())
                    mediator->SendNotice(RewardsNoticeKey::OpenNextTab);
            };
        }
    }

    void OnShown() override {
        Base::OnShown();
        if (auto* view = this->Behaviour()) view->StartAnimation();
    }

    void OnRemove() override {
        if (auto* view = this->Behaviour()) {
            view->CleanTweens();
            view->AnimationFinishedAction = nullptr;
        }
        Base::OnRemove();
    }

private:
    void OnRatingChanged(const Engine::Users::PlayerNotice<std::int32_t>&) {
        this->SendNotice(RewardsNoticeKey::UpdateRating, false);
    }
    void OnRatingUpdated(const Rewards::UpdateRatingResultNotice& result) {
        auto* view = this->Behaviour();
        if (!view) return;
        const auto lower = result.MaxValues.find(result.StartLevel - 1);
        const auto upper = result.MaxValues.find(result.StartLevel);
        if (lower == result.MaxValues.end() || upper == result.MaxValues.end()) return;
        view->SetProgress(result.StartLevel, static_cast<float>(result.StartRating),
                          static_cast<float>(lower->second), static_cast<float>(upper->second));
    }
    void OnAnimationSpeedUpdated(const float& speed) {
        if (auto* view = this->Behaviour()) view->SetAnimationSpeed(speed);
    }
};

}  // namespace Project::UI

#include "Engine/UI/API/UISounds.h"

namespace Engine::UI::UISounds {

void Request(Quillon::Patterns::NoticeDispatcher& sender, const Audio::AudioConfigBase* sound) {
    (void)sender;
    (void)sound;
}

void Validate(Quillon::Patterns::NoticeDispatcher& sender) {
    (void)sender;
}

}  // namespace Engine::UI::UISounds

/*
 * Turns UI sound requests into audio notices sent through the caller's dispatcher; a null sound is
 * ignored, so callers may pass an unset one.
 */
#include "Engine/UI/API/UISounds.h"

#include "Engine/Audio/API/AudioNotices.h"

namespace Engine::UI::UISounds {

void Request(Quillon::Patterns::NoticeDispatcher& sender, const Audio::AudioConfigBase* sound) {
    if (!sound) return;
    sender.SendNotice(Audio::AudioNoticeKey::Request, Audio::RequestAudioNotice(sound, 0));
}

void Validate(Quillon::Patterns::NoticeDispatcher& sender) {
    sender.SendNotice(Audio::AudioNoticeKey::TryValidate);
}

}  // namespace Engine::UI::UISounds

/*
 * Wraps the click sound in an audio request notice and sends it through the caller, without
 * touching an audio player itself.
 */
#include "Project/UI/Impl/View/Common/ClickSound.h"

#include "Engine/Audio/API/AudioNotices.h"
#include "Project/Audio/API/GameAudioConfigs.h"

namespace Project::UI {

void PlayClickSound(Quillon::Patterns::NoticeDispatcher& sender) {
    sender.SendNotice(Engine::Audio::AudioNoticeKey::Request,
                      Engine::Audio::RequestAudioNotice(&Audio::SoundConfig::Click(), 0));
}

}  // namespace Project::UI

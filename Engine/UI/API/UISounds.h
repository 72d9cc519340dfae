#pragma once
// The UI framework's sound requests: every click, show and hide sound of a component goes out
// through Request, played once; Validate asks the audio to check the platform's playback after
// the player's first click. A missing sound sends nothing.
#include "Framework/Patterns/Communicator.h"

namespace Engine::Audio {
class AudioConfigBase;
}

namespace Engine::UI::UISounds {

void Request(Quillon::Patterns::NoticeDispatcher& sender, const Audio::AudioConfigBase* sound);
void Validate(Quillon::Patterns::NoticeDispatcher& sender);

}  // namespace Engine::UI::UISounds

#pragma once
// The click every button of the game's UI plays before it acts: a Request of AudioNoticeKey with
// SoundConfig::Click, played once. Every view sends it through this one function, so the sound, the
// key and the payload are chosen in one place.
//
//     void ShopMediator::Close() { PlayClickSound(*this); Hide(); }
//     view->CloseAction = [self] { if (auto m = self.lock()) PlayClickSound(*m); };
#include "Framework/Patterns/Communicator.h"

namespace Project::UI {

// Sends the click sound's request through `sender`, a mediator (or any notice sender) with a facade.
void PlayClickSound(Quillon::Patterns::NoticeDispatcher& sender);

}  // namespace Project::UI

/*
 * Bounds-checked writes and reads of the tutorial's marked-cell grid, which the overlay's mediator
 * and round commands share.
 */
#include "Project/UI/Impl/View/Game/TutorialNotices.h"

#include "Engine/Utils/API/Log.h"

using Engine::Utils::Log;

namespace Project::UI::Game {

void TutorialProxy::SetCellMark(int cardIndex, int cellIndex, bool mark) {
    if (!Inside(cardIndex, cellIndex)) {
        Log::Warn("Tutorial mark of card {0} cell {1} is outside the 4 by 25 grid; not set", cardIndex,
                  cellIndex);
        return;
    }
    // The check above has ruled out negative indices, so the casts cannot wrap to a huge one.
    Data[static_cast<std::size_t>(cardIndex)][static_cast<std::size_t>(cellIndex)] = mark;
}

bool TutorialProxy::IsCellMarked(int cardIndex, int cellIndex) const {
    if (!Inside(cardIndex, cellIndex)) return false;
    return Data[static_cast<std::size_t>(cardIndex)][static_cast<std::size_t>(cellIndex)];
}

}  // namespace Project::UI::Game

#pragma once
// A text picture of the active UI tree for scripted input's `dump` and for tests: one line an
// object, indented two spaces a level, with its name, its screen rect (x, y, width, height,
// rounded to whole pixels, origin bottom-left) and what it shows: the visible text, the image's
// sprite, a toggle's state, a text input's content, an animator's state, a reduced alpha, and
// whether a selectable is disabled. Inactive objects are left out.
//
//     VeltraUI
//       Canvas rect=(0,0,1280,720)
//         Splash rect=(0,0,1280,720) image="Splash"
#include "Platform/Engine/GameEngine.h"

#include <string>

namespace Platform::UI {

// The whole scene (every active top-level object), or the subtree of `root`.
std::string DumpTree(const GameEngine& engine, const SceneObject* root = nullptr);

// `text` in double quotes, cut to `limit` characters with "..." (a quote inside doubled as \").
std::string QuoteCut(std::string_view text, std::size_t limit = 60);

}  // namespace Platform::UI

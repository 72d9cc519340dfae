#include "Platform/Screen/GlyphCoverage.h"

#include "Platform/Screen/Painter.h"

namespace Platform::Screen {

bool FontGlyphCoverage::Draws(const std::string& text) const {
    std::lock_guard lock(_mutex);
    if (const auto known = _known.find(text); known != _known.end()) return known->second;
    // The size only picks the font's hinting; whether a glyph exists does not depend on it.
    const bool draws = UnknownGlyphCount(text, 24) == 0;
    _known.emplace(text, draws);
    return draws;
}

}  // namespace Platform::Screen

#pragma once
// Whether the installed fonts draw a text: a language whose sample comes out as empty boxes is
// one the game cannot show, so the language choice leaves it out.
//
//     if (Platform::Screen::GlyphCoverageSlot::Get()->Draws("日本語")) ...
//
// The default asks the fonts the renderer lays texts out with (UnknownGlyphCount) and remembers
// each answer; tests set a stand-in that answers as told.
#include "Platform/Device/StandIn.h"

#include <map>
#include <mutex>
#include <string>

namespace Platform::Screen {

class IGlyphCoverage {
public:
    virtual ~IGlyphCoverage() = default;
    // True when every character of `text` has a glyph in an installed font.
    virtual bool Draws(const std::string& text) const = 0;
};

class FontGlyphCoverage final : public IGlyphCoverage {
public:
    bool Draws(const std::string& text) const override;

private:
    mutable std::mutex _mutex;
    mutable std::map<std::string, bool, std::less<>> _known;
};

using GlyphCoverageSlot = PlatformSlot<IGlyphCoverage, FontGlyphCoverage>;

}  // namespace Platform::Screen

#pragma once
// The toolkit's one text measurement rule, and the rich text it understands. Layout never
// depends on font files: the renderer only fits the drawn text into the rect.
//
// Measurement (docs/UI.md):
//   - each character (code point) advances 0.5 em, 0.55 em in bold; an inline sprite 1 em;
//     tags measure nothing; em = the font size in pixels
//   - a line is 1.2 em high; "\n" starts a new line
//   - lines wrap at spaces within the width; a word wider than the whole width is broken
//     between characters; spaces at a wrap are dropped
//   - preferred width: the widest line without wrapping; preferred height: lines x 1.2 em
// Rich text: <b>..</b>, <link="id">..</link>, <sprite name="code"> (a sprite of the text's
// sprite set). Any other "<...>" is shown as written. "&lt;" shows "<" and "&amp;" shows "&".
// EscapeRichText turns player-typed text into a form that shows literally, tags and all.
//
//     auto layout = Platform::UI::LayOutText("Hi <b>you</b>", {20, false, true}, 300);
//     layout.height;                 // 24: one line of 1.2 em
#include "Platform/Scene/Transform.h"

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::UI {

inline constexpr float kCharAdvanceEm = 0.5f;
inline constexpr float kBoldCharAdvanceEm = 0.55f;
inline constexpr float kSpriteAdvanceEm = 1.0f;
inline constexpr float kLineHeightEm = 1.2f;
inline constexpr float kNoWrap = std::numeric_limits<float>::infinity();

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
// "UpperLeft" ... "LowerRight", also "Left", "Center", "Right" (middle row); none otherwise.
std::optional<TextAlignment> TextAlignmentFromName(std::string_view name);
std::string_view TextAlignmentName(TextAlignment alignment);

struct TextStyle {
    float fontSize = 14;
    bool bold = false;
    bool richText = true;
};

struct TextGlyph {
    std::string text;  // the character (UTF-8), or the sprite's code
    bool sprite = false;
    bool bold = false;
    int link = -1;  // index into TextLayoutResult::links, -1 outside links
    int line = 0;
    float x = 0;  // from the line's start
    float width = 0;
};

struct TextLayoutResult {
    std::vector<TextGlyph> glyphs;
    std::vector<float> lineWidths;
    std::vector<std::string> links;  // ids in order of appearance
    float width = 0;                 // the widest line
    float height = 0;                // lines x line height
    float lineHeight = 0;
};

TextLayoutResult LayOutText(std::string_view text, const TextStyle& style, float maxWidth = kNoWrap);
float PreferredWidth(std::string_view text, const TextStyle& style);
float PreferredHeight(std::string_view text, const TextStyle& style, float width);
// What the reader sees: tags removed, sprites as ":code:", entities decoded.
std::string VisibleText(std::string_view text, bool richText = true);
// Makes text show literally under rich text.
std::string EscapeRichText(std::string_view text);

// The link under a point of the text's rect (local coordinates of `rect`, as
// ScreenPointToLocalPointInRectangle gives them), laid out in the rect's width with the alignment.
std::optional<std::string> LinkAt(std::string_view text, const TextStyle& style, TextAlignment alignment,
                                  const Scene::Rect& rect, Scene::Vector2 local);

}  // namespace Platform::UI

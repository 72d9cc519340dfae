/*
 * Turns a string into positioned glyphs and answers questions about the result, such as its size
 * or the link under a point. Tokenize first cuts the text into characters and sprites, each
 * already carrying its bold and link state, so LayOutText deals only with widths and line breaks.
 * The size helpers and LinkAt run that same layout again on each call, so measurement and hit
 * testing agree as long as they get the same text, style and width. Nothing is cached between
 * calls.
 */
#include "Platform/UI/Text/TextLayout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Platform::UI {
namespace {

// Indexed by the enum's numeric value in both directions, so the order here must match
// TextAlignment exactly.
constexpr std::array<std::string_view, 9> kAlignmentNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                             "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                             "LowerLeft",  "LowerCenter",  "LowerRight"};

// Reads the sequence length from the lead byte's high bits: 0xE2 is 1110 0010, so three bytes. A
// stray continuation or invalid byte counts as one, which keeps the tokenizer moving forward.
std::size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// A quoted or bare attribute value after `key=` in a tag body; none when absent.
std::optional<std::string> Attribute(std::string_view body, std::string_view key) {
    const auto at = body.find(key);
    if (at == std::string_view::npos) return std::nullopt;
    auto rest = body.substr(at + key.size());
    // The key must be followed directly by '='. In `sprite name="coin"` the key "sprite" is
    // followed by a space and gives none, while "name" gives coin.
    if (rest.empty() || rest[0] != '=') return std::nullopt;
    rest.remove_prefix(1);
    if (!rest.empty() && (rest[0] == '"' || rest[0] == '\'')) {
        const char quote = rest[0];
        const auto end = rest.find(quote, 1);
        if (end == std::string_view::npos) return std::nullopt;
        return std::string(rest.substr(1, end - 1));
    }
    const auto end = rest.find_first_of(" >");
    return std::string(rest.substr(0, end));
}

struct Token {
    std::string text;
    bool sprite = false;
    bool bold = false;
    int link = -1;
    bool newline = false;
    bool space = false;
};

// Bold is a depth, so nested <b> tags need as many closing tags; a surplus </b> is ignored. Links
// do not nest: a new link replaces the current one and </link> ends it.
std::vector<Token> Tokenize(std::string_view text, bool rich, std::vector<std::string>& links) {
    std::vector<Token> tokens;
    int bold = 0;
    int link = -1;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (rich && c == '<') {
            const auto close = text.find('>', i);
            if (close != std::string_view::npos) {
                const auto body = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (body == "b")
                    ++bold;
                else if (body == "/b")
                    bold = std::max(0, bold - 1);
                else if (body == "/link")
                    link = -1;
                else if (body.starts_with("link=")) {
                    // An entry is added even when the id can't be read, because tokens refer to
                    // links by index.
                    links.push_back(Attribute(body, "link").value_or(""));
                    link = static_cast<int>(links.size()) - 1;
                } else if (body.starts_with("sprite ") || body.starts_with("sprite=")) {
                    auto name = Attribute(body, "name");
                    if (!name) name = Attribute(body, "sprite");
                    if (name)
                        tokens.push_back({*name, true, bold > 0, link, false, false});
                    else
                        known = false;
                } else
                    known = false;
                // A known tag is skipped without a token of its own. Otherwise control falls
                // through and '<' becomes an ordinary character, so the rest of the unknown tag is
                // read one character at a time.
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        if (rich && c == '&') {
            if (text.substr(i).starts_with("&lt;")) {
                tokens.push_back({"<", false, bold > 0, link, false, false});
                i += 4;
                continue;
            }
            if (text.substr(i).starts_with("&amp;")) {
                tokens.push_back({"&", false, bold > 0, link, false, false});
                i += 5;
                continue;
            }
        }
        // The limit keeps a multi-byte character cut off at the end of the text within bounds.
        const std::size_t n = std::min(CodePointLength(static_cast<unsigned char>(c)), text.size() - i);
        Token t{std::string(text.substr(i, n)), false, bold > 0, link, c == '\n', c == ' ' || c == '\t'};
        tokens.push_back(std::move(t));
        i += n;
    }
    return tokens;
}

float Advance(const Token& t, const TextStyle& style) {
    if (t.newline) return 0;
    if (t.sprite) return kSpriteAdvanceEm * style.fontSize;
    return (t.bold || style.bold ? kBoldCharAdvanceEm : kCharAdvanceEm) * style.fontSize;
}

}  // namespace

std::optional<TextAlignment> TextAlignmentFromName(std::string_view name) {
    for (std::size_t i = 0; i < kAlignmentNames.size(); ++i)
        if (kAlignmentNames[i] == name) return static_cast<TextAlignment>(i);
    if (name == "Left") return TextAlignment::MiddleLeft;
    if (name == "Center") return TextAlignment::MiddleCenter;
    if (name == "Right") return TextAlignment::MiddleRight;
    return std::nullopt;
}

std::string_view TextAlignmentName(TextAlignment alignment) {
    return kAlignmentNames[static_cast<std::size_t>(alignment)];
}

// Words are placed greedily. At font size 20 a plain character is 10 wide, so "abc de" in a width
// of 45 puts "abc " at 0 to 40, and "de" would reach 60 and moves to the next line. In a width of
// 35 the space itself would reach 40, so it starts the new line and is dropped.
TextLayoutResult LayOutText(std::string_view text, const TextStyle& style, float maxWidth) {
    TextLayoutResult result;
    const auto tokens = Tokenize(text, style.richText, result.links);
    result.lineHeight = kLineHeightEm * style.fontSize;
    int line = 0;
    float x = 0;
    std::vector<float> widths{0};
    std::size_t i = 0;
    const auto place = [&](const Token& t, float w) {
        result.glyphs.push_back({t.text, t.sprite, t.bold || style.bold, t.link, line, x, w});
        x += w;
        widths[line] = std::max(widths[line], x);
    };
    const auto newLine = [&] {
        ++line;
        x = 0;
        widths.push_back(0);
    };
    while (i < tokens.size()) {
        const Token& t = tokens[i];
        if (t.newline) {
            newLine();
            ++i;
            continue;
        }
        if (t.space) {
            const float w = Advance(t, style);
            if (x > 0 && x + w > maxWidth)
                newLine();  // the space at a wrap is dropped
            else
                place(t, w);
            ++i;
            continue;
        }
        // A word: the run of tokens up to the next space or line break.
        std::size_t end = i;
        float wordWidth = 0;
        while (end < tokens.size() && !tokens[end].space && !tokens[end].newline)
            wordWidth += Advance(tokens[end++], style);
        // The test x > 0 lets the first token of a line stay even if it is too wide; without it, a
        // narrow width would leave empty lines.
        if (x > 0 && x + wordWidth > maxWidth) newLine();
        for (; i < end; ++i) {
            const float w = Advance(tokens[i], style);
            if (x > 0 && x + w > maxWidth) newLine();  // a word wider than the whole width
            place(tokens[i], w);
        }
    }
    // Trailing spaces do not widen a line.
    for (int l = 0; l <= line; ++l) {
        // Measured to the right edge of the last glyph that isn't a space, so leading and inner
        // spaces still count through x.
        float w = 0;
        for (const auto& g : result.glyphs)
            if (g.line == l && !(g.text == " " || g.text == "\t")) w = std::max(w, g.x + g.width);
        widths[l] = w;
    }
    result.lineWidths = widths;
    result.width = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    result.height = static_cast<float>(line + 1) * result.lineHeight;
    // Empty text has no height, though lineWidths still holds one zero entry.
    if (text.empty()) result.height = 0;
    return result;
}

float PreferredWidth(std::string_view text, const TextStyle& style) {
    return LayOutText(text, style).width;
}

// A width of zero or less means no wrapping.
float PreferredHeight(std::string_view text, const TextStyle& style, float width) {
    return LayOutText(text, style, width > 0 ? width : kNoWrap).height;
}

std::string VisibleText(std::string_view text, bool richText) {
    if (!richText) return std::string(text);
    std::vector<std::string> links;
    std::string out;
    for (const auto& t : Tokenize(text, true, links)) out += t.sprite ? ":" + t.text + ":" : t.text;
    return out;
}

// '>' needs no escape, since it means nothing without '<'. Escaping '&' keeps a typed "&lt;" from
// being decoded: it becomes "&amp;lt;" and shows as typed.
std::string EscapeRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

std::optional<std::string> LinkAt(std::string_view text, const TextStyle& style, TextAlignment alignment,
                                  const Scene::Rect& rect, Scene::Vector2 local) {
    const auto layout = LayOutText(text, style, rect.width > 0 ? rect.width : kNoWrap);
    if (layout.links.empty()) return std::nullopt;
    // The enum runs row by row with three columns: MiddleRight is 5, so column 5 % 3 = 2 and row 5
    // / 3 = 1.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    // Y grows upwards here, so lines are counted down from the top edge of the text block.
    float top = rect.YMax();
    if (row == 1) top = rect.y + rect.height / 2 + layout.height / 2;
    if (row == 2) top = rect.y + layout.height;
    if (local.y > top || local.y < top - layout.height) return std::nullopt;
    const int line = static_cast<int>(std::floor((top - local.y) / layout.lineHeight));
    // A point exactly on the bottom edge passes the earlier test but gives an index one past the
    // last line.
    if (line < 0 || line >= static_cast<int>(layout.lineWidths.size())) return std::nullopt;
    const float lineWidth = layout.lineWidths[static_cast<std::size_t>(line)];
    float left = rect.x;
    if (column == 1) left = rect.x + (rect.width - lineWidth) / 2;
    if (column == 2) left = rect.XMax() - lineWidth;
    const float x = local.x - left;
    for (const auto& g : layout.glyphs)
        if (g.line == line && x >= g.x && x < g.x + g.width)
            return g.link >= 0 ? std::optional<std::string>(layout.links[static_cast<std::size_t>(g.link)])
                               : std::nullopt;
    return std::nullopt;
}

}  // namespace Platform::UI

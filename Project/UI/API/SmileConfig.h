#pragma once
// The chat's smileys: the 23 text codes that show as pictures, in the order they are replaced,
// and the chat's font sizes. A smiley's picture is the sprite named like its code in the chat
// texts' sprite set ("Smiles"); the packaged sprite is "Smiles/" followed by the code.
//
//     for (const SmileConfig* smile : SmileConfig::GetList()) text = Replace(text, smile->Code());
//
// `Massage` and `Sunglases` keep their spellings ("(message)", "(sunglases)"): players type the
// codes, and the views name the fields.
#include <array>
#include <string>

namespace Project::UI {

class SmileConfig {
public:
    explicit SmileConfig(std::string code) : _code(std::move(code)) {}
    SmileConfig(const SmileConfig&) = delete;
    SmileConfig& operator=(const SmileConfig&) = delete;
    const std::string& Code() const { return _code; }

    static const SmileConfig Smile, Xd, Rofl, Sad, HeartEyes, TongueOut, Wink, Sob, Blush, Sunglases, Flushed,
        Mad, Triumph, SmilingImp, Bravo, ThumbsUp, Massage, Star, Dance, Heart, Eyes, Crown, Bingo;
    static constexpr std::size_t Count = 23;
    // All of them, in the order above.
    static const std::array<const SmileConfig*, Count> List;
    // A new array of the same.
    static std::array<const SmileConfig*, Count> GetList() { return List; }

private:
    std::string _code;
};

// The chat's font sizes in points: BigSize shows at Big, anything else at Normal.
struct ChatFontSizeValue {
    static constexpr float Normal = 18.0f;
    static constexpr float Big = 24.0f;
};

}  // namespace Project::UI

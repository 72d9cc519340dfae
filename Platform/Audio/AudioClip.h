#pragma once
// A loaded audio clip: its file's bytes, its format and its length in seconds, read from the
// file's headers without decoding the audio. The length of an Ogg Vorbis file is the last page's
// granule position over the identification header's sample rate; that of an MP3 file comes from
// its Xing, Info or VBRI frame (frame count, less the encoder's delay and padding when a LAME tag
// gives them), else from the size of the audio over the first frame's bit rate. Both readers take
// the bytes as untrusted input: every offset is checked, and bytes that are neither format give
// no header.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Audio {

// The values match the engine's audio formats of an address's extension.
enum class AudioClipFormat { Unknown = 0, Mpeg = 1, OggVorbis = 2 };

struct AudioClipHeader {
    AudioClipFormat Format = AudioClipFormat::Unknown;
    double Length = 0;  // seconds
    int SampleRate = 0;
    int Channels = 0;
};

struct AudioClip {
    std::string Name;
    AudioClipFormat Format = AudioClipFormat::Unknown;
    double Length = 0;  // seconds
    int SampleRate = 0;
    int Channels = 0;
    std::string Bytes;
};

// The format is found from the bytes themselves (cache files carry no extension).
std::optional<AudioClipHeader> ReadClipHeader(std::string_view bytes);
std::optional<AudioClipHeader> ReadOggVorbisHeader(std::string_view bytes);
std::optional<AudioClipHeader> ReadMpegHeader(std::string_view bytes);

// The clip of the bytes, or null (with the reason) when its header does not read or its stream
// is not whole: an Ogg stream must end with a page that ends the stream, its pages numbered
// without a gap; MPEG frames must fill the file (and match the counts of an Info tag). A file
// cut short has good headers, so this is what keeps it from being taken and cached.
std::shared_ptr<const AudioClip> MakeClip(std::string name, std::string bytes, std::string* reason = nullptr);

}  // namespace Platform::Audio

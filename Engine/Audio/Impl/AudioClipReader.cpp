/*
 * Turns a cached file into an audio clip by reading all its bytes into memory and having the
 * platform build the clip from them; a failure of either step gives an empty std::any.
 */
#include "Engine/Audio/Impl/AudioClipReader.h"

#include "Engine/Utils/API/Log.h"
#include "Platform/Audio/AudioClip.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace Engine::Audio {

AudioClipReader& AudioClipReader::Shared() {
    static AudioClipReader reader;
    return reader;
}

std::any AudioClipReader::Read(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        Utils::Log::Error("The cached audio clip \"{0}\" cannot be read", filePath, "AudioClipReader.cpp",
                          "Read");
        return {};
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string reason;
    // Only the last part of the path names the clip: "cache/click.ogg" gives "click.ogg".
    auto clip = Platform::Audio::MakeClip(std::filesystem::path(filePath).filename().string(),
                                          std::move(bytes), &reason);
    if (!clip) {
        Utils::Log::Error("The cached audio clip \"{0}\" is not a clip: {1}", filePath, reason,
                          "AudioClipReader.cpp", "Read");
        return {};
    }
    // std::any_cast must later name exactly the pointer type MakeClip returns.
    return std::any(std::move(clip));
}

}  // namespace Engine::Audio

// Mixing the three groups on the device's thread: the lobby's music (a served 38 s loop), a called
// ball's voice and four sounds at once (clicks, a daub, a bingo), each at its group's volume, mixed
// block by block as SDL asks for them (1024 stereo frames at 44 100 Hz, about 23 ms).
//
// "core_percent" is the mixing time over the audio's own length, in percent: the share of one core
// that playing takes, which should stay far under 2. "lobby_music" mixes the music alone, as the lobby
// plays it most of the time.
#include <benchmark/benchmark.h>

#include "Platform/Audio/ClipDecoder.h"
#include "Platform/Audio/Mixer.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Platform::Audio::Mixer;

constexpr int kRate = 44100;
constexpr std::size_t kBlock = 1024;

Mixer::Samples Decoded(const std::string& path) {
    std::ifstream in(std::string(HEATHMOOR_SOURCE_DIR) + "/Server/content/audio/" + path, std::ios::binary);
    const auto clip = Platform::Audio::MakeClip(path, {std::istreambuf_iterator<char>(in), {}});
    std::string why;
    auto samples = clip ? Platform::Audio::DecodeClip(*clip, kRate, why) : std::nullopt;
    if (!samples) throw std::runtime_error(path + " does not decode: " + why);
    return std::make_shared<const std::vector<float>>(std::move(*samples));
}

void Mix(benchmark::State& state, bool everyGroup) {
    const auto music = Decoded("music/01.ogg");
    const auto voice = Decoded("voices/en/ball_12.ogg");
    const auto click = Decoded("sounds/click.ogg");
    const auto daub = Decoded("sounds/daub_click.ogg");
    const auto bingo = Decoded("sounds/bingo1.ogg");
    Mixer mixer(kRate);
    mixer.Start("01.ogg", music, 0.8f, true, 0);
    std::vector<float> block(kBlock * 2);
    std::size_t blocks = 0;
    for (auto _ : state) {
        // Every half second of audio the voice and the sounds start again, so they always overlap.
        if (everyGroup && blocks % 22 == 0) {
            mixer.StopClip("ball_12.ogg");
            mixer.StopClip("click.ogg");
            mixer.StopClip("daub_click.ogg");
            mixer.StopClip("bingo1.ogg");
            mixer.Start("ball_12.ogg", voice, 1.0f, false, 1);
            mixer.Start("click.ogg", click, 0.7f, false, 2);
            mixer.Start("click.ogg", click, 0.7f, false, 2);
            mixer.Start("daub_click.ogg", daub, 0.7f, false, 2);
            mixer.Start("bingo1.ogg", bingo, 0.7f, false, 2);
        }
        mixer.Mix(block.data(), kBlock, 2);
        benchmark::DoNotOptimize(block.data());
        ++blocks;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(blocks * kBlock));
    // The work's time over the audio's length, in percent of one core.
    state.counters["core_percent"] = benchmark::Counter(static_cast<double>(blocks * kBlock) / kRate / 100,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MixThreeGroups(benchmark::State& state) {
    Mix(state, true);
}
void BM_MixLobbyMusic(benchmark::State& state) {
    Mix(state, false);
}

}  // namespace

BENCHMARK(BM_MixThreeGroups)->Name("audio_mix/three_groups");
BENCHMARK(BM_MixLobbyMusic)->Name("audio_mix/lobby_music");

BENCHMARK_MAIN();

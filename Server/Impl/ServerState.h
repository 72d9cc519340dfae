#pragma once
// What every stand-in server shares: the seed that makes its answers repeatable, the random
// source drawn from it, and where accounts are kept between runs. Handlers run one at a time
// under `mutex`, so a given order of requests always gives the same answers.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <random>

namespace Server {

struct ServerOptions {
    int port = 0;                    // 0: any free loopback port
    std::filesystem::path stateDir;  // empty: state lives in memory only
    std::uint64_t seed = 0;
};

struct ServerState {
    explicit ServerState(const ServerOptions& options) : stateDir(options.stateDir), seed(options.seed), random(seed) {}

    // Back to the state of a fresh start with the same seed (the tests' reset).
    void Reseed() { random.seed(seed); }

    std::filesystem::path stateDir;
    std::uint64_t seed;
    std::mt19937_64 random;
    std::mutex mutex;
};

}  // namespace Server

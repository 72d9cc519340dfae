#pragma once
// What every stand-in server shares: the seed that makes its answers repeatable, the random
// source drawn from it, and where accounts are kept between runs. Handlers run one at a time
// under `mutex`, so a given order of requests always gives the same answers.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <typeindex>

namespace Server {

struct ServerOptions {
    int port = 0;                    // 0: any free loopback port
    std::filesystem::path stateDir;  // empty: state lives in memory only
    std::uint64_t seed = 0;
    std::filesystem::path secretsFile;  // empty: every server secret is derived from the seed
};

struct ServerState {
    explicit ServerState(const ServerOptions& options)
        : stateDir(options.stateDir), seed(options.seed), secretsFile(options.secretsFile), random(seed) {}

    // Back to the state of a fresh start with the same seed (the tests' reset): the parts are
    // made again on their next use, from the state folder when there is one.
    void Reseed() {
        random.seed(seed);
        _parts.clear();
    }

    // The state a server keeps for itself (accounts, catalogues, ...), made on first use as
    // `T(ServerState&)`; a constructor may use other parts. Under `mutex`, like everything here.
    template <class T>
    T& Part() {
        const std::type_index key(typeid(T));
        if (const auto it = _parts.find(key); it != _parts.end()) return *static_cast<T*>(it->second.get());
        auto part = std::make_shared<T>(*this);
        _parts.emplace(key, part);
        return *part;
    }

    std::filesystem::path stateDir;
    std::uint64_t seed;
    std::filesystem::path secretsFile;
    std::string baseUrl = "http://127.0.0.1/";  // the servers' own address, set once bound
    std::mt19937_64 random;
    std::mutex mutex;

private:
    std::map<std::type_index, std::shared_ptr<void>> _parts;
};

}  // namespace Server

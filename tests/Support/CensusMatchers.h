#pragma once
// Matchers over a facade's census (Quillon::FacadeCensus). CensusEquals names, on failure, each
// entry one census holds and the other does not ("+" for an entry the actual census has over the
// expected one, "-" for one it lacks), or says that only the order differs; the Holds... and
// Binds... matchers look for one entry.
//
//     const auto before = facade->TakeCensus();
//     facade->InstallExtension(std::make_shared<LobbyExtension>());
//     EXPECT_THAT(facade->TakeCensus(), CensusSupport::HoldsProxy<ILobbyProxy>());
//     facade->RemoveExtension<LobbyExtension>();
//     EXPECT_THAT(facade->TakeCensus(), CensusSupport::CensusEquals(before));
#include <gmock/gmock.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "Framework/Core/Census.h"

namespace Quillon {

// One line per entry, in the census's order.
inline std::vector<std::string> CensusLines(const FacadeCensus& census) {
    std::vector<std::string> lines;
    for (const auto& key : census.extensions) lines.push_back("extension " + key.Name());
    for (const auto& key : census.proxies) lines.push_back("proxy " + key.Name());
    for (const auto& key : census.mediators) lines.push_back("mediator " + key.Name());
    for (const auto& entry : census.commands) {
        for (const auto& type : entry.types)
            lines.push_back("command " + entry.key.ToString() + " -> " + type.Name());
    }
    for (const auto& entry : census.handlers) {
        lines.push_back("handlers " + entry.key.ToString() + " " + entry.handlerType.Name() + " x" +
                        std::to_string(entry.count));
    }
    return lines;
}

// gtest prints a census as its lines.
inline void PrintTo(const FacadeCensus& census, std::ostream* out) {
    *out << "{";
    const char* separator = "";
    for (const auto& line : CensusLines(census)) {
        *out << separator << line;
        separator = "; ";
    }
    *out << "}";
}

}  // namespace Quillon

namespace CensusSupport {

// The entries of `actual` that `expected` lacks ("+ ...") and those it has over `actual`
// ("- ..."), each counted as often as it appears; empty when both hold the same entries.
inline std::vector<std::string> CensusDifference(const Quillon::FacadeCensus& expected,
                                                 const Quillon::FacadeCensus& actual) {
    std::vector<std::string> left = Quillon::CensusLines(expected);
    std::vector<std::string> right = Quillon::CensusLines(actual);
    std::vector<std::string> differences;
    for (const auto& line : right) {
        auto found = std::find(left.begin(), left.end(), line);
        if (found == left.end()) {
            differences.push_back("+ " + line);
        } else {
            left.erase(found);
        }
    }
    for (const auto& line : left) differences.push_back("- " + line);
    return differences;
}

MATCHER_P(CensusEquals, expected, "is the same census as " + ::testing::PrintToString(expected)) {
    if (arg == expected) return true;
    const auto differences = CensusDifference(expected, arg);
    if (differences.empty()) {
        *result_listener << "holds the same entries in another order";
    } else {
        for (const auto& line : differences) *result_listener << "\n    " << line;
    }
    return false;
}

MATCHER_P(HoldsProxyKey, key, "holds the proxy " + key.Name()) {
    return std::find(arg.proxies.begin(), arg.proxies.end(), key) != arg.proxies.end();
}

MATCHER_P(HoldsMediatorKey, key, "holds the mediator " + key.Name()) {
    return std::find(arg.mediators.begin(), arg.mediators.end(), key) != arg.mediators.end();
}

MATCHER_P(HoldsExtensionKey, key, "holds the extension " + key.Name()) {
    return std::find(arg.extensions.begin(), arg.extensions.end(), key) != arg.extensions.end();
}

MATCHER_P2(BindsCommandKey, notice, type,
           "binds " + type.Name() + " on " + Quillon::NoticeKey(notice).ToString()) {
    for (const auto& entry : arg.commands) {
        if (entry.key == notice)
            return std::find(entry.types.begin(), entry.types.end(), type) != entry.types.end();
    }
    return false;
}

// The number of handlers on the key (0 when it has none).
inline std::size_t HandlerCount(const Quillon::FacadeCensus& census, const Quillon::NoticeKey& key) {
    for (const auto& entry : census.handlers) {
        if (entry.key == key) return entry.count;
    }
    return 0;
}

MATCHER_P2(HasHandlers, notice, count,
           "has " + std::to_string(count) + " handler(s) on " + Quillon::NoticeKey(notice).ToString()) {
    const std::size_t found = HandlerCount(arg, notice);
    if (found != static_cast<std::size_t>(count)) *result_listener << "has " << found;
    return found == static_cast<std::size_t>(count);
}

template <class TKey>
auto HoldsProxy() {
    return HoldsProxyKey(Quillon::TypeKey::Of<TKey>());
}
template <class TMediator>
auto HoldsMediator() {
    return HoldsMediatorKey(Quillon::TypeKey::Of<TMediator>());
}
template <class TExtension>
auto HoldsExtension() {
    return HoldsExtensionKey(Quillon::TypeKey::Of<TExtension>());
}
template <class TCommand>
auto BindsCommand(const Quillon::NoticeKey& key) {
    return BindsCommandKey(key, Quillon::TypeKey::Of<TCommand>());
}

}  // namespace CensusSupport

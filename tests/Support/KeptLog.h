#pragma once
// Every line the client logs during a test, kept in order (the client's own log sink replaces a
// test's recorder, so the test mirrors the log into this).
//
//   TestSupport::KeptLog::lines.clear();
//   Engine::Utils::Log::SetMirror(&TestSupport::KeptLog::Keep);
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

struct KeptLog {
    static inline std::vector<std::string> lines;
    static void Keep(std::string_view line) { lines.emplace_back(line); }
};

}  // namespace TestSupport

#pragma once
// Shared by the logging, routine and timer tests: a fixed local time (15:07:09), fresh console
// and log state, and a sink that records the chunks it is given. The fixture's bodies live in
// LogTestSupport.cpp, so that the tests which only read log lines do not depend on Log.h.
#include "Engine/Utils/API/ILogger.h"
#include "Platform/Codec/Codec.h"
#include "Platform/Console/Console.h"
#include "Platform/Engine/Build.h"
#include "Platform/Engine/Clock.h"
#include "Support/LogLines.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace LogTesting {

class RecordingLogger : public Engine::Utils::ILogger {
public:
    std::vector<std::string> chunks;
    bool validates = true;
    int invalidated = 0;

    std::shared_ptr<ILogger> TryValidate() override { return validates ? shared_from_this() : nullptr; }
    void Invalidate() override { ++invalidated; }
    std::optional<std::string> ReadAllLogs() override {
        std::string all;
        for (const auto& c : chunks) all += c;
        return all;
    }
    void WriteLine(const std::string& chunk) override { chunks.push_back(chunk); }

    // Every kept line, in order, across chunks.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& c : chunks) {
            std::istringstream in(c);
            for (std::string line; std::getline(in, line);) lines.push_back(line);
        }
        return lines;
    }
};

inline std::vector<std::string> ConsoleTexts(Platform::ConsoleKind kind) {
    std::vector<std::string> texts;
    for (const auto& line : Platform::Console::Recorded())
        if (line.kind == kind) texts.push_back(line.text);
    return texts;
}

// Each line of a log file's text decoded back to its chunk.
inline std::vector<std::string> DecodeLogText(const std::string& text) {
    std::vector<std::string> chunks;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        chunks.push_back(Platform::Codec::ZlibDecompress(Platform::Codec::Base64Decode(line)));
    return chunks;
}

// Every kept line so far, after the log has handed its pending lines to `sink`.
std::vector<std::string> KeptLines(const RecordingLogger& sink);

class LogFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::shared_ptr<RecordingLogger> InjectRecorder();

    std::shared_ptr<Platform::ManualClockSource> clock;
};

}  // namespace LogTesting

#pragma once
// Small helpers shared by the storage tests: fresh folder roots, plain file writes that bypass
// the code under test, and the console warnings and errors written since the test began.
#include "Platform/Console/Console.h"
#include "Platform/Storage/Folders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace StorageTest {

inline void WriteRaw(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadRaw(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::string> Warnings() {
    std::vector<std::string> out;
    for (const auto& line : Platform::Console::Recorded())
        if (line.kind == Platform::ConsoleKind::Warning) out.push_back(line.text);
    return out;
}

inline std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const auto& line : Platform::Console::Recorded())
        if (line.kind == Platform::ConsoleKind::Error) out.push_back(line.text);
    return out;
}

inline std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Every test starts with fresh data and cache folders and a clean console record.
class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override { Platform::Console::Reset(); }
    void TearDown() override { Platform::Console::Reset(); }

    std::filesystem::path Data() const { return Platform::Storage::Folders::Data(); }

    Platform::Storage::TemporaryFolderRoots _roots;
};

}  // namespace StorageTest

#pragma once
// A log sink that keeps the compressed lines in memory, in two buffers of at most
// MaxBufferSize characters: when a line would overflow the current one, it becomes the previous
// one (the older previous is dropped) and a new current one takes the line.
#include "Engine/Utils/API/ILogger.h"

#include <cstddef>
#include <string>

namespace Engine::Utils {

class MemoryLogger final : public ILogger {
public:
    static constexpr std::size_t MaxBufferSize = 5242880;

    std::shared_ptr<ILogger> TryValidate() override;
    void Invalidate() override;
    std::optional<std::string> ReadAllLogs() override;
    void WriteLine(const std::string& chunk) override;

private:
    std::string _previousBuffer;
    std::string _currentBuffer;
};

}  // namespace Engine::Utils

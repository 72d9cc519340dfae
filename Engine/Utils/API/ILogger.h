#pragma once
// A log sink: where Log hands its flushed chunks of lines.
#include <memory>
#include <optional>
#include <string>

namespace Engine::Utils {

class ILogger : public std::enable_shared_from_this<ILogger> {
public:
    virtual ~ILogger() = default;

    // The sink itself when it is ready to take lines, else null.
    virtual std::shared_ptr<ILogger> TryValidate() = 0;
    // Releases the sink; it takes no more lines until validated again.
    virtual void Invalidate() = 0;
    // All the text the sink holds, or nothing when it cannot be read.
    virtual std::optional<std::string> ReadAllLogs() = 0;
    // Stores one flushed chunk (several lines, each ending in a line break).
    virtual void WriteLine(const std::string& chunk) = 0;
};

}  // namespace Engine::Utils

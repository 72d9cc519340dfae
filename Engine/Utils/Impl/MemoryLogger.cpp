/*
 * Compresses incoming chunks into two rotating buffers and reads them back oldest first, still in
 * compressed form.
 */
#include "Engine/Utils/Impl/MemoryLogger.h"

#include "Engine/Utils/API/ZlibUtil.h"

namespace Engine::Utils {

std::shared_ptr<ILogger> MemoryLogger::TryValidate() {
    // Only the current buffer is emptied here; lines already moved to the previous one stay
    // readable until Invalidate or the next rotation.
    _currentBuffer.clear();
    return shared_from_this();
}

void MemoryLogger::Invalidate() {
    _previousBuffer = std::string();
    _currentBuffer = std::string();
}

std::optional<std::string> MemoryLogger::ReadAllLogs() {
    return _previousBuffer + _currentBuffer;
}

void MemoryLogger::WriteLine(const std::string& chunk) {
    const auto line = ZlibUtil::Compress(chunk, 9);
    if (_currentBuffer.size() + line.size() > MaxBufferSize) {
        _previousBuffer = std::move(_currentBuffer);
        _currentBuffer = std::string();
    }
    _currentBuffer += line;
    _currentBuffer += '\n';
}

}  // namespace Engine::Utils

/*
 * Keeps one process-wide debug flag that starts at the compiled value; its relaxed atomic access
 * lets threads share it but orders no other memory.
 */
#include "Platform/Engine/Build.h"

#include <atomic>

namespace Platform {
namespace {
std::atomic<bool>& DebugFlag() {
    static std::atomic<bool> flag{BuildInfo::kCompiledDebug};
    return flag;
}
}  // namespace

bool BuildInfo::IsDebug() {
    return DebugFlag().load(std::memory_order_relaxed);
}
void BuildInfo::SetDebug(bool debug) {
    DebugFlag().store(debug, std::memory_order_relaxed);
}
void BuildInfo::ResetDebug() {
    DebugFlag().store(kCompiledDebug, std::memory_order_relaxed);
}

}  // namespace Platform

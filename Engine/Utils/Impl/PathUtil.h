#pragma once
#include <string>

namespace Engine::Utils {

class PathUtil {
public:
    PathUtil() = delete;
    // The full path two folders above the folder of this code's own source file (the engine's
    // folder in the source tree). Nothing in the program calls it; it serves tools and tests.
    static std::string GetProjectFullPath();
};

}  // namespace Engine::Utils

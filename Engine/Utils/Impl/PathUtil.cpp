/*
 * Works from the source path the compiler recorded at build time; a recorded path without a slash
 * starts from the working directory instead.
 */
#include "Engine/Utils/Impl/PathUtil.h"

#include <source_location>

#include "Engine/Utils/API/UriUtil.h"

namespace Engine::Utils {

std::string PathUtil::GetProjectFullPath() {
    const std::string file = std::source_location::current().file_name();
    const std::size_t slash = file.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : file.substr(0, slash);
    return UriUtil::GetFullPath(folder, "../../");
}

}  // namespace Engine::Utils

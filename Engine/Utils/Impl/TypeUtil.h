#pragma once
// Readable type names for log lines: the same display names as the framework's type keys
// (Proxy<UserData>, List<Int32>, Dictionary<String, Object>).
#include <string>

#include "Framework/Core/TypeKey.h"

namespace Engine::Utils {

class TypeUtil {
public:
    TypeUtil() = delete;

    template <class T>
    static std::string Parse() {
        return Quillon::TypeName<T>();
    }
    static std::string Parse(const Quillon::TypeKey& type) { return type.Name(); }

    // Appends the display name of a template instance and answers true; leaves the buffer
    // alone and answers false for any other type.
    static bool AppendToBufferIfGenericType(std::string& buffer, const Quillon::TypeKey& type) {
        if (!type.IsGeneric()) return false;
        buffer += type.Name();
        return true;
    }
    template <class T>
    static bool AppendToBufferIfGenericType(std::string& buffer) {
        return AppendToBufferIfGenericType(buffer, Quillon::TypeKey::Of<T>());
    }
};

}  // namespace Engine::Utils

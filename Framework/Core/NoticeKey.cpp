#include "Framework/Core/NoticeKey.h"

namespace Quillon {

TypeKey NoticeKey::EnumType() const {
    return _enum ? _enum->type : TypeKey::Of<std::string>();
}

std::string NoticeKey::ToString() const {
    if (!_enum) return _text;
    const char* name = _enum->valueName(_value);
    return _enum->type.Name() + "." + (name ? std::string(name) : std::to_string(_value));
}

}  // namespace Quillon

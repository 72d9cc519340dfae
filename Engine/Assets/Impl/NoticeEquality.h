#pragma once
// Value equality of notices, for cancelling a pending notice: the same key and an equal body.
// Bodies of the common scalar and text types compare by value; a record type compares by its
// operator== once registered with RegisterNoticeBodyEquality<T>(); a shared pointer body compares
// by the object it points to when that object's type is registered, else by identity. Bodies of an
// unregistered type are never equal (one warning names the type).
#include "Engine/Assets/API/NoticeBodyEquality.h"
#include "Framework/Patterns/Notice.h"

#include <any>
#include <functional>
#include <memory>
#include <typeindex>

namespace Engine::Assets {

bool NoticeBodiesEqual(const std::any& a, const std::any& b);
bool NoticesEqual(const Quillon::Patterns::Notice& a, const Quillon::Patterns::Notice& b);

}  // namespace Engine::Assets

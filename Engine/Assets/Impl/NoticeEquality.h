#pragma once
// Value equality of notices, for cancelling a pending notice: the same key and an equal body.
// Bodies of the common scalar and text types compare by value; a record type compares by its
// operator== once registered with RegisterNoticeBodyEquality<T>(); a shared pointer body compares
// by the object it points to when that object's type is registered, else by identity. Bodies of an
// unregistered type are never equal (one warning names the type).
#include "Framework/Patterns/Notice.h"

#include <any>
#include <functional>
#include <memory>
#include <typeindex>

namespace Engine::Assets {

namespace NoticeEqualityDetail {
using Compare = std::function<bool(const std::any&, const std::any&)>;
void Register(std::type_index type, Compare compare);
}  // namespace NoticeEqualityDetail

template <class T>
void RegisterNoticeBodyEquality() {
    NoticeEqualityDetail::Register(typeid(T), [](const std::any& a, const std::any& b) {
        return *std::any_cast<T>(&a) == *std::any_cast<T>(&b);
    });
    NoticeEqualityDetail::Register(typeid(std::shared_ptr<T>), [](const std::any& a, const std::any& b) {
        const auto& left = *std::any_cast<std::shared_ptr<T>>(&a);
        const auto& right = *std::any_cast<std::shared_ptr<T>>(&b);
        if (left == right) return true;
        return left && right && *left == *right;
    });
}

bool NoticeBodiesEqual(const std::any& a, const std::any& b);
bool NoticesEqual(const Quillon::Patterns::Notice& a, const Quillon::Patterns::Notice& b);

}  // namespace Engine::Assets

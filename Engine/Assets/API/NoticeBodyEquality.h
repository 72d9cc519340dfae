#pragma once
// Registers the value equality of a notice body type, so that a pending notice of that payload
// can be cancelled by an equal one (IAssetsProviderService::CancelSendingNoticeIfPending). A
// record compares by its operator==; a shared pointer to it by the object it points to.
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

}  // namespace Engine::Assets

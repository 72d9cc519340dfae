// Scene object and component operations beyond the engine's own bookkeeping (GameEngine.cpp).
#include "Platform/Engine/SceneObject.h"

#include "Platform/Engine/GameEngine.h"

#include <algorithm>

namespace Platform {

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!owner_ || destroyed_) return;
    owner_->engine_->MarkChanged();
    if (!awake_ || !owner_->IsActiveInHierarchy()) return;
    if (enabled && !enableNotified_) owner_->engine_->NotifyEnabled(*this, true);
    if (!enabled && enableNotified_) owner_->engine_->NotifyEnabled(*this, false);
}

void Component::MarkChanged() const {
    if (owner_) owner_->engine_->MarkChanged();
}

std::shared_ptr<SceneObject> SceneObject::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

std::size_t SceneObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : engine_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    auto& list = parent_ ? parent_->children_ : engine_->roots_;
    const std::size_t at = SiblingIndex();
    if (at >= list.size()) return;
    index = std::min(index, list.size() - 1);
    if (index == at) return;
    auto self = list[at];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    engine_->MarkChanged();
}

void SceneObject::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : engine_->roots_;
    if (!list.empty()) SetSiblingIndex(list.size() - 1);
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

std::shared_ptr<SceneObject> SceneObject::FindDescendant(std::string_view name, bool includeInactive) const {
    std::shared_ptr<SceneObject> found;
    Walk(includeInactive, [&](const SceneObject& o) {
        if (o.name_ == name) found = std::const_pointer_cast<SceneObject>(o.shared_from_this());
        return !found;
    });
    return found;
}

void SceneObject::Walk(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const {
    if (destroyed_ || (!includeInactive && !IsActiveInHierarchy())) return;
    WalkImpl(includeInactive, visit);
}

bool SceneObject::WalkImpl(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const {
    if (destroyed_ || (!includeInactive && !active_)) return true;
    if (!visit(*this)) return false;
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->WalkImpl(includeInactive, visit)) return false;
    return true;
}

void SceneObject::DestroyImmediate() {
    if (!destroyed_) engine_->DestroyNow(*this);
}

}  // namespace Platform

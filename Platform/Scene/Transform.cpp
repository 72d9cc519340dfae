#include "Platform/Scene/Transform.h"

#include <cmath>
#include <numbers>

namespace Platform::Scene {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const float half = degrees * std::numbers::pi_v<float> / 360.0f;
    const float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::Rotate(const Vector3& v) const {
    // v' = q v q*, written out.
    const float tx = 2 * (y * v.z - z * v.y), ty = 2 * (z * v.x - x * v.z), tz = 2 * (x * v.y - y * v.x);
    return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz), v.z + w * tz + (x * ty - y * tx)};
}

const Transform* Transform::ParentTransform() const {
    const SceneObject* object = Object();
    const SceneObject* parent = object ? object->Parent() : nullptr;
    return parent ? parent->GetComponent<Transform>().get() : nullptr;
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = ParentTransform();
    if (!parent) return LocalScale;
    const Vector3 p = parent->LossyScale();
    return {p.x * LocalScale.x, p.y * LocalScale.y, p.z * LocalScale.z};
}

Quaternion Transform::Rotation() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->Rotation() * LocalRotation : LocalRotation;
}

Vector3 Transform::Position() const {
    const Transform* parent = ParentTransform();
    if (!parent) return LocalPosition;
    const Vector3 s = parent->LossyScale();
    const Vector3 scaled{LocalPosition.x * s.x, LocalPosition.y * s.y, LocalPosition.z * s.z};
    const Vector3 rotated = parent->Rotation().Rotate(scaled);
    const Vector3 origin = parent->Position();
    return {origin.x + rotated.x, origin.y + rotated.y, origin.z + rotated.z};
}

void Transform::SetPosition(const Vector3& position) {
    const Transform* parent = ParentTransform();
    if (!parent) {
        LocalPosition = position;
        return;
    }
    const Vector3 origin = parent->Position();
    const Vector3 local = parent->Rotation().Inverse().Rotate({position.x - origin.x, position.y - origin.y, position.z - origin.z});
    const Vector3 s = parent->LossyScale();
    LocalPosition = {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0, s.z != 0 ? local.z / s.z : 0};
}

}  // namespace Platform::Scene

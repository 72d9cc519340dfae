#pragma once
// The placement of a scene object: position, rotation and scale relative to the parent object's
// transform (or the world, at the top or under a parent without one), and for UI elements the
// size of the element's rectangle.
#include "Platform/Engine/SceneObject.h"

namespace Platform::Scene {

struct Vector2 {
    float x = 0, y = 0;
    friend bool operator==(const Vector2&, const Vector2&) = default;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vector3&, const Vector3&) = default;
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    friend bool operator==(const Quaternion&, const Quaternion&) = default;

    static Quaternion Identity() { return {}; }
    // A rotation by `degrees` about the unit axis.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    Quaternion operator*(const Quaternion& other) const;
    Vector3 Rotate(const Vector3& v) const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
};

class Transform : public Component {
public:
    Vector3 LocalPosition;
    Quaternion LocalRotation;
    Vector3 LocalScale{1, 1, 1};

    // The parent object's transform, or none.
    const Transform* ParentTransform() const;
    // World placement, composed through the parents' transforms.
    Vector3 Position() const;
    Quaternion Rotation() const;
    // The scale in the world, the product of the local scales (rotation not considered).
    Vector3 LossyScale() const;
    // Sets LocalPosition so that the world position becomes `position`.
    void SetPosition(const Vector3& position);
};

// A UI element's transform: SizeDelta is the size of its rectangle relative to its anchors.
class RectTransform : public Transform {
public:
    Vector2 SizeDelta;
};

}  // namespace Platform::Scene

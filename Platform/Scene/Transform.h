#pragma once
// The placement of a scene object: position, rotation and scale relative to the parent object's
// transform (or the world, at the top or under a parent without one), and for UI elements the
// element's rectangle: anchors, pivot, size delta and anchored position.
//
// The public fields can be written directly (old code does); the setters do the same and also
// raise the engine's change counter, so code that changes what is drawn uses the setters.
//
// What a transform derives from its parents (its rect's size, its world placement) is worked out
// once and kept until the engine's change or structure counter moves, which every setter and
// every change of the tree does; so a walk over the tree costs each element once, not once per
// descendant. A direct write to a transform's own fields is seen at its next read; one to a
// parent's fields is seen by its children at the next change, so code that writes fields of an
// element whose children were already read uses the setters.
//
// UI coordinates: world units are screen pixels, origin at the screen's bottom-left, y up.
// A RectTransform's rect is in its own local space with the pivot at the origin:
//     size   = SizeDelta + parentSize * (AnchorMax - AnchorMin)
//     rect   = (-Pivot.x * size.x, -Pivot.y * size.y, size.x, size.y)
// and its position relative to the parent's pivot is the anchor reference plus the anchored
// position, where the anchor reference is parentRect.min + parentSize * (AnchorMin +
// (AnchorMax - AnchorMin) * Pivot). So a parent's resize moves anchored and stretched children.
// On a RectTransform the LocalPosition field holds the anchored position (x, y) and z;
// GetLocalPosition() gives the position relative to the parent's pivot. Without a parent rect
// (at the top, or under a plain Transform) the two are the same.
#include "Platform/Engine/SceneObject.h"

#include <array>
#include <cstdint>

namespace Platform::Scene {

struct Vector2 {
    float x = 0, y = 0;
    friend bool operator==(const Vector2&, const Vector2&) = default;
    Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float k) const { return {x * k, y * k}; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vector3&, const Vector3&) = default;
    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
};

// An axis-aligned rectangle: x, y its bottom-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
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

class RectTransform;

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
    void SetRotation(const Quaternion& rotation);

    // The position relative to the parent's pivot (see the RectTransform note above).
    virtual Vector3 GetLocalPosition() const { return LocalPosition; }
    virtual void SetLocalPosition(const Vector3& position);
    void SetLocalScale(const Vector3& scale);
    void SetLocalRotation(const Quaternion& rotation);
    // The rotation about z in degrees, read back in [0, 360); setting it replaces LocalRotation.
    float LocalEulerZ() const;
    void SetLocalEulerZ(float degrees);

    // A point of this object's local space in the world, and back (false when a scale is 0).
    Vector3 TransformPoint(const Vector3& local) const;
    bool InverseTransformPoint(const Vector3& world, Vector3& local) const;

    // Moves the object under `parent` (null: the top level) as its last child; with
    // worldPositionStays its world position, rotation and scale are kept, else its local ones.
    bool SetParent(SceneObject* parent, bool worldPositionStays = true);

    // This transform as a rect transform, or null: no cast per call.
    virtual const RectTransform* AsRect() const { return nullptr; }
    virtual RectTransform* AsRect() { return nullptr; }
    // Raised by every setter of this transform (a layout can tell its children's own changes
    // from changes elsewhere).
    std::uint64_t Revision() const { return _revision; }

protected:
    Transform* AsTransform() override { return this; }
    // Raises the engine's change counter and this transform's revision.
    void Changed();
    // The engine's counters when a derived value was worked out.
    struct Stamp {
        std::uint64_t changes = ~0ull, structure = ~0ull;
        bool operator==(const Stamp&) const = default;
    };
    // The counters now; false for a transform on no object, which keeps nothing.
    bool Now(Stamp& now) const;

private:
    struct World {
        Stamp at;
        Vector3 localPosition, localScale;
        Quaternion localRotation;
        Vector3 position, scale;
        Quaternion rotation;
    };
    const World& WorldPlacement() const;
    mutable World _world;
    std::uint64_t _revision = 0;
};

// A UI element's transform: SizeDelta is the size of its rectangle relative to its anchors.
class RectTransform : public Transform {
public:
    Vector2 SizeDelta;
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};

    Vector2 AnchoredPosition() const { return {LocalPosition.x, LocalPosition.y}; }
    void SetAnchoredPosition(Vector2 position);
    void SetSizeDelta(Vector2 size);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);
    // Sets the size delta so that the rect gets this size under the current anchors.
    void SetSize(Vector2 size);

    const RectTransform* AsRect() const override { return this; }
    RectTransform* AsRect() override { return this; }
    const RectTransform* ParentRect() const;
    // The rect in local space, pivot at the origin.
    Rect GetRect() const;
    // Kept until something changes (see the note at the top).
    Vector2 Size() const;
    Vector3 GetLocalPosition() const override;
    void SetLocalPosition(const Vector3& position) override;
    // Corners in the world: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> WorldCorners() const;
    // The world-space bounding rect of the corners (the screen rect under the default camera).
    Rect WorldRect() const;

private:
    Vector2 AnchorReference() const;
    struct SizeMemo {
        Stamp at;
        Vector2 sizeDelta, anchorMin, anchorMax;
        Vector2 size;
    };
    mutable SizeMemo _size;
};

}  // namespace Platform::Scene

/*
 * Turns local placement into world placement and back, for plain transforms and for rectangles
 * anchored to a parent rectangle. World values are worked out on demand by climbing the parents,
 * and each transform caches its own under a stamp of the engine's change and structure counts.
 * Setters given world values convert them to local ones through the parent and end in Changed. A
 * RectTransform stores its position as an offset from a point that its anchors pick in the parent,
 * so its size and that point are derived before its position is.
 */
#include "Platform/Scene/Transform.h"

#include "Platform/Engine/GameEngine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform::Scene {

// Dividing by 360 gives half the angle in radians, as a quaternion needs. The axis must have
// length 1. 90 degrees about z gives z and w of about 0.707 each.
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const float half = degrees * std::numbers::pi_v<float> / 360.0f;
    const float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

// The right-hand rotation is applied first, which is why world rotation is parent * local.
Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expects a unit quaternion; with another length the result is no pure rotation.
Vector3 Quaternion::Rotate(const Vector3& v) const {
    // v' = q v q*, written out.
    const float tx = 2 * (y * v.z - z * v.y), ty = 2 * (z * v.x - x * v.z), tz = 2 * (x * v.y - y * v.x);
    return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz),
            v.z + w * tz + (x * ty - y * tx)};
}

void Transform::Changed() {
    ++_revision;
    MarkChanged();
}

// False without a scene object: there is no engine to take the counts from, so callers must not
// reuse a cached value.
bool Transform::Now(Stamp& now) const {
    const SceneObject* object = Object();
    if (!object) return false;
    const GameEngine& engine = object->GetEngine();
    now = {engine.ChangeCount(), engine.StructureCount()};
    return true;
}

const Transform* Transform::ParentTransform() const {
    const SceneObject* object = Object();
    const SceneObject* parent = object ? object->Parent() : nullptr;
    return parent ? parent->GetTransform() : nullptr;
}

// The own local fields are compared besides the stamp, so a direct write to one of them is
// noticed. A change further up is noticed only through the engine's counts. The reference leads to
// the cache, which a later call may overwrite.
const Transform::World& Transform::WorldPlacement() const {
    Stamp now;
    const bool keep = Now(now);
    if (keep && _world.at == now && _world.localPosition == LocalPosition && _world.localScale == LocalScale &&
        _world.localRotation == LocalRotation)
        return _world;
    World world;
    world.localPosition = LocalPosition, world.localScale = LocalScale, world.localRotation = LocalRotation;
    const Transform* parent = ParentTransform();
    // Not the LocalPosition field: in a RectTransform that field is only the offset from the
    // anchor reference.
    const Vector3 local = GetLocalPosition();
    if (!parent) {
        world.position = local, world.rotation = LocalRotation, world.scale = LocalScale;
    } else {
        const World& p = parent->WorldPlacement();
        // Scale, then rotation, then the parent's position. Under a parent at (10, 0, 0), scaled
        // by 2 and turned 90 degrees about z, (3, 0, 0) becomes (6, 0, 0), then (0, 6, 0), then
        // (10, 6, 0).
        const Vector3 scaled{local.x * p.scale.x, local.y * p.scale.y, local.z * p.scale.z};
        const Vector3 rotated = p.rotation.Rotate(scaled);
        world.position = {p.position.x + rotated.x, p.position.y + rotated.y, p.position.z + rotated.z};
        world.rotation = p.rotation * LocalRotation;
        // Multiplied axis by axis without regard to rotation, so the skew of a turned child under
        // an uneven scale is not represented.
        world.scale = {p.scale.x * LocalScale.x, p.scale.y * LocalScale.y, p.scale.z * LocalScale.z};
    }
    world.at = keep ? now : Stamp{};
    _world = world;
    return _world;
}

Vector3 Transform::LossyScale() const {
    return WorldPlacement().scale;
}

Quaternion Transform::Rotation() const {
    return WorldPlacement().rotation;
}

Vector3 Transform::Position() const {
    return WorldPlacement().position;
}

void Transform::SetPosition(const Vector3& position) {
    const Transform* parent = ParentTransform();
    if (!parent) {
        SetLocalPosition(position);
        return;
    }
    // Undoes the steps of WorldPlacement in reverse: with the parent from the example there, (10,
    // 6, 0) goes to (0, 6, 0), (6, 0, 0) and (3, 0, 0).
    const Vector3 origin = parent->Position();
    const Vector3 local = parent->Rotation().Inverse().Rotate(
        {position.x - origin.x, position.y - origin.y, position.z - origin.z});
    const Vector3 s = parent->LossyScale();
    // On an axis the parent scales to 0 every local value lands in the same place, so 0 is taken
    // and the division avoided.
    SetLocalPosition(
        {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0, s.z != 0 ? local.z / s.z : 0});
}

void Transform::SetRotation(const Quaternion& rotation) {
    const Transform* parent = ParentTransform();
    SetLocalRotation(parent ? parent->Rotation().Inverse() * rotation : rotation);
}

void Transform::SetLocalPosition(const Vector3& position) {
    LocalPosition = position;
    Changed();
}

void Transform::SetLocalScale(const Vector3& scale) {
    LocalScale = scale;
    Changed();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    LocalRotation = rotation;
    Changed();
}

// Reads the turn about z, which is the whole rotation only when x and y are 0. The result lies
// from 0 up to but not including 360: a turn of -90 reads as 270.
float Transform::LocalEulerZ() const {
    float degrees = 2.0f * std::atan2(LocalRotation.z, LocalRotation.w) * 180.0f / std::numbers::pi_v<float>;
    degrees = std::fmod(degrees, 360.0f);
    if (degrees < 0) degrees += 360.0f;
    // Rounding can leave a turn of zero a hair below 360; such values read as 0.
    if (degrees >= 360.0f - 1e-4f) degrees = 0;
    return degrees;
}

// Replaces the whole rotation, so a tilt about x or y is lost.
void Transform::SetLocalEulerZ(float degrees) {
    SetLocalRotation(Quaternion::AngleAxis(degrees, {0, 0, 1}));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    const Vector3 s = LossyScale();
    return Position() + Rotation().Rotate({local.x * s.x, local.y * s.y, local.z * s.z});
}

bool Transform::InverseTransformPoint(const Vector3& world, Vector3& local) const {
    const Vector3 s = LossyScale();
    // A picture flattened in x or y has no single local point for a world point; `local` is then
    // left untouched. A flat z only yields 0.
    if (s.x == 0 || s.y == 0) return false;
    const Vector3 r = Rotation().Inverse().Rotate(world - Position());
    local = {r.x / s.x, r.y / s.y, s.z != 0 ? r.z / s.z : 0};
    return true;
}

bool Transform::SetParent(SceneObject* parent, bool worldPositionStays) {
    SceneObject* object = Object();
    if (!object) return false;
    // Read before the parent changes, because afterwards the same calls answer for the new parent.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();
    if (!object->SetParent(parent)) return false;
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        const Transform* p = ParentTransform();
        const Vector3 ps = p ? p->LossyScale() : Vector3{1, 1, 1};
        // A world scale of 2 under a parent scaled by 4 gives a local scale of 0.5. Where the
        // parent's scale is 0 the old world scale is kept as the local one.
        SetLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                       ps.z != 0 ? scale.z / ps.z : scale.z});
    }
    return true;
}

// --- rect transform ---

const RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->AsRect() : nullptr;
}

// Climbs the parent rectangles and caches like WorldPlacement. The pivot is not compared, as it
// has no part in the size.
Vector2 RectTransform::Size() const {
    Stamp now;
    const bool keep = Now(now);
    if (keep && _size.at == now && _size.sizeDelta == SizeDelta && _size.anchorMin == AnchorMin &&
        _size.anchorMax == AnchorMax)
        return _size.size;
    const RectTransform* parent = ParentRect();
    Vector2 size = SizeDelta;
    if (parent) {
        const Vector2 p = parent->Size();
        // Adds the share of the parent that the anchors span: with a parent 200 wide, anchors at
        // 0.25 and 0.75 and a SizeDelta of -20, the width is 100 - 20 = 80.
        size.x += p.x * (AnchorMax.x - AnchorMin.x);
        size.y += p.y * (AnchorMax.y - AnchorMin.y);
    }
    _size = {keep ? now : Stamp{}, SizeDelta, AnchorMin, AnchorMax, size};
    return size;
}

// The pivot is the origin of the local space, so 80 x 40 with its pivot in the middle starts at
// (-40, -20).
Rect RectTransform::GetRect() const {
    const Vector2 size = Size();
    return {-Pivot.x * size.x, -Pivot.y * size.y, size.x, size.y};
}

// The point in the parent's space that LocalPosition is measured from. Where the anchors lie
// apart, the pivot picks the point between them: in a parent 200 wide with a middle pivot, anchors
// 0.25 and 0.75 and a pivot of 0 give -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return {};
    const Rect p = parent->GetRect();
    return {p.x + p.width * (AnchorMin.x + (AnchorMax.x - AnchorMin.x) * Pivot.x),
            p.y + p.height * (AnchorMin.y + (AnchorMax.y - AnchorMin.y) * Pivot.y)};
}

Vector3 RectTransform::GetLocalPosition() const {
    const Vector2 ref = AnchorReference();
    return {LocalPosition.x + ref.x, LocalPosition.y + ref.y, LocalPosition.z};
}

// Takes off what GetLocalPosition adds, so reading back gives the position that was set.
void RectTransform::SetLocalPosition(const Vector3& position) {
    const Vector2 ref = AnchorReference();
    LocalPosition = {position.x - ref.x, position.y - ref.y, position.z};
    Changed();
}

// Sets the stored offset itself, without the anchor reference, and leaves z alone.
void RectTransform::SetAnchoredPosition(Vector2 position) {
    LocalPosition.x = position.x;
    LocalPosition.y = position.y;
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    SizeDelta = size;
    Changed();
}

// Shifts SizeDelta by the difference, as the parent's share is not its own to set. From a width of
// 80 with a SizeDelta of -20, asking for 100 makes the SizeDelta 0.
void RectTransform::SetSize(Vector2 size) {
    const Vector2 now = Size();
    SetSizeDelta({SizeDelta.x + size.x - now.x, SizeDelta.y + size.y - now.y});
}

// The offset and SizeDelta stay as they are, so new anchors can move and resize the rectangle.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    AnchorMin = min;
    AnchorMax = max;
    Changed();
}

void RectTransform::SetPivot(Vector2 pivot) {
    Pivot = pivot;
    Changed();
}

// Runs round the outline, so neighbours in the array share an edge, the last and the first too.
std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Rect r = GetRect();
    return {TransformPoint({r.x, r.y, 0}), TransformPoint({r.x, r.YMax(), 0}),
            TransformPoint({r.XMax(), r.YMax(), 0}), TransformPoint({r.XMax(), r.y, 0})};
}

// The upright box around the four corners, with z dropped. A 10 x 10 square turned by 45 degrees
// gives a box of about 14.14 each way.
Rect RectTransform::WorldRect() const {
    const auto c = WorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const auto& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace Platform::Scene

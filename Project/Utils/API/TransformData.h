#pragma once
// A UI element's placement captured for animations.
#include "Platform/Scene/Transform.h"

#include <boost/describe/class.hpp>

namespace Project::Utils {

struct TransformData {
    Platform::Scene::Vector3 Position;          // in the world
    Platform::Scene::Quaternion Rotation;       // in the world
    Platform::Scene::Vector3 LocalPosition;     // relative to the parent
    Platform::Scene::Vector3 LocalScale;        // relative to the parent
    Platform::Scene::Quaternion LocalRotation;  // relative to the parent
    Platform::Scene::Vector2 SizeDelta;         // the rectangle's size relative to its anchors

    friend bool operator==(const TransformData&, const TransformData&) = default;
};
BOOST_DESCRIBE_STRUCT(TransformData, (),
                      (Position, Rotation, LocalPosition, LocalScale, LocalRotation, SizeDelta))

}  // namespace Project::Utils

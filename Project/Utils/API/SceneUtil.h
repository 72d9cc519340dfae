#pragma once
// The game's helpers for scene objects, textures and transforms. All static.
#include "Project/Utils/API/TransformData.h"

#include "Platform/Engine/SceneObject.h"
#include "Platform/Scene/Texture.h"
#include "Platform/Scene/Transform.h"

#include <memory>
#include <vector>

namespace Project::Utils {

class SceneObjectUtil {
public:
    SceneObjectUtil() = delete;

    // Shows or hides the object. Nothing happens when its own active flag already equals
    // `status`. Otherwise the flag is set at once; then, unless skipAnimate, an object with an
    // AlphaGroup has its alpha tweened to 1 (showing) or 0 (hiding) over `time` seconds, starting
    // after `delay` seconds, with the default easing. The tween runs on AsyncCall's host.
    // A group runs one fade at a time: a change of the flag first stops the group's running fade
    // (a skipped animation then puts the alpha at its end value), so the last call decides.
    static void SetActiveWithFadeAnimation(Platform::SceneObject& object, bool status, float time,
                                           float delay, bool skipAnimate = false);
};

class TextureUtil {
public:
    TextureUtil() = delete;

    // Lays equal-size textures over the first one, in list order: every pixel whose alpha is not
    // zero replaces the pixel below whole. A texture of another size is skipped with the logged
    // error "A texture with invalid size has been found". None for an empty list; otherwise a new
    // RGBA texture with a mipmap chain; the inputs are not changed.
    static std::shared_ptr<Platform::Scene::Texture2D> MergeWithEqualSize(
        const std::vector<std::shared_ptr<Platform::Scene::Texture2D>>& textures);
};

class TransformUtil {
public:
    TransformUtil() = delete;

    // The element's world and local placement and its rectangle's size. The transform must be
    // a UI element's (a RectTransform): any other raises std::invalid_argument.
    static TransformData Convert(const Platform::Scene::Transform& transform);
};

}  // namespace Project::Utils

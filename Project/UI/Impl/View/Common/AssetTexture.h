#pragma once
// A loaded asset (an asset group's member, an asset answer) as a texture: null when it is none
// or holds something else.
#include "Platform/Scene/Texture.h"

#include <any>
#include <memory>

namespace Project::UI {

inline std::shared_ptr<Platform::Scene::Texture2D> AsTexture(const std::any& asset) {
    if (const auto* texture = std::any_cast<std::shared_ptr<Platform::Scene::Texture2D>>(&asset)) return *texture;
    return nullptr;
}

}  // namespace Project::UI

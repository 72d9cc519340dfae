#pragma once
// The one decoder of each downloaded format, shared by the providers (bytes of a transfer) and
// the asset cache's readers (a cached file), so that a cached asset is the same object a download
// gives. Every decoder takes untrusted bytes and answers an asset or, with `error` set, none.
//
// The assets: a texture is a std::shared_ptr<Platform::Scene::Texture2D> (no mip levels,
// anisotropic level 5); a JSON document a std::shared_ptr<const boost::json::value>; a bundle's
// fonts a std::shared_ptr<const std::vector<Platform::Image::FontAsset>>, its sprites a
// std::shared_ptr<const std::vector<Platform::Image::Sprite>> and its object templates a
// std::shared_ptr<const std::vector<Platform::UI::TemplatePtr>>. The providers hand out the first
// element of a bundle (the asset a load of all of them names); the readers the whole list.
// Decoding a sprite bundle also adds its sprites to Platform::Image::SpriteStore, and decoding a
// template bundle registers its templates by name with the UI template registry, as loading a
// bundle makes its objects known to the engine.
#include "Engine/Assets/API/AssetConfigs.h"

#include <any>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Assets {

std::optional<std::any> DecodeTextureAsset(std::string_view bytes, std::string& error);
// A parse failure sets `parseFailed` besides the error (the JSON kind has its own text for it).
std::optional<std::any> DecodeJsonAsset(std::string_view bytes, std::string& error, bool& parseFailed);
// Fonts, sprites or templates (by the provider kind) as the whole list.
std::optional<std::any> DecodeBundleAsset(AssetProviderKind kind, std::string_view bytes, std::string& error);
// The first element of a list that DecodeBundleAsset made.
std::any FirstOfBundle(AssetProviderKind kind, const std::any& list);

// The screen's sprites of a loaded asset: a texture shows as a sprite named after its asset (an
// atlas's sprites were added when it decoded); letting the asset go takes away every sprite on
// its picture.
void ShowAssetSprites(const AssetConfigBase& asset, const std::any& loaded);
void ForgetAssetSprites(const std::any& loaded);

}  // namespace Engine::Assets

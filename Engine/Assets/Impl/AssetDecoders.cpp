#include "Engine/Assets/Impl/AssetDecoders.h"

#include "Platform/Image/AssetBundle.h"
#include "Platform/Image/ImageDecoder.h"
#include "Platform/Image/SpriteStore.h"
#include "Platform/UI/Template/Template.h"

#include <boost/json.hpp>

#include <memory>
#include <vector>

namespace Engine::Assets {

using Platform::Image::FontAsset;
using Platform::Image::Sprite;
using Platform::UI::TemplatePtr;

std::optional<std::any> DecodeTextureAsset(std::string_view bytes, std::string& error) {
    auto decoded = Platform::Image::DecodeImage(bytes);
    if (!decoded.Texture) {
        error = decoded.Error;
        return std::nullopt;
    }
    // The stored texture: same size and format, no mip levels, anisotropic level 5.
    const auto& source = *decoded.Texture;
    auto texture =
        std::make_shared<Platform::Scene::Texture2D>(source.Width(), source.Height(), source.Format(), false);
    texture->SetAnisoLevel(5);
    texture->SetPixels32(source.GetPixels32());
    texture->Apply(false);
    return std::any(std::move(texture));
}

std::optional<std::any> DecodeJsonAsset(std::string_view bytes, std::string& error, bool& parseFailed) {
    parseFailed = false;
    try {
        boost::json::parse_options options;
        options.max_depth = 256;
        auto value = boost::json::parse(boost::json::string_view(bytes.data(), bytes.size()), {}, options);
        if (value.is_null()) {
            error = "the document is null";
            return std::nullopt;
        }
        return std::any(std::make_shared<const boost::json::value>(std::move(value)));
    } catch (const std::exception& exception) {
        parseFailed = true;
        error = exception.what();
        return std::nullopt;
    }
}

std::optional<std::any> DecodeBundleAsset(AssetProviderKind kind, std::string_view bytes,
                                          std::string& error) {
    auto decoded = Platform::Image::DecodeBundle(bytes);
    if (!decoded.Bundle) {
        error = decoded.Error;
        return std::nullopt;
    }
    auto& bundle = *decoded.Bundle;
    const auto wrong = [&](const char* what) -> std::optional<std::any> {
        error = std::string("the bundle holds no ") + what;
        return std::nullopt;
    };
    switch (kind) {
        case AssetProviderKind::Font:
            if (bundle.Kind != Platform::Image::BundleKind::Fonts || bundle.Fonts.empty())
                return wrong("fonts");
            return std::any(std::make_shared<const std::vector<FontAsset>>(std::move(bundle.Fonts)));
        case AssetProviderKind::TextureAtlas: {
            if (bundle.Kind != Platform::Image::BundleKind::Sprites || bundle.Sprites.empty())
                return wrong("sprites");
            auto& store = Platform::Image::SpriteStore::Shared();
            for (const auto& sprite : bundle.Sprites) store.Add(sprite);
            return std::any(std::make_shared<const std::vector<Sprite>>(std::move(bundle.Sprites)));
        }
        case AssetProviderKind::ObjectTemplate: {
            if (bundle.Kind != Platform::Image::BundleKind::Templates) return wrong("object templates");
            auto templates = std::make_shared<std::vector<TemplatePtr>>();
            std::string firstError;
            for (const auto& asset : bundle.Templates) {
                std::string parseError;
                TemplatePtr tree = Platform::UI::ParseTemplate(asset.Json, parseError);
                if (!tree) {
                    if (firstError.empty()) firstError = "template \"" + asset.Name + "\": " + parseError;
                    continue;
                }
                Platform::UI::TemplateRegistry::Shared().Register(asset.Name, tree);
                templates->push_back(std::move(tree));
            }
            if (templates->empty()) {
                error = firstError.empty() ? "the bundle holds no object templates" : firstError;
                return std::nullopt;
            }
            return std::any(std::shared_ptr<const std::vector<TemplatePtr>>(std::move(templates)));
        }
        default:
            error = "not a bundle kind";
            return std::nullopt;
    }
}

namespace {

using Platform::Image::SpriteStore;

// The picture an asset shows, for the sprite store: a texture is a sprite of the asset's name
// over the whole picture; an atlas (its first sprite, or all of them) lies on one texture, whose
// sprites the bundle's decoding added.
const Platform::Scene::Texture2D* PictureOf(const std::any& loaded) {
    if (const auto* texture = std::any_cast<std::shared_ptr<Platform::Scene::Texture2D>>(&loaded))
        return texture->get();
    if (const auto* sprite = std::any_cast<std::shared_ptr<const Sprite>>(&loaded))
        return *sprite ? (*sprite)->Texture.get() : nullptr;
    if (const auto* sprites = std::any_cast<std::shared_ptr<const std::vector<Sprite>>>(&loaded))
        return *sprites && !(*sprites)->empty() ? (*sprites)->front().Texture.get() : nullptr;
    return nullptr;
}

}  // namespace

void ShowAssetSprites(const AssetConfigBase& asset, const std::any& loaded) {
    if (const auto* texture = std::any_cast<std::shared_ptr<Platform::Scene::Texture2D>>(&loaded);
        texture && *texture)
        SpriteStore::Shared().Add(
            Sprite{asset.Name, *texture, 0, 0, (*texture)->Width(), (*texture)->Height(), {0, 0, 1, 1}});
}

void ForgetAssetSprites(const std::any& loaded) {
    if (const auto* picture = PictureOf(loaded)) SpriteStore::Shared().RemoveTexture(picture);
}

std::any FirstOfBundle(AssetProviderKind kind, const std::any& list) {
    switch (kind) {
        case AssetProviderKind::Font:
            if (const auto* fonts = std::any_cast<std::shared_ptr<const std::vector<FontAsset>>>(&list))
                return std::make_shared<const FontAsset>((*fonts)->front());
            break;
        case AssetProviderKind::TextureAtlas:
            if (const auto* sprites = std::any_cast<std::shared_ptr<const std::vector<Sprite>>>(&list))
                return std::make_shared<const Sprite>((*sprites)->front());
            break;
        case AssetProviderKind::ObjectTemplate:
            if (const auto* trees = std::any_cast<std::shared_ptr<const std::vector<TemplatePtr>>>(&list))
                return (*trees)->front();
            break;
        default:
            break;
    }
    return {};
}

}  // namespace Engine::Assets

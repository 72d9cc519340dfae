#include "Platform/Screen/Renderer.h"

#include "Platform/Console/Console.h"
#include "Platform/Image/SpriteStore.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Text/TextLayout.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace Platform::Screen {
namespace {

constexpr const char* kFontFamily = "DejaVu Sans";
constexpr int kMaxPngSide = 8192;

std::vector<PixelRect> RectsOf(const cairo_region_t* region) {
    std::vector<PixelRect> rects;
    const int count = cairo_region_num_rectangles(region);
    rects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region, i, &r);
        rects.push_back({r.x, r.y, r.width, r.height});
    }
    return rects;
}

Scene::Color32 Unpremultiply(std::uint32_t argb) {
    const auto a = static_cast<std::uint8_t>(argb >> 24);
    if (a == 0) return {0, 0, 0, 0};
    const auto channel = [a](std::uint32_t v) {
        return static_cast<std::uint8_t>(std::min(255u, (v * 255u + a / 2) / a));
    };
    return {channel((argb >> 16) & 0xFF), channel((argb >> 8) & 0xFF), channel(argb & 0xFF), a};
}

std::uint32_t Premultiply(Scene::Color32 c, float r = 1, float g = 1, float b = 1) {
    const auto mul = [&](std::uint8_t v, float tint) {
        return static_cast<std::uint32_t>(std::lround(v * tint * c.a / 255.0f));
    };
    return (static_cast<std::uint32_t>(c.a) << 24) | (mul(c.r, r) << 16) | (mul(c.g, g) << 8) | mul(c.b, b);
}

PixelImage FromSurface(cairo_surface_t* surface) {
    PixelImage image;
    cairo_surface_flush(surface);
    image.width = cairo_image_surface_get_width(surface);
    image.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const auto* data = cairo_image_surface_get_data(surface);
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x)
            image.pixels[static_cast<std::size_t>(y) * image.width + x] = Unpremultiply(row[x]);
    }
    return image;
}

// An object's world placement, composed through its parents as Transform composes it (the same
// operations in the same order, so the same numbers), but each parent's worked out once.
struct WorldPlacement {
    Scene::Vector3 position;
    Scene::Quaternion rotation;
    Scene::Vector3 scale{1, 1, 1};
    // Transform::TransformPoint through the kept placement.
    Scene::Vector3 TransformPoint(const Scene::Vector3& local) const {
        return position + rotation.Rotate({local.x * scale.x, local.y * scale.y, local.z * scale.z});
    }
};

// The element's local space (pivot at the origin, y up) to device pixels (origin top-left, y
// down) through the camera; false when the placement is degenerate (a scale of 0).
bool LocalToDevice(const WorldPlacement& placement, const UI::Camera* camera, int screenHeight,
                   cairo_matrix_t& m) {
    const auto screen = [&](Scene::Vector3 local) {
        const auto world = placement.TransformPoint(local);
        return camera ? camera->WorldToScreenPoint(world) : Scene::Vector2{world.x, world.y};
    };
    const auto o = screen({0, 0, 0}), ex = screen({1, 0, 0}) - o, ey = screen({0, 1, 0}) - o;
    cairo_matrix_init(&m, ex.x, -ex.y, ey.x, -ey.y, o.x, static_cast<double>(screenHeight) - o.y);
    const double det = m.xx * m.yy - m.xy * m.yx;
    return std::isfinite(det) && std::abs(det) > 1e-9;
}

struct Item {
    const SceneObject* object;
    int order;
    float groupAlpha;
    std::vector<const SceneObject*> clips;
    bool reported = false;  // the object or one above it reported a change
    cairo_rectangle_int_t box{0, 0, 0, 0};  // where it can ink, in device pixels
};

// A text line laid out once and kept, with the transformation it was laid out for.
struct HeldLayout {
    PangoLayout* layout = nullptr;
    cairo_matrix_t matrix{};
    bool updated = false;
};

// Where the last picture drew an element.
struct Drawn {
    cairo_rectangle_int_t box;
    float groupAlpha;
    int order;
    std::uint64_t picture;
};

bool SameBox(const cairo_rectangle_int_t& a, const cairo_rectangle_int_t& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

cairo_rectangle_int_t Intersect(const cairo_rectangle_int_t& a, const cairo_rectangle_int_t& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Each element's local space in device pixels and its rect, worked out once a picture: the walk
// up the parents costs more than the drawing of a small element.
class Placements {
public:
    struct Placement {
        bool ok = false;
        cairo_matrix_t matrix{};
        Scene::Rect rect;
    };
    void Begin(const UI::Camera* camera, int screenHeight) {
        _camera = camera, _height = screenHeight;
        _known.clear();
        _world.clear();
    }
    const Placement& Of(const SceneObject& object) {
        auto [it, added] = _known.try_emplace(&object);
        if (added) {
            const auto rect = UI::RectOf(object);
            if (rect && LocalToDevice(WorldOf(object, *rect), _camera, _height, it->second.matrix)) {
                it->second.ok = true;
                it->second.rect = rect->GetRect();
            }
        }
        return it->second;
    }

private:
    // Transform::Position, Rotation and LossyScale, with each parent's placement kept: walking up
    // the parents again for every element (and every corner) cost more than drawing small ones.
    const WorldPlacement& WorldOf(const SceneObject& object, const Scene::Transform& transform) {
        if (const auto it = _world.find(&object); it != _world.end()) return it->second;
        WorldPlacement placement;
        const Scene::Vector3 local = transform.GetLocalPosition();
        const SceneObject* parent = object.Parent();
        const auto parentTransform = parent ? parent->GetComponent<Scene::Transform>() : nullptr;
        if (!parentTransform) {
            placement = {local, transform.LocalRotation, transform.LocalScale};
        } else {
            const WorldPlacement p = WorldOf(*parent, *parentTransform);
            const Scene::Vector3 scaled{local.x * p.scale.x, local.y * p.scale.y, local.z * p.scale.z};
            const Scene::Vector3 rotated = p.rotation.Rotate(scaled);
            placement.position = {p.position.x + rotated.x, p.position.y + rotated.y, p.position.z + rotated.z};
            placement.rotation = p.rotation * transform.LocalRotation;
            placement.scale = {p.scale.x * transform.LocalScale.x, p.scale.y * transform.LocalScale.y,
                               p.scale.z * transform.LocalScale.z};
        }
        return _world.insert_or_assign(&object, placement).first->second;
    }

    const UI::Camera* _camera = nullptr;
    int _height = 0;
    std::unordered_map<const SceneObject*, Placement> _known;
    std::unordered_map<const SceneObject*, WorldPlacement> _world;
};

// The device pixels an element's rect (grown by `grow` local units each way) may touch: the
// bounding box of its corners, one pixel wider each side for the antialiased edges.
cairo_rectangle_int_t DeviceBox(const SceneObject& object, Placements& placements, float grow) {
    const auto& placement = placements.Of(object);
    if (!placement.ok) return {0, 0, 0, 0};
    const cairo_matrix_t m = placement.matrix;
    const auto r = placement.rect;
    const double xs[2] = {r.x - grow, r.x + r.width + grow}, ys[2] = {r.y - grow, r.y + r.height + grow};
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (double x : xs)
        for (double y : ys) {
            double dx = x, dy = y;
            cairo_matrix_transform_point(&m, &dx, &dy);
            x0 = std::min(x0, dx), y0 = std::min(y0, dy), x1 = std::max(x1, dx), y1 = std::max(y1, dy);
        }
    constexpr double kLimit = 1 << 24;
    if (!(x1 > -kLimit && y1 > -kLimit && x0 < kLimit && y0 < kLimit)) return {0, 0, 0, 0};
    x0 = std::max(x0, -kLimit), y0 = std::max(y0, -kLimit), x1 = std::min(x1, kLimit), y1 = std::min(y1, kLimit);
    const int ix0 = static_cast<int>(std::floor(x0)) - 1, iy0 = static_cast<int>(std::floor(y0)) - 1;
    const int ix1 = static_cast<int>(std::ceil(x1)) + 1, iy1 = static_cast<int>(std::ceil(y1)) + 1;
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

}  // namespace

Scene::Color32 PixelImage::At(int x, int yFromTop) const {
    if (x < 0 || yFromTop < 0 || x >= width || yFromTop >= height) return {};
    return pixels[static_cast<std::size_t>(yFromTop) * width + x];
}

std::optional<PixelImage> ReadPng(const std::string& path, std::string* error) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    const auto status = cairo_surface_status(surface);
    std::optional<PixelImage> image;
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error) *error = std::string("cannot read ") + path + ": " + cairo_status_to_string(status);
    } else if (cairo_image_surface_get_width(surface) > kMaxPngSide ||
               cairo_image_surface_get_height(surface) > kMaxPngSide) {
        if (error) *error = "picture too large: " + path;
    } else {
        cairo_surface_t* argb = surface;
        if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
            // RGB24 (no alpha) and the rest: drawn onto an ARGB surface.
            argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface),
                                              cairo_image_surface_get_height(surface));
            cairo_t* cr = cairo_create(argb);
            cairo_set_source_surface(cr, surface, 0, 0);
            cairo_paint(cr);
            cairo_destroy(cr);
        }
        image = FromSurface(argb);
        if (argb != surface) cairo_surface_destroy(argb);
    }
    cairo_surface_destroy(surface);
    return image;
}

bool WritePng(const PixelImage& image, const std::string& path, std::string* error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        if (error) *error = "no picture to write";
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    cairo_surface_flush(surface);
    auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) row[x] = Premultiply(image.At(x, y));
    }
    cairo_surface_mark_dirty(surface);
    const auto status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error) *error = std::string("cannot write ") + path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

std::shared_ptr<Scene::Texture2D> ToTexture(const PixelImage& image) {
    auto texture =
        std::make_shared<Scene::Texture2D>(image.width, image.height, Scene::TextureFormat::RGBA32, false);
    std::vector<Scene::Color32> pixels(static_cast<std::size_t>(texture->Width()) * texture->Height());
    for (int y = 0; y < texture->Height(); ++y)
        for (int x = 0; x < texture->Width(); ++x)
            pixels[static_cast<std::size_t>(y) * texture->Width() + x] = image.At(x, image.height - 1 - y);
    (void)texture->SetPixels32(pixels);
    texture->Apply(false);
    return texture;
}

struct Renderer::Impl {
    ~Impl() {
        cairo_region_destroy(pending);
        if (cr) cairo_destroy(cr);
        if (surface) cairo_surface_destroy(surface);
        ForgetTextures();
        if (font) pango_font_description_free(font);
    }
    void ForgetTextures() {
        for (auto& [key, entry] : textures) cairo_surface_destroy(entry.surface);
        textures.clear();
    }
    bool Resize(int width, int height) {
        if (surface && cairo_image_surface_get_width(surface) == width &&
            cairo_image_surface_get_height(surface) == height)
            return true;
        if (cr) cairo_destroy(cr), cr = nullptr;
        if (surface) cairo_surface_destroy(surface), surface = nullptr;
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            surface = nullptr;
            return false;
        }
        cr = cairo_create(surface);
        return true;
    }

    // A texture as a Cairo surface, tinted by rgb; made once per texture and tint.
    cairo_surface_t* TextureSurface(const std::shared_ptr<const Scene::Texture2D>& texture,
                                    const Color& tint) {
        const auto quantize = [](float v) {
            return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        const std::uint32_t tintKey = (quantize(tint.r) << 16) | (quantize(tint.g) << 8) | quantize(tint.b);
        const auto key = std::make_pair(static_cast<const void*>(texture.get()), tintKey);
        if (auto it = textures.find(key); it != textures.end()) {
            if (!it->second.texture.expired()) return it->second.surface;
            cairo_surface_destroy(it->second.surface);
            textures.erase(it);
        }
        const int w = texture->Width(), h = texture->Height();
        cairo_surface_t* made = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        if (cairo_surface_status(made) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(made);
            return nullptr;
        }
        cairo_surface_flush(made);
        auto* data = cairo_image_surface_get_data(made);
        const int stride = cairo_image_surface_get_stride(made);
        const auto pixels = texture->GetPixels32(0);
        for (int y = 0; y < h; ++y) {
            // Textures run bottom-up, surfaces top-down.
            auto* row =
                reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(h - 1 - y) * stride);
            for (int x = 0; x < w; ++x)
                row[x] = Premultiply(pixels[static_cast<std::size_t>(y) * w + x], tint.r, tint.g, tint.b);
        }
        cairo_surface_mark_dirty(made);
        textures[key] = {texture, made};
        return made;
    }

    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    std::unordered_map<std::string, HeldLayout> layouts;
    Placements placements;
    // Where each element was drawn, the changes reported since, and the damage not yet taken.
    std::unordered_map<const SceneObject*, Drawn> drawn;
    std::vector<const SceneObject*> changed;
    std::unordered_set<const SceneObject*> reported;
    // Every object the last gathering reached, and the structure count it was made at.
    std::unordered_set<const SceneObject*> visited;
    std::uint64_t structureAt = ~0ull;
    cairo_region_t* pending = cairo_region_create();
    std::uint64_t pictures = 0;
    bool wholeNext = false;
    PangoFontDescription* font = nullptr;
    struct TextureEntry {
        std::weak_ptr<const Scene::Texture2D> texture;
        cairo_surface_t* surface = nullptr;
    };
    std::map<std::pair<const void*, std::uint32_t>, TextureEntry> textures;
    std::vector<Item> items;
};

Renderer::Renderer(GameEngine& engine) : _engine(&engine), _impl(std::make_unique<Impl>()) {
    _sprites = StoreSprites;
}

std::optional<SpritePixels> Renderer::StoreSprites(std::string_view set, std::string_view name) {
    const auto& store = Image::SpriteStore::Shared();
    // An inline sprite of a text's set is looked up as "set/name" first, then by its own name.
    std::optional<Image::Sprite> sprite;
    if (!set.empty()) sprite = store.Find(std::string(set) + "/" + std::string(name));
    if (!sprite) sprite = store.Find(name);
    if (!sprite) return std::nullopt;
    return SpritePixels{sprite->Texture, sprite->Uv};
}

Renderer::~Renderer() {
    for (auto& [key, held] : _impl->layouts) g_object_unref(held.layout);
}

int Renderer::Width() const {
    return _impl->surface ? cairo_image_surface_get_width(_impl->surface) : 0;
}
int Renderer::Height() const {
    return _impl->surface ? cairo_image_surface_get_height(_impl->surface) : 0;
}
const std::uint8_t* Renderer::Data() const {
    if (!_impl->surface) return nullptr;
    cairo_surface_flush(_impl->surface);
    return cairo_image_surface_get_data(_impl->surface);
}
int Renderer::Stride() const {
    return _impl->surface ? cairo_image_surface_get_stride(_impl->surface) : 0;
}
PixelImage Renderer::Snapshot() const {
    return _impl->surface ? FromSurface(_impl->surface) : PixelImage{};
}
Scene::Color32 Renderer::PixelAt(int x, int y) const {
    const int h = Height();
    if (!_impl->surface || x < 0 || y < 0 || x >= Width() || y >= h) return {};
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(Data() + static_cast<std::ptrdiff_t>(h - 1 - y) * Stride());
    return Unpremultiply(row[x]);
}
void Renderer::ForgetTextures() {
    _impl->ForgetTextures();
    _impl->wholeNext = true;
}

std::vector<PixelRect> Renderer::TakeDamage() {
    auto rects = RectsOf(_impl->pending);
    cairo_region_destroy(_impl->pending);
    _impl->pending = cairo_region_create();
    return rects;
}

bool Renderer::WritePng(const std::string& path, std::string* error) {
    if (!_drawn) Redraw();
    if (!_impl->surface) {
        if (error) *error = "no picture to write";
        return false;
    }
    const auto status = cairo_surface_write_to_png(_impl->surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error) *error = std::string("cannot write ") + path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

bool Renderer::Render() {
    const auto& screen = UI::Screen::Of(*_engine);
    const bool sized = screen.Width() == Width() && screen.Height() == Height();
    const bool sprites = _spritesAt == Image::SpriteStore::Shared().Revision();
    if (_drawn && _drawnAt == _engine->ChangeCount() && sprites && sized) return false;
    return Paint(!_drawn || !sized || !sprites);
}

void Renderer::Redraw() {
    (void)Paint(true);
}

bool Renderer::Paint(bool whole) {
    const auto& screen = UI::Screen::Of(*_engine);
    const int width = screen.Width(), height = screen.Height();
    _drawnAt = _engine->ChangeCount();
    _spritesAt = Image::SpriteStore::Shared().Revision();
    _drawn = true;
    if (_engine->TakeChangedObjects(_impl->changed)) whole = true;
    if (std::exchange(_impl->wholeNext, false)) whole = true;
    if (static_cast<long long>(width) * height > kMaxPixels) {
        if (!_warnedSize)
            Console::Warning("Screen: " + std::to_string(width) + "x" + std::to_string(height) +
                             " is too large to draw");
        _warnedSize = true;
        return false;
    }
    if (!_impl->Resize(width, height)) {
        Console::Warning("Screen: cannot make a picture of " + std::to_string(width) + "x" +
                         std::to_string(height));
        return false;
    }
    if (!Draw(whole)) return false;
    ++_draws;
    return true;
}

namespace {

class Painter {
public:
    Painter(cairo_t* cr, std::unordered_map<std::string, HeldLayout>& layouts, Placements& placements,
            const SpriteLookup& sprites,
            const std::function<cairo_surface_t*(const std::shared_ptr<const Scene::Texture2D>&,
                                                 const Color&)>& surfaceOf)
        : _cr(cr),
          _layouts(layouts),
          _placements(placements),
          _sprites(sprites),
          _surfaceOf(surfaceOf) {}

    // Sets the element's local space as the current matrix; false when it cannot be drawn.
    bool Enter(const SceneObject& object) {
        const auto& placement = _placements.Of(object);
        if (!placement.ok) return false;
        cairo_set_matrix(_cr, &placement.matrix);
        _rect = placement.rect;
        return true;
    }

    void Clip(const SceneObject& object) {
        if (!Enter(object)) {
            cairo_identity_matrix(_cr);
            cairo_rectangle(_cr, 0, 0, 0, 0);
        } else {
            cairo_rectangle(_cr, _rect.x, _rect.y, _rect.width, _rect.height);
        }
        cairo_clip(_cr);
    }

    void DrawItem(const Item& item) {
        const auto& object = *item.object;
        const auto mask = object.GetComponent<UI::Mask>();
        if (mask && mask->IsEnabled() && !mask->ShowMaskGraphic) return;
        const auto outline = object.GetComponent<UI::Outline>();
        for (const auto& component : object.Components()) {
            if (!component->IsAlive() || !component->IsEnabled()) continue;
            const auto* graphic = dynamic_cast<const UI::Graphic*>(component.get());
            if (!graphic || dynamic_cast<const UI::HitArea*>(graphic)) continue;
            const float alpha = graphic->GetColor().a * item.groupAlpha;
            if (alpha <= 0) continue;
            cairo_save(_cr);
            for (const auto* clip : item.clips) Clip(*clip);
            // The innermost mask with a picture shapes the drawing by its alpha; the others clip
            // to their rects.
            const SceneObject* shaper = nullptr;
            std::optional<SpritePixels> shape;
            for (auto it = item.clips.rbegin(); it != item.clips.rend() && !shaper; ++it)
                if ((shape = MaskShape(**it))) shaper = *it;
            if (shaper) cairo_push_group(_cr);
            if (Enter(object)) {
                const bool withOutline = outline && outline->IsEnabled() && outline->EffectColor.a > 0;
                if (const auto* text = dynamic_cast<const UI::Text*>(graphic))
                    DrawText(*text, alpha, withOutline ? outline.get() : nullptr);
                else
                    DrawImage(*graphic, alpha, withOutline ? outline.get() : nullptr);
            }
            if (shaper) {
                cairo_identity_matrix(_cr);
                cairo_pop_group_to_source(_cr);
                if (cairo_surface_t* surface = _surfaceOf(shape->texture, {1, 1, 1, 1});
                    surface && Enter(*shaper))
                    MaskWith(surface, _rect, shape->uv);
            }
            cairo_restore(_cr);
        }
    }

private:
    // The picture of a mask on `object`: its texture, else its sprite when loaded; none for a
    // mask without one (or no mask: a scroll view's viewport).
    std::optional<SpritePixels> MaskShape(const SceneObject& object) const {
        const auto mask = object.GetComponent<UI::Mask>();
        if (!mask || !mask->IsEnabled()) return std::nullopt;
        if (mask->Texture) return SpritePixels{mask->Texture, {0, 0, 1, 1}};
        if (!mask->Sprite.empty() && _sprites) return _sprites("", mask->Sprite);
        return std::nullopt;
    }

    // Paints the current source through the alpha of the texture's uv part over `r` (local).
    void MaskWith(cairo_surface_t* surface, const Scene::Rect& r, const Scene::Rect& uv) {
        if (r.width <= 0 || r.height <= 0 || uv.width == 0 || uv.height == 0) return;
        const double w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
        const double a = uv.width * w / r.width, c = -uv.height * h / r.height;
        const double b = uv.x * w - r.x * a, d = h * (1 - uv.y) + h * uv.height * r.y / r.height;
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
        cairo_matrix_t m;
        cairo_matrix_init(&m, a, 0, 0, c, b, d);
        cairo_pattern_set_matrix(pattern, &m);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
        cairo_rectangle(_cr, r.x, r.y, r.width, r.height);
        cairo_clip(_cr);
        cairo_mask(_cr, pattern);
        cairo_pattern_destroy(pattern);
    }

    void FlatRect(const Scene::Rect& r, Color c, float alpha) {
        cairo_set_source_rgba(_cr, c.r, c.g, c.b, alpha);
        cairo_rectangle(_cr, r.x, r.y, r.width, r.height);
        cairo_fill(_cr);
    }

    // The texture's uv part drawn into `r` (local, y up). A part of an atlas is sampled from a
    // sub-surface of just that part, so the filter pads with the sprite's own edge instead of
    // blending in its neighbours on the atlas (or the atlas's empty margin) when it is scaled.
    void TextureRect(cairo_surface_t* surface, const Scene::Rect& r, const Scene::Rect& uv, float alpha) {
        if (r.width <= 0 || r.height <= 0 || uv.width == 0 || uv.height == 0) return;
        const double w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
        const double a = uv.width * w / r.width, c = -uv.height * h / r.height;
        double b = uv.x * w - r.x * a, d = h * (1 - uv.y) + h * uv.height * r.y / r.height;
        cairo_surface_t* part = nullptr;
        const bool whole = uv.x == 0 && uv.y == 0 && uv.width == 1 && uv.height == 1;
        if (!whole && uv.width > 0 && uv.height > 0) {
            const double x0 = std::round(uv.x * w), y0 = std::round(h * (1 - uv.y - uv.height));
            const double pw = std::round(uv.width * w), ph = std::round(uv.height * h);
            if (pw >= 1 && ph >= 1 && x0 >= 0 && y0 >= 0 && x0 + pw <= w && y0 + ph <= h) {
                part = cairo_surface_create_for_rectangle(surface, x0, y0, pw, ph);
                b -= x0;
                d -= y0;
            }
        }
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part ? part : surface);
        cairo_matrix_t m;
        cairo_matrix_init(&m, a, 0, 0, c, b, d);
        cairo_pattern_set_matrix(pattern, &m);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
        cairo_save(_cr);
        cairo_rectangle(_cr, r.x, r.y, r.width, r.height);
        cairo_clip(_cr);
        cairo_set_source(_cr, pattern);
        cairo_paint_with_alpha(_cr, alpha);
        cairo_restore(_cr);
        cairo_pattern_destroy(pattern);
        if (part) cairo_surface_destroy(part);
    }

    void DrawImage(const UI::Graphic& graphic, float alpha, const UI::Outline* outline) {
        Scene::Rect r = _rect;
        const Color color = graphic.GetColor();
        std::optional<SpritePixels> pixels;
        if (const auto* image = dynamic_cast<const UI::Image*>(&graphic)) {
            if (!image->Sprite().empty() && _sprites) pixels = _sprites("", image->Sprite());
            r.width *= image->FillAmount();
        } else if (const auto* raw = dynamic_cast<const UI::RawImage*>(&graphic)) {
            if (auto texture = raw->Texture()) pixels = SpritePixels{texture, raw->UvRect()};
        }
        if (outline) {
            for (const auto& [sx, sy] :
                 {std::pair{1.0f, 1.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}}) {
                const Scene::Rect shifted{r.x + sx * outline->EffectDistance.x,
                                          r.y + sy * outline->EffectDistance.y, r.width, r.height};
                FlatRect(shifted, outline->EffectColor, outline->EffectColor.a * alpha);
            }
        }
        cairo_surface_t* surface = pixels && pixels->texture ? _surfaceOf(pixels->texture, color) : nullptr;
        if (surface) {
            Scene::Rect uv = pixels->uv;
            if (const auto* image = dynamic_cast<const UI::Image*>(&graphic)) uv.width *= image->FillAmount();
            TextureRect(surface, r, uv, alpha);
        } else {
            FlatRect(r, color, alpha);
        }
    }

    void DrawText(const UI::Text& text, float alpha, const UI::Outline* outline) {
        // Drawn at its best-fit size: laid out by the same rule, a size that keeps words whole.
        UI::TextStyle style = text.Style();
        style.fontSize = text.FittedFontSize();
        if (text.Content().empty() || style.fontSize <= 0) return;
        const Scene::Rect r = _rect;
        const auto layout = UI::LayOutText(text.Content(), style, r.width > 0 ? r.width : UI::kNoWrap);
        const int column = static_cast<int>(text.Alignment()) % 3,
                  row = static_cast<int>(text.Alignment()) / 3;
        float top = r.YMax();
        if (row == 1) top = r.y + r.height / 2 + layout.height / 2;
        if (row == 2) top = r.y + layout.height;

        cairo_rectangle(_cr, r.x, r.y, r.width, r.height);
        cairo_clip(_cr);
        // Text space: y down from the local origin.
        cairo_scale(_cr, 1, -1);
        const int lines = static_cast<int>(layout.lineWidths.size());
        for (int line = 0; line < lines; ++line) {
            std::string content, marks;
            PangoAttrList* attrs = pango_attr_list_new();
            std::vector<std::pair<int, std::string>> sprites;  // byte index, code
            std::vector<const UI::TextGlyph*> glyphs;
            for (const auto& g : layout.glyphs)
                if (g.line == line) glyphs.push_back(&g);
            while (!glyphs.empty() && (glyphs.back()->text == " " || glyphs.back()->text == "\t"))
                glyphs.pop_back();
            for (const auto* g : glyphs) {
                const auto start = static_cast<guint>(content.size());
                if (g->sprite) {
                    sprites.emplace_back(static_cast<int>(start), g->text);
                    content += "\xEF\xBF\xBC";  // the object replacement character holds the sprite's place
                } else {
                    content += g->text == "\t" ? std::string(" ") : g->text;
                }
                const auto end = static_cast<guint>(content.size());
                const auto add = [&](PangoAttribute* attribute) {
                    attribute->start_index = start;
                    attribute->end_index = end;
                    pango_attr_list_insert(attrs, attribute);
                };
                if (g->bold || g->link >= 0 || g->sprite)
                    marks += std::to_string(start) + (g->bold ? "b" : "") + (g->link >= 0 ? "u" : "") +
                             (g->sprite ? "s" : "") + ",";
                if (g->bold) add(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
                if (g->link >= 0) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
                if (g->sprite) {
                    const int em = static_cast<int>(std::lround(style.fontSize * PANGO_SCALE));
                    PangoRectangle box{0, -em * 4 / 5, em, em};
                    add(pango_attr_shape_new(&box, &box));
                }
            }
            if (content.empty()) {
                pango_attr_list_unref(attrs);
                continue;
            }
            PangoLayout* const _layout = LayoutFor(content, marks, attrs, style.fontSize);
            pango_attr_list_unref(attrs);
            // The logical extents only: pango keeps them with the layout, while the ink extents
            // would be measured glyph by glyph on every draw.
            PangoRectangle logical;
            pango_layout_get_pixel_extents(_layout, nullptr, &logical);
            const double drawn = std::max(1, logical.width);
            const double fit = r.width > 0 && drawn > r.width ? r.width / drawn : 1.0;
            double x = r.x;
            if (column == 1) x = r.x + (r.width - drawn * fit) / 2;
            if (column == 2) x = r.XMax() - drawn * fit;
            const double lineTop = -(top - static_cast<double>(line) * layout.lineHeight);
            const double y = lineTop + (layout.lineHeight - static_cast<double>(logical.height)) / 2.0;

            const auto show = [&](double dx, double dy, Color c, float a) {
                cairo_save(_cr);
                cairo_translate(_cr, x + dx, y + dy);
                cairo_scale(_cr, fit, 1);
                cairo_set_source_rgba(_cr, c.r, c.g, c.b, a);
                pango_cairo_show_layout(_cr, _layout);
                cairo_restore(_cr);
            };
            if (outline)
                for (const auto& [sx, sy] :
                     {std::pair{1.0f, 1.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}})
                    show(sx * outline->EffectDistance.x, -sy * outline->EffectDistance.y,
                         outline->EffectColor, outline->EffectColor.a * alpha);
            show(0, 0, text.GetColor(), alpha);
            for (const auto& [index, code] : sprites) {
                PangoRectangle pos;
                pango_layout_index_to_pos(_layout, index, &pos);
                const double sx = x + fit * pos.x / PANGO_SCALE, sw = fit * style.fontSize;
                const double sy = y + (static_cast<double>(logical.height) - style.fontSize) / 2;
                std::optional<SpritePixels> pixels;
                if (_sprites) pixels = _sprites(text.SpriteSet, code);
                cairo_surface_t* surface =
                    pixels && pixels->texture ? _surfaceOf(pixels->texture, {1, 1, 1, 1}) : nullptr;
                cairo_save(_cr);
                // Back to y up for the sprite's rect.
                cairo_scale(_cr, 1, -1);
                const Scene::Rect box{static_cast<float>(sx), static_cast<float>(-sy - style.fontSize),
                                      static_cast<float>(sw), style.fontSize};
                if (surface)
                    TextureRect(surface, box, pixels->uv, alpha);
                else
                    FlatRect(box, text.GetColor(), alpha);
                cairo_restore(_cr);
            }
        }
    }

    // A laid-out line, kept between pictures: shaping a text again costs more than drawing it.
    // Keyed by everything that shapes it (the size, the text, its bold, underlined and sprite
    // marks); brought to the current transformation before each use.
    PangoLayout* LayoutFor(const std::string& content, const std::string& marks, PangoAttrList* attrs,
                           float fontSize) {
        std::string key = std::to_string(fontSize);
        key += '\x1f';
        key += marks;
        key += '\x1f';
        key += content;
        auto it = _layouts.find(key);
        if (it == _layouts.end()) {
            constexpr std::size_t kMaxLayouts = 2048;
            if (_layouts.size() >= kMaxLayouts) {
                for (auto& [k, held] : _layouts) g_object_unref(held.layout);
                _layouts.clear();
            }
            PangoLayout* made = pango_cairo_create_layout(_cr);
            PangoFontDescription* font = pango_font_description_from_string(kFontFamily);
            pango_font_description_set_absolute_size(font, fontSize * PANGO_SCALE);
            pango_layout_set_font_description(made, font);
            pango_font_description_free(font);
            pango_layout_set_width(made, -1);
            pango_layout_set_text(made, content.c_str(), static_cast<int>(content.size()));
            pango_layout_set_attributes(made, attrs);
            it = _layouts.emplace(std::move(key), HeldLayout{made}).first;
        }
        // Bringing a layout to the transformation lays it out again, even to the same one: only
        // a different scale or rotation (not a move) does it.
        auto& held = it->second;
        cairo_matrix_t m;
        cairo_get_matrix(_cr, &m);
        if (!held.updated || m.xx != held.matrix.xx || m.yx != held.matrix.yx || m.xy != held.matrix.xy ||
            m.yy != held.matrix.yy) {
            pango_cairo_update_layout(_cr, held.layout);
            held.matrix = m;
            held.updated = true;
        }
        return held.layout;
    }

    cairo_t* _cr;
    std::unordered_map<std::string, HeldLayout>& _layouts;
    Placements& _placements;
    const SpriteLookup& _sprites;
    const std::function<cairo_surface_t*(const std::shared_ptr<const Scene::Texture2D>&, const Color&)>&
        _surfaceOf;
    Scene::Rect _rect;
};

void Collect(const SceneObject& object, int order, float alpha, std::vector<const SceneObject*>& clips,
             const std::unordered_set<const SceneObject*>& reported, bool underReported,
             std::unordered_set<const SceneObject*>& visited, std::vector<Item>& items) {
    if (!object.IsActiveSelf() || !object.IsAlive()) return;
    visited.insert(&object);
    underReported = underReported || reported.contains(&object);
    if (auto canvas = object.GetComponent<UI::Canvas>(); canvas && canvas->IsEnabled())
        order = canvas->SortingOrder();
    if (auto group = object.GetComponent<Scene::AlphaGroup>(); group && group->IsEnabled())
        alpha *= group->Alpha();
    if (alpha <= 0) return;
    const bool drawable = object.Layer() == UI::kUILayer && UI::RectOf(object);
    if (drawable && object.GetComponent<UI::Graphic>())
        items.push_back({&object, order, alpha, clips, underReported});
    const std::size_t depth = clips.size();
    if (drawable) {
        if (auto mask = object.GetComponent<UI::Mask>(); mask && mask->IsEnabled()) clips.push_back(&object);
        if (auto scroll = object.GetComponent<UI::ScrollRect>(); scroll && scroll->IsEnabled()) {
            auto viewport = scroll->Viewport.lock();
            clips.push_back(viewport && viewport->Object() ? viewport->Object() : &object);
        }
    }
    for (const auto& child : object.Children())
        Collect(*child, order, alpha, clips, reported, underReported, visited, items);
    clips.resize(depth);
}

}  // namespace

bool Renderer::Draw(bool whole) {
    cairo_t* cr = _impl->cr;
    const int width = Width(), height = Height();
    const cairo_rectangle_int_t screenBox{0, 0, width, height};

    auto& reported = _impl->reported;
    reported.clear();
    const auto camera = UI::MainCamera(*_engine);
    if (!whole) reported.insert(_impl->changed.begin(), _impl->changed.end());
    // The camera moves everything.
    if (!whole && camera && camera->Object() && reported.contains(camera->Object())) whole = true;
    auto& items = _impl->items;
    auto& visited = _impl->visited;
    // The list of what is drawn holds while the structure stands and no reported element changed
    // a group alpha or a sorting order (an element in the list is alive while the structure stands).
    bool gather = whole || _impl->structureAt != _engine->StructureCount();
    for (auto it = reported.begin(); !gather && it != reported.end(); ++it)
        if (visited.contains(*it) && ((*it)->GetComponent<Scene::AlphaGroup>() || (*it)->GetComponent<UI::Canvas>()))
            gather = true;
    if (gather) {
        items.clear();
        visited.clear();
        std::vector<const SceneObject*> clips;
        for (const auto& root : _engine->RootObjects())
            Collect(*root, 0, 1, clips, reported, false, visited, items);
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& a, const Item& b) { return a.order < b.order; });
        _impl->structureAt = _engine->StructureCount();
    } else {
        for (auto& item : items) {
            item.reported = false;
            for (const SceneObject* o = item.object; o && !item.reported; o = o->Parent())
                item.reported = reported.contains(o);
        }
    }

    auto& placements = _impl->placements;
    placements.Begin(camera.get(), height);
    // Where each element can ink now, against where it did in the last picture.
    const std::uint64_t picture = ++_impl->pictures;
    cairo_region_t* damage = whole ? cairo_region_create_rectangle(&screenBox) : cairo_region_create();
    const auto damageBox = [&](const cairo_rectangle_int_t& box) {
        if (!whole && box.width > 0 && box.height > 0) cairo_region_union_rectangle(damage, &box);
    };
    for (auto& item : items) {
        auto [at, added] = _impl->drawn.try_emplace(item.object, Drawn{{}, item.groupAlpha, item.order, 0});
        auto& last = at->second;
        if (!whole && !added && !item.reported) {
            // Unchanged: every change to where or how an element draws is reported on it or
            // above it, so its last place still holds.
            item.box = last.box;
            last.picture = picture;
            continue;
        }
        float grow = 0;
        if (const auto outline = item.object->GetComponent<UI::Outline>();
            outline && outline->IsEnabled() && outline->EffectColor.a > 0)
            grow = std::max(std::abs(outline->EffectDistance.x), std::abs(outline->EffectDistance.y));
        item.box = Intersect(DeviceBox(*item.object, placements, grow), screenBox);
        for (const auto* clip : item.clips) {
            if (item.box.width == 0) break;
            item.box = Intersect(item.box, DeviceBox(*clip, placements, 0));
        }
        if (added) {
            damageBox(item.box);
        } else if (item.reported || !SameBox(last.box, item.box) || last.groupAlpha != item.groupAlpha ||
                   last.order != item.order) {
            damageBox(last.box);
            damageBox(item.box);
        }
        last = {item.box, item.groupAlpha, item.order, picture};
    }
    for (auto it = _impl->drawn.begin(); it != _impl->drawn.end();) {
        if (it->second.picture == picture) {
            ++it;
            continue;
        }
        damageBox(it->second.box);  // gone, hidden or no longer drawn
        it = _impl->drawn.erase(it);
    }
    // Many scattered rects clip slower than their bounding box draws.
    constexpr int kMaxRects = 48;
    if (cairo_region_num_rectangles(damage) > kMaxRects) {
        cairo_rectangle_int_t extents;
        cairo_region_get_extents(damage, &extents);
        cairo_region_destroy(damage);
        damage = cairo_region_create_rectangle(&extents);
    }
    if (cairo_region_is_empty(damage)) {
        cairo_region_destroy(damage);
        return false;
    }

    cairo_save(cr);
    cairo_identity_matrix(cr);
    _lastDamage = RectsOf(damage);
    for (const auto& r : _lastDamage) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, Background.r / 255.0, Background.g / 255.0, Background.b / 255.0,
                          Background.a / 255.0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

    const std::function<cairo_surface_t*(const std::shared_ptr<const Scene::Texture2D>&, const Color&)>
        surfaceOf = [this](const std::shared_ptr<const Scene::Texture2D>& texture, const Color& tint) {
            return _impl->TextureSurface(texture, tint);
        };
    Painter painter(cr, _impl->layouts, placements, _sprites, surfaceOf);
    for (const auto& item : items)
        if (item.box.width > 0 && cairo_region_contains_rectangle(damage, &item.box) != CAIRO_REGION_OVERLAP_OUT)
            painter.DrawItem(item);
    cairo_restore(cr);
    cairo_surface_flush(_impl->surface);
    cairo_region_union(_impl->pending, damage);
    cairo_region_destroy(damage);
    return true;
}

}  // namespace Platform::Screen

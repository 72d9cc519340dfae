#include "Platform/Screen/Renderer.h"

#include "Platform/Console/Console.h"
#include "Platform/Image/SpriteStore.h"
#include "Platform/Screen/Painter.h"
#include "Platform/Screen/Pixels.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace Platform::Screen {
namespace {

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

struct Item {
    const SceneObject* object;
    int order;
    float groupAlpha;
    std::vector<const SceneObject*> clips;
    bool reported = false;  // the object or one above it reported a change
    cairo_rectangle_int_t box{0, 0, 0, 0};  // where it can ink, in device pixels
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

cairo_rectangle_int_t BoxOf(const PixelRect& r) {
    return {r.x, r.y, r.width, r.height};
}

// Many scattered rects clip slower than their bounding box draws.
void SimplifyRegion(cairo_region_t*& region) {
    constexpr int kMaxRects = 48;
    if (cairo_region_num_rectangles(region) <= kMaxRects) return;
    cairo_rectangle_int_t extents;
    cairo_region_get_extents(region, &extents);
    cairo_region_destroy(region);
    region = cairo_region_create_rectangle(&extents);
}

}  // namespace

struct Renderer::Impl {
    struct LayerPicture {
        cairo_surface_t* surface;
        cairo_t* cr;
        cairo_region_t* stale;
    };

    ~Impl() {
        cairo_region_destroy(pending);
        cairo_region_destroy(underStale);
        DropUnder();
        DropLayers();
        if (cr) cairo_destroy(cr);
        if (surface) cairo_surface_destroy(surface);
    }
    void DropUnder() {
        if (underCr) cairo_destroy(underCr), underCr = nullptr;
        if (under) cairo_surface_destroy(under), under = nullptr;
        underSplit.reset();
    }
    void DropLayer(std::map<int, LayerPicture>::iterator it) {
        cairo_destroy(it->second.cr);
        cairo_surface_destroy(it->second.surface);
        cairo_region_destroy(it->second.stale);
        layers.erase(it);
    }
    void DropLayers() {
        while (!layers.empty()) DropLayer(layers.begin());
    }
    // A new, transparent picture for the layer of `order`; null when it cannot be made.
    LayerPicture* MakeLayer(int order, int width, int height) {
        cairo_surface_t* made = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        if (cairo_surface_status(made) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(made);
            return nullptr;
        }
        return &layers.insert_or_assign(order, LayerPicture{made, cairo_create(made), cairo_region_create()})
                    .first->second;
    }
    // The kept picture of the layers under `split`, the size of the screen; false when it cannot be made.
    bool KeepUnder(int split, int width, int height) {
        if (!under) {
            under = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
            if (cairo_surface_status(under) != CAIRO_STATUS_SUCCESS) {
                cairo_surface_destroy(under);
                under = nullptr;
                return false;
            }
            underCr = cairo_create(under);
        }
        if (underSplit != split) {
            // Other layers: nothing of the kept picture holds.
            const cairo_rectangle_int_t all{0, 0, width, height};
            cairo_region_destroy(underStale);
            underStale = cairo_region_create_rectangle(&all);
            underSplit = split;
        }
        return true;
    }
    bool Resize(int width, int height) {
        if (surface && cairo_image_surface_get_width(surface) == width &&
            cairo_image_surface_get_height(surface) == height)
            return true;
        if (cr) cairo_destroy(cr), cr = nullptr;
        if (surface) cairo_surface_destroy(surface), surface = nullptr;
        DropUnder();
        DropLayers();
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            surface = nullptr;
            return false;
        }
        cr = cairo_create(surface);
        return true;
    }

    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    Painter painter;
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
    std::vector<Item> items;
    // What this picture draws again, each part with the sorting order it is drawn in.
    std::vector<std::pair<int, cairo_rectangle_int_t>> changes;
    // The kept picture of the layers under an animation (see Draw): the sorting order it stops
    // below, and where it no longer holds.
    cairo_surface_t* under = nullptr;
    cairo_t* underCr = nullptr;
    std::optional<int> underSplit;
    cairo_region_t* underStale = cairo_region_create();
    // Pictures of single layers above the split that did not move (a popup at rest while its
    // shade fades), by sorting order, each transparent where its layer does not draw, with where
    // it no longer holds.
    std::map<int, LayerPicture> layers;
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

Renderer::~Renderer() = default;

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
    return _impl->surface ? FromArgb(Data(), Width(), Height(), Stride()) : PixelImage{};
}
Scene::Color32 Renderer::PixelAt(int x, int y) const {
    const int h = Height();
    if (!_impl->surface || x < 0 || y < 0 || x >= Width() || y >= h) return {};
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(Data() + static_cast<std::ptrdiff_t>(h - 1 - y) * Stride());
    return Unpremultiply(row[x]);
}
void Renderer::ForgetTextures() {
    _impl->painter.ForgetTextures();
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
    return WriteArgbPng(Data(), Width(), Height(), Stride(), path, error);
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

// Narrows `target`'s clip to `region` (device pixels), its matrix left at the identity.
void ClipTo(cairo_t* target, const cairo_region_t* region) {
    cairo_identity_matrix(target);
    for (const auto& r : RectsOf(region)) cairo_rectangle(target, r.x, r.y, r.width, r.height);
    cairo_clip(target);
}

// Fills `target` within its clip with `under` (a kept picture of the layers below) or the
// background.
void FillBase(cairo_t* target, cairo_surface_t* under, Scene::Color32 background) {
    cairo_set_operator(target, CAIRO_OPERATOR_SOURCE);
    if (under)
        cairo_set_source_surface(target, under, 0, 0);
    else
        cairo_set_source_rgba(target, background.r / 255.0, background.g / 255.0, background.b / 255.0,
                              background.a / 255.0);
    cairo_paint(target);
    cairo_set_operator(target, CAIRO_OPERATOR_OVER);
}

// Paints the items of [from, to) that `drawn` picks into `target`, each where it meets `region`
// (the target already clipped to it). The painter ends pointed at `back`.
template <class Pick>
void PaintItems(Painter& painter, cairo_t* target, cairo_t* back, const Item* from, const Item* to,
                const cairo_region_t* region, Pick drawn) {
    painter.Retarget(target);
    for (const Item* item = from; item != to; ++item)
        if (item->box.width > 0 && drawn(*item) &&
            cairo_region_contains_rectangle(region, &item->box) != CAIRO_REGION_OVERLAP_OUT)
            painter.Paint(*item->object, item->groupAlpha, item->clips);
    painter.Retarget(back);
}

// The two above: the whole of one picture within `region`.
template <class Pick>
void PaintLayers(Painter& painter, cairo_t* target, cairo_t* back, const std::vector<Item>& items,
                 Scene::Color32 background, const cairo_region_t* region, cairo_surface_t* under, Pick drawn) {
    cairo_save(target);
    ClipTo(target, region);
    FillBase(target, under, background);
    PaintItems(painter, target, back, items.data(), items.data() + items.size(), region, drawn);
    cairo_restore(target);
}

// The first item of [begin, end) (sorted by order) whose order is at least `order`.
const Item* FirstOfOrder(const Item* begin, const Item* end, int order) {
    return std::lower_bound(begin, end, order, [](const Item& item, int o) { return item.order < o; });
}

// The box around every drawn box of [from, to); empty when none draws.
cairo_rectangle_int_t ExtentOf(const Item* from, const Item* to) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (const Item* item = from; item != to; ++item) {
        const auto& b = item->box;
        if (b.width <= 0 || b.height <= 0) continue;
        x0 = any ? std::min(x0, b.x) : b.x;
        y0 = any ? std::min(y0, b.y) : b.y;
        x1 = any ? std::max(x1, b.x + b.width) : b.x + b.width;
        y1 = any ? std::max(y1, b.y + b.height) : b.y + b.height;
        any = true;
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

long long AreaOf(const cairo_region_t* region) {
    long long area = 0;
    for (const auto& r : RectsOf(region)) area += static_cast<long long>(r.width) * r.height;
    return area;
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

    auto& painter = _impl->painter;
    painter.Begin(cr, _sprites, camera.get(), height);
    // Where each element can ink now, against where it did in the last picture.
    const std::uint64_t picture = ++_impl->pictures;
    cairo_region_t* damage = whole ? cairo_region_create_rectangle(&screenBox) : cairo_region_create();
    auto& changes = _impl->changes;
    changes.clear();
    const auto damageBox = [&](const cairo_rectangle_int_t& box, int order) {
        if (whole || box.width <= 0 || box.height <= 0) return;
        cairo_region_union_rectangle(damage, &box);
        changes.emplace_back(order, box);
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
        item.box = Intersect(BoxOf(painter.DeviceBox(*item.object, grow)), screenBox);
        for (const auto* clip : item.clips) {
            if (item.box.width == 0) break;
            item.box = Intersect(item.box, BoxOf(painter.DeviceBox(*clip, 0)));
        }
        if (added) {
            damageBox(item.box, item.order);
        } else if (item.reported || !SameBox(last.box, item.box) || last.groupAlpha != item.groupAlpha ||
                   last.order != item.order) {
            damageBox(last.box, last.order);
            damageBox(item.box, item.order);
        }
        last = {item.box, item.groupAlpha, item.order, picture};
    }
    for (auto it = _impl->drawn.begin(); it != _impl->drawn.end();) {
        if (it->second.picture == picture) {
            ++it;
            continue;
        }
        damageBox(it->second.box, it->second.order);  // gone, hidden or no longer drawn
        it = _impl->drawn.erase(it);
    }
    SimplifyRegion(damage);
    if (cairo_region_is_empty(damage)) {
        cairo_region_destroy(damage);
        return false;
    }

    // An animation above the lowest layer (a popup scaling in over the lobby, its shade fading)
    // would paint the layers under it again in every frame. Instead the layers below the lowest
    // sorting order that changed above the lowest one are kept in a picture of their own, brought
    // up to date only where they changed since (a countdown ticking under the popup), and each
    // frame copies that picture into the damage and paints the layers from the split up over it:
    // the same operations on the same pixels as painting everything there.
    auto& layers = _impl->layers;
    if (whole || !KeepLayers) {
        _impl->underSplit.reset();
        _impl->DropLayers();
    } else {
        for (const auto& [order, box] : changes) {
            if (_impl->underSplit && order < *_impl->underSplit)
                cairo_region_union_rectangle(_impl->underStale, &box);
            if (const auto it = layers.find(order); it != layers.end())
                cairo_region_union_rectangle(it->second.stale, &box);
        }
    }
    std::optional<int> split;
    if (!whole && KeepLayers && !items.empty())
        for (const auto& [order, box] : changes)
            if (order > items.front().order && (!split || order < *split)) split = order;
    const bool kept = split && _impl->KeepUnder(*split, width, height);
    if (kept && !cairo_region_is_empty(_impl->underStale)) {
        cairo_t* under = _impl->underCr;
        SimplifyRegion(_impl->underStale);
        PaintLayers(painter, under, cr, items, Background, _impl->underStale, nullptr,
                    [&](const Item& item) { return item.order < *split; });
        cairo_surface_flush(_impl->under);
        cairo_region_destroy(_impl->underStale);
        _impl->underStale = cairo_region_create();
    }
    const auto all = [](const Item&) { return true; };
    // The opaque element that covers the most of what is drawn (a popup's panel): nothing painted
    // before it shows through its whole pixels, so the base and the layers under its own are
    // painted only around them.
    std::optional<int> coverOrder;
    cairo_region_t* beneath = nullptr;
    {
        long long best = 32 * 32;
        cairo_rectangle_int_t cover{0, 0, 0, 0};
        for (const auto& item : items) {
            if ((kept && item.order < *split) || static_cast<long long>(item.box.width) * item.box.height <= best)
                continue;
            const auto inside = painter.OpaqueInside(*item.object, item.groupAlpha, item.clips);
            if (!inside || static_cast<long long>(inside->width) * inside->height <= best) continue;
            best = static_cast<long long>(inside->width) * inside->height;
            cover = BoxOf(*inside);
            coverOrder = item.order;
        }
        if (coverOrder) {
            beneath = cairo_region_copy(damage);
            cairo_region_subtract_rectangle(beneath, &cover);
        }
    }
    const cairo_region_t* base = beneath ? beneath : damage;
    cairo_save(cr);
    ClipTo(cr, damage);
    if (beneath) {
        cairo_save(cr);
        ClipTo(cr, beneath);
    }
    bool inBeneath = beneath != nullptr;
    // Leaves the cut clip once the layers reach the covering element's own.
    const auto reach = [&](int order) {
        if (inBeneath && order >= *coverOrder) {
            cairo_restore(cr);
            inBeneath = false;
        }
    };
    FillBase(cr, kept ? _impl->under : nullptr, Background);
    if (!kept) {
        const Item* const begin = items.data();
        const Item* const end = begin + items.size();
        const Item* const cut = coverOrder ? FirstOfOrder(begin, end, *coverOrder) : begin;
        PaintItems(painter, cr, cr, begin, cut, base, all);
        reach(coverOrder.value_or(0));
        PaintItems(painter, cr, cr, cut, end, damage, all);
    } else {
        // Above the split, layer by layer: a layer that did not change since its picture was made
        // (the popup at rest while its shade fades) is composited from that picture instead of
        // painted element by element; a small change in it (a counter) is painted into the
        // picture first. A layer that moves (a popup scaling) is painted: a picture drawn at one
        // scale and resampled to another does not give the pixels of painting it there.
        bool composited = false;
        const Item* const begin = items.data();
        const Item* const end = begin + items.size();
        const Item* at = FirstOfOrder(begin, end, *split);
        for (auto it = layers.begin(); it != layers.end();) {
            const int order = it->first;
            const bool present = std::any_of(at, end, [&](const Item& item) { return item.order == order; });
            if (present && order != *split)
                ++it;
            else
                _impl->DropLayer(it++);  // gone, or the layer that changes: painted
        }
        while (at != end) {
            const int order = at->order;
            reach(order);
            const cairo_region_t* region = inBeneath ? beneath : damage;
            const Item* const next = std::find_if(at, end, [&](const Item& item) { return item.order != order; });
            const cairo_rectangle_int_t extent = ExtentOf(at, next);
            auto held = layers.find(order);
            const long long extentArea = static_cast<long long>(extent.width) * extent.height;
            if (held != layers.end() && AreaOf(held->second.stale) * 2 > extentArea) {
                _impl->DropLayer(held);  // mostly changed: painting it costs less
                held = layers.end();
            }
            // A picture is made of a layer at rest; one graphic alone paints faster than its
            // picture composites.
            constexpr std::size_t kMaxLayerPictures = 4;
            const bool still = std::none_of(changes.begin(), changes.end(),
                                            [&](const auto& change) { return change.first == order; });
            if (held == layers.end() && still && next - at >= 2 && extentArea > 0 &&
                layers.size() < kMaxLayerPictures)
                if (auto* made = _impl->MakeLayer(order, width, height)) {
                    cairo_region_union_rectangle(made->stale, &extent);
                    held = layers.find(order);
                }
            if (held == layers.end()) {
                PaintItems(painter, cr, cr, at, next, region, all);
            } else {
                auto& layer = held->second;
                if (!cairo_region_is_empty(layer.stale)) {
                    SimplifyRegion(layer.stale);
                    cairo_save(layer.cr);
                    ClipTo(layer.cr, layer.stale);
                    cairo_set_operator(layer.cr, CAIRO_OPERATOR_CLEAR);
                    cairo_paint(layer.cr);
                    cairo_set_operator(layer.cr, CAIRO_OPERATOR_OVER);
                    PaintItems(painter, layer.cr, cr, at, next, layer.stale, all);
                    cairo_restore(layer.cr);
                    cairo_surface_flush(layer.surface);
                    cairo_region_destroy(layer.stale);
                    layer.stale = cairo_region_create();
                }
                cairo_save(cr);
                cairo_identity_matrix(cr);
                cairo_rectangle(cr, extent.x, extent.y, extent.width, extent.height);
                cairo_clip(cr);
                cairo_set_source_surface(cr, layer.surface, 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
                composited = true;
            }
            at = next;
        }
        if (composited) ++_layerDraws;
    }
    if (inBeneath) cairo_restore(cr);
    cairo_restore(cr);
    if (beneath) cairo_region_destroy(beneath);
    if (kept) ++_underDraws;
    _lastDamage = RectsOf(damage);
    cairo_surface_flush(_impl->surface);
    cairo_region_union(_impl->pending, damage);
    cairo_region_destroy(damage);
    return true;
}

}  // namespace Platform::Screen
#pragma once
// A recycling list: only as many element views exist as fit in the viewport plus one layer (a
// layer is one row of a vertical list, one column of a horizontal one, holding ElementsPerLayer
// views side by side). While the content scrolls, the views that leave at one end move to the
// other end and are refilled with the data of their new index. The list knows sizes and indexes
// only; its owner supplies the views and their data through the callbacks:
//
//     list->CreateElementAction = [](int pool, Platform::SceneObject& parent) { return MakeRow(parent); };
//     list->SetElementAction = [&](int index, const std::shared_ptr<Row>& row) { return Fill(*row, index); };
//     list->GetDataAction = [&] { return AppendNextPage(); };     // true when elements were added
//     list->InitializeList({400, 100});
//     for (...) list->AddElement();
//     list->ResetScroll();
//
// Offsets run from the content's start along the scroll axis; a view's coordinate along the axis
// is the negative of its layer's start. Scrolling moves and refills views and never creates or
// destroys one: only AddElement (while the pool is not full), RemoveElement (a view no element
// needs any more), ClearList and InitializeList do.
// A GetDataAction that answers true without appending counts as "no more data" for that update.
#include "Engine/UI/API/VeltraUIViews.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/UI/Tween/Tween.h"
#include "Platform/UI/Widgets/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine::UI {

template <class TElement>
class ScrollListBehaviour : public VeltraUIComponentBehaviour {
public:
    using ElementPtr = std::shared_ptr<TElement>;

    std::function<ElementPtr(int poolIndex, Platform::SceneObject& parent)> CreateElementAction;
    std::function<bool(int dataIndex, const ElementPtr& element)> SetElementAction;
    std::function<bool()> GetDataAction;
    std::function<void(const ElementPtr& element)> DestroyElementAction;
    std::function<void(const std::string& text)> SearchAction;

    std::shared_ptr<Platform::Scene::RectTransform> TransformElementRoot;
    std::shared_ptr<Platform::Scene::RectTransform> TransformViewport;
    float ElementDistance = 0;
    bool IsHorizontal = false;
    int ElementsPerLayer = 1;
    double SearchDelay = 0.1;

    // Read-only state of the list.
    float ViewportLength() const { return _viewportLength; }
    const std::vector<ElementPtr>& ListRealElements() const { return _realElements; }
    const std::vector<float>& ListLayerSizes() const { return _layerSizes; }
    float BaseElementSize() const { return _baseElementSize; }
    float RealElementWidth() const { return _realElementWidth; }
    float RealElementsTop() const { return _realElementsTop; }
    float RealElementsBottom() const { return _realElementsBottom; }
    int RealElementsCount() const { return _realElementsCount; }
    int MaxRealElementsCount() const { return _maxRealElementsCount; }
    int ElementsCount() const { return _elementsCount; }
    int ElementsIndex() const { return _elementsIndex; }

    // The content's position along the axis (y of a vertical list, x of a horizontal one).
    float RootPosition() const {
        if (!TransformElementRoot) return 0;
        const auto p = TransformElementRoot->AnchoredPosition();
        return IsHorizontal ? p.x : p.y;
    }
    void SetRootPosition(float value) {
        if (!TransformElementRoot) return;
        auto p = TransformElementRoot->AnchoredPosition();
        (IsHorizontal ? p.x : p.y) = value;
        TransformElementRoot->SetAnchoredPosition(p);
    }
    // The content's length along the axis.
    float RootLength() const {
        if (!TransformElementRoot) return 0;
        const auto s = TransformElementRoot->Size();
        return IsHorizontal ? s.x : s.y;
    }
    void SetRootLength(float value) {
        if (!TransformElementRoot) return;
        auto s = TransformElementRoot->Size();
        (IsHorizontal ? s.x : s.y) = value;
        TransformElementRoot->SetSize(s);
    }

    // Starts a new list for elements of `elementSize`; answers the pool's capacity.
    int InitializeList(Platform::Scene::Vector2 elementSize) {
        ClearList();
        _layerSizes.clear();
        _elementSizes.clear();
        const auto viewport = TransformViewport ? TransformViewport->Size() : Platform::Scene::Vector2{};
        _viewportLength = IsHorizontal ? viewport.x : viewport.y;
        _baseElementSize = IsHorizontal ? elementSize.x : elementSize.y;
        _realElementWidth = ElementDistance + (IsHorizontal ? elementSize.y : elementSize.x);
        const int perLayer = PerLayer();
        const int layers =
            _baseElementSize > 0 ? static_cast<int>(std::ceil(_viewportLength / _baseElementSize)) : 0;
        _maxRealElementsCount = perLayer * (layers + 1);
        _realElementsTop = 0;
        _realElementsBottom = ElementDistance;
        _realElementsCount = 0;
        _elementsCount = 0;
        _elementsIndex = 0;
        SetRootLength(ElementDistance);
        SetRootPosition(0);
        return _maxRealElementsCount;
    }

    // Hands every pooled view to DestroyElementAction and empties the pool.
    void ClearList() {
        while (!_realElements.empty()) {
            ElementPtr first = _realElements.front();
            _realElements.erase(_realElements.begin());
            if (DestroyElementAction) DestroyElementAction(first);
        }
        _realElementsCount = 0;
    }

    void AddElement() { AddElement(_baseElementSize); }
    // Appends one data element of `size` along the axis; makes a view while the pool is not full
    // (the caller fills it).
    void AddElement(float size) {
        const int perLayer = PerLayer();
        const int layer = GetElementLayer(_elementsCount);
        const float current = layer < static_cast<int>(_layerSizes.size()) ? _layerSizes[layer] : 0.0f;
        if (_elementsCount % perLayer == 0) {
            SetRootLength(RootLength() + ElementDistance + size);
            _layerSizes.push_back(ElementDistance + size);
        } else if (current < size) {
            SetRootLength(RootLength() + ElementDistance + size - current);
            _layerSizes[layer] = ElementDistance + size;
        }
        ++_elementsCount;
        _elementSizes.push_back(size);
        if (_realElementsCount >= _maxRealElementsCount || !CreateElementAction || !TransformElementRoot)
            return;
        const float along = _layerSizes[layer] - RootLength();
        const float cross =
            ElementDistance + _realElementWidth * static_cast<float>(_realElementsCount % perLayer);
        ElementPtr view = CreateElementAction(_realElementsCount, *TransformElementRoot->Object());
        if (!view) {
            Utils::Log::Warn("The scroll list's element {0} was not created", _realElementsCount);
            return;
        }
        Place(*view, along, &cross);
        _realElements.push_back(view);
        ++_realElementsCount;
        if (Advances(_realElementsCount)) _realElementsBottom += _layerSizes[layer];
    }

    // Removes one data element: the layers after it close up (a layer's size is rebuilt from its
    // elements as AddElement builds it), a view the remaining elements no longer need goes to
    // DestroyElementAction, the pooled views are placed and refilled again, and the content's
    // position is kept within the content.
    void RemoveElement(int index) {
        if (index < 0 || index >= _elementsCount) {
            Utils::Log::Warn("The scroll list has no element {0} to remove", index);
            return;
        }
        const int perLayer = PerLayer();
        _elementSizes.erase(_elementSizes.begin() + index);
        --_elementsCount;
        _layerSizes.clear();
        float length = ElementDistance;
        for (int i = 0; i < _elementsCount; ++i) {
            const float size = _elementSizes[i];
            if (i % perLayer == 0) {
                _layerSizes.push_back(ElementDistance + size);
                length += ElementDistance + size;
            } else if (_layerSizes.back() < size) {
                length += ElementDistance + size - _layerSizes.back();
                _layerSizes.back() = ElementDistance + size;
            }
        }
        SetRootLength(length);
        while (_realElementsCount > _elementsCount) {
            ElementPtr last = _realElements.back();
            _realElements.pop_back();
            --_realElementsCount;
            if (DestroyElementAction) DestroyElementAction(last);
        }
        int firstIndex = std::min(_elementsIndex, _elementsCount - _realElementsCount);
        firstIndex = std::max(0, firstIndex - firstIndex % perLayer);
        _elementsIndex = firstIndex;
        const int firstLayer = GetElementLayer(firstIndex);
        const int realLayers = (_realElementsCount + perLayer - 1) / perLayer;
        float top = 0;
        for (int layer = 0; layer < firstLayer; ++layer) top += _layerSizes[layer];
        float bottom = ElementDistance + top;
        for (int layer = firstLayer;
             layer < firstLayer + realLayers && layer < static_cast<int>(_layerSizes.size()); ++layer)
            bottom += _layerSizes[layer];
        _realElementsTop = top;
        _realElementsBottom = bottom;
        float start = ElementDistance + top;
        for (int i = 0; i < _realElementsCount; ++i) {
            const int layer = GetElementLayer(firstIndex + i);
            if (i > 0 && layer != GetElementLayer(firstIndex + i - 1)) start += _layerSizes[layer - 1];
            const float cross = ElementDistance + _realElementWidth * static_cast<float>(i % perLayer);
            Place(*_realElements[i], -start, &cross);
        }
        SetRootPosition(std::clamp(RootPosition(), 0.0f, std::max(0.0f, RootLength() - _viewportLength)));
        ResetScroll();
        UpdateScroll();
    }

    // Refills every pooled view from ElementsIndex on; a view is active exactly when it has data.
    void ResetScroll() {
        for (int i = 0; i < static_cast<int>(_realElements.size()); ++i)
            Fill(_realElements[i], _elementsIndex + i);
    }

    // Recycles views after the content moved.
    void UpdateScroll() {
        const int perLayer = PerLayer();
        const int realLayers = (_realElementsCount + perLayer - 1) / perLayer;
        int first = GetElementLayer(_elementsIndex);
        const int last = GetElementLayer(_elementsCount);
        float topShift = 0;
        float bottomShift = 0;
        int moved = 0;

        float gap = _realElementsTop - RootPosition();
        while (gap > 0 && first > 0) {
            const int lastPooled = first + realLayers - 1;
            --first;
            gap -= _layerSizes[first];
            topShift -= _layerSizes[first];
            if (lastPooled < static_cast<int>(_layerSizes.size())) bottomShift -= _layerSizes[lastPooled];
            --moved;
        }

        gap = _realElementsBottom - RootPosition() - _viewportLength;
        while (gap < 0) {
            const int next = first + realLayers;
            if (next >= last) {
                if (!GetDataAction || !GetDataAction()) break;
                if (next >= static_cast<int>(_layerSizes.size())) {
                    Utils::Log::Warn("The scroll list was told that elements were added, but none was");
                    break;
                }
            }
            if (next >= static_cast<int>(_layerSizes.size())) break;
            topShift += _layerSizes[first];
            bottomShift += _layerSizes[next];
            gap += _layerSizes[next];
            ++first;
            ++moved;
        }

        int count = moved * perLayer;
        const int lowest = -_elementsIndex;
        const int highest = _elementsCount - _elementsIndex - _realElementsCount;
        if (count > highest) count = highest;
        if (count < lowest) count = lowest;
        count += (perLayer - count) % perLayer;
        // Without views (elements counted, but no CreateElementAction made any) there is nothing
        // to recycle (the paging above still asked for data); rotating an empty pool would read
        // past its end.
        if (count == 0 || _realElements.empty()) return;

        if (count < 0) {
            // The first pooled layer starts one ElementDistance below RealElementsTop, as AddElement
            // placed it.
            float position = -(_realElementsTop + ElementDistance);
            for (int step = 1; step <= -count; ++step) {
                const int index = _elementsIndex - step;
                if (Advances(index)) position += _layerSizes[GetElementLayer(index)];
                std::rotate(_realElements.rbegin(), _realElements.rbegin() + 1, _realElements.rend());
                const ElementPtr view = _realElements.front();
                Place(*view, position, nullptr);
                Fill(view, index);
            }
        } else {
            float position = -_realElementsBottom;
            for (int step = 0; step < count; ++step) {
                const int index = _elementsIndex + _realElementsCount + step;
                std::rotate(_realElements.begin(), _realElements.begin() + 1, _realElements.end());
                const ElementPtr view = _realElements.back();
                Place(*view, position, nullptr);
                Fill(view, index);
                if (Advances(index)) position -= _layerSizes[GetElementLayer(index)];
            }
        }
        _elementsIndex += count;
        _realElementsTop += topShift;
        _realElementsBottom += bottomShift;
    }

    void ScrollToStart() {
        SetRootPosition(0);
        UpdateScroll();
    }
    // Only when the content is longer than the viewport: its end at the viewport's end.
    void ScrollToEnd() {
        if (RootLength() <= _viewportLength) return;
        SetRootPosition(RootLength() - _viewportLength);
        UpdateScroll();
    }

    // Runs SearchAction with `text` after SearchDelay seconds of scaled time; a newer search
    // replaces a waiting one, so fast typing searches once, for the last text.
    void Search(const std::string& text) {
        if (_search) _search->Kill(false);
        _search = nullptr;
        if (!Object() || !IsAlive()) return;
        std::weak_ptr<ScrollListBehaviour> self =
            std::static_pointer_cast<ScrollListBehaviour>(shared_from_this());
        auto wait = Platform::UI::TweenManager::Of(*GetEngine()).Sequence();
        wait->SetTarget(Object()->shared_from_this());
        wait->AppendInterval(SearchDelay).AppendCallback([self, text] {
            auto list = self.lock();
            if (!list || !list->IsAlive()) return;
            list->_search = nullptr;
            if (list->SearchAction) list->SearchAction(text);
        });
        _search = wait;
    }

    int GetElementLayer(int index) const { return index / PerLayer(); }

    // The scroll view whose moves recycle the views; its content and viewport become the list's
    // when those are unset.
    void BindScrollView(const std::shared_ptr<Platform::UI::ScrollRect>& scroll) {
        if (_scroll) _scroll->ValueChanged.Remove(_scrollListener);
        _scroll = scroll;
        if (!scroll) return;
        if (!TransformElementRoot) TransformElementRoot = scroll->Content.lock();
        if (!TransformViewport) TransformViewport = scroll->Viewport.lock();
        std::weak_ptr<ScrollListBehaviour> self =
            std::static_pointer_cast<ScrollListBehaviour>(shared_from_this());
        _scrollListener = scroll->ValueChanged.Add([self](Platform::Scene::Vector2) {
            if (auto list = self.lock(); list && list->IsAlive()) list->UpdateScroll();
        });
    }

protected:
    void Awake() override {
        VeltraUIComponentBehaviour::Awake();
        if (auto scroll = Object()->template GetComponentInChildren<Platform::UI::ScrollRect>(true))
            BindScrollView(scroll);
    }
    void OnDestroy() override {
        if (_search) _search->Kill(false);
        _search = nullptr;
        if (_scroll) _scroll->ValueChanged.Remove(_scrollListener);
        _scroll = nullptr;
        VeltraUIComponentBehaviour::OnDestroy();
    }

private:
    int PerLayer() const { return ElementsPerLayer > 0 ? ElementsPerLayer : 1; }
    // The list moves on by a layer's size at this index.
    bool Advances(int index) const { return PerLayer() == 1 || index % PerLayer() != 0; }

    void Fill(const ElementPtr& view, int index) {
        const bool has = SetElementAction && SetElementAction(index, view);
        if (view && view->Object()) view->Object()->SetActive(has);
    }
    // Along the axis always; across only when `cross` is given (else kept).
    void Place(TElement& view, float along, const float* cross) {
        if (!view.Object()) return;
        auto rect = Platform::UI::RectOf(*view.Object());
        if (!rect) return;
        auto p = rect->AnchoredPosition();
        if (IsHorizontal) {
            p.x = along;
            if (cross) p.y = *cross;
        } else {
            p.y = along;
            if (cross) p.x = *cross;
        }
        rect->SetAnchoredPosition(p);
    }

    float _viewportLength = 0;
    // Rotated in place while scrolling: a pool never allocates once it is full.
    std::vector<ElementPtr> _realElements;
    std::vector<float> _layerSizes;
    std::vector<float> _elementSizes;
    float _baseElementSize = 0;
    float _realElementWidth = 0;
    float _realElementsTop = 0;
    float _realElementsBottom = 0;
    int _realElementsCount = 0;
    int _maxRealElementsCount = 0;
    int _elementsCount = 0;
    int _elementsIndex = 0;
    Platform::UI::TweenPtr _search;
    std::shared_ptr<Platform::UI::ScrollRect> _scroll;
    std::uint64_t _scrollListener = 0;
};

}  // namespace Engine::UI

#pragma once
// The lines a chat view shows, written once for the room chat and the full-screen chat:
//
// - ChatShownLines: the lines in display order, each once. Every update hands the view the whole
//   line list of the model, so each incoming line is checked against a set of the shown ones (one
//   pass, linear in the update), and only a new line is measured and given a slot in the list.
// - ChatLineBehaviour: one line's view, a rich text whose height follows its wrapped text.
// - ChatLineList: a mediator's part that ties the two to its scroll list: the line template, the
//   hidden measuring row, the list's create/fill/destroy callbacks and the appending of new lines.
//
//     _lines.Attach(*view, TryGetTemplate(&asset), asset.Name, [](Row& row, const Line& line) {...});
//     _lines.Append(update, *view, [&](Row& row, const Line& line) { return Measure(row, line) + kLinePadding; });
//     _lines.Detach(Behaviour());
//
// Lines are never removed or reordered: a line whose text changed is a new line at the end.
#include "Engine/Utils/API/Log.h"
#include "Platform/UI/Core/UI.h"
#include "Platform/UI/Template/Template.h"
#include "Project/UI/Impl/View/Chat/ChatMessageData.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <unordered_set>
#include <vector>

namespace Platform::UI {
class Text;
}

namespace Project::UI {

class ChatShownLines {
public:
    using Line = Data::ChatMessageData;

    // Appends the lines not shown yet: `slot(line)` measures one and answers its slot height, which
    // `view.AddElement` takes; the list scrolls to its end when a line was added. Answers how many.
    template <class TView, class TSlot>
    int Append(std::span<const Line> lines, TView& view, TSlot&& slot) {
        int added = 0;
        for (const auto& line : lines) {
            if (_shown.contains(line)) continue;
            const float height = slot(line);
            ++_measurements;
            _messages.push_back(line);
            _shown.insert(line);
            view.AddElement(height);
            ++added;
        }
        if (added > 0) view.ScrollToEnd();
        return added;
    }
    // Forgets every line (the view starts its list anew); answers the lines shown until now.
    std::vector<Line> Clear() {
        _shown.clear();
        return std::exchange(_messages, {});
    }
    const std::vector<Line>& Messages() const { return _messages; }
    // The line measurements made so far: one per line added.
    int Measurements() const { return _measurements; }

private:
    std::vector<Line> _messages;
    std::unordered_set<Line, Data::ChatMessageDataHash> _shown;
    int _measurements = 0;
};

// One chat line: a rich text whose height follows its text. The measuring row is made under the
// list before the list wakes and stays hidden, so it never wakes: SetMessage finds its text.
class ChatLineBehaviour : public Platform::UI::ViewBehaviour {
public:
    // The text (then the font size), then the height of the wrapped text at the row's width.
    void SetMessage(const std::string& text);
    void SetMessage(const std::string& text, float size);
    float Height() const;
    const std::shared_ptr<Platform::UI::Text>& TextField() const { return _txtMessage; }

protected:
    void Awake() override;

private:
    void Show(const std::string& text, const float* size);
    std::shared_ptr<Platform::UI::Text> _txtMessage;
};

// TRow: the line's behaviour on the line template. The view: a scroll list of TRow.
template <class TRow>
class ChatLineList {
public:
    using Line = ChatShownLines::Line;
    using RowPtr = std::shared_ptr<TRow>;

    // Starts a new list on `view`: with the line template, a hidden measuring row under the list's
    // content and the list's callbacks, where `fill(row, line)` shows one line on a row. Without the
    // template one error line names it and the list shows nothing.
    template <class TView, class TFill>
    void Attach(TView& view, Platform::UI::TemplatePtr lineTemplate, std::string_view templateName, TFill fill) {
        _shown.Clear();
        _lineTemplate = std::move(lineTemplate);
        if (!_lineTemplate) {
            Engine::Utils::Log::Error("The chat line template \"{0}\" did not load: the chat lists no lines",
                                      templateName);
        } else if (auto* content = view.TransformElementRoot ? view.TransformElementRoot->Object() : nullptr) {
            _measuringRow = MakeRow(*content);
            if (_measuringRow) {
                if (auto rect = Platform::UI::RectOf(*_measuringRow->Object())) _rowSize = rect->Size();
                _measuringRow->Object()->SetActive(false);
            }
        }
        view.InitializeList(_rowSize);
        if (!_measuringRow) return;
        auto fillAt = [this, fill](int index, const RowPtr& row) {
            const auto& messages = _shown.Messages();
            if (!row || index < 0 || index >= static_cast<int>(messages.size())) return false;
            fill(*row, messages[index]);
            return true;
        };
        view.CreateElementAction = [this, fillAt](int index, Platform::SceneObject& parent) {
            auto row = MakeRow(parent);
            if (row) fillAt(index, row);
            return row;
        };
        view.SetElementAction = fillAt;
        view.DestroyElementAction = [](const RowPtr& row) {
            if (row && row->Object()) row->Object()->Destroy();
        };
    }

    // Ends the list: the view's rows and callbacks (when the view is still there), the measuring
    // row and the shown lines go.
    template <class TView>
    void Detach(TView* view) {
        if (view) {
            view->ClearList();
            view->CreateElementAction = nullptr;
            view->SetElementAction = nullptr;
            view->DestroyElementAction = nullptr;
        }
        if (_measuringRow && _measuringRow->Object()) _measuringRow->Object()->Destroy();
        _measuringRow = nullptr;
        _shown.Clear();
    }

    // Appends the lines not shown yet, each measured once on the measuring row by
    // `slot(row, line)`, which answers its slot height. Nothing without the line template.
    template <class TView, class TSlot>
    int Append(std::span<const Line> lines, TView& view, TSlot&& slot) {
        if (!_measuringRow) return 0;
        return _shown.Append(lines, view, [&](const Line& line) { return slot(*_measuringRow, line); });
    }

    // Starts the view's list anew, empty; answers the lines shown until now.
    template <class TView>
    std::vector<Line> Restart(TView& view) {
        auto shown = _shown.Clear();
        view.InitializeList(_rowSize);
        return shown;
    }

    const std::vector<Line>& Messages() const { return _shown.Messages(); }
    int Measurements() const { return _shown.Measurements(); }
    TRow* MeasuringRow() const { return _measuringRow.get(); }

private:
    RowPtr MakeRow(Platform::SceneObject& parent) const {
        if (!_lineTemplate) return nullptr;
        auto object = Platform::UI::Instantiate(parent.GetEngine(), _lineTemplate, &parent);
        return object ? object->template GetComponent<TRow>() : nullptr;
    }

    ChatShownLines _shown;
    Platform::UI::TemplatePtr _lineTemplate;
    RowPtr _measuringRow;
    Platform::Scene::Vector2 _rowSize{};
};

}  // namespace Project::UI

#pragma once
// The lines a chat view shows, in display order, each once. Every update hands the view the whole
// line list of the model, so each incoming line is checked against a set of the shown ones (one
// pass, linear in the update), and only a new line is measured and given a slot in the list.
//
//     _lines.Append(update, *view, [&](const Line& line) { return Measure(line) + kLinePadding; });
//
// Lines are never removed or reordered: a line whose text changed is a new line at the end.
#include "Project/UI/API/ChatMessageData.h"

#include <span>
#include <utility>
#include <unordered_set>
#include <vector>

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

}  // namespace Project::UI

// The text measurement rule, rich text links and escaping, text input editing, buttons and toggles.
#include "UITestSupport.h"

#include <functional>
#include <utility>

namespace TextAndWidgetsTest {

using namespace Platform;
using namespace Platform::UI;
using UITestSupport::UITest;

TEST(TextMeasure, PreferredSizesAndWrappingFollowTheOneRule) {
    struct Case {
        const char* text;
        float fontSize;
        bool bold;
        // Limits only the layout. At 60, "one two" needs 70 and no longer fits, so each word gets
        // its own line: 3 x 24 = 72.
        float width;  // kNoWrap: none
        // Ignores the wrap width, so "one two three" stays at 130 in each row. Tags take no room:
        // "Hi <b>you</b>" is 3 x 10 + 3 x 11 = 63. With a line break the widest line counts: "two
        // three" gives 90.
        float preferredWidth;
        // The number of lines times 24 at 20 px, and 0 for empty text. Ten letters in a width of
        // 40 break into 4, 4 and 2, so 72.
        float height;
    };
    // 20 px font: a character 10 px (bold 11), a sprite 20, a line 24.
    const Case cases[] = {
        {"", 20, false, kNoWrap, 0, 0},
        {"Hello", 20, false, kNoWrap, 50, 24},
        {"Hello", 20, true, kNoWrap, 55, 24},
        {"Hi <b>you</b>", 20, false, kNoWrap, 63, 24},
        {"a <sprite name=\"coin\"> b", 20, false, kNoWrap, 60, 24},
        {"one\ntwo three", 20, false, kNoWrap, 90, 48},
        {"one two three", 20, false, 80, 130, 48},  // wraps at the spaces: "one two" is 70
        {"one two three", 20, false, 70, 130, 48},  // exactly fits
        {"one two three", 20, false, 60, 130, 72},
        {"abcdefghij", 20, false, 40, 100, 72},  // a word wider than the width breaks
        {"<link=\"x\">tap</link>", 10, false, kNoWrap, 15, 12},
    };
    for (const auto& c : cases) {
        const TextStyle style{c.fontSize, c.bold, true};
        EXPECT_FLOAT_EQ(PreferredWidth(c.text, style), c.preferredWidth) << c.text;
        EXPECT_FLOAT_EQ(LayOutText(c.text, style, c.width).height, c.height) << c.text << " in " << c.width;
    }
    EXPECT_FLOAT_EQ(PreferredHeight("one two three", {20, false, true}, 80), 48);
    // The space at the break belongs to neither line: 7 and 5 characters give 70 and 50, together
    // 10 less than the unwrapped 130.
    EXPECT_EQ(LayOutText("one two three", {20, false, true}, 80).lineWidths, (std::vector<float>{70, 50}));
}

TEST(TextMeasure, EscapedPlayerTextShowsItsTagsAsText) {
    const std::string typed = "<b>hi</b> & <link=\"x\">";
    // Unescaped, the known tags are consumed and only the text between them is left; escaping must
    // bring back exactly what was typed.
    EXPECT_EQ(VisibleText(typed), "hi & ");
    EXPECT_EQ(VisibleText(EscapeRichText(typed)), typed);
    // Escaped text must not yield a link either, or a player could put clickable links into a
    // message.
    EXPECT_TRUE(LayOutText(EscapeRichText(typed), {}).links.empty());
    // Unknown tags are shown as written.
    EXPECT_EQ(VisibleText("<i>x</i>"), "<i>x</i>");
}

class Widgets : public UITest {};

TEST_F(Widgets, AClickOnALinksCharactersGivesItsId) {
    // A 150 x 48 text at (0, 0)-(150, 48), upper-left aligned, 20 px font.
    auto object = Element(nullptr, "Chat", {150, 48});
    // With the pivot at the lower-left corner, screen points can be read directly as positions
    // within the text.
    RectOf(*object)->SetPivot({0, 0});
    auto text = object->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("see <link=\"rules\">rules</link> and <link=\"help\">help</link>");
    // Line 1: "see rules and " (the wrap drops a space), line 2: "help". y of line 1: 24..48.
    EXPECT_EQ(text->LinkAtScreenPoint({45, 36}, nullptr), std::optional<std::string>("rules"));
    EXPECT_EQ(text->LinkAtScreenPoint({5, 36}, nullptr), std::nullopt);  // "see"
    EXPECT_EQ(text->LinkAtScreenPoint({15, 12}, nullptr), std::optional<std::string>("help"));
    EXPECT_EQ(text->LinkAtScreenPoint({100, 12}, nullptr), std::nullopt);  // past the line
    EXPECT_EQ(text->LinkAtScreenPoint({45, 60}, nullptr), std::nullopt);   // above the rect
    text->SetAlignment(TextAlignment::UpperRight);
    // Right alignment moves the 40 wide "help" to x 110 to 150, so the hit area must follow the
    // drawn position.
    EXPECT_EQ(text->LinkAtScreenPoint({145, 12}, nullptr), std::optional<std::string>("help"));
}

TEST_F(Widgets, TextInputEndsEditingWithReturnOrByLosingFocus) {
    auto object = Panel(nullptr, "Name", {200, 40}, {100, 100});
    auto label = Element(object.get(), "Text", {200, 40})->AddComponent<Text>();
    auto field = object->AddComponent<InputField>();
    field->TextComponent = label;
    // Gives the later click something to hit well away from the field.
    Panel(nullptr, "Elsewhere", {50, 50}, {500, 500});
    std::vector<std::string> changes;
    std::vector<std::pair<std::string, bool>> ends;
    field->ValueChanged.Add([&](const std::string& v) { changes.push_back(v); });
    // The second value tells how editing ended: true for Return, false for lost focus.
    field->EndEdit.Add([&](const std::string& v, bool ret) { ends.emplace_back(v, ret); });

    Click({100, 100});
    EXPECT_TRUE(field->IsFocused());
    field->SetText("<b>Ada</b>");
    EXPECT_EQ(label->VisibleText(), "<b>Ada</b>");  // shown literally
    // The key stays down for one whole frame so that the frame sees the press; only then is it
    // released.
    Input().KeyDown(KeyCode::Return);
    Frames(1);
    Input().KeyUp(KeyCode::Return);
    EXPECT_FALSE(field->IsFocused());

    Click({100, 100});
    field->SetText("Bob");
    Click({500, 500});  // a press elsewhere takes the focus away
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(changes, (std::vector<std::string>{"<b>Ada</b>", "Bob"}));
    EXPECT_EQ(ends, (std::vector<std::pair<std::string, bool>>{{"<b>Ada</b>", true}, {"Bob", false}}));
    // Comes after the event lists are compared, so whatever Clear reports can't disturb them.
    field->Clear();
    EXPECT_EQ(field->Text(), "");
    // The limit counts characters and not bytes: "hél" is three characters but four bytes in
    // UTF-8, so a cut after three bytes would lose the l.
    field->CharacterLimit = 3;
    field->SetText("héllo");
    EXPECT_EQ(field->Text(), "hél");
}

TEST_F(Widgets, ButtonsAndTogglesReactOnlyWhenInteractable) {
    std::vector<std::string> reported;
    // This hook hears of button clicks by object name, independently of the listeners on the
    // button itself.
    Input().AnyButtonClicked = [&](const std::string& name) { reported.push_back(name); };
    auto object = Panel(nullptr, "Play", {100, 40}, {100, 100});
    auto button = object->AddComponent<Button>();
    int clicks = 0;
    const auto id = button->AddClickListener([&] { ++clicks; });
    Click({100, 100});
    button->SetInteractable(false);
    Click({100, 100});
    button->SetInteractable(true);
    // The button is interactable again here, so it is the group alone that blocks the next click.
    auto group = object->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Click({100, 100});
    group->SetInteractable(true);
    button->RemoveClickListener(id);
    Click({100, 100});
    // Of the four clicks, the second and third are blocked. The fourth gets through, but the
    // listener has been removed, so the count stays at 1 while the hook reports "Play" twice.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(reported, (std::vector<std::string>{"Play", "Play"}));

    auto toggleObject = Panel(nullptr, "Sound", {40, 40}, {300, 100});
    auto check = Element(toggleObject.get(), "Check", {20, 20});
    auto toggle = toggleObject->AddComponent<Toggle>();
    toggle->Checkmark = check;
    std::vector<bool> seen;
    // Stores the reported value only if IsOn already agrees with it, and its opposite otherwise. A
    // notification sent before the state was updated would thus show up as false in the list.
    toggle->ValueChanged.Add([&](bool on) { seen.push_back(toggle->IsOn() == on ? on : !on); });
    Click({300, 100});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(check->IsActiveSelf());
    // Turns the toggle and its checkmark off without an entry in seen. The next click therefore
    // turns it on again, which is why the list holds true twice and no false.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->IsActiveSelf());
    Click({300, 100});
    toggle->SetInteractable(false);
    Click({300, 100});
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    EXPECT_TRUE(toggle->IsOn());
}

TEST_F(Widgets, LayoutGroupsPlaceTheirActiveChildren) {
    auto grid = Element(nullptr, "Grid", {300, 300});
    RectOf(*grid)->SetPivot({0, 0});  // (0,0)-(300,300)
    auto layout = grid->AddComponent<LayoutGroup>();
    layout->Layout = LayoutGroup::Kind::Grid;
    layout->ColumnCount = 2;
    layout->CellSize = {100, 50};
    layout->GridSpacing = {10, 5};
    std::vector<std::shared_ptr<SceneObject>> cells;
    for (int i = 0; i < 4; ++i) cells.push_back(Element(grid.get(), "Cell" + std::to_string(i), {1, 1}));
    // An inactive child takes no cell, so Cell2 moves up into the second column and Cell3 starts
    // the second row.
    cells[1]->SetActive(false);
    Frames(1);
    // Rows fill from the top: y is 300 - 50 = 250. The second column starts at 100 + 10 = 110, and
    // the second row lies at 250 - 5 - 50 = 195.
    EXPECT_EQ(RectOf(*cells[0])->WorldRect(), (Scene::Rect{0, 250, 100, 50}));
    EXPECT_EQ(RectOf(*cells[2])->WorldRect(), (Scene::Rect{110, 250, 100, 50}));
    EXPECT_EQ(RectOf(*cells[3])->WorldRect(), (Scene::Rect{0, 195, 100, 50}));

    layout->Layout = LayoutGroup::Kind::Vertical;
    layout->ControlChildWidth = true;
    layout->Spacing = 4;
    layout->PaddingLeft = 10, layout->PaddingRight = 10;
    // Applies the new settings at once, without waiting for a frame.
    layout->Arrange();
    // The width is 300 less 10 on each side, so 280. Heights stay at the 50 the grid gave them,
    // and the next active row lies at 250 - 4 - 50 = 196.
    EXPECT_EQ(RectOf(*cells[0])->WorldRect(), (Scene::Rect{10, 250, 280, 50}));
    EXPECT_EQ(RectOf(*cells[2])->WorldRect(), (Scene::Rect{10, 196, 280, 50}));
}

// A layout runs again only when something it reads changed: each such change, made after frames
// that laid nothing out, is still followed.
TEST_F(Widgets, LayoutGroupsFollowEveryChangeAfterQuietFrames) {
    auto grid = Element(nullptr, "Grid", {300, 300});
    RectOf(*grid)->SetPivot({0, 0});
    auto layout = grid->AddComponent<LayoutGroup>();
    layout->Layout = LayoutGroup::Kind::Vertical;
    layout->ControlChildWidth = true;
    std::vector<std::shared_ptr<SceneObject>> rows;
    for (int i = 0; i < 3; ++i) rows.push_back(Element(grid.get(), "Row" + std::to_string(i), {1, 50}));
    Frames(3);
    const auto first = RectOf(*rows[0]);
    EXPECT_EQ(RectOf(*rows[1])->WorldRect(), (Scene::Rect{0, 200, 300, 50}));
    // The revision serves as a write detector: a layout that set the row again, even to the same
    // place, could go unnoticed if only the rectangle were compared.
    const auto revision = first->Revision();
    Frames(3);
    EXPECT_EQ(first->Revision(), revision);  // quiet frames set nothing

    // The order matters because the changes add up: the spacing of 10 and the group's width of 200
    // still hold when the first row is made taller.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a row moved by hand", [&] { first->SetAnchoredPosition({77, 77}); }},
        {"a row hidden", [&] { rows[0]->SetActive(false); }},
        {"a row shown again", [&] { rows[0]->SetActive(true); }},
        {"the group's setting", [&] { layout->Spacing = 10; }},
        {"the group resized", [&] { RectOf(*grid)->SetSizeDelta({200, 300}); }},
        {"a row made taller", [&] { first->SetSizeDelta({200, 70}); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        // A single frame has to be enough for the layout to notice the change and place the rows.
        Frames(1);
        Scene::Rect expected{0, 300 - 50, RectOf(*grid)->Size().x, 50};
        float top = 300;
        for (const auto& row : rows) {
            // A hidden row takes neither height nor spacing, so with the first row hidden the
            // other two lie at 250 and 200.
            if (!row->IsActiveSelf()) continue;
            const float height = RectOf(*row)->Size().y;
            expected = {0, top - height, RectOf(*grid)->Size().x, height};
            // The next row starts below this one and the gap. After the last change the rows lie
            // at 300 - 70 = 230, then 220 - 50 = 170, then 160 - 50 = 110.
            top -= height + layout->Spacing;
            EXPECT_EQ(RectOf(*row)->WorldRect(), expected) << what << ": " << row->Name();
        }
    }
}

}  // namespace TextAndWidgetsTest

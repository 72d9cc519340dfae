/*
 * Puts the bingo cards into their slots and plays the effects around them: star and puzzle
 * flights, timed texts, and the round-end scores, jackpot and chest. A round-end method plans its
 * whole timeline up front through NewSequence, so positions are read while it is being built and
 * the callbacks run later. The last step of such a timeline clears _totalSequence, gives finished
 * objects to Dispose and then calls AnimationFinishedAction. Flights run beside that timeline and
 * are kept in _flights, and timed texts run as routines that end in Dispose.
 */
#include "Project/UI/Impl/View/Game/CardsViews.h"

#include "Engine/UI/API/SceneLayerConfig.h"
#include "Engine/Utils/API/Log.h"
#include "Platform/UI/Core/UI.h"
#include "Project/UI/Impl/View/Common/ShopElementBehaviour.h"

#include <fmt/format.h>

#include <cmath>

namespace Project::UI::Game {

using Engine::Utils::Log;
namespace Tweens = Platform::UI::Tweens;
using Platform::Scene::Ease;

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    auto& registry = Platform::UI::BehaviourRegistry::Shared();
    registry.Register<CardsBehaviour>("CardsBehaviour");
    registry.Register<BingoChestGameBehaviour>("BingoChestGameBehaviour");
    return true;
}();
}  // namespace

// ---- BingoChestGameBehaviour ----

void BingoChestGameBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    _progressBar = parts.Object("ProgressBar");
    _chestHorseshoe = parts.Object("ChestHorseshoe");
}

ProgressBarBehaviour* BingoChestGameBehaviour::ProgressBar() const {
    return _progressBar ? _progressBar->GetComponent<ProgressBarBehaviour>().get() : nullptr;
}

// ---- CardsBehaviour ----

void CardsBehaviour::WireParts(const Platform::UI::PartBinder& parts) {
    // Slot i must stay at index i, so a positioner the template lacks still takes up its place,
    // and the users of the list test for null. Clearing first keeps a second wiring from appending
    // five more.
    _positioners.clear();
    for (int i = 0; i < 5; ++i) _positioners.push_back(parts.Object("Positioner" + std::to_string(i)));
    _transformNoMissesPositioner = parts.Object("NoMissesPositioner");
    _transformStar = parts.Object("Star");
    _transformPuzzleItem = parts.Object("PuzzleItem");
    _transformPuzzleElement = parts.Get<Platform::UI::RawImage>("PuzzleItem/PuzzleElement");
    auto read = [&](const char* name, double& value) { value = CurveDuration(parts.Curve(name), value); };
    read("ShadowPuzzle", _animShadowPuzzleDuration);
    read("PopupText", _animPopupTextDuration);
    read("ChestStartDelay", _animChestStartDelay);
    read("Horseshoe", _animHorseshoeDuration);
    read("ChestEndDelay", _animChestEndDelay);
    read("ScoreAppearDelay", _animScoreAppearDelay);
    read("ScoreAppearDuration", _animScoreAppearDuration);
    read("DoubleXpDelay", _anim2XPDelay);
    read("DoubleXpMove", _anim2XPMoveDuration);
    read("DoubleXpFade", _anim2XPFadeDuration);
    read("ScoreRaise", _animScoreRaiseDuration);
    read("ScoreMove", _animScoreMoveDuration);
    read("TotalScoreRaise", _animTotalScoreRaiseDuration);
    read("ScoreEndDelay", _animScoreEndDelay);
    // This curve carries a distance, not a time: the value of its first key is taken, and the
    // default of 40 stays when the curve is missing or has no keys.
    if (auto distance = parts.Curve("ScoreAppearDistance"); distance && !distance->Empty())
        _animScoreAppearDistance = distance->Keys().front().value;
}

// A lone card goes to slot 4 whatever its index, and other cards use their index as the slot. The
// slot and the template are checked before anything is instantiated, so those failures leave the
// scene untouched.
std::shared_ptr<CardBehaviour> CardsBehaviour::CreateCard(const Engine::UI::ViewTemplate& card, int index,
                                                          bool isOneCard) {
    const int slot = isOneCard ? 4 : index;
    if (slot < 0 || slot >= static_cast<int>(_positioners.size()) ||
        !_positioners[static_cast<std::size_t>(slot)]) {
        Log::Warn("The cards view has no card slot {0}; no card is made", slot);
        return nullptr;
    }
    if (!card) {
        Log::Warn("No card template; no card is made in slot {0}", slot);
        return nullptr;
    }
    auto& parent = *_positioners[static_cast<std::size_t>(slot)];
    auto object = Platform::UI::Instantiate(parent.GetEngine(), card, &parent);
    auto view = object ? object->GetComponent<CardBehaviour>() : nullptr;
    if (!view) {
        Log::Warn("The card template has no CardBehaviour; no card is made in slot {0}", slot);
        if (object) object->Destroy();
    }
    return view;
}

// Finds the slot from the scene tree instead of a stored number: the card belongs to the first
// positioner it is a descendant of. A lone card made by CreateCard therefore answers 4, and a card
// outside the slots answers -1.
int CardsBehaviour::GetCardPositionerNumber(const CardBehaviour& card) const {
    auto* object = card.Object();
    if (!object) return -1;
    for (std::size_t i = 0; i < _positioners.size(); ++i)
        if (_positioners[i] && object->IsChildOf(*_positioners[i])) return static_cast<int>(i);
    return -1;
}

void CardsBehaviour::Dispose(const SceneObjectPtr& target) {
    if (DestroyElementAction) DestroyElementAction(target);
}

// The target and the callback are taken by value because the coroutine outlives the call that
// starts it, and a reference could dangle across the wait. The callback runs after the disposal.
Platform::Routine CardsBehaviour::DisposeLater(SceneObjectPtr target, double seconds,
                                               std::function<void()> onComplete) {
    co_await Platform::WaitSeconds{seconds};
    Dispose(target);
    if (onComplete) onComplete();
}

// Without a top text the call does nothing and onComplete is not called. Otherwise the text is
// disposed after the duration, and onComplete follows.
void CardsBehaviour::SetTopText(const std::string& term, double duration, std::function<void()> onComplete) {
    if (!_topText || !_topText->Object()) return;
    if (_topText->Localizer) _topText->Localizer->SetTerm(term);
    StartRoutine(DisposeLater(_topText->Object()->shared_from_this(), duration, std::move(onComplete)));
}

void CardsBehaviour::AnimatePopupText(const std::shared_ptr<PopupTextBehaviour>& target,
                                      const std::string& text, const std::string& parameterName,
                                      const std::string& parameterValue) {
    if (!target || !target->Object()) return;
    if (target->PopupAnimator) target->PopupAnimator->SetTrigger("Activate");
    if (target->Localizer) {
        if (!parameterName.empty() && !parameterValue.empty())
            target->Localizer->SetParameter(parameterName, parameterValue);
        target->Localizer->SetTerm(text);
    }
    StartRoutine(DisposeLater(target->Object()->shared_from_this(), _animPopupTextDuration, nullptr));
}

SceneObjectPtr CardsBehaviour::SlotObject(int index) const {
    if (index < 0 || index >= static_cast<int>(_positioners.size())) return nullptr;
    return _positioners[static_cast<std::size_t>(index)];
}

// An unknown or missing slot gives the zero vector, so a flight to it ends at the anchored origin
// instead of failing.
Platform::Scene::Vector2 CardsBehaviour::SlotPosition(int index) const {
    if (index < 0 || index >= static_cast<int>(_positioners.size()) ||
        !_positioners[static_cast<std::size_t>(index)])
        return {};
    return Platform::UI::RectOf(*_positioners[static_cast<std::size_t>(index)])->AnchoredPosition();
}

void CardsBehaviour::Flight(const SceneObjectPtr& piece, int slot, std::function<void()> landed) {
    auto rect = Platform::UI::RectOf(*piece);
    // An earlier flight leaves this reused piece hidden and shrunk to zero, so both are put back
    // before it moves again.
    piece->SetActive(true);
    rect->SetLocalScale({1, 1, 1});
    auto sequence = Platform::UI::TweenManager::Of(piece->GetEngine()).Sequence();
    auto move = Tweens::AnchorMoveTo(*rect, SlotPosition(slot), _animShadowPuzzleDuration);
    move->SetEase(Ease::InBack);
    auto scale = Tweens::ScaleTo(*rect, {0, 0, 0}, _animShadowPuzzleDuration);
    scale->SetEase(Ease::InExpo);
    sequence->Append(move).Join(scale);
    // The callback holds the piece weakly, so the sequence does not keep a destroyed piece alive;
    // calling landed does not depend on the piece.
    std::weak_ptr<Platform::SceneObject> weak = piece;
    sequence->OnComplete([weak, landed = std::move(landed)] {
        if (auto shown = weak.lock()) shown->SetActive(false);
        if (landed) landed();
    });
    _flights.push_back(sequence);
}

// cardId is used as the slot number the star flies to, so for a lone card it has to be 4. The card
// is held weakly and tested on landing, because it may be gone by then.
void CardsBehaviour::ShowShadowStar(const std::shared_ptr<CardBehaviour>& card, int cardId) {
    if (!_transformStar) return;
    std::weak_ptr<CardBehaviour> weak = card;
    Flight(_transformStar, cardId, [weak] {
        if (auto shown = weak.lock(); shown && shown->IsAlive()) shown->ShowShadowStar();
    });
}

// Items are numbered from 1, left to right and top to bottom, while the rectangle's y runs from
// the bottom, hence the subtraction from 1. Item 8 gives column 1 and row 1, so x is 1/6, y is 1 -
// 2/4 = 0.5, and the size is 1/6 by 1/4.
std::optional<Platform::Scene::Rect> CardsBehaviour::PuzzleCut(int itemId) {
    if (itemId < 1 || itemId > kPuzzleColumns * kPuzzleRows) return std::nullopt;
    const int column = (itemId - 1) % kPuzzleColumns;
    const int row = (itemId - 1) / kPuzzleColumns;
    return Platform::Scene::Rect{static_cast<float>(column) / kPuzzleColumns,
                                 1.0f - static_cast<float>(row + 1) / kPuzzleRows, 1.0f / kPuzzleColumns,
                                 1.0f / kPuzzleRows};
}

void CardsBehaviour::ShowShadowPuzzlePanel(const std::shared_ptr<CardBehaviour>& card, int cardId, int itemId,
                                           std::shared_ptr<Platform::Scene::Texture2D> texture) {
    const auto cut = PuzzleCut(itemId);
    if (!cut) {
        Log::Warn("Puzzle item {0} is outside the picture's 24 pieces; no puzzle flight", itemId);
        return;
    }
    if (!_transformPuzzleItem) return;
    if (_transformPuzzleElement) {
        _transformPuzzleElement->SetTexture(std::move(texture));
        _transformPuzzleElement->SetUvRect(*cut);
    }
    std::weak_ptr<CardBehaviour> weak = card;
    Flight(_transformPuzzleItem, cardId, [weak] {
        if (auto shown = weak.lock(); shown && shown->IsAlive()) shown->ShowShadowPuzzle();
    });
}

Platform::UI::SequencePtr CardsBehaviour::NewSequence() {
    CleanTweens();
    _totalSequence = Platform::UI::TweenManager::Of(*GetEngine()).Sequence();
    return _totalSequence;
}

// Flies the horseshoes into the chest one after another and steps the bar up by one per landing.
// Counting stops at MaxAmount: from a start of 8 with three horseshoes, the first two reach 9 and
// 10 and the third is skipped. Null entries are skipped without being counted.
void CardsBehaviour::AnimateBingoChest(const std::vector<SceneObjectPtr>& horseshoes, int startProgress) {
    if (!GetEngine()) return;
    auto sequence = NewSequence();
    sequence->AppendInterval(_animChestStartDelay);
    auto chest = _bingoChest;
    if (chest && chest->ProgressBar())
        chest->ProgressBar()->SetProgress(static_cast<float>(startProgress), static_cast<float>(MaxAmount));
    const auto layer = Engine::UI::SceneLayerConfig::AnimationsPrimary().Container();
    int progress = startProgress;
    for (const auto& horseshoe : horseshoes) {
        if (progress > MaxAmount - 1 || !horseshoe) continue;
        const int reached = ++progress;
        std::weak_ptr<Platform::SceneObject> weak = horseshoe;
        sequence->AppendCallback([weak, layer] {
            if (auto shoe = weak.lock(); shoe && layer) (void)shoe->SetParent(layer.get());
        });
        auto rect = Platform::UI::RectOf(*horseshoe);
        auto target = chest ? chest->ChestHorseshoe() : nullptr;
        if (rect && target) {
            auto targetRect = Platform::UI::RectOf(*target);
            auto move = Tweens::MoveTo(*rect, targetRect->Position(), _animHorseshoeDuration);
            move->SetEase(Ease::InCubic);
            auto size = Tweens::SizeTo(*rect, targetRect->Size(), _animHorseshoeDuration);
            size->SetEase(Ease::InCubic);
            sequence->Append(move).Join(size);
        } else {
            // With nowhere to fly to, the same time passes, so the bar still moves at the usual
            // pace.
            sequence->AppendInterval(_animHorseshoeDuration);
        }
        std::weak_ptr<BingoChestGameBehaviour> weakChest = chest;
        sequence->AppendCallback([weak, weakChest, reached] {
            // Catching here keeps a failed step inside the callback: it is logged, and the
            // exception does not reach the code that runs the sequence.
            try {
                if (auto shoe = weak.lock()) shoe->SetActive(false);
                auto shown = weakChest.lock();
                if (!shown || !shown->ProgressBar())
                    throw std::runtime_error("the chest has no progress bar");
                shown->ProgressBar()->SetProgress(static_cast<float>(reached), static_cast<float>(MaxAmount));
            } catch (const std::exception& error) {
                Log::Error("The bingo chest step failed: {0}", error.what());
            }
        });
    }
    sequence->AppendInterval(_animChestEndDelay);
    sequence->AppendCallback([this, chest] {
        // Cleared before the finished action runs, so IsSequenceRunning is already false for the
        // listener, and a new animation started from it is not wiped by this step.
        _totalSequence = nullptr;
        if (chest && chest->Object()) Dispose(chest->Object()->shared_from_this());
        if (AnimationFinishedAction) AnimationFinishedAction();
    });
}

std::string CardsBehaviour::FormatScore(long long value) {
    return Shop::ShopNumberFormat::Grouped(value);
}

namespace {
// Reads the number back from the formatted text by keeping digits and minus signs, so "1,250"
// becomes 1250. Text without digits, or a number that std::stoi rejects or that does not fit an
// int, counts as 0.
int ShownNumber(const Platform::UI::Text& text) {
    std::string digits;
    for (char c : text.VisibleText())
        if ((c >= '0' && c <= '9') || c == '-') digits += c;
    if (digits.empty() || digits == "-") return 0;
    try {
        return std::stoi(digits);
    } catch (const std::exception&) {
        return 0;
    }
}

// Counts the shown number up (or down) to `to` in whole numbers, starting from what it shows.
Platform::UI::TweenPtr CountUp(Platform::GameEngine& engine, const std::shared_ptr<Platform::UI::Text>& text,
                               int to, double duration) {
    std::weak_ptr<Platform::UI::Text> weak = text;
    return Tweens::ToInt(
        engine,
        [weak] {
            auto shown = weak.lock();
            return shown ? ShownNumber(*shown) : 0;
        },
        [weak](int value) {
            if (auto shown = weak.lock()) shown->SetText(CardsBehaviour::FormatScore(value));
        },
        to, duration);
}

// Adds one score's entrance to the sequence: switch on, then rise by distance while the text and
// background fade in. The Transform must be set, since it is dereferenced while the sequence is
// built.
void Appear(Platform::UI::Sequence& sequence, const std::shared_ptr<ScoreTextBehaviour>& score,
            float distance, double duration) {
    auto object = score->Transform;
    sequence.AppendCallback([object] {
        if (object) object->SetActive(true);
    });
    auto rect = Platform::UI::RectOf(*object);
    auto raise = Tweens::AnchorMoveYBy(*rect, distance, duration);
    raise->SetEase(Ease::OutCubic);
    sequence.Append(raise);
    for (Platform::UI::Graphic* graphic : {static_cast<Platform::UI::Graphic*>(score->Text.get()),
                                           static_cast<Platform::UI::Graphic*>(score->Background.get())}) {
        if (!graphic) continue;
        // Set now and not in a callback, so the graphic is already transparent when the callback
        // switches the object on.
        graphic->SetAlpha(0);
        auto fade = Tweens::FadeTo(*graphic, 1.0f, duration);
        fade->SetEase(Ease::OutCubic);
        sequence.Join(fade);
    }
}
}  // namespace

// Plans the whole score display in one pass: entrances, the no-misses bonus, the doubling, the
// move into the total and the count-up of the total. The steps play in the order they are added,
// except that the card entrances are inserted at time 0. The caller's scores are doubled during
// this call, before the animation has played.
void CardsBehaviour::AnimateScores(
    bool isDoubleXp, bool isNoMisses, bool isSingleCard,
    const std::map<std::int64_t, std::shared_ptr<ScoreTextBehaviour>>& scoreElements,
    std::map<std::int64_t, int>& scores, const std::map<std::int64_t, int>& order,
    const SceneObjectPtr& doubleXpIcon) {
    if (!GetEngine() || !_totalScoreElement || !_totalScoreElement->Text) {
        Log::Warn("The scores have no total text; the score animation is skipped");
        return;
    }
    auto& engine = *GetEngine();
    auto sequence = NewSequence();
    auto orderOf = [&](std::int64_t id) {
        const auto found = order.find(id);
        return found == order.end() ? 0 : found->second;
    };
    std::vector<std::int64_t> cards;
    for (const auto& [id, score] : scores)
        if (scoreElements.count(id) && scoreElements.at(id) && scoreElements.at(id)->Text)
            cards.push_back(id);
    // The ids come out of the map in ascending order, and the stable sort keeps that order for
    // cards with equal positions.
    std::stable_sort(cards.begin(), cards.end(), [&](auto a, auto b) { return orderOf(a) < orderOf(b); });

    auto placeAt = [](const SceneObjectPtr& object, const SceneObjectPtr& at) {
        if (object && at) Platform::UI::RectOf(*object)->SetPosition(Platform::UI::RectOf(*at)->Position());
    };
    int n = 0;
    // Slots are handed out in ascending id: cards 12, 30 and 31 take slots 0, 1 and 2. Negative
    // ids keep the place they already have and use up no slot.
    for (const auto& [id, element] : scoreElements) {
        if (id < 0 || !element) continue;
        placeAt(element->Transform, isSingleCard ? SlotObject(4) : SlotObject(n));
        ++n;
    }
    const bool noMisses = isNoMisses && _scoreNoMissesElement && _scoreNoMissesElement->Text;
    if (noMisses) placeAt(_scoreNoMissesElement->Transform, _transformNoMissesPositioner);
    auto total = _totalScoreElement;
    placeAt(total->Transform, isSingleCard ? SlotObject(4) : Object()->shared_from_this());

    for (auto id : cards) {
        const auto& element = scoreElements.at(id);
        element->Text->SetText(FormatScore(scores[id]));
        auto appear = Platform::UI::TweenManager::Of(engine).Sequence();
        // The wait stands inside the card's own sequence, so the entrances can overlap: at the
        // default delay of 0.2 s, order 2 starts at 0.4 s.
        appear->AppendInterval(_animScoreAppearDelay * orderOf(id));
        Appear(*appear, element, _animScoreAppearDistance, _animScoreAppearDuration);
        sequence->Insert(0, appear);
    }
    int bonus = 0;
    if (noMisses) {
        bonus = NoMissesScore;
        sequence->AppendInterval(_animScoreAppearDelay * static_cast<double>(scores.size()));
        auto top = _topText;
        sequence->AppendCallback([top] {
            if (top && top->Object()) top->Object()->SetActive(true);
        });
        _scoreNoMissesElement->Text->SetText(FormatScore(NoMissesScore));
        Appear(*sequence, _scoreNoMissesElement, _animScoreAppearDistance, _animScoreAppearDuration);
    }
    if (isDoubleXp) {
        sequence->AppendInterval(_anim2XPDelay);
        auto iconRect = doubleXpIcon ? Platform::UI::RectOf(*doubleXpIcon) : nullptr;
        // The flight is joined and the pulse is appended, so the icon travels beside the previous
        // step and the score reacts after it.
        auto flyTo = [&](const std::shared_ptr<ScoreTextBehaviour>& element) {
            if (!iconRect) return;
            auto move = Tweens::MoveTo(*iconRect, Platform::UI::RectOf(*element->Transform)->Position(),
                                       _anim2XPMoveDuration);
            move->SetEase(Ease::OutCubic);
            sequence->Join(move);
        };
        auto pulse = [&](const std::shared_ptr<ScoreTextBehaviour>& element) {
            auto animator = element->ScaleAnimator;
            sequence->AppendCallback([animator] {
                if (animator) animator->SetTrigger("Activate");
            });
        };
        for (auto id : cards) {
            // Doubled while building, so CountUp gets the final value and the sum below includes
            // it.
            scores[id] *= 2;
            const auto& element = scoreElements.at(id);
            flyTo(element);
            pulse(element);
            sequence->Append(CountUp(engine, element->Text, scores[id], _animScoreRaiseDuration));
        }
        if (noMisses) {
            bonus = 2 * NoMissesScore;
            flyTo(_scoreNoMissesElement);
            pulse(_scoreNoMissesElement);
            sequence->Append(CountUp(engine, _scoreNoMissesElement->Text, bonus, _animScoreRaiseDuration));
        }
        if (doubleXpIcon && doubleXpIcon->GetChild(0))
            if (auto picture = doubleXpIcon->GetChild(0)->GetComponentInChildren<Platform::UI::Image>(true)) {
                auto fade = Tweens::FadeTo(*picture, 0.0f, _anim2XPFadeDuration);
                std::weak_ptr<Platform::SceneObject> icon = doubleXpIcon;
                fade->OnComplete([this, icon] {
                    if (auto shown = icon.lock()) Dispose(shown);
                });
                sequence->Join(fade);
            }
    }
    // CountUp starts from the shown text, so the total has to read 0 before its turn comes.
    sequence->AppendCallback([total] { total->Text->SetText("0"); });
    const auto totalAt = Platform::UI::RectOf(*total->Transform)->Position();
    auto moveIn = [&](const std::shared_ptr<ScoreTextBehaviour>& element, bool join) {
        auto move =
            Tweens::MoveTo(*Platform::UI::RectOf(*element->Transform), totalAt, _animScoreMoveDuration);
        std::weak_ptr<Platform::SceneObject> weak = element->Transform;
        move->OnComplete([this, weak] {
            if (auto shown = weak.lock()) Dispose(shown);
        });
        if (join)
            sequence->Join(move);
        else
            sequence->Append(move);
    };
    // The first score to move is appended and the others are joined to it, so they set off
    // together; the flag carries this from the no-misses score to the cards.
    bool first = true;
    if (noMisses) {
        moveIn(_scoreNoMissesElement, false);
        first = false;
    }
    for (auto id : cards) {
        moveIn(scoreElements.at(id), !first);
        first = false;
    }
    // The sum is taken after the doubling: scores of 50 and 70 with no misses and double
    // experience give 100 + 140 + 200 = 440.
    long long sum = bonus;
    for (const auto& [id, score] : scores) sum += score;
    auto totalAnimator = total->ScaleAnimator;
    sequence->AppendCallback([total, totalAnimator] {
        if (total->Transform) total->Transform->SetActive(true);
        if (totalAnimator) totalAnimator->SetTrigger("Activate");
    });
    sequence->Append(CountUp(engine, total->Text, static_cast<int>(sum), _animTotalScoreRaiseDuration));
    sequence->AppendInterval(_animScoreEndDelay);
    auto top = _topText;
    sequence->AppendCallback([this, total, top] {
        _totalSequence = nullptr;
        if (total->Transform) Dispose(total->Transform);
        if (top && top->Object()) Dispose(top->Object()->shared_from_this());
        if (AnimationFinishedAction) AnimationFinishedAction();
    });
}

// The text grows for 1 s, holds for 1.5 s and shrinks for 1 s, so the finished action comes after
// 3.5 s. Its scale is zeroed first so that it does not show at full size before growing.
void CardsBehaviour::ShowJackpotAnimation(const std::shared_ptr<JackpotTextBehaviour>& jackpot) {
    if (!GetEngine() || !jackpot || !jackpot->Object()) return;
    auto sequence = NewSequence();
    auto object = jackpot->Object()->shared_from_this();
    auto rect = Platform::UI::RectOf(*object);
    rect->SetLocalScale({0, 0, 0});
    auto up = Tweens::ScaleTo(*rect, {1, 1, 1}, 1.0);
    up->SetEase(Ease::InCubic);
    auto down = Tweens::ScaleTo(*rect, {0, 0, 0}, 1.0);
    down->SetEase(Ease::OutCubic);
    sequence->Append(up).AppendInterval(1.5).Append(down);
    sequence->AppendCallback([this, object] {
        _totalSequence = nullptr;
        Dispose(object);
        if (AnimationFinishedAction) AnimationFinishedAction();
    });
}

// Stops a round-end sequence in the middle: its final step does not run, so
// AnimationFinishedAction is not called. Flights are not affected.
void CardsBehaviour::CleanTweens() {
    if (_totalSequence) _totalSequence->Kill(false);
    _totalSequence = nullptr;
}

void CardsBehaviour::OnPointerClick(const Platform::UI::PointerEventData& data) {
    if (PointerClickAction) PointerClickAction(data);
}

void CardsBehaviour::OnDestroy() {
    // The sequences go first because their callbacks capture this object; after that the actions
    // and the shared views can be released, and the base class comes last.
    CleanTweens();
    for (auto& flight : _flights)
        if (flight) flight->Kill(false);
    _flights.clear();
    AnimationFinishedAction = nullptr;
    PointerClickAction = nullptr;
    DestroyElementAction = nullptr;
    _bingoChest = nullptr;
    _topText = nullptr;
    VeltraUIComponentBehaviour::OnDestroy();
}

}  // namespace Project::UI::Game

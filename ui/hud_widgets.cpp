/*
 * Drives small pieces of the run's interface: a fruit match counter, a sliding ribbon message, a
 * shaking counter and two progress bars. Display and ShakeElements work from positions saved in
 * Start and Awake, so that set-up has to come first. ProgressLevel polls LevelManager each frame
 * during an endless run, whereas the other widgets wait to be called. Delayed calls go by method
 * name, and the static registrations at the end tie those names, along with the fields, to each
 * component type.
 */
#include "ui/hud_widgets.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/render/material.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"
#include "progression/achieves_manager.h"
#include "run/base/hf_maths.h"
#include "run/game_controll.h"
#include "run/level_manager.h"
#include "ui/gui_manager.h"
#include "ui/ui_util.h"

using namespace engine;
using namespace ui_util;

namespace {

// The result indexes both colors and sprites, so those lists must keep this order. For an unknown
// name, -1 tells Activate to leave the painting alone.
int FruitIndex(const std::string& type) {
    if (type == "Watermelon") return 0;
    if (type == "Blueberry") return 1;
    if (type == "Orange") return 2;
    return -1;
}

}  // namespace

// --- CornerFruit ---------------------------------------------------------------------------

void CornerFruit::Awake() {
    if (!animator) animator = Ref<Animator>(GetComponent<Animator>());
}

void CornerFruit::Trigger(const char* name) {
    if (animator) animator->SetTrigger(name);
}

// enabledUpTo is a limit on the image index, not a number of matches: 4 turns images 2 and 3 on
// and 4 and 5 off. Images 0 and 1 are not switched here, as even a single match uses them.
void CornerFruit::Layout(float scale, Vector3 position, int enabledUpTo) {
    if (fruits) {
        fruits->SetLocalScale(Vector3(scale, scale, scale));
        fruits->SetLocalPosition(position);
    }
    for (size_t i = 2; i < matches.size() && i < 6; ++i)
        if (matches[i]) matches[i]->SetEnabled(static_cast<int>(i) < enabledUpTo);
}

void CornerFruit::Activate(const std::string& type, int count) {
    Trigger("Activate");
    if (count == 3) {
        Layout(match3s, match3p, 6);
        SetLabel(number, "x3");
        Trigger("IsLast");
    } else if (count == 2) {
        Layout(match2s, match2p, 4);
        SetLabel(number, "x2");
    } else if (count == 1) {
        Layout(match1s, match1p, 2);
        SetLabel(number, "x1");
    }
    const int f = FruitIndex(type);
    // An unknown type stops here, after the layout has changed, so the earlier colours and sprites
    // stay.
    if (f < 0) return;
    for (size_t b = 0; b < 2 && b < bars.size(); ++b)
        if (bars[b] && static_cast<size_t>(f) < colors.size()) bars[b]->color = colors[f];
    // Two images belong to each match: a count of 2 repaints images 0 to 3.
    for (int i = 0; i < 2 * count && i < static_cast<int>(matches.size()); ++i)
        if (matches[i] && static_cast<size_t>(f) < sprites.size()) matches[i]->sprite = sprites[f];
}

// Goes back to the single-match layout with an empty label. Sprites and colours stay until the
// next Activate.
void CornerFruit::ResetMatch() {
    Layout(match1s, match1p, 2);
    SetLabel(number, "");
    Trigger("IsLast");
}

void CornerFruit::TestActivate() {
    static const char* kNames[] = {"Watermelon", "Blueberry", "Orange"};
    // typeofFruit must lie in 0 to 2, as it indexes kNames directly; kNames keeps the order of
    // FruitIndex.
    Activate(kNames[static_cast<int>(typeofFruit)], amtMatch);
}

// --- MoveCorner ----------------------------------------------------------------------------

void MoveCorner::Start() {
    if (textTransform) {
        initPosText = textTransform->transform()->localPosition();
        // Parked 300 units to the right; Display slides it back to initPosText.x, so the rest
        // position has to be read before this shift.
        textTransform->transform()->SetLocalPosition(initPosText + Vector3(300, 0, 0));
    }
    if (start && finish) vector = start->position() - finish->position();
    if (ribbon) {
        if (auto* rect = dynamic_cast<RectTransform*>(ribbon.get()); rect && canvas) {
            if (auto* canvasRect = dynamic_cast<RectTransform*>(canvas->transform())) {
                Rect r = canvasRect->rect();
                // The width is half the canvas diagonal: an 800 by 600 canvas gives 1000 / 2 =
                // 500.
                rect->SetSizeDelta({std::sqrt(r.width * r.width + r.height * r.height) / 2.0f, 70});
            }
        }
        if (start) ribbon->SetPosition(start->position());
        if (finish && start) {
            // Needs the ribbon already at start, since the direction is measured from its
            // position. Keeping only z and w and normalizing leaves a turn about the z axis alone,
            // so the ribbon is not tilted out of the canvas plane.
            Quaternion look = Quaternion::LookRotation(finish->position() - ribbon->position(), ribbon->up());
            ribbon->SetRotation(Quaternion(0, 0, look.z, look.w).Normalized());
        }
    }
}

void MoveCorner::ResetCoolDown() {
    coolDown = true;
}

void MoveCorner::Display(const std::string& text, int colorId) {
    // coolDown is true while the ribbon is free. A message that arrives during another one is
    // dropped, not queued.
    if (!coolDown) return;
    coolDown = false;
    const Color colour = colorId >= 0 && static_cast<size_t>(colorId) < ribbonColors.size()
                             ? ribbonColors[colorId]
                             : Color(1, 1, 1, 1);
    if (ribbon && start && finish) {
        ribbon->SetPosition(start->position());
        Tween::Move(ribbon.get(), finish->position(), enterTime).SetEase(Ease::InOutCubic);
        Ref<Transform> r = ribbon;
        // vector points from finish back to start, so subtracting it carries the ribbon on beyond
        // finish in the same direction. With start at x = 1000 and finish at 800, vector is 200
        // and the ribbon ends at 580.
        const Vector3 past = finish->position() - vector * 1.1f;
        const float exit = exitTime;
        // Both moves are created in this call, so waitTime counts from the call and not from the
        // end of the entry.
        Tween::Move(ribbon.get(), past, exit).SetEase(Ease::InOutCubic).SetDelay(waitTime);
        if (Image* img = ribbon->GetComponent<Image>()) {
            // With a material the colour goes into its _Color2 property; the image's own colour is
            // used only without one.
            if (img->material)
                img->material->SetColor("_Color2", colour);
            else
                img->color = colour;
        }
    }
    if (textTransform) {
        if (Text* label = textTransform->GetComponent<Text>()) label->SetText(text);
        Tween::LocalMoveX(textTransform->transform(), initPosText.x, enterTime + 0.15f)
            .SetEase(Ease::InOutCubic);
    }
    if (textBox)
        if (Image* img = textBox->GetComponent<Image>()) img->color = colour;
    // Called by name, so the string must match the registration of ResetCoolDown below. If the
    // reset never ran, Display would ignore every later message.
    Invoke("ResetCoolDown", enterTime + waitTime + exitTime);
}

void MoveCorner::Test() {
    Display("TESTING", 0);
}

// --- Shake ---------------------------------------------------------------------------------

void Shake::Awake() {
    elements.clear();
    for (RectTransform* rt : GetComponentsInChildren<RectTransform>(true)) elements.emplace_back(rt);
    childrenInitPositions.assign(4, Vector2());
    // Rest positions are captured once, ahead of any shake. The last transform found is left out
    // and at most four are used: three transforms give two positions, five or more give four.
    for (size_t i = 0; i + 1 < elements.size() && i < 4; ++i)
        childrenInitPositions[i] = elements[i]->anchoredPosition();
    if (!number) number = Ref<Text>(GetComponentInChildren<Text>(true));
}

void Shake::ShakeElements(int count) {
    for (size_t i = 0; i + 1 < elements.size() && i < 4; ++i) {
        RectTransform* rt = elements[i].get();
        if (!rt) continue;
        // Stops a running shake and returns to rest first; otherwise a second call in mid-shake
        // would start from a displaced position and the element could drift.
        Tween::Kill(rt->gameObject());
        rt->SetAnchoredPosition(childrenInitPositions[i]);
        Ref<Shake> self(this);
        flag = true;
        // The tween works through a getter and a setter, so SetTarget is what ties it to the
        // object for Tween::Kill above to find.
        Tween::Shake([rt] { return rt->anchoredPosition3D(); },
                     [rt](Vector3 v) { rt->SetAnchoredPosition3D(v); }, 0.2f, Vector3(strength, strength, 0),
                     vibrato, random, false, true)
            .SetTarget(rt->gameObject())
            .OnComplete([self] {
                if (self) self->flag = false;
            });
    }
    animalCount = count;
    SetLabel(number, Str("x", count));
    LevelManager* level = LevelManager::Existing();
    GameControll* hub = GameControll::instance.get();
    if ((!level || !level->isTutorial) && hub && hub->allowDataCollection() && hub->_achievesManager)
        hub->_achievesManager->haveThundroveAchievementReport(count);
}

// --- ProgressLevel -------------------------------------------------------------------------

void ProgressLevel::Start() {
    GameControll* hub = GameControll::instance.get();
    LevelManager* levelManager = LevelManager::Existing();
    GUIManager* gui = GUIManager::Instance();
    const int current = hub ? hub->currentLevel : 0;
    // The list may lack the level (an endless run, a level added later): the bar then has no end.
    if (slider) {
        if (current >= 0 && static_cast<size_t>(current) < levelDistances.size())
            slider->SetMaxValue(static_cast<float>(levelDistances[current]));
    }
    const bool endless = levelManager && levelManager->endless;
    if (endless) {
        if (gui) {
            SetActive(gui->orbesUI, true);
            SetLabel(gui->orbesAmountText, Str("X ", PlayerPrefs::GetInt("EndlessFlags", 0)));
            for (auto& crystal : gui->UIGameCrystals)
                if (crystal) crystal->gameObject()->SetActive(false);
        }
        // Replaces any per-level maximum set above: in endless mode the bar ends at the stored
        // best distance.
        if (slider) slider->SetMaxValue(static_cast<float>(PlayerPrefs::GetInt("EndlessNewRecordYards", 0)));
        SetLabel(level, Lang("Endless"));
    } else {
        if (gui) {
            SetActive(gui->orbesUI, false);
            for (auto& crystal : gui->UIGameCrystals)
                if (crystal) crystal->gameObject()->SetActive(true);
        }
        SetLabel(level,
                 localisation::JoinText(Lang("Level"), levelManager ? levelManager->currentLevel : current));
    }
}

void ProgressLevel::Update() {
    LevelManager* levelManager = LevelManager::Existing();
    if (!levelManager || !levelManager->endless) return;
    currentYards = static_cast<int>(levelManager->DistanceTraveled);
    // shaking is a latch: without it, every frame beyond the record would start another repeating
    // call. With a record of 1500 this fires at 1501, and the first shake follows a second later.
    if (currentYards > PlayerPrefs::GetInt("EndlessNewRecordYards", 0) && !shaking) {
        if (colorBarraFuera) TweenColor(colorBarraFuera.get(), Color(0.76f, 0.07f, 0.07f, 1), 0.1f);
        if (colorBarra) TweenColor(colorBarra.get(), Color(0.901f, 0, 0, 1), 0.1f);
        InvokeRepeating("ShakeYardsBar", 1, 1);
        shaking = true;
    }
}

void ProgressLevel::ShakeYardsBar() {
    // At 0.3 s each shake ends before the next one-second repeat begins.
    if (slider) Tween::ShakePosition(slider->transform(), 0.3f, Vector3(10, 10, 0), 15, 40, false, true);
}

// --- ProgressBar ---------------------------------------------------------------------------

void ProgressBar::UpdateBar(float currentValue, float minValue, float maxValue) {
    // The remapped value becomes the x scale alone, so the bar changes in length and not in
    // thickness. No clamp is applied here: whatever Remap returns is used as it is.
    newPercent_ = HFMaths::Remap(currentValue, minValue, maxValue, 0, 1);
    newLocalScale_ = Vector3(newPercent_, 1, 1);
    if (ForegroundBar) ForegroundBar->SetLocalScale(newLocalScale_);
}

namespace {

// These constants exist for their initializers: building them during static initialization
// registers the types, and nothing reads them afterwards.
const auto regCorner = ComponentType<CornerFruit>("CornerFruit")
                           .Field("typeofFruit", &CornerFruit::typeofFruit)
                           .Field("amtMatch", &CornerFruit::amtMatch)
                           .Field("sprites", &CornerFruit::sprites)
                           .Field("colors", &CornerFruit::colors)
                           .Field("bars", &CornerFruit::bars)
                           .Field("fruits", &CornerFruit::fruits)
                           .Field("number", &CornerFruit::number)
                           .Field("match1s", &CornerFruit::match1s)
                           .Field("match2s", &CornerFruit::match2s)
                           .Field("match3s", &CornerFruit::match3s)
                           .Field("match1p", &CornerFruit::match1p)
                           .Field("match2p", &CornerFruit::match2p)
                           .Field("match3p", &CornerFruit::match3p)
                           .Field("matches", &CornerFruit::matches)
                           .Method("TestActivate", &CornerFruit::TestActivate)
                           .Method("ResetMatch", &CornerFruit::ResetMatch);
const auto regMove = ComponentType<MoveCorner>("MoveCorner")
                         .Field("ribbonColors", &MoveCorner::ribbonColors)
                         .Field("finish", &MoveCorner::finish)
                         .Field("start", &MoveCorner::start)
                         .Field("ribbon", &MoveCorner::ribbon)
                         .Field("textBox", &MoveCorner::textBox)
                         .Field("textTransform", &MoveCorner::textTransform)
                         .Field("canvas", &MoveCorner::canvas)
                         .Field("enterTime", &MoveCorner::enterTime)
                         .Field("waitTime", &MoveCorner::waitTime)
                         .Field("exitTime", &MoveCorner::exitTime)
                         .Method("Test", &MoveCorner::Test)
                         .Method("ResetCoolDown", &MoveCorner::ResetCoolDown);
const auto regShake = ComponentType<Shake>("Shake")
                          .Field("number", &Shake::number)
                          .Field("strength", &Shake::strength)
                          .Field("vibrato", &Shake::vibrato)
                          .Field("random", &Shake::random);
const auto regProgress = ComponentType<ProgressLevel>("ProgressLevel")
                             .Field("slider", &ProgressLevel::slider)
                             .Field("level", &ProgressLevel::level)
                             .Field("levelDistances", &ProgressLevel::levelDistances)
                             .Field("colorBarra", &ProgressLevel::colorBarra)
                             .Field("colorBarraFuera", &ProgressLevel::colorBarraFuera)
                             .Method("ShakeYardsBar", &ProgressLevel::ShakeYardsBar);
const auto regBar = ComponentType<ProgressBar>("ProgressBar")
                        .Field("ForegroundBar", &ProgressBar::ForegroundBar)
                        .Field("PlayerID", &ProgressBar::PlayerID);

}  // namespace

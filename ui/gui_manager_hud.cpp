// The run HUD: the fruit-match row, the corner ribbon, the power-up timer, the herd counter.
#include "engine/core/log.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "run/game_controll.h"
#include "run/level_manager.h"
#include "ui/gui_manager.h"
#include "ui/hud_widgets.h"
#include "ui/ui_util.h"
#include "world/effect_visual_controller.h"
#include "world/sfx_controll.h"

using namespace engine;
using namespace ui_util;

// Counts one picked fruit into the row of three. The count goes up first, then a fruit that
// differs from lastMatch clears the row and counts as 1 again, so Orange, Orange, Blueberry ends
// with a single Blueberry. An unlisted tag leaves the icon null but still counts.
void GUIManager::UpdateMatches(const std::string& fruitTag) {
    if (matchCount == 0) ResetMatches();
    matchCount += 1;
    if (GameControll* hub = Hub(); hub && hub->_sfxControll) hub->_sfxControll->PlayMatcher(matchCount);

    Ref<Sprite> icon;
    if (fruitTag == "Watermelon" && !matchesTypes.empty())
        icon = matchesTypes[0];
    else if (fruitTag == "Blueberry" && matchesTypes.size() > 1)
        icon = matchesTypes[1];
    else if (fruitTag == "Orange" && matchesTypes.size() > 2)
        icon = matchesTypes[2];

    bool showIcon = true;
    if (!lastMatch.empty() && lastMatch != fruitTag) {
        ResetMatches();
        matchCount = 1;
    } else if (matchCount < 1 || matchCount > 3) {
        showIcon = false;
    }
    // The count is at least 1 here, so the index cannot wrap below zero; the third fruit lands in
    // matches[2].
    if (showIcon && static_cast<size_t>(matchCount - 1) < matches.size() && matches[matchCount - 1]) {
        Image* img = matches[matchCount - 1].get();
        Tween::PunchScale(img->transform(), img->transform()->localScale() * 0.3f, 0.3f, 2, 0.5f);
        img->sprite = icon;
        img->gameObject()->SetActive(true);
    }
    if (cornerFruit) cornerFruit->Activate(fruitTag, matchCount);
    if (matchCount == 3) {
        int colour = 0;
        if (fruitTag == "Blueberry")
            colour = 1;
        else if (fruitTag == "Orange")
            colour = 3;
        if (cornerMessage) cornerMessage->Display(localisation::TextOrEmpty(Lang("MSG_Match")), colour);
        afterMatchCo = StartRoutine(AfterMatch());
    }
    // Set on a third match as well. That leftover tag does no harm, because AfterMatch zeroes the
    // count and the next pick then goes through ResetMatches, which clears it before the
    // comparison.
    lastMatch = fruitTag;
}

Routine GUIManager::AfterMatch() {
    matchCount = 0;
    lastMatch.clear();
    co_await WaitForSeconds(0.3);
    ResetMatches();
}

// Also stops a pending AfterMatch, which would otherwise wipe a new row that began during its
// wait.
void GUIManager::ResetMatches() {
    StopRoutine(afterMatchCo);
    for (auto& img : matches) {
        if (!img) continue;
        Tween::Kill(img->gameObject());
        img->gameObject()->SetActive(false);
        img->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
    }
    lastMatch.clear();
    matchCount = 0;
    if (!matches.empty() && matches[0]) SetLocalPosition2D(matches[0]->transform(), match1IniPos);
    if (matches.size() > 2 && matches[2]) SetLocalPosition2D(matches[2]->transform(), match2IniPos);
}

// Leaves the row's icons as they are; with the count at 0, the next UpdateMatches hides them.
void GUIManager::ResetCorner() {
    if (matchCount <= 0) return;
    matchCount = 0;
    if (cornerFruit) cornerFruit->ResetMatch();
    lastMatch.clear();
}

void GUIManager::SetCornerMessage(const localisation::UIText& message, int colour) {
    if (cornerMessage) cornerMessage->Display(localisation::TextOrEmpty(message), colour);
}

void GUIManager::PowTimeLeft(float duration, const std::string& kind) {
    SetActive(currentPow, true);
    if (currentPowBar) currentPowBar->gameObject()->SetActive(true);
    if (currentPow) {
        if (Image* icon = currentPow->GetComponent<Image>()) {
            if (kind == "ExtraJump" && !powImages.empty())
                icon->sprite = powImages[0];
            else if (kind == "Invulnerability" && powImages.size() > 1)
                icon->sprite = powImages[1];
        }
    }
    // Despite its name this holds the end time: a power-up of 8 seconds taken at time 10 stores
    // 18.
    powStartTime = Time::time() + duration;
    // One timer reads powStartTime; a newer power-up takes over the running one.
    StopRoutine(powTimer_);
    powTimer_ = StartRoutine(PowTimer());
}

Routine GUIManager::PowTimer() {
    // The loop below only ever turns the bar yellow or red, so green has to be restored here for
    // each new timer.
    if (currentPowBar) currentPowBar->color = Color(0, 1, 0, 1);
    powTotal_ = powStartTime - Time::time();
    while (true) {
        co_await WaitForEndOfFrame();
        const float now = Time::time();
        if (now >= powStartTime - 1e-4f) {
            SetActive(currentPow, false);
            if (currentPowBar) currentPowBar->gameObject()->SetActive(false);
            if (powFlashing_) {
                CancelInvoke("FlashLabel");
                // Lowered so that the next power-up can start its own flashing.
                powFlashing_ = false;
            }
            co_return;
        }
        // The share of time left: with a total of 8 seconds, 4 left gives 0.5 and a yellow bar, 2
        // left gives 0.25 and a red one.
        const float fill = powTotal_ > 0 ? (powStartTime - now) / powTotal_ : 0.0f;
        if (currentPowBar) {
            currentPowBar->fillAmount = fill;
            if (fill <= 0.33f)
                currentPowBar->color = Color(1, 0, 0, 1);
            else if (fill <= 0.66f)
                currentPowBar->color = Color(1, 1, 0, 1);
        }
        // The red phase flashes the effect through one repeating call, not one call per frame.
        LevelManager* level = Level();
        if (fill <= 0.33f && level && level->powerUpEffect && !powFlashing_) {
            InvokeRepeating("FlashLabel", 0.4f, 0.1f);
            powFlashing_ = true;
        }
    }
}

// Each call flips the effect's visibility; the level is looked up anew because the repeating call
// may outlast it.
void GUIManager::FlashLabel() {
    LevelManager* level = Level();
    if (!level || !level->powerUpEffect) return;
    GameObject* effect = level->powerUpEffect->gameObject();
    effect->SetActive(!effect->activeSelf());
}

void GUIManager::DesactivatePowTime() {
    SetActive(currentPow, false);
    if (currentPowBar) {
        currentPowBar->gameObject()->SetActive(false);
        // Full again, since PowTimer first writes the fill only at the end of a frame.
        currentPowBar->fillAmount = 1;
    }
}

void GUIManager::UpdateThundroveCounter(int count) {
    if (cornerThundrove) cornerThundrove->ShakeElements(count);
}

void GUIManager::HideGamePlayElements() {
    if (InTutorial()) return;
    SetActive(gameplayElements, false);
    if (cornerFruit) cornerFruit->ResetMatch();
}

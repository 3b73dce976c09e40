/*
 * Registers four demo components with the engine's type registry during static initialisation and
 * defines what they do. Their Start methods set things going: an endless routine toggles an
 * object, looping tweens move and turn another, and the language switch fills its labels. After
 * that, Next moves the shared text tables on by one language and Refresh copies the new texts into
 * the labels.
 */
#include "apps/demo/demo_components.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace demo {

namespace {
const auto kLifecycle = ComponentType<DemoLifecycle>("DemoLifecycle");
const auto kBlinker = ComponentType<DemoBlinker>("DemoBlinker")
                          .Field("target", &DemoBlinker::target)
                          .Field("period", &DemoBlinker::period);
const auto kBobber = ComponentType<DemoBobber>("DemoBobber")
                         .Field("height", &DemoBobber::height)
                         .Field("duration", &DemoBobber::duration)
                         .Field("spinSeconds", &DemoBobber::spinSeconds);
}  // namespace

void DemoLifecycle::Awake() {
    Log::Info(Str("demo: ", name(), " Awake"));
}
void DemoLifecycle::OnEnable() {
    Log::Info(Str("demo: ", name(), " OnEnable"));
}
void DemoLifecycle::Start() {
    Log::Info(Str("demo: ", name(), " Start at frame ", Time::frameCount()));
}
void DemoLifecycle::OnDisable() {
    Log::Info(Str("demo: ", name(), " OnDisable"));
}
void DemoLifecycle::OnDestroy() {
    Log::Info(Str("demo: ", name(), " OnDestroy"));
}

void DemoBlinker::Start() {
    // The period is copied into the routine here, so changing the field later does not alter a
    // running blink.
    StartRoutine(Blink(period));
}

Routine DemoBlinker::Blink(float seconds) {
    for (;;) {
        // Waiting comes first: with a period of 0.5 the first toggle happens about half a second
        // after Start.
        co_await WaitForSeconds(seconds);
        if (target) target->SetActive(!target->activeSelf());
        // Counts passes of the loop, including those with no target set.
        ++blinks;
    }
}

void DemoBobber::Start() {
    Vector3 p = transform()->localPosition();
    // Both ends are fixed at Start: from y = 1 with height 0.5 the object swings between 1 and
    // 1.5.
    Tween::LocalMoveY(transform(), p.y + height, duration)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
    // Zero or less turns the spin off. A full 360 degrees at linear ease keeps the speed even from
    // one loop to the next.
    if (spinSeconds > 0)
        Tween::LocalRotate(transform(), Vector3{0, 360, 0}, spinSeconds, RotateMode::FastBeyond360)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Incremental);
}

}  // namespace demo

#include "engine/ui/graphic.h"
#include "localisation/ui_hashtable_lang.h"
#include "localisation/ui_text.h"

namespace demo {
namespace {
const auto kSwitch = ComponentType<DemoLanguageSwitch>("DemoLanguageSwitch")
                         .Field("texts", &DemoLanguageSwitch::texts)
                         .Field("labels", &DemoLanguageSwitch::labels)
                         .Field("keys", &DemoLanguageSwitch::keys)
                         .Field("languageName", &DemoLanguageSwitch::languageName)
                         .Method("Next", &DemoLanguageSwitch::Next);

// Entry n - 1 names table n, so the order must match the setters listed in Next.
const char* const kLanguageNames[] = {"English", "Español", "한국어",   "Deutsch",  "Português", "Italiano",
                                      "Русский", "Türkçe",  "繁體中文", "简体中文", "日本語"};
}  // namespace

void DemoLanguageSwitch::Start() {
    Refresh();
}

void DemoLanguageSwitch::Next() {
    if (!texts) return;
    using Op = void (UIHashtableLang::*)();
    static const Op ops[] = {&UIHashtableLang::SetEnglish,
                             &UIHashtableLang::SetSpanish,
                             &UIHashtableLang::SetKorean,
                             &UIHashtableLang::SetGerman,
                             &UIHashtableLang::SetPortuguese,
                             &UIHashtableLang::SetItalian,
                             &UIHashtableLang::SetRussian,
                             &UIHashtableLang::SetTurkish,
                             &UIHashtableLang::SetChineseTRaditional,
                             &UIHashtableLang::SetChineseSimplified,
                             &UIHashtableLang::SetJapanese};
    int current = texts->Tables()->CurrentNumber();  // 1 to 11; 0 for none
    // Korean is 3, giving index 3, German; 11 wraps to index 0, English, and so does 0 for no
    // table.
    int next = current % 11;                         // index of the following language
    (texts.get()->*ops[next])();
    Refresh();
}

void DemoLanguageSwitch::Refresh() {
    if (!texts) return;
    // Labels and keys pair up by position; the extra entries of the longer list are ignored, and
    // unset labels are skipped.
    for (size_t i = 0; i < labels.size() && i < keys.size(); ++i)
        if (labels[i]) labels[i]->SetText(texts->GetUITextTutorial(keys[i]));
    int n = texts->Tables()->CurrentNumber();
    // With no table chosen, n is 0 and the name label keeps its old text.
    if (languageName && n >= 1 && n <= 11) languageName->SetText(kLanguageNames[n - 1]);
}

}  // namespace demo

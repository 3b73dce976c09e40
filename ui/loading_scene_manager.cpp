/*
 * Loads a scene behind a progress bar and moves on from the splash and start screens. The static
 * LoadScene records the target and opens the loading scene, where a LoadingSceneManager picks the
 * target up in Start and runs LoadAsynchronously. That routine and Update work as a pair: the
 * routine sets _fillTarget from the load's progress, Update moves the bar towards it, and the
 * routine waits for the bar to arrive before it lets the new scene in.
 */
#include "ui/loading_scene_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "run/base/hf_fade.h"
#include "ui/gui_manager.h"

using namespace engine;

void LoadingSceneManager::LoadScene(const std::string& sceneToLoad) {
    // The name is static because the component that reads it belongs to a scene not yet loaded. It
    // is stored even when the empty screen name below stops the call.
    _sceneToLoad = sceneToLoad;
    if (LoadingScreenSceneName.empty()) return;
    SceneManager::LoadScene(SceneManager::SceneExists(LoadingScreenSceneName) ? LoadingScreenSceneName
                                                                              : sceneToLoad);
}

Image* LoadingSceneManager::Bar() const {
    return LoadingProgressBar ? LoadingProgressBar->GetComponent<Image>() : nullptr;
}

void LoadingSceneManager::Start() {
    // Keeps the text set in the scene so that LoadAsynchronously can put it back when it resets
    // the display.
    if (LoadingText) _loadingTextValue = LoadingText->text();
    if (!_sceneToLoad.empty()) StartRoutine(LoadAsynchronously());
}

void LoadingSceneManager::Update() {
    Image* bar = Bar();
    if (!bar) return;
    const float step = Time::deltaTime() * ProgressBarSpeed;
    float fill = bar->fillAmount;
    // min and max stop the bar exactly on the target instead of stepping over it, which the exact
    // comparison in LoadAsynchronously depends on. At speed 2 and a frame of 0.02 s the step is
    // 0.04, so 0.98 becomes 1 and not 1.02.
    fill = fill < _fillTarget ? std::min(_fillTarget, fill + step) : std::max(_fillTarget, fill - step);
    bar->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

Routine LoadingSceneManager::LoadAsynchronously() {
    GUIManager* gui = GUIManager::Instance();
    if (gui && gui->Fader) {
        gui->Fader->gameObject()->SetActive(true);
        gui->Fader->color = Color(0, 0, 0, 1);
        gui->FaderOn(false, ExitFadeDuration);
    }
    // Starts transparent so that the fade to 1 further down has something to show.
    if (LoadingCompleteAnimation) LoadingCompleteAnimation->alpha = 0;
    if (Image* bar = Bar()) bar->fillAmount = 0;
    if (LoadingText) LoadingText->SetText(_loadingTextValue);

    _asyncOperation = SceneManager::LoadSceneAsync(_sceneToLoad, LoadSceneMode::Single);
    // Holds the finished scene back, which leaves time for the bar, the closing animation and the
    // fade.
    _asyncOperation->allowSceneActivation = false;
    // From 0.9 on the load counts as ready; the rest of the bar is filled by setting the target to
    // 1 below.
    while (_asyncOperation->progress() < 0.9f) {
        _fillTarget = _asyncOperation->progress();
        co_await NextFrame();
    }
    // Bar() is looked up again after every frame, so a missing bar ends the wait instead of
    // blocking the load.
    _fillTarget = 1;
    while (Bar() && Bar()->fillAmount != _fillTarget) co_await NextFrame();
    if (LoadingCompleteAnimation) LoadingCompleteAnimation->gameObject()->SetActive(true);
    if (LoadingProgressBar) StartRoutine(HFFade::FadeCanvasGroup(LoadingProgressBar, 0.1f, 0));
    if (LoadingAnimation) StartRoutine(HFFade::FadeCanvasGroup(LoadingAnimation, 0.1f, 0));
    if (LoadingCompleteAnimation) StartRoutine(HFFade::FadeCanvasGroup(LoadingCompleteAnimation, 0.1f, 1));
    // The scene is activated after both waits, 0.5 + 0.2 = 0.7 s after the bar is full at the
    // default values. It has to come last because a Single load replaces this scene and would cut
    // the fade short.
    co_await WaitForSeconds(LoadCompleteDelay);
    if (GUIManager* g = GUIManager::Instance()) g->FaderOn(true, ExitFadeDuration);
    co_await WaitForSeconds(ExitFadeDuration);
    _asyncOperation->allowSceneActivation = true;
}

void SplashScreen::Start() {
    if (GUIManager* gui = GUIManager::Instance()) gui->FaderOn(false, 1);
    // A delay of 1 or less starts no routine, so the splash then does not move on by itself. With
    // the default of 2 the next scene loads about 3 s after Start: 2 s of waiting and 1 s of
    // fading.
    if (AutoSkipDelay > 1) {
        _delayAfterClick = AutoSkipDelay;
        StartRoutine(LoadFirstLevel());
    }
}

Routine SplashScreen::LoadFirstLevel() {
    co_await WaitForSeconds(_delayAfterClick);
    if (GUIManager* gui = GUIManager::Instance()) gui->FaderOn(true, 1);
    // Matches the fade length passed to FaderOn above; change the two together.
    co_await WaitForSeconds(1.0);
    SceneManager::LoadScene(FirstLevel);
}

void StartScreen::Update() {
    if (Input::GetButtonDown("MainAction")) GoToLevel();
}

void StartScreen::GoToLevel() {
    // Goes through the static loader, so this screen needs no LoadingSceneManager in its own
    // scene.
    LoadingSceneManager::LoadScene(NextLevelName);
}

namespace {

const auto regLoader = ComponentType<LoadingSceneManager>("LoadingSceneManager")
                           .Field("LoadingText", &LoadingSceneManager::LoadingText)
                           .Field("LoadingProgressBar", &LoadingSceneManager::LoadingProgressBar)
                           .Field("LoadingAnimation", &LoadingSceneManager::LoadingAnimation)
                           .Field("LoadingCompleteAnimation", &LoadingSceneManager::LoadingCompleteAnimation)
                           .Field("StartFadeDuration", &LoadingSceneManager::StartFadeDuration)
                           .Field("ProgressBarSpeed", &LoadingSceneManager::ProgressBarSpeed)
                           .Field("ExitFadeDuration", &LoadingSceneManager::ExitFadeDuration)
                           .Field("LoadCompleteDelay", &LoadingSceneManager::LoadCompleteDelay);
const auto regSplash = ComponentType<SplashScreen>("SplashScreen")
                           .Field("FirstLevel", &SplashScreen::FirstLevel)
                           .Field("AutoSkipDelay", &SplashScreen::AutoSkipDelay);
const auto regStart = ComponentType<StartScreen>("StartScreen")
                          .Field("NextLevelName", &StartScreen::NextLevelName)
                          .Method("GoToLevel", &StartScreen::GoToLevel);

}  // namespace

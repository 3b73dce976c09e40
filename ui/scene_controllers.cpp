/*
 * Runs the road from the opening splash to gameplay, each scene's controller waiting a set time
 * and then loading the next. VelmoraSplash chooses between the privacy, comic and splash scenes
 * from stored flags and loads its choice on top of itself; the new scene's Start then calls
 * HandOver to clear the splash away. IntroSceneController goes on to the tutorial or gameplay, and
 * LoadLevel brings in gameplay behind the loading screen. Scene choices made from flags pass
 * through scene_road::Existing, which steps over scenes the build lacks.
 */
#include "ui/scene_controllers.h"

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/device/random.h"
#include "engine/storage/player_prefs.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tweens.h"
#include "localisation/ui_hashtable_lang.h"
#include "progression/video_ad_manager.h"
#include "run/game_controll.h"
#include "ui/ui_util.h"

using namespace engine;
using namespace ui_util;

namespace {

// Null when either the hub or its ad manager is missing, so callers test the result before each
// use.
VideoAdManager* Ads() {
    GameControll* hub = GameControll::instance.get();
    return hub ? hub->_AdManagerInstance.get() : nullptr;
}

bool Consent() {
    GameControll* hub = GameControll::instance.get();
    return hub && hub->allowDataCollection();
}

}  // namespace

namespace scene_road {

// Follows the chain until it meets a scene that exists. If "Policy" and "TB_Comic" are both
// absent, the result is "TB_SplashScene". The recursion ends because the chain has no loop, and a
// name without a successor is returned even if it does not exist.
std::string Existing(const std::string& scene) {
    if (SceneManager::SceneExists(scene)) return scene;
    std::string next;
    if (scene == "Policy")
        next = "TB_Comic";
    else if (scene == "TB_Comic")
        next = "TB_SplashScene";
    else if (scene == "TB_Tutorial")
        next = "TB_Gameplay";
    if (next.empty()) return scene;
    Log::Warning(Str("scenes: this build has no scene '", scene, "'; going on to '", next, "'"));
    return Existing(next);
}

}  // namespace scene_road

// --- VelmoraSplash -------------------------------------------------------------------------

void VelmoraSplash::Start() {
    if (QuenloLogo) {
        // The tween's callback runs 1.5 s later, when this component may be gone; the Ref lets it
        // check that before calling loadGame.
        Ref<VelmoraSplash> self(this);
        Tween::Scale(QuenloLogo.get(), Vector3(0.75f, 0.75f, 0.75f), 1.0f)
            .SetEase(Ease::OutQuad)
            .SetDelay(0.5f)
            .OnComplete([self] {
                if (self) self->loadGame();
            });
        if (Image* logo = QuenloLogo->GetComponent<Image>())
            TweenFade(logo, 1.0f, 0.5f).SetEase(Ease::OutQuad).SetDelay(0.5f);
    } else {
        // Without a logo there is no tween to wait for, so the same 1.5 s (0.5 delay plus 1.0 of
        // scaling) is timed directly. The method is looked up by the name registered at the end of
        // the file.
        Invoke("loadGame", 1.5f);
    }
    StartRoutine(PlaySound());
}

Routine VelmoraSplash::PlaySound() {
    co_await WaitForSeconds(0.25);
    if (AudioSource* source = GetComponent<AudioSource>()) source->Play();
}

void VelmoraSplash::loadGame() {
    StartRoutine(LoadRoutine());
}

Routine VelmoraSplash::LoadRoutine() {
    std::string next;
    // Both flags must be set to skip the introduction; with either one at 0 the road leads to
    // "Policy" again.
    if (PlayerPrefs::GetInt("ComicShown", 0) != 0 && PlayerPrefs::GetInt("PolicyShown", 0) != 0) {
        next = "TB_SplashScene";
    } else {
        // Read before the flag is set on the next line, otherwise the comic would count as seen on
        // the very first start. In a build without "Policy", the first start goes on to "TB_Comic"
        // and the second straight to "TB_SplashScene".
        const bool comicSeen = PlayerPrefs::GetInt("ComicShown", 0) != 0;
        PlayerPrefs::SetInt("ComicShown", 1);
        next = "Policy";
        // Without the privacy scene a later start does not sit through the comic again.
        if (!SceneManager::SceneExists("Policy") && comicSeen) next = "TB_SplashScene";
    }
    // Additive keeps the splash on screen while the next scene loads and starts, which is what
    // lets HandOver find it and fade it.
    load_ = SceneManager::LoadSceneAsync(scene_road::Existing(next), LoadSceneMode::Additive);
    load_->allowSceneActivation = false;
    // Keeps the splash up for at least 2 s however fast the load is.
    co_await WaitForSeconds(2.0);
    load_->allowSceneActivation = true;
}

void VelmoraSplash::HandOver() {
    World* world = World::Current();
    // Finds the splash by its object name, so renaming that object in the scene breaks the
    // handover. When the scene was opened without a splash, nothing is found and the call does
    // nothing.
    GameObject* splashObject = world ? world->Find("VelmoraSplash") : nullptr;
    VelmoraSplash* splash = splashObject ? splashObject->GetComponent<VelmoraSplash>() : nullptr;
    if (!splash) return;
    if (splash->QuenloLogo) splash->QuenloLogo->gameObject()->SetActive(false);
    if (splash->QuenloBackground)
        if (Image* background = splash->QuenloBackground->GetComponent<Image>())
            TweenFade(background, 0.0f, 1.0f);
}

// --- IntroSceneController ------------------------------------------------------------------

void IntroSceneController::Start() {
    StartRoutine(Wait());
    VelmoraSplash::HandOver();
}

Routine IntroSceneController::Wait() {
    // Outlasts the 1 s background fade that HandOver starts at the same moment.
    co_await WaitForSeconds(2.0);
    // The flag is read after the wait, so a value stored in the meantime still counts.
    const std::string next = PlayerPrefs::GetInt("TutorialDone", 0) == 1 ? "TB_Gameplay" : "TB_Tutorial";
    SceneManager::LoadScene(scene_road::Existing(next));
}

// --- Comic ---------------------------------------------------------------------------------

void Comic::Start() {
    StartRoutine(Play());
    VelmoraSplash::HandOver();
}

void Comic::PlayClip(const Ref<AudioClip>& clip) {
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) return;
    // The clips share one source, so starting a clip takes the place of the one before it.
    source->SetClip(clip);
    source->Play();
}

// Counted from Start, the clips begin at 1.5, 2.84 and 4.35 s, the idle animation at 8.99 s, and
// the scene changes at 11.99 s. The waits add up, so lengthening one moves everything after it.
Routine Comic::Play() {
    co_await WaitForSeconds(1.5);
    if (comicSkeleton) comicSkeleton->gameObject()->SetActive(true);
    PlayClip(box1);
    co_await WaitForSeconds(1.34);
    PlayClip(box2);
    co_await WaitForSeconds(1.51);
    PlayClip(box4);
    co_await WaitForSeconds(4.64);
    if (comicSkeleton) comicSkeleton->SetAnimation(0, "TB_Comic_Idle", true);
    co_await WaitForSeconds(3.0);
    SceneManager::LoadScene("TB_SplashScene");
}

// --- LoadingScreen -------------------------------------------------------------------------

void LoadingScreen::Start() {
    // Started before the check for tips, so the animation also runs in a scene that has none.
    StartRoutine(Jump());
    if (playerTip.empty()) {
        Log::Warning("LoadingScreen: no tips in the scene data; the tip stays empty");
        return;
    }
    // The result indexes playerTip directly, so the upper bound must be exclusive, as it is for
    // integer ranges here.
    tip_ = Random::Range(0, static_cast<int>(playerTip.size()));
    // The order of this array ties pictures to tip numbers: tip 1 shows singleJumpAnimation, tip 4
    // newAnimal and tip 7 ShoeImage. Tip 0 and tips from 8 on have text but no picture. Reordering
    // playerTip in the scene data means reordering this list.
    const Ref<GameObject>* pictures[] = {
        &singleJumpAnimation, &holdJumpAnimation, &doubleJumpAnimation, &newAnimal, &noAnimal,
        &HelmetImage,         &ShoeImage};
    if (tip_ >= 1 && tip_ <= 7) SetActive(*pictures[tip_ - 1], true);
    if (recomendationsText)
        recomendationsText->SetText(UIHashtableLang ? UIHashtableLang->GetUITextTutorial(playerTip[tip_])
                                                    : std::nullopt);
}

Routine LoadingScreen::Jump() {
    while (true) {
        co_await WaitForSeconds(waitTime);
        // Each round has a 70 percent chance of a jump, so with a fixed waitTime the jumps still
        // come at irregular intervals.
        if (Random::Range(0.0f, 1.0f) < 0.7f && animator) animator->SetTrigger("Jump");
    }
}

// --- LoadLevel -----------------------------------------------------------------------------

void LoadLevel::Start() {
    GameControll* hub = GameControll::instance.get();
    // The automatic banner needs consent and is left out on a first run. The ShowBanner method
    // below checks consent alone.
    if (Consent() && hub && !hub->firstTime)
        if (VideoAdManager* ads = Ads()) ads->ShowBanner("TOP");
    StartRoutine(LoadRoutine());
}

Routine LoadLevel::LoadRoutine() {
    // The load begins only after this pause, so the loading screen and its tip stay up for at
    // least 2.5 s.
    co_await WaitForSeconds(2.5);
    load_ = SceneManager::LoadSceneAsync("TB_Gameplay", LoadSceneMode::Single);
    load_->allowSceneActivation = false;
    while (true) {
        if (load_->isDone()) co_return;
        // Testing allowSceneActivation makes this block run once, although the loop keeps polling
        // until the load is done. The banner is hidden first because activation replaces this
        // scene.
        if (load_->progress() >= 0.9f && !load_->allowSceneActivation) {
            if (VideoAdManager* ads = Ads()) ads->HideBanner();
            load_->allowSceneActivation = true;
        }
        // Gives control back once a frame; without it the loop would never let the load advance.
        co_await NextFrame();
    }
}

void LoadLevel::ShowBanner() {
    if (Consent())
        if (VideoAdManager* ads = Ads()) ads->ShowBanner("TOP");
}

void LoadLevel::HideBanner() {
    // Returns at once; the banner goes 3 s later, and the ad manager is looked up then, not now.
    StartRoutine(HideBannerCo());
}

Routine LoadLevel::HideBannerCo() {
    co_await WaitForSeconds(3.0);
    if (VideoAdManager* ads = Ads()) ads->HideBanner();
}

// --- NewLOader -----------------------------------------------------------------------------

void NewLOader::Update() {
    // Multiplying by the frame time keeps the spin equally fast at every frame rate: a 0.02 s
    // frame turns it by -4, a 0.01 s frame by -2.
    transform()->Rotate(Vector3(0, 0, -200.0f * Time::deltaTime()));
}

namespace {

// loadGame has to stay registered under this name, because Start passes the same string to Invoke.
const auto regSplash = ComponentType<VelmoraSplash>("VelmoraSplash")
                           .Field("QuenloLogo", &VelmoraSplash::QuenloLogo)
                           .Field("QuenloBackground", &VelmoraSplash::QuenloBackground)
                           .Field("quenloIntroSound", &VelmoraSplash::quenloIntroSound)
                           .Method("loadGame", &VelmoraSplash::loadGame);
const auto regIntro = ComponentType<IntroSceneController>("IntroSceneController");
const auto regComic = ComponentType<Comic>("Comic")
                          .Field("comicSkeleton", &Comic::comicSkeleton)
                          .Field("box1", &Comic::box1)
                          .Field("box2", &Comic::box2)
                          .Field("box3", &Comic::box3)
                          .Field("box4", &Comic::box4);
const auto regLoading = ComponentType<LoadingScreen>("LoadingScreen")
                            .Field("animator", &LoadingScreen::animator)
                            .Field("waitTime", &LoadingScreen::waitTime)
                            .Field("recomendationsText", &LoadingScreen::recomendationsText)
                            .Field("UIHashtableLang", &LoadingScreen::UIHashtableLang)
                            .Field("playerTip", &LoadingScreen::playerTip)
                            .Field("singleJumpAnimation", &LoadingScreen::singleJumpAnimation)
                            .Field("holdJumpAnimation", &LoadingScreen::holdJumpAnimation)
                            .Field("doubleJumpAnimation", &LoadingScreen::doubleJumpAnimation)
                            .Field("newAnimal", &LoadingScreen::newAnimal)
                            .Field("noAnimal", &LoadingScreen::noAnimal)
                            .Field("HelmetImage", &LoadingScreen::HelmetImage)
                            .Field("ShoeImage", &LoadingScreen::ShoeImage);
// ShowBanner and HideBanner are registered so that scene objects can call them by name;
// LoadRoutine does not go through them and talks to the ad manager itself.
const auto regLoad = ComponentType<LoadLevel>("LoadLevel")
                         .Method("ShowBanner", &LoadLevel::ShowBanner)
                         .Method("HideBanner", &LoadLevel::HideBanner);
const auto regSpinner = ComponentType<NewLOader>("NewLOader");

}  // namespace

#pragma once
// The small controllers of the scenes every start and every change of level passes through:
// the maker splash of the first scene (VelmoraSplash), the game splash "TB_SplashScene"
// (IntroSceneController), the intro comic "TB_Comic" (Comic) and the loading scene
// "TB_LoadingScreen" (LoadingScreen, LoadLevel, the NewLOader spinner).
//
// Road of a start: splash -> "Policy" (while "ComicShown" or "PolicyShown" is 0) -> "TB_Comic"
// -> "TB_SplashScene" -> "TB_Gameplay" ("TutorialDone" 1) or "TB_Tutorial". A scene of that road
// that this build lacks is stepped over to the next one, with a log line.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/time/routine.h"

namespace engine {
class Animator;
class AudioClip;
class SkeletonAnimation;
class Text;
}  // namespace engine
class UIHashtableLang;

class VelmoraSplash : public engine::Component {
public:
    engine::Ref<engine::Transform> QuenloLogo;
    engine::Ref<engine::Transform> QuenloBackground;
    engine::Ref<engine::AudioClip> quenloIntroSound;

    void Start() override;
    void loadGame();

    // The splash hand-over of the scenes that come after it: hide the logo and fade the
    // background out, when the splash object is still there.
    static void HandOver();

private:
    engine::Routine PlaySound();
    engine::Routine LoadRoutine();
    std::shared_ptr<engine::AsyncOperation> load_;
};

class IntroSceneController : public engine::Component {
public:
    void Start() override;

private:
    engine::Routine Wait();
};

class Comic : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> comicSkeleton;
    engine::Ref<engine::AudioClip> box1;
    engine::Ref<engine::AudioClip> box2;
    engine::Ref<engine::AudioClip> box3;
    engine::Ref<engine::AudioClip> box4;

    void Start() override;

private:
    engine::Routine Play();
    void PlayClip(const engine::Ref<engine::AudioClip>& clip);
};

class LoadingScreen : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    float waitTime = 2;
    engine::Ref<engine::Text> recomendationsText;
    engine::Ref<::UIHashtableLang> UIHashtableLang;
    std::vector<std::string> playerTip;
    engine::Ref<engine::GameObject> singleJumpAnimation;
    engine::Ref<engine::GameObject> holdJumpAnimation;
    engine::Ref<engine::GameObject> doubleJumpAnimation;
    engine::Ref<engine::GameObject> newAnimal;
    engine::Ref<engine::GameObject> noAnimal;
    engine::Ref<engine::GameObject> HelmetImage;
    engine::Ref<engine::GameObject> ShoeImage;

    void Start() override;
    // The tip shown; -1 before Start.
    int tipIndex() const { return tip_; }

private:
    engine::Routine Jump();
    int tip_ = -1;
};

class LoadLevel : public engine::Component {
public:
    void Start() override;
    void ShowBanner();
    void HideBanner();

    std::shared_ptr<engine::AsyncOperation> operation() const { return load_; }

private:
    engine::Routine LoadRoutine();
    engine::Routine HideBannerCo();
    std::shared_ptr<engine::AsyncOperation> load_;
};

class NewLOader : public engine::Component {
public:
    void Update() override;
};

namespace scene_road {
// The scene itself when this build has it, else the next one of the start road that it has.
std::string Existing(const std::string& scene);
}  // namespace scene_road

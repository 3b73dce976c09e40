#pragma once
// The runner kit's scene loaders: LoadingSceneManager (a loading scene with a progress bar that
// loads the scene asked for), SplashScreen (fades and goes on to its first level) and StartScreen
// (goes on at the "MainAction" button). The game's own road goes through "TB_LoadingScreen";
// these serve the kit's GotoLevel. This build ships no kit loading scene "LoadingScreen", so
// LoadScene then loads the scene asked for directly.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/time/routine.h"
#include "run/base/singleton.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class LoadingSceneManager : public engine::Component {
public:
    inline static std::string LoadingScreenSceneName = "LoadingScreen";
    inline static std::string _sceneToLoad;

    engine::Ref<engine::Text> LoadingText;
    engine::Ref<engine::CanvasGroup> LoadingProgressBar;
    engine::Ref<engine::CanvasGroup> LoadingAnimation;
    engine::Ref<engine::CanvasGroup> LoadingCompleteAnimation;
    float StartFadeDuration = 0.2f;
    float ProgressBarSpeed = 2;
    float ExitFadeDuration = 0.2f;
    float LoadCompleteDelay = 0.5f;

    static void LoadScene(const std::string& sceneToLoad);

    void Start() override;
    void Update() override;

private:
    engine::Routine LoadAsynchronously();
    engine::Image* Bar() const;
    std::shared_ptr<engine::AsyncOperation> _asyncOperation;
    float _fadeDuration = 0.5f;
    float _fillTarget = 0;
    std::string _loadingTextValue;
};

class SplashScreen : public engine::Component {
public:
    std::string FirstLevel;
    float AutoSkipDelay = 2;

    void Start() override;

private:
    engine::Routine LoadFirstLevel();
    float _delayAfterClick = 1;
};

class StartScreen : public Singleton<StartScreen> {
public:
    std::string NextLevelName;

    void Update() override;
    virtual void GoToLevel();
};

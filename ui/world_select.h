#pragma once
// The older menu screens with their own small economy, reached through their own scenes:
//   InterfaceManager, HandleItemScroll, UnlockWorldWindow  the world select ("WorldSelect"): a
//       locked world opens a window that unlocks it for world points ("WorldScore"); an open one
//       loads "T_World_" + its number.
//   MainScreen, SelectCharacterControl  the older main screen ("MainScreen"): animal cards
//       bought with a button and dragged into three herd slots ("character1" to "character3").
//   LevelSelector, SingleHighScoreManager  the runner kit's navigation buttons and its single
//       float high score ("highscore").
// Their keys are their own: "WorldScore", "MaxLevel" (opened worlds), the numeric animal keys.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"
#include "engine/ui/event_system.h"

namespace engine {
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

class UnlockWorldWindow;

class HandleItemScroll : public engine::Component {
public:
    engine::Ref<engine::GameObject> imageWorld;
    engine::Ref<engine::GameObject> imageLock;
    engine::Ref<engine::GameObject> messageText;
    engine::Ref<engine::Text> txtlevel;
    // The world's index from 0 and its unlock cost in world points: scene data.
    int typeofWorld = 0;
    int valueScore = 0;
    // Locked; a world below the stored count of opened worlds starts open.
    bool myStatus = true;
    engine::Ref<engine::GameObject> alphaBackground;
    engine::Ref<engine::GameObject> winUnlockWorld;
    std::vector<engine::Ref<engine::Sprite>> backgroundWorldActivate;

    void Start() override;
    void openLevel();
    void setBackgroundWorld();
    void setScoreValue(int valueS);
    void setMessage(std::string messageW);

    static std::string WorldScene(int typeofWorld) { return "T_World_" + std::to_string(typeofWorld + 1); }
};

class InterfaceManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> alphaBackground;
    engine::Ref<engine::GameObject> winUnlockWorld;
    engine::Ref<engine::GameObject> buttonLevelScroll;
    engine::Ref<engine::GameObject> txtScorePoints;
    engine::Ref<engine::GameObject> handleScroll;
    int scorePoints = 0;
    int coins = 0;

    void Awake() override;
    void Start() override;
    void deletePreferences();
    void setScoreValue() {}
};

class UnlockWorldWindow : public engine::Component {
public:
    engine::Ref<engine::GameObject> winUnlockWorld;
    engine::Ref<engine::GameObject> xbuttonX;
    engine::Ref<engine::GameObject> alphaBackground;
    engine::Ref<engine::GameObject> imageWorld;
    engine::Ref<engine::GameObject> txtScorePoints;
    engine::Ref<engine::GameObject> txtcoinsPoints;
    engine::Ref<engine::GameObject> messageText1;
    engine::Ref<engine::GameObject> messageText2;
    engine::Ref<engine::GameObject> particulas;
    engine::Ref<engine::GameObject> posParticulas;
    std::vector<engine::Ref<engine::Sprite>> backgroundWorldActivate;
    engine::Ref<HandleItemScroll> itemScroll;
    float timeFirst = 0.25f;
    float timeSecond = 0.25f;
    float timeThird = 0.01f;
    int typeofWorld = 0;
    int scorePointW = 0;

    void callShowWinCoroutine(int toWorld);
    // The unlock button: pays and opens the world, or closes the window when the points fall short.
    void restScorePoints();
    void hideWindowObject();
    void deactiveWindow();

private:
    engine::Routine ShowWin();
    engine::Routine OpenAfterUnlock(engine::Ref<HandleItemScroll> item);
};

class MainScreen : public engine::Component {
public:
    engine::Ref<engine::GameObject> selectThundrovePanel;
    engine::Ref<engine::Image> character1;
    engine::Ref<engine::Image> character2;
    engine::Ref<engine::Image> character3;
    engine::Ref<engine::GameObject> contentCharacters;
    std::vector<engine::Ref<engine::GameObject>> buttons;

    void Start() override;
    void Play(std::string scene);
    void ResetData();
    void MyThundrove();
    void CloseThundrove();
    void Shop() {}
    void Share() {}
    void Settings() {}

    // The piece after the first "_" ("Character_7" gives "7"); nullopt without one.
    static std::optional<std::string> AfterFirstUnderscore(const std::string& name);
};

class SelectCharacterControl : public engine::Component,
                               public engine::IPointerDownHandler,
                               public engine::IPointerEnterHandler,
                               public engine::IPointerExitHandler {
public:
    engine::Ref<engine::GameObject> currentSelection;
    engine::Ref<engine::Image> characterSelection;
    engine::Ref<engine::Image> thisCharacter;
    engine::Ref<engine::Sprite> selectedCharacter;
    std::string iDanimal;
    engine::Ref<engine::Image> target;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerEnter(const engine::PointerEventData& e) override;
    void OnPointerExit(const engine::PointerEventData& e) override;
    void BuyAnimal();

private:
    bool IsSlot() const;
    bool Dragging() const;
    void Drop();
};

class LevelSelector : public engine::Component {
public:
    std::string LevelName;

    void GoToLevel();
    void RestartLevel();
    void Resume();
    void ResetScore();
    void GoToHomeScene();
};

class SingleHighScoreManager {
public:
    static float GetHighScore();
    static bool SaveNewHighScore(float newHighscore);
    static void ResetHighScore();
};

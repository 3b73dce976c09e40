#pragma once
// TutorialManager, the manager of the tutorial scene "TB_Tutorial". The tutorial level is one
// piece (`cluster`) moved towards the herd by its mover; step triggers along it call ViewNextStep
// with their step number, and the manager holds or resumes the level, shows the lesson's piece,
// hint and instruction panel and waits for the OK. The end sets the coin balance to 100, marks the
// tutorial done and loads the game scene.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine
class MovingObject;
class Parallax;

class TutorialManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> phoneUI;
    engine::Ref<engine::GameObject> cluster;
    std::vector<engine::Ref<engine::GameObject>> levelClusters;
    int currentStep = 0;
    std::vector<engine::Ref<engine::GameObject>> instructions;
    engine::Ref<MovingObject> clusterMoving;
    std::vector<engine::Ref<engine::GameObject>> ghostUi;
    engine::Ref<engine::Image> fader;
    engine::Ref<engine::GameObject> buttonOk;
    engine::Ref<engine::GameObject> buttonOk2;
    engine::Ref<engine::Animator> tapAnim;
    engine::Ref<engine::Image> back;
    engine::Ref<engine::Text> Loading;
    int maxSteps = 0;
    // An instruction is up or the level is held; the herd shows its running dust only while false.
    bool inStep = true;
    bool canJump = false;
    float countSeconds = 0;
    std::vector<engine::Ref<Parallax>> parallaxes;
    int doneStep = -1;

    // The scene's live tutorial manager, or null (outside the tutorial, or once it has gone).
    static TutorialManager* Instance();

    void Awake() override;
    void Start() override;
    void Update() override;

    void ViewNextStep(int step);
    void GotIt();
    void EndTutorial();
    virtual void InitTutorial();
    void PauseParallax();
    void PlayParallax();

    // Fixed values of the tutorial.
    static constexpr float kRunSpeed = 10;
    static constexpr float kFastSpeed = 12;
    static constexpr float kRamp = 8;
    static constexpr float kParallaxSpeed = 4;
    static constexpr float kBackAlpha = 0.7f;
    static constexpr int kCoins = 100;

private:
    void StepDone(int _doneStep);
    void DesactiveJump();
    void ActiveJump();
    engine::Routine ShowInstruction(float duration);
    engine::Routine enableOkButton();
    engine::Routine StartingRun();
    engine::Routine EndRun();
    engine::Routine FadeIn();
    engine::Routine HideCurrentInstruction();
    void HideOk();
    void SetSpeed(float speed);
    float Speed() const;
    void Dim();
    void ClearBack();
    // The panel of a step, or null with a log line when the scene has none for it.
    engine::GameObject* Panel(int step) const;
    void SetTapFlag(const std::string& flag, bool value);

    inline static engine::Ref<TutorialManager> tutorialManager;
};

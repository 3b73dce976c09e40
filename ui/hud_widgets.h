/*
 * Declares the run HUD widgets as engine components whose references, tuning values and current
 * state sit together in public fields, most with defaults. Activate, Display, ShakeElements and
 * UpdateBar take their values as arguments, so the caller pushes the news in, while ProgressLevel
 * overrides Update and so can follow the run frame by frame. Private members are kept to
 * CornerFruit's two helpers and ProgressBar's working values.
 */
#pragma once
// The run HUD's widgets: the corner badge of the running fruit match (CornerFruit), the ribbon
// that slides short messages across the screen (MoveCorner), the herd counter (Shake) and the
// level progress slider with its endless-record variant (ProgressLevel); and the kit's plain
// ProgressBar.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
// These names are enough for the Ref members below, but a source that calls through one of them
// needs the type's own header. Transform and GameObject are used without being declared here, so
// they have to come through the included core headers.
class Animator;
class Canvas;
class Image;
class RectTransform;
class Slider;
class Sprite;
class Text;
}  // namespace engine

class CornerFruit : public engine::Component {
public:
    // The range macro names Watermelon and Orange as its two ends, values 0 to 2. An enumerator
    // added after Orange lies outside that range until the macro's upper end is moved too.
    enum class TypeofFruit { Watermelon = 0, Blueberry = 1, Orange = 2 };
    TB_NESTED_ENUM_RANGE(TypeofFruit, Watermelon, Orange)

    TypeofFruit typeofFruit = TypeofFruit::Watermelon;
    int amtMatch = 1;
    std::vector<engine::Ref<engine::Sprite>> sprites;
    std::vector<engine::Color> colors;
    std::vector<engine::Ref<engine::Image>> bars;
    engine::Ref<engine::Transform> fruits;
    engine::Ref<engine::Text> number;
    engine::Ref<engine::Animator> animator;
    // Layout takes one scale and one position, and these defaults come in the same shape for three
    // cases: the s values shrink from 1.8 through 1.4 to 1.2, and each has a p vector with z at 0.
    float match1s = 1.8f;
    float match2s = 1.4f;
    float match3s = 1.2f;
    engine::Vector3 match1p{-10.7f, -6.73f, 0};
    engine::Vector3 match2p{-11.46f, -4.34f, 0};
    engine::Vector3 match3p{-11.51f, -5.32f, 0};
    std::vector<engine::Ref<engine::Image>> matches;

    void Awake() override;
    void Activate(const std::string& type, int count);
    void ResetMatch();
    void TestActivate();

private:
    void Layout(float scale, engine::Vector3 position, int enabledUpTo);
    void Trigger(const char* name);
};

class MoveCorner : public engine::Component {
public:
    std::vector<engine::Color> ribbonColors;
    engine::Ref<engine::Transform> finish;
    engine::Ref<engine::Transform> start;
    engine::Ref<engine::Transform> ribbon;
    engine::Ref<engine::Transform> textBox;
    engine::Ref<engine::GameObject> textTransform;
    engine::Ref<engine::Canvas> canvas;
    // The three phases have separate times; at these defaults they add up to 0.9.
    float enterTime = 0.3f;
    float waitTime = 0.3f;
    float exitTime = 0.3f;
    engine::Vector3 initPosText;
    engine::Vector3 vector;
    bool coolDown = true;

    void Start() override;
    void Display(const std::string& text, int colorId);
    void Test();
    void ResetCoolDown();
};

class Shake : public engine::Component {
public:
    engine::Ref<engine::Text> number;
    float strength = 100;
    int vibrato = 10;
    float random = 90;
    int animalCount = 0;
    std::vector<engine::Vector2> childrenInitPositions;
    std::vector<engine::Ref<engine::RectTransform>> elements;
    bool flag = false;

    void Awake() override;
    void ShakeElements(int count);
};

class ProgressLevel : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> level;
    std::vector<int> levelDistances;
    int currentYards = 0;
    bool shaking = false;
    engine::Ref<engine::Image> colorBarra;
    engine::Ref<engine::Image> colorBarraFuera;

    void Start() override;
    void Update() override;
    void ShakeYardsBar();
};

class ProgressBar : public engine::Component {
public:
    engine::Ref<engine::Transform> ForegroundBar;
    std::string PlayerID;

    void UpdateBar(float currentValue, float minValue, float maxValue);

private:
    engine::Vector3 newLocalScale_;
    float newPercent_ = 0;
};

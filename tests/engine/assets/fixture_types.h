#pragma once
// Component, record and asset types the loader tests' fixture files use.

#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/scriptable_object.h"
#include "engine/core/component.h"
#include "engine/core/enum_range.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace engine::testing {

class TestAnimal : public ScriptableObject {
public:
    std::string animalName;
    int cost = 0;
    bool isBundle = false;
    Color colour;
    Ref<GameObject> model;
};

enum class Pace { Walk = 0, Trot = 1, Gallop = 2 };
TB_ENUM_RANGE(Pace, Walk, Gallop)

class Mover : public Component {
public:
    static int awakeCount;
    float speed = 1;
    int count = 0;
    std::string label;
    bool flag = false;
    Vector3 direction;
    Color tint;
    std::vector<int> steps;
    unsigned capacity = 0;
    Pace pace = Pace::Walk;
    int limited = 0;  // files may set 0 to 100
    Ref<GameObject> target;
    Ref<Transform> anchor;
    Ref<Mover> buddy;
    Ref<Mover> implicitBuddy;
    Ref<GameObject> prefab;
    Ref<TextAsset> text;
    Ref<TestAnimal> animal;
    std::vector<Ref<GameObject>> list;
    // What Awake saw: the file is complete (references and overrides) before any Awake.
    float awakeSpeed = -1;
    bool awakeTargetSet = false;
    void Awake() override {
        ++awakeCount;
        awakeSpeed = speed;
        awakeTargetSet = static_cast<bool>(target);
    }
};

class Coin : public Component {
public:
    int value = 1;
    Ref<Transform> sparkle;
    int awakeValue = -1;
    void Awake() override { awakeValue = value; }
};

// Stands in for the interface's rect transform.
class TestRect : public Transform {
public:
    Vector2 anchorMin;
};

// An asset kind registered from outside, with its own extension.
class TestThing : public Asset {
public:
    std::string word;
};

}  // namespace engine::testing

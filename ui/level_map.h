#pragma once
// The level map of the menu: one LevelButton per level on a wide map that LevelSlider scrolls to
// the page of 20 levels holding the current one. A button shows its number (its child label),
// a lock above the highest level reached, "ComingSoon" above the levels the game ships, the
// level's three gems and a marker on the current level; pressing an open level stores it and
// goes through the loading scene into it. Every button reads the preferences once, when the
// scene starts.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class LevelButton : public engine::Component {
public:
    engine::Ref<engine::Text> levelToPlay;
    int level = 0;
    std::vector<engine::Ref<engine::Image>> crystals;
    engine::Ref<engine::Image> lockImage;
    engine::Ref<engine::Component> numberOutline;
    engine::Ref<engine::GameObject> currentLevel;

    void Start() override;
    // The button's click.
    void LoadLevel();

    // A whole 32-bit number with an optional sign and blanks around it; nullopt otherwise.
    static std::optional<int> ParseWholeNumber(const std::string& text);
};

class LevelSlider : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> mapPositions;
    engine::Ref<engine::GameObject> map;
    engine::Ref<engine::RectTransform> mapRectTransform;
    int currentMapPosition = 0;
    std::vector<engine::Ref<engine::GameObject>> interiorCircles;

    void Start() override;
    // The map's x for a page of 20 levels (pages 0 to 3), nullopt for any other.
    static std::optional<float> PageOffset(int page);
};

class LevelUI : public engine::Component {};

/*
 * Sets up each level button from its own label, the player's progress and the stored gems, and
 * scrolls the map to the page of the current level. A button's Start turns the label text into a
 * number, compares it with the highest level reached and with the number of levels available, and
 * changes the label, lock and gems to match. LoadLevel reads the same label again at the press, so
 * the text on screen decides what is played. GameControll and GUIManager supply the shared state,
 * and both may be absent.
 */
#include "ui/level_map.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "localisation/language_tables.h"
#include "run/game_controll.h"
#include "run/level_manager.h"
#include "ui/gui_manager.h"
#include "ui/ui_util.h"

using namespace engine;

namespace {

// A namespace constant with an initialiser that has side effects: the types are registered during
// static initialisation, and the returned true only gives the constant a value.
const bool kLevelMapTypes = [] {
    ComponentType<LevelButton>("LevelButton")
        .Field("levelToPlay", &LevelButton::levelToPlay)
        .Field("level", &LevelButton::level)
        .Field("crystals", &LevelButton::crystals)
        .Field("lockImage", &LevelButton::lockImage)
        .Field("numberOutline", &LevelButton::numberOutline)
        .Field("currentLevel", &LevelButton::currentLevel)
        .Method("LoadLevel", &LevelButton::LoadLevel);
    ComponentType<LevelSlider>("LevelSlider")
        .Field("mapPositions", &LevelSlider::mapPositions)
        .Field("map", &LevelSlider::map)
        .Field("mapRectTransform", &LevelSlider::mapRectTransform)
        .Field("currentMapPosition", &LevelSlider::currentMapPosition)
        .Field("interiorCircles", &LevelSlider::interiorCircles);
    ComponentType<LevelUI>("LevelUI");
    return true;
}();

std::string Str(long long v) {
    return std::to_string(v);
}

}  // namespace

// Trims by moving two indexes, b and e, over the text. For " +12 " they end at 1 and 4, i steps
// past the sign to 2, and the two digits left give 12.
std::optional<int> LevelButton::ParseWholeNumber(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (b == e) return std::nullopt;
    size_t i = b;
    if (text[i] == '+' || text[i] == '-') ++i;
    if (i == e) return std::nullopt;
    // strtoll stops quietly at the first character it can't use and would read "12a" as 12, so the
    // digits are checked before it runs.
    for (size_t k = i; k < e; ++k)
        if (!std::isdigit(static_cast<unsigned char>(text[k]))) return std::nullopt;
    // strtoll sets errno on overflow but does not clear it on success, so a value left from an
    // earlier call would look like a failure.
    errno = 0;
    const long long v = std::strtoll(text.substr(b, e - b).c_str(), nullptr, 10);
    // A number such as 2147483648 fits a long long without ERANGE, so the int limits are tested as
    // well before the cast.
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

void LevelButton::Start() {
    Text* label = GetComponentInChildren<Text>(true);
    levelToPlay = Ref<Text>(label);
    // A label that is no whole number leaves level at the value it already had.
    if (label)
        if (std::optional<int> n = ParseWholeNumber(label->text())) level = *n;
    GameControll* hub = GameControll::instance.get();
    GUIManager* screens = GUIManager::Instance();
    // Without a hub or a screen manager the limit becomes 0, so a button numbered 1 or higher is
    // treated as locked or not yet available.
    const int maxLevel = hub ? hub->maxLevel : 0;
    const int available = screens ? screens->availableLevels : 0;

    if (maxLevel < level) {
        if (label) label->gameObject()->SetActive(false);
        if (lockImage) lockImage->gameObject()->SetActive(true);
        if (auto* button = GetComponent<Button>()) button->SetInteractable(false);
        for (auto& c : crystals)
            if (c) c->gameObject()->SetActive(false);
    }
    // This must run after the lock step because it undoes part of it. With maxLevel 12 and
    // available 40, button 41 first loses its label and gains the lock; here the lock goes and the
    // label returns with the coming-soon text. The button itself stays disabled from the step
    // above.
    if (available < level) {
        if (lockImage) lockImage->gameObject()->SetActive(false);
        if (label) {
            label->gameObject()->SetActive(true);
            label->SetText(hub && hub->HashTableLang ? hub->HashTableLang->GetUITextTutorial("ComingSoon")
                                                     : localisation::UIText{});
            label->fontSize = 20;
        }
    }
    // Gems are numbered from 1 in the preferences and from 0 in the vector: for level 7 the second
    // gem is the key "Level 7Gem 2" and crystals[1]. A gem not stored as 1 keeps the colour it has
    // in the scene.
    for (int k = 1; k <= 3; ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        if (i < crystals.size() && crystals[i] &&
            PlayerPrefs::GetInt("Level " + Str(level) + "Gem " + Str(k), 0) == 1)
            crystals[i]->color = Color(1, 1, 1, 1);
    }
    // Each button writes this same total, so the order in which they start does not matter. The
    // count is widened before it is multiplied by three gems a level; 40 levels give "/120".
    if (screens && screens->numberGems)
        screens->numberGems->SetText(Str(screens->gottenGems) + "/" +
                                     Str(static_cast<long long>(available) * 3));
    if (hub && level == hub->currentLevel) {
        if (Transform* marker = transform()->Find("UI_CurrentLevel_Image")) {
            currentLevel = Ref<GameObject>(marker->gameObject());
            marker->gameObject()->SetActive(true);
        }
    }
}

void LevelButton::LoadLevel() {
    Text* label = levelToPlay.get();
    // An empty or missing label skips the parsing and leaves the stored level untouched, but the
    // loading scene is still opened.
    if (label && !label->text().empty()) {
        std::optional<int> n = ParseWholeNumber(label->text());
        if (!n) return;  // "ComingSoon": nothing to play yet
        level = *n;
        PlayerPrefs::SetInt("Level", level);
    }
    SceneManager::LoadScene("TB_LoadingScreen");
    GameControll* hub = GameControll::instance.get();
    if (hub && hub->_levelManager) hub->_levelManager->NormalGame();
}

// The steps between pages are uneven (1249, 1200 and 1250), so the offsets are listed instead of
// being computed from the page number.
std::optional<float> LevelSlider::PageOffset(int page) {
    switch (page) {
        case 0:
            return -1.0f;
        case 1:
            return -1250.0f;
        case 2:
            return -2450.0f;
        case 3:
            return -3700.0f;
        default:
            return std::nullopt;
    }
}

void LevelSlider::Start() {
    // The cast gives null when the map's transform is not a RectTransform, which the check before
    // the move below allows for.
    if (map) mapRectTransform = Ref<RectTransform>(dynamic_cast<RectTransform*>(map->transform()));
    GameControll* hub = GameControll::instance.get();
    const int current = hub ? hub->currentLevel : 1;
    // Levels count from 1, so subtracting 1 keeps level 20 on page 0 and puts 21 on page 1. Level
    // 81 gives page 4, which has no offset, and the map then stays where the scene placed it.
    const int page = (current - 1) / 20;
    currentMapPosition = page;
    if (std::optional<float> x = PageOffset(page); x && mapRectTransform)
        mapRectTransform->SetAnchoredPosition({*x, 0});
}

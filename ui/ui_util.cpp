/*
 * Looks up texts through the hub, testing the hub and its table at each call.
 */
#include "ui/ui_util.h"

#include "run/game_controll.h"

namespace ui_util {

localisation::UIText Lang(const std::string& key) {
    GameControll* hub = GameControll::instance.get();
    if (!hub || !hub->HashTableLang) return std::nullopt;
    return hub->HashTableLang->GetUITextTutorial(key);
}

}  // namespace ui_util

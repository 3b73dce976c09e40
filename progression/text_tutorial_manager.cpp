/*
 * Writes the tutorial's texts into its labels by pairing each label with a key and looking the key
 * up in the hub's language tables. Start() does this once, and the registered InitChangeLanguage()
 * can be called again to refresh the labels from the hub's tables.
 */
#include "progression/text_tutorial_manager.h"

#include <utility>

#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "run/game_controll.h"

using namespace engine;

void TextTutorialManager::Start() {
    InitChangeLanguage();
}

void TextTutorialManager::InitChangeLanguage() {
    GameControll* hub = GameControll::instance.get();
    // The conditional yields a temporary, which the const reference keeps alive to the end of the
    // method. Without a hub it is null, and bound labels are then treated as if their key were
    // missing.
    const auto& tables = hub ? hub->HashTableLang : nullptr;
    // Holds the addresses of the members, so the loop sees their current bindings. The numbering
    // goes from Step7 to Step9; there is no label for 8.
    const std::pair<Ref<Text>*, const char*> labels[] = {
        {&textStep1, "Step1"}, {&textStep2, "Step2"}, {&textStep3, "Step3"}, {&textStep4, "Step4"},
        {&textStep5, "Step5"}, {&textStep6, "Step6"}, {&textStep7, "Step7"}, {&textStep9, "Step9"},
        {&OK, "OK"},           {&loading, "Loading"}};
    // An unbound label is skipped; a missing key leaves its label empty.
    for (const auto& [label, key] : labels)
        if (*label) (*label)->SetText(tables ? tables->GetUITextTutorial(key) : std::nullopt);
}

namespace {
const auto reg = ComponentType<TextTutorialManager>("TextTutorialManager")
                     .Field("textStep1", &TextTutorialManager::textStep1)
                     .Field("textStep2", &TextTutorialManager::textStep2)
                     .Field("textStep3", &TextTutorialManager::textStep3)
                     .Field("textStep4", &TextTutorialManager::textStep4)
                     .Field("textStep5", &TextTutorialManager::textStep5)
                     .Field("textStep6", &TextTutorialManager::textStep6)
                     .Field("textStep7", &TextTutorialManager::textStep7)
                     .Field("textStep9", &TextTutorialManager::textStep9)
                     .Field("OK", &TextTutorialManager::OK)
                     .Field("loading", &TextTutorialManager::loading)
                     .Method("InitChangeLanguage", &TextTutorialManager::InitChangeLanguage);
}  // namespace

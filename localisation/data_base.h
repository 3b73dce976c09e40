#pragma once
// DataBase, the privacy screen's own text table: nine keys in ten languages, chosen by the
// device language when the component is created (the screen comes before the player can pick a
// language, so the stored game language plays no part). It stores nothing on disk.

#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/device/device.h"
#include "localisation/ui_text.h"

class DataBase : public engine::Component {
public:
    using Table = std::map<std::string, std::string>;

    Table inGameText;  // Spanish
    Table inGameTextENG;
    Table inGameTextRU;
    Table inGameTextFR;
    Table inGameTextPR;
    Table inGameTextIT;
    Table inGameTextDE;
    Table inGameTextZH;
    Table inGameTextJAP;
    Table inGameTextCOR;

    DataBase();
    void Awake() override;

    // The current table's text of a key, or null.
    localisation::UIText getInGameText(const std::string& dataKey) const;

    // The table a device language chooses.
    const Table& TableFor(engine::SystemLanguage language) const;

private:
    const Table* inGameTextBase = &inGameTextENG;
};

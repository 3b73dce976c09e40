#pragma once
// LevelClass: the cloud record of one level's result. JSON: the fields in this order.

#include <string>

#include "engine/net/json_record.h"

class LevelClass {
public:
    int levelNumber = 1;
    std::string userName = "defaultUser";
    int levelScore = 0;
    // 100 x gem 1 + 10 x gem 2 + gem 3.
    int levelGems = 0;

    LevelClass() = default;
    LevelClass(int level, std::string name, int score, int gems)
        : levelNumber(level), userName(std::move(name)), levelScore(score), levelGems(gems) {}

    TB_JSON_FIELDS(levelNumber, userName, levelScore, levelGems)
};

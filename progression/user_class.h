/*
 * Plain data holder whose defaults describe a player with no progress and no animals.
 */
#pragma once
// UserClass: the player's cloud record. JSON: the fields in this order.

#include <string>

#include "engine/net/json_record.h"

class UserClass {
public:
    std::string userName = "defaultUser";
    int maxLevel = 1;
    int globalScore = 0;
    // Category masks as UpdateItemsManager computes them; 0 means no animal is recorded.
    int farmAnimals = 0;
    int wildAnimals = 0;
    int exoticAnimals = 0;
    int exclusiveAnimals = 0;

    UserClass() = default;
    // The six numbers share one type, so the compiler will not notice swapped arguments.
    UserClass(std::string name, int level, int score, int farm, int wild, int exotic, int exclusive)
        : userName(std::move(name)),
          maxLevel(level),
          globalScore(score),
          farmAnimals(farm),
          wildAnimals(wild),
          exoticAnimals(exotic),
          exclusiveAnimals(exclusive) {}

    TB_JSON_FIELDS(userName, maxLevel, globalScore, farmAnimals, wildAnimals, exoticAnimals, exclusiveAnimals)
};

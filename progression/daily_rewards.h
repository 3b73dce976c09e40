#pragma once
// The daily rewards of the game scene: a seven-day calendar offered once a day. RewardSystem is the
// midnight timer that decides when the window opens and re-arms it for the next local midnight;
// RewardsManager is the calendar: it fills the day tiles, banks the day's coins (or, on the 7th
// day, gives an animal that only the calendar unlocks), counts the coin label up and closes the
// window. Missed days do not reset the calendar.
//
// "MidnightTime" is written as an ISO 8601 local date and time, the same on every device; a stored
// value that does not read back re-arms the timer.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/device/clock.h"
#include "engine/time/routine.h"

namespace engine {
class Image;
class Sprite;
class Text;
}  // namespace engine
class CharacterData;

class RewardSystem : public engine::Component {
public:
    engine::DateTime now;
    engine::DateTime tomorrowMidnightLeft;

    void Awake() override;
    void Start() override;
    void SetNewRewardTime(int playerprefsvalue);
};

class RewardsManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::Text>> rewardsText;
    std::vector<int> rewardAmount;
    int noAnimalsReward = 200;
    int currentReward = 0;
    std::vector<engine::Ref<CharacterData>> animals;
    std::vector<engine::Ref<engine::Image>> rewardImages;
    std::vector<engine::Ref<engine::Sprite>> UIImages;
    std::vector<engine::Ref<engine::GameObject>> bags;
    std::vector<engine::Ref<engine::GameObject>> rewards;
    std::vector<engine::Ref<engine::GameObject>> fondo;
    engine::Ref<engine::GameObject> doublebutton;
    std::vector<engine::Ref<engine::GameObject>> x2;
    engine::Ref<CharacterData> selectedAnimal;
    engine::Ref<engine::GameObject> animalUnlocked;

    void Start() override;
    void ClaimDailyReward();
    void ClaimCoins(int coinsAmount);
    // The count-up routine; the caller starts it (before ClaimCoins, so it reads the old balance).
    engine::Routine CountFinalReward(int reward);
    void closeDailyRewards();
    void UnlockedAnimalDailyReward();
};

#pragma once
// PlatformSpawnerHelper: a cell helper of a cluster. Each time it is enabled (once re-armed) it
// picks one spawnable object by weighted chance and shows it: a copy it made earlier with that
// name, or a new copy of "Prefabs/" + name. It re-arms only when it is disabled more than 1 s of
// game time after its spawn.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "world/prefabs_enum.h"

struct Waves {
    std::vector<PrefabsEnum> wave;
};

struct WavesSettings {
    // Percentage weights of a draw from 0 to 99, one per entry of the wave.
    std::vector<int> priority;
};

class PlatformSpawnerHelper : public engine::Component {
public:
    float currentTime = 0;
    std::vector<Waves> waves;
    int currentWave = 0;
    int currentEnemy = 0;
    bool instantiated = false;
    std::vector<WavesSettings> wavesSettings;
    std::vector<engine::Ref<engine::GameObject>> pool;
    static std::vector<engine::Ref<engine::GameObject>>& prefabs();

    void OnEnable() override;
    void OnDisable() override;
    void CreatePrefab();

    // The entry a draw r (0..99) picks from the weights: the first i with s <= r <= s + w[i],
    // s the sum of the weights before i; `previous` when none matches.
    static int PickEntry(const std::vector<int>& priority, int r, int previous);
};

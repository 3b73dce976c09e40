#pragma once
// TimedSpawner: spawns at random intervals, at a random offset from itself, through a chain of
// delayed calls "TimeSpawn".

#include "world/spawner.h"

class TimedSpawner : public Spawner {
public:
    float MinSpawnTime = 0.5f;
    float MaxSpawnTime = 2;
    engine::Vector3 MinPosition;
    engine::Vector3 MaxPosition;

    void Start() override;
    virtual void TimeSpawn();
};

#pragma once
// CollectItem, the game's coin: any collider that reaches it counts one coin for the run and the
// week; a collider named "magnet" counts it and leaves it in place.

#include "engine/core/component.h"
#include "engine/core/enum_range.h"

enum class ItemType { coin = 0, power = 1 };
TB_ENUM_RANGE(ItemType, coin, power)

class CollectItem : public engine::Component {
public:
    // No rule reads it.
    int id = 0;
    // Only a coin counts anything.
    ItemType itemType = ItemType::coin;

    void OnTriggerEnter(engine::Collider* other) override;
    void collect();
    void destroyMatchObject();
};

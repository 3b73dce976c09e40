#pragma once
// Whether an object is a pickup (fruit, power-up, cake, coin, flag, colour ball, gem, key or a
// kit pickup). An invulnerable member smashes what it touches, but never a pickup: a pickup is
// always taken, whichever of the two contacts comes first.

namespace engine {
class GameObject;
}

namespace world_links {

bool IsPickup(const engine::GameObject* object);

}  // namespace world_links

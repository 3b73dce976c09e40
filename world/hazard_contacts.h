#pragma once
// What the hazards and triggers ask of a contact: the other object, whether it is a herd
// member or the leader, its body; and the effects hub with its world anchor.

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine
class VFXControll;

namespace hazard_contacts {

engine::GameObject* ObjectOf(engine::Collider* other);
// Tagged "Player".
bool IsPlayer(engine::GameObject* object);
// Element 0 of the herd.
bool IsLeader(engine::GameObject* object);
engine::Rigidbody* BodyOf(engine::Collider* other);
VFXControll* Effects();
engine::GameObject* EffectAnchor();

}  // namespace hazard_contacts

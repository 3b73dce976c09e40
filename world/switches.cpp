// The floor switch, the slide gate, the platform activator and the hazard group switch-on.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"
#include "world/hazard_contacts.h"
#include "world/run_host.h"
#include "world/switches.h"

using namespace engine;
using namespace hazard_contacts;

namespace {

// The two run-time values, switchIsOn and minionsOnSwitch, are left out of the registered fields;
// Rearm resets them. The registered methods are the delayed entry points, so a call by name goes
// through the configured delay.
const auto regSwitch = ComponentType<Switch>("Switch")
                           .Field("switch3dModel", &Switch::switch3dModel)
                           .Field("switchPositionOff", &Switch::switchPositionOff)
                           .Field("switchPositionOn", &Switch::switchPositionOn)
                           .Field("timeForSwitchGoOffOn", &Switch::timeForSwitchGoOffOn)
                           .Field("delayForSwitchGoOffOn", &Switch::delayForSwitchGoOffOn)
                           .Field("turnOffSwitchOnExit", &Switch::turnOffSwitchOnExit)
                           .Field("turnOffSwitchByWaitTime", &Switch::turnOffSwitchByWaitTime)
                           .Field("needsKey", &Switch::needsKey)
                           .Field("waitTimeAfterSwitchOnThenGoOff", &Switch::waitTimeAfterSwitchOnThenGoOff)
                           .Field("timeForSwitchGoOnOff", &Switch::timeForSwitchGoOnOff)
                           .Field("delayForSwitchGoOnOff", &Switch::delayForSwitchGoOnOff)
                           .Field("minionRequerimentForActivation", &Switch::minionRequerimentForActivation)
                           .Field("actuators3dModel", &Switch::actuators3dModel)
                           .Field("actuatorsPositionOff", &Switch::actuatorsPositionOff)
                           .Field("actuatorsPositionOn", &Switch::actuatorsPositionOn)
                           .Field("timeForActuatorsGoOffOn", &Switch::timeForActuatorsGoOffOn)
                           .Field("delayForActuatorsGoOffOn", &Switch::delayForActuatorsGoOffOn)
                           .Field("timeForActuatorsGoOnOff", &Switch::timeForActuatorsGoOnOff)
                           .Field("delayForActuatorsGoOnOff", &Switch::delayForActuatorsGoOnOff)
                           .Method("onSwitchOn", &Switch::onSwitchOn)
                           .Method("onSwitchOff", &Switch::onSwitchOff);
const auto regSlide = ComponentType<SlideGate>("SlideGate")
                          .Field("switchGate", &SlideGate::switchGate)
                          .Field("timeMove", &SlideGate::timeMove);
const auto regActivator = ComponentType<PlatformActivator>("PlatformActivator")
                              .Field("levitation", &PlatformActivator::levitation)
                              .Field("levitationList", &PlatformActivator::levitationList)
                              .Field("multipleLevitation", &PlatformActivator::multipleLevitation)
                              .Field("rotate", &PlatformActivator::rotate)
                              .Field("rotateList", &PlatformActivator::rotateList)
                              .Field("multipleRotate", &PlatformActivator::multipleRotate)
                              .Field("proyectiles", &PlatformActivator::proyectiles)
                              .Field("proyectilesList", &PlatformActivator::proyectilesList)
                              .Field("multipleProyectiles", &PlatformActivator::multipleProyectiles);
// childs is not registered because ForceActive rebuilds it from the hierarchy at each call.
const auto regSpawnHazards =
    ComponentType<SpawnHazards>("SpawnHazards").Method("ForceActive", &SpawnHazards::ForceActive);

// An index outside the list and an empty reference both give nullptr, so callers need a single
// check. With two markers, actuator 2 gets nullptr. The sign is tested before the cast, which
// would turn -1 into a huge index.
Transform* At(const std::vector<Ref<Transform>>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].get() : nullptr;
}

// Disables (hold) or enables every part that exists and is not already so.
template <typename T>
void SetParts(const std::vector<Ref<T>>& parts, bool on) {
    for (const Ref<T>& part : parts)
        if (part && part->enabled() != on) part->SetEnabled(on);
}

template <typename T>
void SetPart(Ref<T>& part, Component* owner, bool on, bool lookUp) {
    // The part is taken by reference, so a component found here stays in the activator's field.
    // The later release passes lookUp as false and relies on that stored reference.
    if (lookUp && !part) part = Ref<T>(owner->GetComponentInChildren<T>(true));
    if (part && part->enabled() != on) part->SetEnabled(on);
}

}  // namespace

// --- Switch --------------------------------------------------------------------------------

TweenRef Switch::MoveToMarker(Transform* target, Transform* marker, float duration) {
    // Turn and move run side by side, both tagged with the target's object so that one Tween::Kill
    // on it ends both. Angles are interpolated as plain numbers: from 350 to 10 the part turns
    // back through 340 degrees. Callers must have checked target and marker for null.
    Tween::LocalRotate(target, marker->localEulerAngles(), duration, RotateMode::FastBeyond360)
        .SetTarget(target->gameObject());
    // Only the position tween is returned, so a completion handler added by the caller is tied to
    // the move and runs once for the pair.
    return Tween::LocalMove(target, marker->localPosition(), duration).SetTarget(target->gameObject());
}

void Switch::Start() {
    started_ = true;
}

void Switch::OnEnable() {
    // On the first enable started_ is still false, so the pose set in the level is kept; only
    // later enables rearm.
    if (started_) Rearm();
}

void Switch::Rearm() {
    // Handed out again by a pool: whatever its last life left half done ended with the
    // deactivation, so it starts unpressed in its off pose.
    switchIsOn = false;
    minionsOnSwitch = 0;
    auto settle = [](Transform* target, Transform* marker) {
        if (!target || !marker) return;
        // The kill comes before the pose is written, otherwise a tween still running would move
        // the part away from its off marker again.
        Tween::Kill(target->gameObject());
        target->SetLocalPosition(marker->localPosition());
        target->SetLocalRotation(marker->localRotation());
    };
    settle(switch3dModel.get(), switchPositionOff.get());
    // Each actuator is paired with the off marker at the same index; one without a marker stays
    // where it is.
    for (size_t i = 0; i < actuators3dModel.size(); ++i)
        settle(actuators3dModel[i].get(), At(actuatorsPositionOff, static_cast<int>(i)));
}

void Switch::OnTriggerEnter(Collider* other) {
    GameObject* member = ObjectOf(other);
    if (!member) return;
    // A "Player" object must also be the leader to press the switch, while one tagged
    // "Invulnerability" counts without that test.
    const bool leader = member->CompareTag("Player") && IsLeader(member);
    if (!leader && !member->CompareTag("Invulnerability")) return;
    RunHost& host = RunHost::Get();
    // This is the size of the whole herd at the moment of entry, not a count of bodies on the
    // plate. With a requirement of 3, a leader entering with a herd of 2 does nothing and one with
    // 3 presses it.
    minionsOnSwitch = host.HerdSize();
    if (minionsOnSwitch >= minionRequerimentForActivation && (!needsKey || host.Flag(RunFlag::hasKey)))
        onSwitchOn();
}

void Switch::OnTriggerExit(Collider* other) {
    GameObject* member = ObjectOf(other);
    if (!turnOffSwitchOnExit || !IsPlayer(member) || !IsLeader(member)) return;
    minionsOnSwitch = 0;
    // The count has just become 0, so this asks whether 0 falls short of the requirement. A switch
    // that requires 0 stays on when the leader leaves.
    if (minionRequerimentForActivation > 0) onSwitchOff();
}

// Calls switchOn and switchOff directly; going through onSwitchOn or onSwitchOff would start the
// same delay again.
Routine Switch::After(float seconds, bool on) {
    co_await WaitForSeconds(seconds);
    if (on)
        switchOn();
    else
        switchOff();
}

// A delay of zero or less presses the plate within this call; a positive one leaves it to a
// routine.
void Switch::onSwitchOn() {
    if (delayForSwitchGoOffOn <= 0)
        switchOn();
    else
        StartRoutine(After(delayForSwitchGoOffOn, true));
}

void Switch::switchOn() {
    if (switch3dModel && switchPositionOn) {
        // The completion handler runs later, when the switch may be gone, so it holds a Ref and
        // tests it instead of using this. Actuators are started from here, which means their own
        // delays count from the plate's arrival.
        Ref<Switch> self(this);
        MoveToMarker(switch3dModel.get(), switchPositionOn.get(), timeForSwitchGoOffOn).OnComplete([self] {
            if (self) self->onActuatorsOn();
        });
    }
    // switchIsOn must be read before it is set below, or the countdown would not start. A repeated
    // press while on replays the move but adds no second countdown. The wait runs from the start
    // of the plate's move: with 1 second of wait and 0.33 of travel, the plate rests pressed for
    // about 0.67 before the off sequence begins.
    if (turnOffSwitchByWaitTime && waitTimeAfterSwitchOnThenGoOff > 0 && !switchIsOn) StartRoutine(AutoOff());
    switchIsOn = true;
}

Routine Switch::AutoOff() {
    co_await WaitForSeconds(waitTimeAfterSwitchOnThenGoOff);
    // The switch may have been turned off during the wait, for example by the leader leaving, and
    // is then left alone. Otherwise the off delay still comes on top of this wait.
    if (switchIsOn) onSwitchOff();
}

// Returns true when values has a slot for actuator i, so the caller may index it. A short array
// costs only the actuators beyond its end, with a warning for each.
bool Switch::Has(const std::vector<float>& values, int i) const {
    if (i >= 0 && static_cast<size_t>(i) < values.size()) return true;
    Log::Warning(gameObject()->name() +
                 ": Switch: the per-actuator arrays are shorter than its actuators; actuator " +
                 std::to_string(i) + " is skipped");
    return false;
}

Routine Switch::ActuatorAfter(int i, float seconds, bool on) {
    co_await WaitForSeconds(seconds);
    if (on)
        actuatorsOn(i);
    else
        actuatorsOff(i);
}

// Every actuator has its own delay. With three actuators and delays of 0 and 0.5, the first moves
// at once, the second half a second later, and the third is reported and skipped.
void Switch::onActuatorsOn() {
    for (int i = 0; i < static_cast<int>(actuators3dModel.size()); ++i) {
        if (!Has(delayForActuatorsGoOffOn, i)) continue;
        const float delay = delayForActuatorsGoOffOn[static_cast<size_t>(i)];
        if (delay <= 0)
            actuatorsOn(i);
        else
            StartRoutine(ActuatorAfter(i, delay, true));
    }
}

void Switch::actuatorsOn(int i) {
    Transform* actuator = At(actuators3dModel, i);
    Transform* marker = At(actuatorsPositionOn, i);
    // The duration is checked last, so an actuator without a model or marker is passed over with
    // no warning about its arrays.
    if (actuator && marker && Has(timeForActuatorsGoOffOn, i))
        MoveToMarker(actuator, marker, timeForActuatorsGoOffOn[static_cast<size_t>(i)]);
}

void Switch::onSwitchOff() {
    if (delayForSwitchGoOnOff <= 0)
        switchOff();
    else
        StartRoutine(After(delayForSwitchGoOnOff, false));
}

void Switch::switchOff() {
    if (switch3dModel && switchPositionOff) {
        Ref<Switch> self(this);
        // The actuators return only once the plate has reached its off pose, mirroring the order
        // of the press.
        MoveToMarker(switch3dModel.get(), switchPositionOff.get(), timeForSwitchGoOnOff).OnComplete([self] {
            if (self) self->onActuatorsOff();
        });
    }
    // Cleared while the plate is still travelling back, so a press during the return counts as a
    // new one and can start its own automatic switch-off.
    switchIsOn = false;
}

// The trace lines of the off sequence report normal play, so they go to the debug log: at error
// level every switch-off would mark a clean run as failing.
void Switch::onActuatorsOff() {
    for (int i = 0; i < static_cast<int>(actuators3dModel.size()); ++i) {
        // The off sequence has its own delay and duration arrays, so their lengths are checked
        // separately from those of the on sequence.
        if (!Has(delayForActuatorsGoOnOff, i)) continue;
        const float delay = delayForActuatorsGoOnOff[static_cast<size_t>(i)];
        if (delay <= 0) {
            actuatorsOff(i);
            Log::Debug("cerrar objetos");
        } else {
            Log::Debug("cerrar objetos con delay");
            StartRoutine(ActuatorAfter(i, delay, false));
        }
    }
}

void Switch::actuatorsOff(int i) {
    Log::Debug("actuators off" + std::to_string(i));
    Transform* actuator = At(actuators3dModel, i);
    Transform* marker = At(actuatorsPositionOff, i);
    // An actuator with no off marker stays in its on pose; the second trace line is reached only
    // when both transforms exist.
    if (!actuator || !marker) return;
    Log::Debug("if actuators off" + std::to_string(i));
    if (Has(timeForActuatorsGoOnOff, i))
        MoveToMarker(actuator, marker, timeForActuatorsGoOnOff[static_cast<size_t>(i)]);
}

// --- SlideGate -----------------------------------------------------------------------------

void SlideGate::Start() {
    // Local rest positions are recorded once, before any press, and are what OnEnable restores.
    // The gate is optional.
    plateStart_ = transform()->localPosition();
    if (switchGate) gateStart_ = switchGate->transform()->localPosition();
    started_ = true;
}

void SlideGate::OnEnable() {
    // An unpressed plate has nothing to restore, and before Start there are no recorded positions
    // to go back to.
    if (!started_ || !bandIfCheck) return;
    // Handed out again by a pool: a press whose lift never came (the object was put away first)
    // would leave the gate shut for good, so the plate and the gate start over.
    Tween::Kill(gameObject());
    transform()->SetLocalPosition(plateStart_);
    if (switchGate) {
        // The lift tween is tagged with the gate's object, not this one, so it needs a kill of its
        // own before the gate is put back.
        Tween::Kill(switchGate.get());
        switchGate->transform()->SetLocalPosition(gateStart_);
    }
    bandIfCheck = false;
}

void SlideGate::OnTriggerEnter(Collider* other) {
    // The flag makes the press a one-shot: further entries are ignored until OnEnable clears it.
    if (bandIfCheck || !IsPlayer(ObjectOf(other))) return;
    bandIfCheck = true;
    Tween::LocalMoveY(transform(), transform()->position().y - 0.3f, 0.5f)
        .SetEase(Ease::OutElastic)
        .SetTarget(gameObject());
    // The wait for the lift starts together with the plate's movement, so timeMove is counted from
    // the press and not from the plate coming to rest.
    StartRoutine(Lift());
}

Routine SlideGate::Lift() {
    co_await WaitForSeconds(timeMove);
    // Tested after the wait, because the gate may have disappeared in the meantime.
    if (!switchGate) co_return;
    Transform* gate = switchGate->transform();
    Tween::LocalMoveY(gate, gate->position().y + 10, 1.5f)
        .SetEase(Ease::OutQuint)
        .SetSnapping(true)
        .SetTarget(switchGate.get());
}

// --- PlatformActivator ---------------------------------------------------------------------

void PlatformActivator::Awake() {
    gameObject()->SetLayer(19);
}

void PlatformActivator::OnEnable() {
    // The parts are stopped at each enable, so a reused activator waits for a player again.
    Hold(false);
}

void PlatformActivator::OnTriggerEnter(Collider* other) {
    if (IsPlayer(ObjectOf(other))) Hold(true);
}

// The argument becomes the enabled state of the parts: false stops them, true lets them run. For
// each kind, its multiple flag chooses between the list and the single reference, and the unused
// one is not touched.
void PlatformActivator::Hold(bool on) {
    // Parts are looked up when the activator holds them, at each enable.
    const bool lookUp = !on;
    if (multipleLevitation)
        SetParts(levitationList, on);
    else
        SetPart(levitation, this, on, lookUp);
    if (multipleRotate)
        SetParts(rotateList, on);
    else
        SetPart(rotate, this, on, lookUp);
    // A missing projectile in the list is skipped like the other parts.
    if (multipleProyectiles)
        SetParts(proyectilesList, on);
    else
        SetPart(proyectiles, this, on, lookUp);
}

// --- SpawnHazards --------------------------------------------------------------------------

void SpawnHazards::ForceActive() {
    childs.clear();
    for (Transform* t : GetComponentsInChildren<Transform>(true)) childs.emplace_back(t);
    for (size_t i = 0; i < childs.size(); ++i) {
        if (!childs[i]) continue;
        // The first entry is treated as the group's own transform: its renderer is switched on,
        // while the entries after it have their whole objects activated.
        if (i == 0) {
            if (auto* mesh = GetComponent<MeshRenderer>()) mesh->SetEnabled(true);
        } else {
            childs[i]->gameObject()->SetActive(true);
        }
    }
    // The group's own collider is enabled last, after the children have been activated.
    if (auto* collider = GetComponent<Collider>()) collider->SetEnabled(true);
}

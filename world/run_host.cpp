/*
 * Keeps one pointer to the installed run host and falls back on a do-nothing host, so Get always
 * has something to return. The level world's shared helpers for camera sounds, effect copies,
 * cosmetic random numbers and list clean-up sit beside it, and they treat missing objects as
 * nothing to do.
 */
#include "world/run_host.h"

#include "engine/device/random.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

using namespace engine;

namespace {
RunHost absentHost;
RunHost* installed = nullptr;
}  // namespace

RunHost& RunHost::Get() {
    return installed ? *installed : absentHost;
}

void RunHost::Install(RunHost* host) {
    installed = host;
}

namespace world_links {

RandomGenerator& CosmeticRandom() {
    // The fixed seed starts the same cosmetic sequence in each process, and the static keeps it
    // running on from call to call.
    static RandomGenerator generator(0x5EED);
    return generator;
}

void PlayAtCamera(AudioClip* clip, float volume) {
    if (!clip || !World::Current()) return;
    GameObject* camera = GameObject::FindWithTag("MainCamera");
    // Without a tagged camera the clip plays at the world origin.
    Vector3 at = camera ? camera->transform()->position() : Vector3::zero();
    AudioSource::PlayClipAtPoint(Ref<AudioClip>(clip), at, volume);
}

GameObject* SpawnEffect(GameObject* effectTemplate, const Vector3& position, const Quaternion& rotation,
                        GameObject* parent) {
    if (!effectTemplate) return nullptr;
    GameObject* copy = Instantiate(effectTemplate, position, rotation);
    if (copy && parent) copy->transform()->SetParent(parent->transform(), true);
    return copy;
}

void RemoveFrom(std::vector<Ref<GameObject>>& list, const GameObject* object) {
    std::erase_if(list, [object](const Ref<GameObject>& g) { return !g || g.get() == object; });
}

}  // namespace world_links

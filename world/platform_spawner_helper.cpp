/*
 * Fills a platform cell with one randomly drawn object and reuses the copies it has made. OnEnable
 * starts the draw, CreatePrefab turns it into a template name, hides the pooled copies and then
 * shows the one with that name or makes it. Reuse depends on names, so a pooled copy must keep
 * exactly the name PrefabsEnumName gives. `waves` and `wavesSettings` are parallel lists, both
 * indexed by currentWave.
 */
#include "world/platform_spawner_helper.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/device/random.h"
#include "engine/time/time.h"

using namespace engine;

static const auto kWavesType = RecordType<Waves>("Waves").Field("wave", &Waves::wave);
static const auto kWavesSettingsType =
    RecordType<WavesSettings>("WavesSettings").Field("priority", &WavesSettings::priority);
static const auto kHelperType = ComponentType<PlatformSpawnerHelper>("PlatformSpawnerHelper")
                                    .Field("waves", &PlatformSpawnerHelper::waves)
                                    .Field("currentWave", &PlatformSpawnerHelper::currentWave)
                                    .Field("currentEnemy", &PlatformSpawnerHelper::currentEnemy)
                                    .Field("wavesSettings", &PlatformSpawnerHelper::wavesSettings)
                                    .Method("CreatePrefab", &PlatformSpawnerHelper::CreatePrefab);

namespace {

// The name up to the first "(": a copy carries its template's plain name.
std::string PlainName(const std::string& name) {
    // "g_coin(Clone)" becomes "g_coin"; a name without a parenthesis is kept whole, since find
    // then gives npos.
    return name.substr(0, name.find('('));
}

}  // namespace

// One list for all helpers, created at the first call.
std::vector<Ref<GameObject>>& PlatformSpawnerHelper::prefabs() {
    static std::vector<Ref<GameObject>> list;
    return list;
}

// Both ends of a range count, so a draw on a border goes to the earlier entry. With weights 30 and
// 70, draws 0 to 30 pick entry 0 and 31 to 99 pick entry 1. With weights that add up to 50, a draw
// of 80 matches nothing and returns `previous`.
int PlatformSpawnerHelper::PickEntry(const std::vector<int>& priority, int r, int previous) {
    int s = 0;
    for (size_t i = 0; i < priority.size(); ++i) {
        if (i > 0) s += priority[i - 1];
        if (s <= r && r <= s + priority[i]) return static_cast<int>(i);
    }
    return previous;
}

void PlatformSpawnerHelper::OnEnable() {
    if (instantiated) return;
    // Set before the copy is made, because the copy becomes a child and takes on this scale.
    transform()->SetLocalScale(Vector3::one());
    currentTime = Time::time();
    // Set before CreatePrefab, so an enable that arrives during the spawn stops at the check
    // above.
    instantiated = true;
    CreatePrefab();
}

void PlatformSpawnerHelper::OnDisable() {
    // Disabled 0.8 s after the spawn, the helper stays unarmed and its next enable keeps the
    // current object; after 1.5 s the next enable draws anew.
    if (Time::time() - currentTime > 1.0f) instantiated = false;
}

void PlatformSpawnerHelper::CreatePrefab() {
    if (waves.empty()) return;
    const size_t w = static_cast<size_t>(currentWave);
    if (currentWave < 0 || w >= waves.size() || w >= wavesSettings.size() || waves[w].wave.empty()) {
        Log::Warning(Str("PlatformSpawnerHelper ", name(), ": no wave entries or weights for wave ",
                         currentWave, "; nothing spawned"));
        return;
    }
    currentEnemy = PickEntry(wavesSettings[w].priority, Random::Range(0, 100), currentEnemy);
    if (waves.front().wave.size() < wavesSettings.front().priority.size()) currentEnemy = 0;
    // The pick may come from a weight list longer than the wave, or be an old currentEnemy, so it
    // is brought into range before it is used as an index.
    if (currentEnemy < 0 || static_cast<size_t>(currentEnemy) >= waves[w].wave.size()) currentEnemy = 0;
    const std::string chosen = PrefabsEnumName(waves[w].wave[static_cast<size_t>(currentEnemy)]);

    // Emptied references go first, so that `first` tells whether any copy is still alive.
    std::erase_if(pool, [](const Ref<GameObject>& g) { return !g; });
    const bool first = pool.empty();
    if (!first) {
        // A copy that may deactivate or destroy things while it goes is held by reference only.
        const std::vector<Ref<GameObject>> held = pool;
        // Every copy is hidden before one is shown, so the previous object does not stay visible
        // beside the new one.
        for (const auto& g : held)
            if (g) g->SetActive(false);
        for (const auto& g : held) {
            if (g && g->name() == chosen) {
                g->SetActive(true);
                return;
            }
        }
    }
    auto* objectTemplate = Resources::Load<GameObject>("Prefabs/" + chosen);
    if (!objectTemplate) {
        Log::Warning(Str("PlatformSpawnerHelper ", name(), ": no template \"Prefabs/", chosen, "\""));
        return;
    }
    Ref<PlatformSpawnerHelper> self(this);
    GameObject* copy = Instantiate(objectTemplate, transform()->position(),
                                   first ? transform()->rotation() : Quaternion::identity(), transform());
    if (!copy) return;
    // Without the plain name, the search above would not find this copy on a later draw and would
    // make another.
    copy->SetName(PlainName(copy->name()));
    // The copy's own enable step may have destroyed this helper.
    if (self) pool.emplace_back(copy);
}

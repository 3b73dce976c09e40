/*
 * Dresses the end platform for the level's environment, once, in Start. The level is looked for
 * among the parents first and then in the whole world, and its environment becomes one index that
 * serves both the materials and the decorations. Without a level a warning is logged and nothing
 * changes; an environment outside the three cases leaves the platform alone as well.
 */
#include "world/final_platform_script.h"

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "world/level_prefab.h"

using namespace engine;

static const auto kFinalPlatformType = ComponentType<FinalPlatformScript>("FinalPlatformScript")
                                           .Field("mat", &FinalPlatformScript::mat)
                                           .Field("decoratives", &FinalPlatformScript::decoratives)
                                           .Field("level", &FinalPlatformScript::level);

void FinalPlatformScript::Start() {
    level = Ref<LevelPrefab>(GetComponentInParent<LevelPrefab>());
    // A pooled end platform whose holder was not put under the level still belongs to the
    // scene's one level.
    if (!level) level = Ref<LevelPrefab>(World::Get().FindObjectOfType<LevelPrefab>(true));
    if (!level) {
        Log::Warning(Str("FinalPlatformScript ", gameObject()->name(),
                         ": no LevelPrefab; the end platform keeps its look"));
        return;
    }
    size_t index = 0;
    switch (level->environment) {
        case Env::Snow:
            index = 2;
            break;
        case Env::Grass:
            index = 1;
            break;
        case Env::Cheese:
            index = 0;
            break;
        default:
            return;
    }
    // The two lists are checked separately, so a short list or an empty entry skips only its own
    // part. Snow reads index 2 and therefore needs three entries.
    if (index < mat.size() && mat[index]) {
        if (auto* renderer = gameObject()->GetComponent<Renderer>())
            renderer->SetSharedMaterial(mat[index].get());
    }
    if (index < decoratives.size() && decoratives[index]) decoratives[index]->SetActive(true);
}

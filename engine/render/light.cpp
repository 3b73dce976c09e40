/*
 * Registers the fields of Light by name and adds each light to the current RenderModule while it
 * is enabled.
 */
#include "engine/render/light.h"

#include "engine/core/type_registry.h"
#include "engine/render/render_module.h"

namespace engine {

static const auto kLightType = ComponentType<Light>("Light")
                                   .Field("type", &Light::type)
                                   .Field("color", &Light::color)
                                   .Field("intensity", &Light::intensity)
                                   .Field("shadows", &Light::shadows);

void Light::OnEnable() {
    // Without a current module, both calls do nothing; this code does not retry.
    if (RenderModule* m = RenderModule::Current()) m->AddLight(this);
}
void Light::OnDisable() {
    if (RenderModule* m = RenderModule::Current()) m->RemoveLight(this);
}

}  // namespace engine

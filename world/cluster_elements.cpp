/*
 * Registers ClusterElements with its group references under string names during static
 * initialisation. There is no other behaviour here: the type only holds the transforms, and other
 * code fills and reads them through its public fields.
 */
#include "world/cluster_elements.h"

#include "engine/core/type_registry.h"

using namespace engine;

static const auto kClusterElementsType = ComponentType<ClusterElements>("ClusterElements")
                                             .Field("Geometry", &ClusterElements::Geometry)
                                             .Field("Hazards", &ClusterElements::Hazards)
                                             .Field("Coins", &ClusterElements::Coins)
                                             .Field("Matchers", &ClusterElements::Matchers)
                                             .Field("PowerUps", &ClusterElements::PowerUps)
                                             .Field("Decoration", &ClusterElements::Decoration);

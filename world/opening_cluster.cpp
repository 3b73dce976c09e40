/*
 * Registers the start sign and its show method by name; showing activates the sign, and does
 * nothing when none is set.
 */
#include "world/opening_cluster.h"

#include "engine/core/type_registry.h"

using namespace engine;

static const auto kOpeningClusterType = ComponentType<OpeningCluster>("OpeningCluster")
                                            .Field("startSign", &OpeningCluster::startSign)
                                            .Method("ShowStartSign", &OpeningCluster::ShowStartSign);

void OpeningCluster::ShowStartSign() {
    if (startSign) startSign->SetActive(true);
}

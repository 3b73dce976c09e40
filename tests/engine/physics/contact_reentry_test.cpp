// Contact handlers that destroy, add, deactivate or instantiate from inside themselves.
#include <gtest/gtest.h>

#include "tests/support/lifecycle_probe.h"
#include "tests/support/physics_helpers.h"

using namespace engine;
using namespace engine::testing;

namespace {

class ContactReentry : public ::testing::TestWithParam<ProbeAct> {};

TEST_P(ContactReentry, TriggerHandlerActsAndEveryCallbackStillRunsOnce) {
    // C becomes a trigger zone that a kinematic body overlaps from the first step.
    auto addContact = [](TestWorld& tw, GameObject* c) {
        auto* zone = c->AddComponent<BoxCollider>();
        zone->isTrigger = true;
        BoxCollider* box = MakeBox(tw, "Body", {0, 0, 0}, {1, 1, 1});
        box->gameObject()->AddComponent<Rigidbody>()->isKinematic = true;
    };
    EXPECT_EQ(RunProbeCase(ProbeHook::Contact, GetParam(), addContact), "");
}

INSTANTIATE_TEST_SUITE_P(Acts, ContactReentry,
                         ::testing::Values(ProbeAct::DestroySelf, ProbeAct::DestroyOwnComponent,
                                           ProbeAct::DestroySibling, ProbeAct::DestroyParent,
                                           ProbeAct::AddComponent, ProbeAct::Deactivate,
                                           ProbeAct::Instantiate),
                         [](const ::testing::TestParamInfo<ProbeAct>& info) {
                             return std::string(ProbeActName(info.param));
                         });

}  // namespace

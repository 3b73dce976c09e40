/*
 * Runs one probe scenario for each pairing of a lifecycle callback with something done inside it,
 * then repeats the acts while the world is ending. The work and the checks are in RunProbeCase,
 * which returns an empty string on success; any other text appears in the failure.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "tests/support/lifecycle_probe.h"

using namespace engine;
using namespace engine::testing;

namespace {

using Case = std::tuple<ProbeHook, ProbeAct>;

// The hook says which callback acts and the act says what it does there.
class ReentrantLifecycle : public ::testing::TestWithParam<Case> {};

// Each callback destroys, adds, deactivates or instantiates from inside itself: every component
// still sees each callback once, in order, and the world's end disables and destroys the rest.
TEST_P(ReentrantLifecycle, EveryCallbackRunsOnceAndInOrder) {
    auto [hook, act] = GetParam();
    EXPECT_EQ(RunProbeCase(hook, act), "");
}

// Four hooks times seven acts give 28 tests. A new hook or act has to be added to these lists by
// hand, and a new act to the list of the second suite as well.
INSTANTIATE_TEST_SUITE_P(Callbacks, ReentrantLifecycle,
                         ::testing::Combine(::testing::Values(ProbeHook::Awake, ProbeHook::OnEnable,
                                                              ProbeHook::OnDisable, ProbeHook::OnDestroy),
                                            ::testing::Values(ProbeAct::DestroySelf,
                                                              ProbeAct::DestroyOwnComponent,
                                                              ProbeAct::DestroySibling,
                                                              ProbeAct::DestroyParent, ProbeAct::AddComponent,
                                                              ProbeAct::Deactivate, ProbeAct::Instantiate)),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Test names must be unique within the suite, so both parts of the
                             // pair go into the name.
                             return std::string(ProbeHookName(std::get<0>(info.param))) + "_" +
                                    ProbeActName(std::get<1>(info.param));
                         });

// The hook is fixed to OnDestroy, so the act alone is the parameter.
class EndOfWorldReentry : public ::testing::TestWithParam<ProbeAct> {};

// The same acts from an OnDestroy that the world's end runs.
TEST_P(EndOfWorldReentry, EndingTheWorldStillDisablesAndDestroysEverything) {
    EXPECT_EQ(RunProbeCase(ProbeHook::OnDestroy, GetParam(), {}, true), "");
}

INSTANTIATE_TEST_SUITE_P(Acts, EndOfWorldReentry,
                         ::testing::Values(ProbeAct::DestroySelf, ProbeAct::DestroyOwnComponent,
                                           ProbeAct::DestroySibling, ProbeAct::DestroyParent,
                                           ProbeAct::AddComponent, ProbeAct::Deactivate,
                                           ProbeAct::Instantiate),
                         [](const ::testing::TestParamInfo<ProbeAct>& info) {
                             return std::string(ProbeActName(info.param));
                         });

}  // namespace

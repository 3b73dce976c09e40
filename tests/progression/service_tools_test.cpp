// The service starter: waiting for the hub, consent, the dependency check answering on a worker
// thread and the services starting in the next frame on the main thread, a second starter, the
// push handlers, and the realtime database binding.

#include "progression/service_tools.h"

#include <gtest/gtest.h>

#include "engine/app/settings.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "progression/cloud_database_manager.h"
#include "progression/db_class_manager.h"
#include "run/game_controll.h"
#include "run/level_manager.h"
#include "tests/progression/analytics_helpers.h"
#include "tests/support/test_world.h"

using namespace engine;

namespace {

// Tests share one AppBackend and the static state behind ServiceTools, so both are reset around
// each test; counts such as dependencyChecks() would otherwise carry over. The usual path is
// MakeHub, MakeTools, one step to begin the check, then AnswerAndStep to let the services start.
class ServiceStartUp : public ::testing::Test {
protected:
    void SetUp() override { analytics_test::ResetServices(); }
    void TearDown() override { analytics_test::ResetServices(); }

    AppBackend& backend() { return AppBackend::Instance(); }
    // Consent is stored before the hub is added, because the hub keeps the value it reads and a
    // later change to the pref does not reach it.
    GameControll* MakeHub(bool consent) {
        PlayerPrefs::SetInt("allowDataCollection", consent ? 1 : 0);
        auto* level = tw.Make("LevelManager")->AddComponent<LevelManager>();
        level->SetEnabled(false);
        level->isTutorial = true;  // keeps the hub from loading a level
        return tw.Make("GameControll")->AddComponent<GameControll>();
    }
    ServiceTools* MakeTools(const std::string& name = "ServiceTools") {
        return tw.Make(name)->AddComponent<ServiceTools>();
    }
    // The check's answer has been written by its worker, and one more frame has run.
    void AnswerAndStep() {
        backend().WaitForChecks();
        // The wait has to come first: a frame run before the answer is in would see no readiness,
        // and the services would still be stopped when the test looks.
        tw.Step();
    }

    engine::testing::TestWorld tw;
};

TEST_F(ServiceStartUp, TheStarterWaitsForTheHubThenStartsEachServiceOnceInTheFrameAfterReadiness) {
    ServiceTools* tools = MakeTools();
    tw.StepFrames(5);
    EXPECT_TRUE(tools->testInUpdate);
    EXPECT_EQ(backend().dependencyChecks(), 0);
    EXPECT_EQ(ServiceTools::Analytics(), nullptr);

    MakeHub(true);
    // Set before the step that begins the check. It holds the worker back for 30 ms, so the test
    // can see the state in which the front exists and Initialized() is still false.
    backend().dependencyCheckDelayMs = 30;
    tw.Step();
    EXPECT_FALSE(tools->testInUpdate);
    EXPECT_EQ(backend().dependencyChecks(), 1);
    ASSERT_NE(ServiceTools::Analytics(), nullptr) << "the front exists as soon as init ran";
    EXPECT_FALSE(ServiceTools::Initialized());

    // The worker writes readiness without a frame; the services start only in the next frame.
    backend().WaitForChecks();
    EXPECT_TRUE(ServiceTools::Initialized());
    // Readiness and start are separate: Initialized() follows the worker's answer, while intiTools
    // turns true in the main-thread frame that starts analytics and crash reporting.
    EXPECT_FALSE(tools->intiTools);
    EXPECT_FALSE(ServiceTools::Analytics()->analyticsInitialized);
    EXPECT_FALSE(backend().crashReportingStarted());
    tw.Step();
    EXPECT_TRUE(tools->intiTools);
    EXPECT_TRUE(ServiceTools::Analytics()->analyticsInitialized);
    EXPECT_TRUE(ServiceTools::CrashReports()->crashReportsInitialized);
    EXPECT_EQ(tools->serviceCore->DepStatus(), DependencyStatus::Available);

    // Start-up work repeated per frame would push these counts above 1 within ten idle frames.
    tw.StepFrames(10);
    EXPECT_EQ(backend().defaultAppRequests(), 1);
    EXPECT_EQ(backend().tokenSubscribers(), 1);
    EXPECT_EQ(backend().messageSubscribers(), 1);
    EXPECT_EQ(backend().dependencyChecks(), 1);
}

TEST_F(ServiceStartUp, WithTheHubInTheSameSceneInitRunsWhenTheStarterStarts) {
    MakeHub(true);
    MakeTools();
    tw.Step();
    EXPECT_EQ(backend().dependencyChecks(), 1);
    AnswerAndStep();
    EXPECT_TRUE(ServiceTools::Analytics()->analyticsInitialized);
}

TEST_F(ServiceStartUp, WithoutConsentNothingStartsForTheRunEvenIfConsentComesLater) {
    MakeHub(false);
    ServiceTools* tools = MakeTools();
    tw.StepFrames(3);
    PlayerPrefs::SetInt("allowDataCollection", 1);
    MakeHub(true);  // a later scene's hub: the surviving hub keeps the consent it read
    // The pref now says 1, and a starter still waiting for consent would act within these frames.
    // The null core and the zero checks show that it gave up for the run.
    tw.StepFrames(3);
    EXPECT_EQ(ServiceTools::Analytics(), nullptr);
    EXPECT_FALSE(ServiceTools::Initialized());
    EXPECT_EQ(tools->serviceCore, nullptr);
    EXPECT_EQ(backend().dependencyChecks(), 0);
}

TEST_F(ServiceStartUp, AnUnavailableDependencyLogsItsNameOnceAndStartsNothing) {
    backend().scriptedStatus = DependencyStatus::UnavailableMissing;
    MakeHub(true);
    ServiceTools* tools = MakeTools();
    tw.Step();
    AnswerAndStep();
    tw.StepFrames(5);
    // Lines are counted because Contains could not tell a single error from one per frame over the
    // five extra frames.
    int lines = 0;
    for (const auto& e : tw.log().entries())
        if (e.message.find("Could not resolve all service dependencies:") != std::string::npos) {
            ++lines;
            EXPECT_EQ(e.message, "Could not resolve all service dependencies: UnavailableMissing");
            EXPECT_EQ(e.level, LogLevel::Error);
        }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(tools->serviceCore->DepStatus(), DependencyStatus::UnavailableMissing);
    EXPECT_FALSE(ServiceTools::Initialized());
    // The front is made before the answer is known, so a non-null Analytics() does not mean that
    // analytics runs; analyticsInitialized tells that.
    ASSERT_NE(ServiceTools::Analytics(), nullptr);
    EXPECT_FALSE(ServiceTools::Analytics()->analyticsInitialized);
    EXPECT_FALSE(backend().crashReportingStarted());
    EXPECT_EQ(backend().tokenSubscribers(), 0);
}

TEST_F(ServiceStartUp, AFailedCheckLeavesTheCoreNotReadyAndLogsNothing) {
    // An empty optional scripts a check that fails without giving a status. The core then reports
    // UnavailableOther, and no error line is written.
    backend().scriptedStatus = std::nullopt;
    MakeHub(true);
    ServiceTools* tools = MakeTools();
    tw.Step();
    AnswerAndStep();
    EXPECT_FALSE(ServiceTools::Initialized());
    EXPECT_EQ(tools->serviceCore->DepStatus(), DependencyStatus::UnavailableOther);
    EXPECT_FALSE(tw.log().Contains("Could not resolve"));
}

TEST_F(ServiceStartUp, ASecondStarterRemovesItselfAndTheFirstKeepsItsState) {
    MakeHub(true);
    ServiceTools* first = MakeTools();
    tw.Step();
    AnswerAndStep();
    AnalyticsEvents* front = ServiceTools::Analytics();
    GameObject* second = MakeTools("ServiceTools (2)")->gameObject();
    // The Ref turns false once its object is destroyed, so it can still be tested after the frames
    // in which the raw pointer stops being valid.
    Ref<GameObject> secondRef(second);
    tw.StepFrames(2);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(ServiceTools::Instance(), first);
    EXPECT_EQ(ServiceTools::Analytics(), front);
    EXPECT_EQ(backend().dependencyChecks(), 1);
    EXPECT_EQ(backend().tokenSubscribers(), 1);
}

TEST_F(ServiceStartUp, PushHandlersLogTheSenderButNeverTheToken) {
    MakeHub(true);
    MakeTools();
    tw.Step();
    AnswerAndStep();
    backend().RaiseToken("tok-7f3a9c-secret");
    backend().RaiseMessage("news@thundrove.example", "hello");
    EXPECT_FALSE(tw.log().Contains("Received")) << "notifications arrive on a later frame";
    tw.StepFrames(2);
    EXPECT_TRUE(tw.log().Contains("Received Registration Token: "));
    EXPECT_TRUE(tw.log().Contains("Received A new message from: news@thundrove.example"));
    // The two positive checks above prove that the handlers ran, so the missing token was left out
    // of the line, not lost on the way.
    EXPECT_FALSE(tw.log().Contains("tok-7f3a9c-secret"));
}

TEST_F(ServiceStartUp, ANotificationForAStarterThatHasGoneIsDropped) {
    MakeHub(true);
    ServiceTools* tools = MakeTools();
    tw.Step();
    AnswerAndStep();
    backend().RaiseMessage("late@thundrove.example");
    // The message is already queued when its receiver goes. DestroyImmediate removes the starter
    // at once, before a frame can deliver, and the replacement must not inherit the message.
    DestroyImmediate(tools->gameObject());
    MakeTools("ServiceTools (new)");  // a new starter from inside the same frame's work
    tw.StepFrames(2);
    EXPECT_FALSE(tw.log().Contains("late@thundrove.example"));
}

TEST_F(ServiceStartUp, TheDatabaseBindingSetsTheHubsReferenceOnceAndLeavesItAfterwards) {
    GameControll* hub = MakeHub(false);  // the binding does not look at consent
    tw.Make("CloudDatabaseManager")->AddComponent<CloudDatabaseManager>();
    tw.Step();
    EXPECT_TRUE(tw.log().Contains("El GameControll.instance.reference es null"));
    EXPECT_EQ(hub->reference, DBClassManager::CloudRoot());
    EXPECT_TRUE(tw.log().Contains("antes de imprimir el reference"));
    EXPECT_TRUE(tw.log().Contains("despues de imprimir el reference"));

    // Clearing the log keeps the first binding's lines out of the checks below. The recognisable
    // value "kept" would show any overwrite by the second manager.
    tw.log().Clear();
    hub->reference = "kept";
    tw.Make("CloudDatabaseManager (later scene)")->AddComponent<CloudDatabaseManager>();
    tw.Step();
    EXPECT_TRUE(tw.log().Contains("GameControll.instance.reference: kept"));
    EXPECT_TRUE(tw.log().Contains("Como ya no es null, entra al else"));
    EXPECT_FALSE(tw.log().Contains("El GameControll.instance.reference es null"));
    EXPECT_EQ(hub->reference, "kept");
}

}  // namespace

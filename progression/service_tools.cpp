/*
 * Brings up crash reporting, analytics and push messages in two stages, held by one component that
 * survives scene changes. Once the game hub exists, init() checks consent, creates the service
 * objects and starts the backend's dependency check. Update() later sees the core's flag,
 * subscribes the push callbacks and initialises the services. Analytics() and CrashReports() hand
 * out the current objects or null, so callers must test the result.
 */
#include "progression/service_tools.h"

#include "engine/app/app_hooks.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/services/analytics.h"
#include "engine/storage/folders.h"
#include "run/game_controll.h"

using namespace engine;

void ServiceCore::initServices() {
    if (servicesInitialized.load()) return;
    // The answer may arrive after the core is gone, so the callback holds a weak pointer and gives
    // up when lock() fails. Without an owning shared_ptr, weak_from_this() is empty and the answer
    // would be dropped.
    std::weak_ptr<ServiceCore> self = weak_from_this();
    AppBackend::Instance().CheckAndFixDependenciesAsync([self](std::optional<DependencyStatus> status) {
        // On the SDK's worker thread: only the two atomics and a log line.
        auto core = self.lock();
        if (!core || !status) return;
        // Stored before the flag, so a thread that sees the flag true also reads Available from
        // DepStatus().
        core->dependencyStatus.store(static_cast<int>(*status));
        if (*status == DependencyStatus::Available)
            core->servicesInitialized.store(true);
        else
            Log::Error(Str("Could not resolve all service dependencies: ", DependencyStatusName(*status)));
    });
}

void CrashReporter::init() {
    if (crashReportsInitialized || !ServiceTools::Initialized()) return;
    AppBackend::Instance().DefaultApp();
    crashReportsInitialized = true;
}

AnalyticsEvents* ServiceTools::Analytics() {
    ServiceTools* tools = instance.get();
    return tools ? tools->analytics.get() : nullptr;
}

CrashReporter* ServiceTools::CrashReports() {
    ServiceTools* tools = instance.get();
    return tools ? tools->crashReporter.get() : nullptr;
}

bool ServiceTools::Initialized() {
    ServiceTools* tools = instance.get();
    return tools && tools->serviceCore && tools->serviceCore->ServicesInitialized();
}

void ServiceTools::Awake() {
    // A second starter removes itself; Start() and Update() repeat the instance test so that it
    // does nothing in the meantime.
    if (instance && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = Ref<ServiceTools>(this);
    DontDestroyOnLoad(gameObject());
}

void ServiceTools::Start() {
    if (instance.get() != this) return;
    // init() needs the hub for the consent answer. Without one, testInUpdate makes Update() call
    // it in the first frame that has a hub.
    if (GameControll::instance)
        init();
    else
        testInUpdate = true;
}

void ServiceTools::Update() {
    if (instance.get() != this) return;
    if (testInUpdate && GameControll::instance) {
        testInUpdate = false;
        init();
    }
    // intiTools is set at the end of this block, so the callbacks are subscribed a single time.
    // CrashReporter::init() tests Initialized() itself, which already holds here.
    if (serviceCore && serviceCore->ServicesInitialized() && !intiTools) {
        Ref<ServiceTools> self(this);
        AppBackend& backend = AppBackend::Instance();
        backend.SubscribeTokenReceived([self](const PushToken& token) {
            if (self) self->OntokenReceived(token);
        });
        backend.SubscribeMessageReceived([self](const PushMessage& message) {
            if (self) self->OnMessageReceived(message);
        });
        if (crashReporter) crashReporter->init();
        if (analytics) analytics->init();
        intiTools = true;
    }
}

void ServiceTools::init() {
    GameControll* hub = GameControll::instance.get();
    if (!hub || !hub->allowDataCollection()) return;
    // The objects go to the registered instance, whichever component init() was called on.
    // Existing ones are kept, so a repeated call at most starts another dependency check.
    ServiceTools* tools = instance.get();
    if (!tools) return;
    if (!tools->serviceCore) tools->serviceCore = std::make_shared<ServiceCore>();
    if (!tools->crashReporter) tools->crashReporter = std::make_shared<CrashReporter>();
    if (!tools->analytics) tools->analytics = std::make_shared<AnalyticsEvents>();
    tools->serviceCore->initServices();
}

void ServiceTools::OntokenReceived(const PushToken&) {
    // The token is a credential of this device: it never goes to the log.
    Log::Info("Received Registration Token: ");
}

void ServiceTools::OnMessageReceived(const PushMessage& message) {
    Log::Info("Received A new message from: " + message.from);
}

namespace {
const auto reg = ComponentType<ServiceTools>("ServiceTools")
                     .Field("testInUpdate", &ServiceTools::testInUpdate)
                     .Field("intiTools", &ServiceTools::intiTools);

// The playable game keeps its analytics events in the data folder.
const bool hook = [] {
    // Runs during static initialisation and only registers the hook; the folder work waits until
    // the hook is called. If the folder can't be ensured, no analytics file is set.
    AppHook h;
    h.beforeFirstScene = [](const CommandLine&) {
        if (Folders::EnsureFolder(Folders::DataFolder()))
            AnalyticsLog::SetFile(Folders::DataFolder() + "/analytics.jsonl");
    };
    RegisterAppHook(std::move(h));
    return true;
}();
}  // namespace

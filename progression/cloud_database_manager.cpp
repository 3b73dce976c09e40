/*
 * Gives the shared hub a root reference to the realtime database, and offers a read of the level
 * data whose outcome appears only in the log. Start does the binding; the read builds its own
 * address and does not depend on it.
 */
#include "progression/cloud_database_manager.h"

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/net/http.h"
#include "engine/services/app_backend.h"
#include "progression/db_class_manager.h"
#include "run/game_controll.h"

using namespace engine;

void CloudDatabaseManager::Start() {
    GameControll* hub = GameControll::instance.get();
    Log::Info("CloudDatabaseManager: started");
    if (!hub) {
        Log::Warning("CloudDatabaseManager: no GameControll in this scene; the reference is not bound");
        return;
    }
    // A reference that is already set is kept, so a later Start with the same hub does not bind
    // again.
    Log::Info("GameControll.instance.reference: " + hub->reference);
    if (!hub->reference.empty()) {
        Log::Info("Como ya no es null, entra al else");
        return;
    }
    Log::Info("El GameControll.instance.reference es null");
    AppBackend& backend = AppBackend::Instance();
    // The address is set before the root reference is requested, so that the reference belongs to
    // this database.
    backend.SetDatabaseUrl(DBClassManager::CloudRoot());
    hub->reference = backend.RootReference();
    Log::Info("antes de imprimir el reference");
    Log::Info(hub->reference);
    Log::Info("despues de imprimir el reference");
}

void CloudDatabaseManager::getGemsOnLevel(const std::string&) {
    Log::Info("En el getGemsOnLevel");
    if (!DBClassManager::ConsentGiven()) {
        Log::Info("No tiene datos o hubo algun otro tipo de error");
        return;
    }
    HttpRequest request;
    request.url = DBClassManager::CloudRoot() + "/levels.json";
    request.timeoutMs = 15000;
    // The answer is logged from the transfer's own thread; the game's data stays out of the log.
    Http::Client()->Start(std::move(request), [](HttpResult result) {
        if (!result.ok) {
            Log::Info("No tiene datos o hubo algun otro tipo de error");
            return;
        }
        Log::Info("Si tiene datos, el task fue completado");
        Log::Info(Str("levels: ", result.body.size(), " bytes"));
    });
}

// Consent is tested after the wait, inside the read, so the player's choice at that moment counts.
Routine CloudDatabaseManager::pruebaVerDatos() {
    Log::Info("en la corutina");
    co_await WaitForSeconds(3);
    getGemsOnLevel("");
}

namespace {
// Registers both components under the names by which they can be looked up.
const auto regCloud = ComponentType<CloudDatabaseManager>("CloudDatabaseManager");
const auto regNotifications = ComponentType<NotificationController>("NotificationController");
}  // namespace

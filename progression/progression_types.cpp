// The progression classes the run code calls: registration and their small shell behaviour.

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "progression/internet_class.h"
#include "progression/score_report_manager.h"
#include "progression/social_manager.h"
#include "progression/update_items_manager.h"
#include "progression/video_ad_manager.h"

using namespace engine;

namespace {
const auto regAds = ComponentType<VideoAdManager>("VideoAdManager")
                        .MethodFn("ShowVideoAd", [](VideoAdManager& m, const MethodArg&) { m.ShowVideoAd(); })
                        .Method("ShowBanner", &VideoAdManager::ShowBanner)
                        .Method("HideBanner", &VideoAdManager::HideBanner);
}  // namespace

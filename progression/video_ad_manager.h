#pragma once
// VideoAdManager, the ads front on the object "AdsEvents" (the hub creates it from a template).
// Shell: videos and banners belong to the progression subsystem.

#include <string>

#include "engine/core/component.h"

class VideoAdManager : public engine::Component {
public:
    virtual void ShowVideoAd() {}
    virtual void ShowBanner(const std::string& position) {}
    virtual void HideBanner() {}
};

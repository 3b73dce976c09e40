#pragma once
// ServiceTools, the start of the online services, and the analytics SDK's sender it hands out.
// Shell: no SDK is started here; Analytics() is null until a sender is installed. The start-up
// belongs to the progression subsystem.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/field_traits.h"

// The analytics SDK's event sender.
class AnalyticsSender {
public:
    virtual ~AnalyticsSender() = default;
    virtual void SendEvent(const std::string& eventName, const engine::Json& parameters) = 0;
};

class ServiceTools : public engine::Component {
public:
    // The SDK's sender, or null before the services start.
    static AnalyticsSender* Analytics();
    static void SetAnalytics(std::shared_ptr<AnalyticsSender> sender);
};

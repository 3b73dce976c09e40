#pragma once
// BillboardLookAt: the object faces the camera after every frame.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
}

class BillboardLookAt : public engine::Component {
public:
    engine::Ref<engine::Camera> playerCam;

    void LateUpdate() override;
};

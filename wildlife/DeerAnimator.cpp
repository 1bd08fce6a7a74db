/*
 * One-time setup that sets a single flag on the rigid body, or only logs a warning when there is
 * none.
 */
#include "wildlife/DeerAnimator.h"

#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

void DeerAnimator::start() {
    if (auto* body = gameObject().getComponent<tw::Rigidbody>())
        body->isKinematic = true;
    else
        tw::Log::warning("DeerAnimator on \"" + gameObject().name() + "\": no rigid body to make kinematic");
}

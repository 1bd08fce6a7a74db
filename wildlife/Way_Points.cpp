/*
 * Moves an object along a path by repeatedly turning it a little towards a target node and
 * stepping it forward. Each update requests the gait clip, steers and steps if follow is set, then
 * lets checkAndChangeNextNode choose the next target. Steering reads objectToMoveTowards while the
 * arrival test reads currentNodeIndex, so code that changes one must keep the other in step.
 * startAtNode and setNewPath can leave the follower waiting, and setCustomStartNode releases it.
 */
#include "wildlife/Way_Points.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Log.h"
#include "platform/core/MathUtil.h"
#include "platform/anim/Animation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

const char* Way_Points::gaitClip(const std::string& objectName) {
    // Exact, case-sensitive names of the animal models.
    static const struct {
        const char* name;
        const char* clip;
    } kGaits[] = {
        {"LION", "run"},    {"BEAR", "run"},          {"HIPPOPOTAMUS", "run"}, {"Deer", "RunLoop"},
        {"ZEBRA", "galop"}, {"cheetahh", "Slow Run"}, {"panther", "Slow Run"}, {"ELEPHANT", "ambleTuskAttack"},
        {"Wolf", "Run"},    {"Fox", "run_fast"},
    };
    for (const auto& g : kGaits)
        if (objectName == g.name)
            return g.clip;
    return "";
}

void Way_Points::update() {
    // Runs before the follow test, so an animal that is waiting still gets its clip.
    if (const char* clip = gaitClip(gameObject().name()); *clip) {
        if (tw::Animation* anim = gameObject().getComponent<tw::Animation>())
            anim->play(clip);
    }
    if (!follow)
        return;

    tw::GameObject* target = objectToMoveTowards.get();
    if (!target) {
        warnOnce("no node to steer to (objectToMoveTowards); it stands still");
        return;
    }
    float dt = engine().time().deltaTime();
    tw::Transform& t = transform();
    glm::vec3 toTarget = target->transform().position() - t.position();
    // Standing exactly on the node gives no direction to look in; keep the heading then.
    if (glm::dot(toTarget, toTarget) > 0.0f)
        t.setRotation(glm::slerp(t.rotation(), tw::lookRotation(toTarget), tw::clamp01(turnSpeed * dt)));
    // Steps along the new heading, not straight at the node, which gives curved approaches. Speed
    // 5 over 0.02 s moves 0.1 units; a negative speed clamps to 0.
    t.setPosition(t.position() + t.forward() * tw::clamp01(speed * dt));
    checkAndChangeNextNode();
}

void Way_Points::checkAndChangeNextNode() {
    PathWay* p = path.get();
    if (!p || p->nodes.empty()) {
        warnOnce(p ? "its path has no nodes" : "no path");
        return;
    }
    // Signed, so that the comparison with a negative index below works as written.
    const int count = int(p->nodes.size());
    if (currentNodeIndex < 0 || currentNodeIndex >= count) {
        warnOnce("node index " + std::to_string(currentNodeIndex) + " is outside its path of " + std::to_string(count) +
                 " nodes");
        return;
    }
    tw::GameObject* current = p->nodes[size_t(currentNodeIndex)].get();
    if (!current) {
        warnOnce("node " + std::to_string(currentNodeIndex) + " of its path is gone");
        return;
    }
    if (glm::distance(transform().position(), current->transform().position()) < kNodeReachedDistance) {
        // The last node of an open path stays the target: the follower circles around it.
        if (currentNodeIndex + 1 < count)
            currentNodeIndex += 1;
        objectToMoveTowards = p->nodes[size_t(currentNodeIndex)];
    }
    // Every frame, not only after an advance: on a circular path the last node is never steered to.
    if (p->isCircular && currentNodeIndex + 1 == count) {
        currentNodeIndex = 0;
        objectToMoveTowards = p->nodes[0];
        currentNodeTrasform = p->nodes[0];
    }
}

void Way_Points::startAtNode() {
    // Cleared first, so the follower waits unless setCustomStartNode below sets it again; a null
    // start node leaves it waiting.
    follow = false;
    if (isCustomStart) {
        setCustomStartNode(objectToMoveTowards.get());
        return;
    }
    PathWay* p = path.get();
    if (!p || currentNodeIndex < 0 || currentNodeIndex >= int(p->nodes.size())) {
        warnOnce("start: no node " + std::to_string(currentNodeIndex) + " on its path");
        return;
    }
    currentNodeTrasform = p->nodes[size_t(currentNodeIndex)];
}

void Way_Points::setCustomStartNode(tw::GameObject* customStartNode) {
    if (!customStartNode) {
        warnOnce("setCustomStartNode: no start node given");
        return;
    }
    if (PathWay* p = path.get()) {
        for (size_t i = 0; i < p->nodes.size(); ++i) {
            tw::GameObject* node = p->nodes[i].get();
            // Matches by name, not identity, so the given object need not belong to the path. With
            // duplicate names the first node wins.
            if (node && node->name() == customStartNode->name()) {
                currentNodeIndex = int(i);
                objectToMoveTowards = p->nodes[i];
                currentNodeTrasform = p->nodes[i];
                break;
            }
        }
    }
    // Reached even without a path or a match; the index and target then keep their earlier values.
    follow = true;
}

void Way_Points::setNewPath(PathWay* path_) {
    // Checked before anything is assigned, so a rejected path leaves the current one and the
    // follow state untouched.
    if (!path_ || path_->nodes.empty()) {
        warnOnce(path_ ? "setNewPath: the new path has no nodes" : "setNewPath: no path given");
        return;
    }
    path.reset(path_);
    currentNodeIndex = 0;
    objectToMoveTowards = path_->nodes[0];
    currentNodeTrasform = path_->nodes[0];
    follow = false;
}

void Way_Points::warnOnce(const std::string& what) {
    // One flag covers all messages of this component: after the first warning, a different problem
    // is not logged either.
    if (warned_)
        return;
    warned_ = true;
    tw::Log::warning("Way_Points on \"" + gameObject().name() + "\": " + what);
}

/*
 * Lays nine copies of a water tile in a 3 x 3 block and keeps the followed object over the centre
 * one. start measures the tile and fills the grid; update looks for the tile under the player and
 * passes its column and row to the shift methods. Those move the three far tiles, then reorder the
 * grid so that an index still tells where a tile lies. update depends on the sizes set by start:
 * while they are 0 it only warns, once.
 */
#include "vehicles/inifinteWater.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/render/mesh/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"

void inifinteWater::start() {
    tw::GameObject* tmpl = plane.get();
    tw::MeshRenderer* renderer = tmpl ? tmpl->getComponent<tw::MeshRenderer>() : nullptr;
    if (!renderer) {
        // update will find the tile sizes still 0; setting the flag here keeps it from logging a
        // second warning.
        warned_ = true;
        tw::Log::warning("\"" + gameObject().name() + "\": inifinteWater needs a `plane` with a MeshRenderer; no water is laid");
        return;
    }
    const glm::vec3 size = renderer->bounds().size();
    sizeOfPlaneX = size.x;
    sizeOfPlaneZ = size.z;
    tw::Scene& scene = engine().scene();
    const glm::vec3 at = tmpl->transform().position();
    const glm::quat rot = tmpl->transform().rotation();
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            tw::GameObject* copy = scene.instantiate(*tmpl, at, rot);
            copy->setName(std::to_string(c) + "," + std::to_string(r));
            // With a 100-unit tile, [0][0] lands 100 to the -x side and 100 to the +z side of the
            // template, [2][2] the opposite way.
            copy->transform().setPosition(at + glm::vec3(float(c - 1) * sizeOfPlaneX, 0.0f, float(1 - r) * sizeOfPlaneZ));
            planes[size_t(c)][size_t(r)] = copy;
        }
    }
}

void inifinteWater::update() {
    tw::GameObject* target = player.get();
    if (!target || sizeOfPlaneX <= 0.0f || sizeOfPlaneZ <= 0.0f) {
        if (!warned_)
            tw::Log::warning("\"" + gameObject().name() + "\": inifinteWater has no player or tile to follow with");
        warned_ = true;
        return;
    }
    const glm::vec3 p = target->transform().position();
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            tw::GameObject* t = planes[size_t(c)][size_t(r)].get();
            if (!t)
                continue;
            const glm::vec3 at = t->transform().position();
            const float left = at.x - sizeOfPlaneX * 0.5f;
            const float bottom = at.z - sizeOfPlaneZ * 0.5f;
            // Strict on all four sides: a player exactly on a seam matches no tile and nothing
            // moves in that frame. Height plays no part.
            if (!(left < p.x && p.x < left + sizeOfPlaneX && bottom < p.z && p.z < bottom + sizeOfPlaneZ))
                continue;
            // A column shift leaves r valid, so a corner tile gets both shifts. The loop may meet
            // the same tile again at its new index, but that is then the centre, where neither
            // shift runs.
            if (c != 1)
                shiftColumns(c);
            if (r != 1)
                shiftRows(r);
        }
    }
}

void inifinteWater::shiftColumns(int from) {
    // Entering column 2 (right): column 0 jumps to the +x side; entering column 0: column 2 to the -x side.
    const int moved = from == 2 ? 0 : 2;
    // Tiles of 100 with columns at -100, 0 and 100: entering the last moves the first by +300 to
    // 200, leaving 0, 100, 200 with the player over the middle one.
    const float dx = (from == 2 ? 3.0f : -3.0f) * sizeOfPlaneX;
    for (auto& ref : planes[size_t(moved)])
        if (tw::GameObject* t = ref.get())
            t->transform().setPosition(t->transform().position() + glm::vec3(dx, 0.0f, 0.0f));
    // No tile moves from here on; the references are reordered so that column 0 is again the one
    // furthest to -x.
    Grid old = planes;
    if (from == 2)
        planes = {old[1], old[2], old[0]};
    else
        planes = {old[2], old[0], old[1]};
}

void inifinteWater::shiftRows(int from) {
    // Entering row 2 (-z, down): row 0 jumps to the -z side; entering row 0 (+z, up): row 2 to the +z side.
    const int moved = from == 2 ? 0 : 2;
    const float dz = (from == 2 ? -3.0f : 3.0f) * sizeOfPlaneZ;
    for (auto& column : planes)
        if (tw::GameObject* t = column[size_t(moved)].get())
            t->transform().setPosition(t->transform().position() + glm::vec3(0.0f, 0.0f, dz));
    // The same reordering within each column, so that row 0 is again the one furthest to +z.
    for (auto& column : planes) {
        std::array<tw::ObjectRef, 3> old = column;
        if (from == 2)
            column = {old[1], old[2], old[0]};
        else
            column = {old[2], old[0], old[1]};
    }
}

void inifinteWater::registerType(tw::TypeRegistry& registry) {
    registry.add<inifinteWater>("inifinteWater")
        .field("plane", &inifinteWater::plane)
        .field("player", &inifinteWater::player);
}

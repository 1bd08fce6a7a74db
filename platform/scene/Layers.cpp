/*
 * Keeps the names of the object layers and a symmetric matrix of which layers meet, stored as one
 * 32-bit row per layer.
 */
#include "platform/scene/Layers.h"

namespace tw {

Layers::Layers() {
    // All bits set: each pair of layers meets until setCollides clears it.
    collisions_.fill(~0u);
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

int Layers::index(std::string_view name) const {
    for (int i = 0; i < kCount; ++i)
        if (!names_[size_t(i)].empty() && names_[size_t(i)] == name)
            return i;
    return -1;
}

const std::string& Layers::name(int index) const {
    static const std::string none;
    return index >= 0 && index < kCount ? names_[size_t(index)] : none;
}

void Layers::setName(int index, std::string name) {
    if (index >= 0 && index < kCount)
        names_[size_t(index)] = std::move(name);
}

void Layers::setCollides(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kCount || b >= kCount)
        return;
    // Both rows are written so that collides(a, b) and collides(b, a) agree: for layers 0 and 4,
    // row 0 changes bit 4 and row 4 changes bit 0.
    const unsigned bitA = 1u << unsigned(a), bitB = 1u << unsigned(b);
    if (collide) {
        collisions_[size_t(a)] |= bitB;
        collisions_[size_t(b)] |= bitA;
    } else {
        collisions_[size_t(a)] &= ~bitB;
        collisions_[size_t(b)] &= ~bitA;
    }
}

unsigned Layers::mask(std::initializer_list<std::string_view> names) const {
    unsigned m = 0;
    for (auto n : names)
        if (int i = index(n); i >= 0)
            m |= 1u << unsigned(i);
    return m;
}

} // namespace tw

#pragma once
#include <array>
#include <string>
#include <string_view>

namespace tw {

/// The 32 named object layers. Cameras and physics queries take masks of them (bit i = layer i).
class Layers {
public:
    static constexpr int kCount = 32;
    Layers();
    /// Index of a named layer, or -1.
    int index(std::string_view name) const;
    const std::string& name(int index) const;
    void setName(int index, std::string name);
    /// Mask of the named layers; unknown names add nothing.
    unsigned mask(std::initializer_list<std::string_view> names) const;

    /// The layer collision matrix: whether colliders on layers `a` and `b` meet at all (contacts, triggers
    /// and a character controller's sweeps). Every pair meets unless the project says otherwise.
    bool collides(int a, int b) const {
        return a < 0 || b < 0 || a >= kCount || b >= kCount || (collisions_[size_t(a)] >> unsigned(b) & 1u) != 0;
    }
    void setCollides(int a, int b, bool collide);
    /// Bit i set: layer `layer` meets layer i.
    unsigned collisionMask(int layer) const { return layer >= 0 && layer < kCount ? collisions_[size_t(layer)] : ~0u; }

private:
    std::array<std::string, kCount> names_;
    std::array<unsigned, kCount> collisions_;
};

} // namespace tw

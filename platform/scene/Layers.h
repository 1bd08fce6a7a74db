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

private:
    std::array<std::string, kCount> names_;
};

} // namespace tw

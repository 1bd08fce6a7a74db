#pragma once
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Color.h"

namespace tw {

/// A vertex of the GUI pass: pixels with the origin at the top-left, texture coordinates with v from
/// the image's top, straight-alpha colour.
struct GuiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

/// Consecutive quads of one texture; four vertices per quad (0-1-2, 0-2-3).
struct GuiBatch {
    int texture = 0;
    int firstQuad = 0;
    int quadCount = 0;
};

/// What the GUI pass drew, recorded so that a headless run does the same work as a windowed one and the
/// GL backend draws it afterwards. Quads keep their call order within a GUI depth; a higher depth is
/// further back (drawn first).
class GuiDrawList {
public:
    void clear();
    /// One quad: corners in order top-left, top-right, bottom-right, bottom-left; uv as (u0, v0, u1, v1).
    void addQuad(int texture, const std::array<glm::vec2, 4>& corners, glm::vec4 uv, Color color, int depth);
    /// Orders the quads by depth and groups runs of one texture; call once after the pass.
    void finish();

    const std::vector<GuiVertex>& vertices() const { return sorted_; }
    const std::vector<GuiBatch>& batches() const { return batches_; }
    int quadCount() const { return int(quads_.size()); }

    struct Quad {
        int texture;
        int depth;
        int sequence;
        std::array<GuiVertex, 4> v;
    };
    /// Quads in call order (before finish) or drawing order (after).
    const std::vector<Quad>& quads() const { return quads_; }

private:
    std::vector<Quad> quads_;
    std::vector<GuiVertex> sorted_;
    std::vector<GuiBatch> batches_;
};

} // namespace tw

#include "platform/render/gui/GuiDrawList.h"

#include <algorithm>

namespace tw {

void GuiDrawList::clear() {
    quads_.clear();
    sorted_.clear();
    batches_.clear();
}

void GuiDrawList::addQuad(int texture, const std::array<glm::vec2, 4>& c, glm::vec4 uv, Color color, int depth) {
    glm::vec4 col = color.vec();
    Quad q{texture, depth, int(quads_.size()),
           {GuiVertex{c[0], {uv.x, uv.y}, col}, GuiVertex{c[1], {uv.z, uv.y}, col}, GuiVertex{c[2], {uv.z, uv.w}, col},
            GuiVertex{c[3], {uv.x, uv.w}, col}}};
    quads_.push_back(q);
}

void GuiDrawList::finish() {
    // Call order within a depth by the sequence number: a plain sort needs no scratch buffer, where a
    // stable sort would take one from the heap every frame.
    std::sort(quads_.begin(), quads_.end(), [](const Quad& a, const Quad& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.sequence < b.sequence;
    });
    sorted_.clear();
    batches_.clear();
    sorted_.reserve(quads_.size() * 4);
    for (size_t i = 0; i < quads_.size(); ++i) {
        const Quad& q = quads_[i];
        sorted_.insert(sorted_.end(), q.v.begin(), q.v.end());
        if (batches_.empty() || batches_.back().texture != q.texture)
            batches_.push_back({q.texture, int(i), 0});
        ++batches_.back().quadCount;
    }
}

} // namespace tw

#pragma once
#include "platform/scene/EngineService.h"

#include "platform/fwd.h"

namespace tw {

/// Says on screen, once and unobtrusively (a small line in the bottom-left corner for a few seconds), that
/// progress is not being saved, when the stored settings cannot be written (a read-only or full folder).
/// It says it again only after saving worked in between and then failed anew.
class SaveFailureNote : public EngineService {
public:
    static constexpr float kShowSeconds = 6.0f; // real time
    static constexpr const char* kText = "Progress is not being saved";

    explicit SaveFailureNote(Engine& engine) : engine_(&engine) {}

    void guiBegin() override;
    /// True while the note is on screen.
    bool showing() const { return shownFor_ >= 0.0f; }

private:
    Engine* engine_;
    bool wasFailing_ = false;
    float shownFor_ = -1.0f; // seconds the note has been up; negative: not showing
};

} // namespace tw

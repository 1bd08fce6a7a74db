#pragma once
// Helpers shared by the render tests: a fixture with the renderer installed on an 800 x 600 screen, a
// behaviour that runs a function in the GUI pass, and pointer input in GUI pixels (origin top-left).
#include <functional>

#include "support/EngineFixture.h"
#include "platform/input/Input.h"
#include "platform/render/Render.h"
#include "platform/render/RenderService.h"
#include "platform/scene/Component.h"

namespace tw::test {

class GuiProbe : public Behaviour {
public:
    std::function<void()> draw;
    void onGui() override {
        if (draw)
            draw();
    }
};

class RenderFixture : public EngineFixture {
protected:
    RenderFixture() {
        engine().screen().width = 800;
        engine().screen().height = 600;
        installRender(engine());
    }
    RenderService& render() { return RenderService::of(engine()); }

    /// One frame and its GUI pass, as a driver runs them.
    void frame() {
        engine().frame(1.0 / 60.0);
        engine().gui();
    }
    glm::vec2 screen(glm::vec2 gui) const { return {gui.x, float(engine_->screen().height) - gui.y}; }
    void press(glm::vec2 gui) { engine().input().mouseButtonEvent(0, true, screen(gui)); }
    void move(glm::vec2 gui) { engine().input().mouseMove(screen(gui)); }
    void release(glm::vec2 gui) { engine().input().mouseButtonEvent(0, false, screen(gui)); }
    void finger(int id, TouchPhase phase, glm::vec2 gui) { engine().input().fingerEvent(id, phase, screen(gui)); }

    GuiProbe* probe(std::function<void()> draw) {
        auto* p = scene().createObject("GuiProbe")->addComponent<GuiProbe>();
        p->draw = std::move(draw);
        frame(); // started, so its onGui runs from now on
        return p;
    }
};

} // namespace tw::test

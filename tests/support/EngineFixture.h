#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/scene/Engine.h"

namespace tw::test {

/// A fresh engine per test, with its settings in a temporary file, the content folder of the repo and the
/// project's layer names (content/project.json).
/// step(n) runs n frames of 1/60 s.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    void step(int frames = 1, double dt = 1.0 / 60.0);
    /// Steps until `seconds` of unscaled time have passed.
    void stepSeconds(double seconds, double dt = 1.0 / 60.0);
    /// A temporary folder unique to this test, removed afterwards.
    const std::string& tempDir() const { return tempDir_; }

    std::unique_ptr<Engine> engine_;
    std::string tempDir_;
};

/// Path of a file under the repo's tests/ folder.
std::string testData(const std::string& relative);
/// Path under content/.
std::string contentPath(const std::string& relative);

} // namespace tw::test

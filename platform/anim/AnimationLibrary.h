#pragma once
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/fwd.h"
#include "platform/anim/AnimationClip.h"
#include "platform/scene/EngineService.h"

namespace tw {

/// Every animation clip of the game by name, read from content/anims/<name>.json. Clips of one rig sit in a
/// sub-folder and are named by their path: content/anims/soldier/walk.json is "soldier/walk", so two rigs
/// can each have their "walk" (an Animation component plays it by either name). A bad file never stops
/// the game: it logs one error line (file and JSON pointer) and is skipped, so scenes naming it fail their
/// asset check instead. An engine service so that Animation components find it through the engine.
class AnimationLibrary : public EngineService {
public:
    ServiceOrder order() const override { return ServiceOrder::Animation; }
    /// The engine's library, made on first use: it reads <content>/anims (when a content folder is set) and
    /// registers the asset kind "anim". Make it while setting up the engine (registerRenderAnimation does),
    /// before scenes load so the loader can check clip names, and never from inside a service's hook.
    static AnimationLibrary& of(Engine& engine);

    /// Reads every *.json in `folder` and its sub-folders (in name order), named by their path below
    /// `folder` without ".json". Returns how many clips were read without error. A missing folder logs an
    /// error and adds nothing.
    int loadFolder(const std::string& folder);
    /// Reads one clip under `name`, replacing any clip of that name. False (error logged, nothing stored)
    /// when the clip is bad.
    bool add(const std::string& name, const nlohmann::json& json, const std::string& fileForErrors);
    void add(AnimationClip clip);

    bool contains(const std::string& name) const { return clips_.count(name) > 0; }
    /// The clip, or null for an unknown name. Held clips stay valid when the name is replaced.
    std::shared_ptr<const AnimationClip> find(const std::string& name) const;
    std::vector<std::string> names() const;
    std::size_t size() const { return clips_.size(); }

private:
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
};

} // namespace tw

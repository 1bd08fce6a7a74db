#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/fwd.h"

namespace tw {

/// One scene of the build list: its file under the scenes folder and the names it answers to.
struct BuildEntry {
    std::string file;
    std::vector<std::string> names;
};

/// The build list and scene changes. A load asked for during a frame happens at the end of that frame;
/// a load that fails leaves the current scene running and says why in the log.
class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(&engine) {}

    /// Reads content/scenes/build.json style lists: [{"file": "x.json", "names": ["A", "B"]}, ...].
    /// Throws DataError on a bad list.
    void loadBuildList(const std::string& path);
    void setBuildList(std::vector<BuildEntry> list, std::string scenesFolder);
    const std::vector<BuildEntry>& buildList() const { return build_; }
    const std::string& scenesFolder() const { return folder_; }

    /// Build index of a scene name, or -1.
    int indexOf(std::string_view name) const;

    /// Asks for a scene change at the end of this frame. Returns false (and logs) for an unknown name.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    /// Loads at once, outside a frame (start-up, tests). Returns false and logs on failure.
    bool loadSceneNow(std::string_view nameOrIndex);
    bool loadSceneNow(int buildIndex);
    /// Loads a scene file that is not in the build list (fixtures, tools).
    bool loadSceneFileNow(const std::string& path, const std::string& name);

    bool hasPending() const { return pending_ >= 0; }
    /// Called by the engine at the end of the frame.
    void applyPending();

    /// The scene that was asked for (its first name) and its build index (-1 for a file outside the list).
    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneIndex() const { return activeIndex_; }
    /// The file the active scene was read from (for messages about its content).
    const std::string& activeScenePath() const { return activePath_; }
    /// The last load error, empty after a successful load.
    const std::string& lastError() const { return lastError_; }

private:
    bool loadFile(const std::string& path, const std::string& name, int index);

    Engine* engine_;
    std::vector<BuildEntry> build_;
    std::string folder_;
    int pending_ = -1;
    std::string activeName_;
    int activeIndex_ = -1;
    std::string activePath_;
    std::string lastError_;
};

} // namespace tw

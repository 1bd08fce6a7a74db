#pragma once
// The loading screen: pulses its three child blocks in turn (each grows to 1.4 for half a second and
// shrinks back over one second, a new block every 0.5 s) and opens "MainMenu" after 5 s of game time.
//
// Meanwhile it readies the pictures of the screens that follow (`PrepareScenes`): every sprite those scene
// files name is brought into the renderer's texture library and sent to the GPU ahead of its first draw,
// a few a frame, and the progress bar and its percentage show how much of that is done.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace tw {
class TypeRegistry;
}

class LoadingScript : public tw::Behaviour {
public:
    std::vector<std::string> PrepareScenes; // build-list names of the scenes whose pictures are readied
    int PicturesPerFrame = 2;               // so the pulse never stalls on uploads
    tw::ObjectRef ProgressFill;             // grows along x from 0 to its scene scale as the work is done
    tw::ObjectRef ProgressText;             // text mesh: "LOADING 42%", "READY" at the end

    void start() override;
    void update() override;
    /// One pulse of block `blockNum`, then the next block half a second later.
    tw::Routine animateLoadingBlocks();
    /// After 5 s: "MainMenu".
    tw::Routine replaceScene();

    int currentBlock() const { return blockNum; }
    void setBlockIgnored(int) {}
    /// The share of the pictures readied so far, 0..1 (1 when there is nothing to ready).
    float progress() const;
    void setProgressIgnored(float) {}
    /// The sprite names the listed scene files use, each once, in the order first met.
    static std::vector<std::string> spritesOf(const std::vector<std::string>& sceneFiles,
                                              const std::vector<std::string>& knownSprites);

    static void registerType(tw::TypeRegistry& registry);

private:
    void showProgress();

    int blockNum = 0;
    std::vector<std::string> pictures_;
    size_t readied_ = 0;
    float fullWidth_ = 1.0f;
    int shownPercent_ = -1;
};

/*
 * Runs three things side by side: a pulse over the child blocks, a timed change to the main menu,
 * and the readying of pictures for later scenes. start gathers the sprite names from the scene
 * files, update uploads them in small batches, and showProgress turns the count into a bar and a
 * text. The two routines keep going through the engine's waits and do not depend on the uploads.
 */
#include "screens/LoadingScript.h"

#include <algorithm>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "core/HudText.h"
#include "platform/core/DataError.h"
#include "platform/core/JsonParse.h"
#include "platform/core/Log.h"
#include "platform/render/RenderService.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween/Tween.h"

namespace {

// Walks the whole JSON tree and takes any string value that equals a known sprite name, whatever
// field it sits in. Object keys are not tested, since iterating a JSON object this way yields its
// values.
void collectSprites(const nlohmann::json& value, const std::unordered_set<std::string>& known,
                    std::unordered_set<std::string>& seen, std::vector<std::string>& out) {
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        // insert reports true only for a new name, so repeats are dropped while `out` keeps the
        // order of first meeting.
        if (known.count(s) && seen.insert(s).second)
            out.push_back(s);
    } else if (value.is_object() || value.is_array()) {
        for (const auto& item : value)
            collectSprites(item, known, seen, out);
    }
}

} // namespace

std::vector<std::string> LoadingScript::spritesOf(const std::vector<std::string>& sceneFiles,
                                                  const std::vector<std::string>& knownSprites) {
    const std::unordered_set<std::string> known(knownSprites.begin(), knownSprites.end());
    // Shared by all the files, so a sprite used in two scenes is listed, and later uploaded, once.
    std::unordered_set<std::string> seen;
    std::vector<std::string> out;
    for (const std::string& file : sceneFiles) {
        // Caught per file: one unreadable scene gives up its own pictures, and the rest are still
        // collected.
        try {
            collectSprites(tw::readJsonFile(file), known, seen, out);
        } catch (const tw::DataError& e) {
            // The scene's own load says what is wrong with it; here it only readies nothing.
            tw::Log::warning(std::string("LoadingScript: no pictures readied from a scene: ") + e.what());
        }
    }
    return out;
}

void LoadingScript::start() {
    // By name, so each can be started again by name.
    startRoutine("animateLoadingBlocks");
    startRoutine("replaceScene");

    tw::SceneManager& scenes = engine().scenes();
    std::vector<std::string> files;
    for (const std::string& name : PrepareScenes) {
        const int index = scenes.indexOf(name);
        // A negative index means the name is not in the build list; it must be skipped before it
        // is used as a subscript below.
        if (index < 0) {
            tw::Log::warning("LoadingScript: no scene \"" + name + "\" in the build list to ready");
            continue;
        }
        files.push_back(scenes.scenesFolder() + "/" + scenes.buildList()[size_t(index)].file);
    }
    if (!files.empty())
        pictures_ = spritesOf(files, tw::RenderService::of(engine()).textures().sprites().names());
    // The scene's own scale has to be read before showProgress, which overwrites it with a share
    // of that width.
    if (tw::GameObject* fill = ProgressFill.get())
        fullWidth_ = fill->transform().localScale().x;
    showProgress();
}

void LoadingScript::update() {
    if (readied_ >= pictures_.size())
        return;
    tw::RenderService& render = tw::RenderService::of(engine());
    // With 5 pictures and 2 a frame the ends are 2, 4 and 5. The lower bound of 1 keeps a zero or
    // negative setting from stalling the work, or from turning into a huge unsigned step.
    const size_t end = std::min(pictures_.size(), readied_ + size_t(std::max(PicturesPerFrame, 1)));
    for (; readied_ < end; ++readied_)
        render.uploadAhead(render.textures().get(pictures_[readied_]));
    showProgress();
}

float LoadingScript::progress() const {
    // An empty list counts as done, which also avoids dividing by zero.
    return pictures_.empty() ? 1.0f : float(readied_) / float(pictures_.size());
}

void LoadingScript::showProgress() {
    const float done = progress();
    if (tw::GameObject* fill = ProgressFill.get()) {
        glm::vec3 scale = fill->transform().localScale();
        scale.x = fullWidth_ * done;
        fill->transform().setLocalScale(scale);
    }
    // Truncated, not rounded: 199 of 200 gives 99, so "READY" waits for the last picture.
    const int percent = int(done * 100.0f);
    // The text is rewritten only when the whole percentage changes. shownPercent_ starts at -1, so
    // the first call always writes.
    if (percent == shownPercent_)
        return;
    shownPercent_ = percent;
    HudText::write(ProgressText, percent >= 100 ? std::string("READY") : "LOADING " + std::to_string(percent) + "%");
}

// Leaves after the wait whether or not the pictures are done; any still to come are then simply
// not readied here.
tw::Routine LoadingScript::replaceScene() {
    co_await tw::wait(5.0f);
    tw::Log::debug("Replace Scene");
    engine().scenes().loadScene("MainMenu");
}

tw::Routine LoadingScript::animateLoadingBlocks() {
    tw::Transform* block = blockNum < transform().childCount() ? transform().child(blockNum) : nullptr;
    if (block) {
        tw::GameObject& b = block->gameObject();
        // The depth scale is passed through unchanged, so the pulse works on x and y alone.
        float z = block->localScale().z;
        tw::Tweens& tweens = tw::Tweens::of(engine());
        tweens.scaleTo(b, {1.4f, 1.4f, z}, 1.0f).ease(tw::Ease::easeInOutBack);
        // Starting after 0.5 s, this one ends the growth above: half a second up, one second down.
        tweens.scaleTo(b, {1.0f, 1.0f, z}, 1.0f).ease(tw::Ease::easeInOutBack).delay(0.5f);
    } else {
        tw::Log::warning("LoadingScript: \"" + gameObject().name() + "\" has no block " + std::to_string(blockNum));
    }
    // Cycles 0, 1, 2, 0. It moves on even when the block was missing, so one gap does not stop the
    // others.
    blockNum = blockNum >= 2 ? 0 : blockNum + 1;
    co_await tw::wait(0.5f);
    // Each pulse is a fresh run of the routine; blockNum is a member so that the next run knows
    // its block.
    startRoutine("animateLoadingBlocks");
}

void LoadingScript::registerType(tw::TypeRegistry& registry) {
    registry.add<LoadingScript>("LoadingScript")
        .field("PrepareScenes", &LoadingScript::PrepareScenes)
        .field("PicturesPerFrame", &LoadingScript::PicturesPerFrame)
        .field("ProgressFill", &LoadingScript::ProgressFill)
        .field("ProgressText", &LoadingScript::ProgressText)
        .property("blockNum", &LoadingScript::currentBlock, &LoadingScript::setBlockIgnored)
        .property("progress", &LoadingScript::progress, &LoadingScript::setProgressIgnored)
        .routine("animateLoadingBlocks", &LoadingScript::animateLoadingBlocks)
        .routine("replaceScene", &LoadingScript::replaceScene);
}

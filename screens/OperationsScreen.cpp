/*
 * Loads the operation list once in start, then keeps one index, current, into it; browsing moves
 * the index and show redraws the whole card from that entry. Starting sets a flag that blocks
 * further browsing, starting and leaving while the delayed routine waits to load the scene. That
 * flag matters because the routine reads the shown entry only after the wait.
 */
#include "screens/OperationsScreen.h"

#include "ads/AdsManagerWrapper.h"
#include "platform/core/Log.h"
#include "platform/render/text/TextMesh.h"
#include "platform/scene/AssetCatalog.h"
#include "platform/scene/Engine.h"
#include "platform/scene/TypeRegistry.h"
#include "screens/MenuHelpers.h"

namespace {

void write(const tw::ObjectRef& object, const std::string& text) {
    if (tw::GameObject* o = object.get())
        if (auto* mesh = o->getComponent<tw::TextMesh>())
            mesh->text = text;
}

} // namespace

// Greedy fill: a word joins the line if it still fits with its space. lineStart is the index in
// out just after the last break. With width 5, "go to base" first makes "go to" (2+1+2 is 5, not
// over), then "base" would reach 10 and starts a new line.
std::string OperationsScreen::wrap(const std::string& text, size_t width) {
    std::string out;
    size_t lineStart = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find(' ', i);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(i, end - i);
        // The first test stops a break before the first word of a line, so an overlong word gets
        // no empty line above it.
        if (out.size() > lineStart && out.size() - lineStart + 1 + word.size() > width) {
            out += '\n';
            lineStart = out.size();
        } else if (out.size() > lineStart) {
            out += ' ';
        }
        out += word;
        // Steps over the space; after the last word this passes the text's size and ends the loop.
        i = end + 1;
    }
    return out;
}

std::string OperationsScreen::resultLine(const tw::Prefs& prefs, const std::string& scene) {
    // A missing key reads as 0, so an operation never played counts as not won.
    if (prefs.getInt("op_" + scene + "_won", 0) != 1)
        return "Not won yet";
    // A win without a positive stored time shows plain "Won" rather than "best 0 s".
    const int best = prefs.getInt("op_" + scene + "_best", 0);
    return best > 0 ? "Won, best " + std::to_string(best) + " s" : "Won";
}

void OperationsScreen::start() {
    engine().time().setTimeScale(1.0f);
    // A leading slash marks an absolute path, used as it is; anything else is placed under the
    // content folder.
    const std::string file = !ListFile.empty() && ListFile.front() == '/' ? ListFile : engine().contentDir() + "/" + ListFile;
    entries = OperationList::load(file, engine().scenes());
    current = 0;
    menu::setActive(LoadingView, false);
    show();
}

std::string OperationsScreen::shownScene() const {
    return entries.empty() ? std::string() : entries[size_t(current)].scene;
}

// Needs current to be a valid index whenever entries is not empty; start and browse keep it so.
// Card and notice are switched as opposites before the early return.
void OperationsScreen::show() {
    const bool any = !entries.empty();
    menu::setActive(Card, any);
    menu::setActive(EmptyNotice, !any);
    if (!any)
        return;
    const OperationEntry& e = entries[size_t(current)];
    write(Title, e.title);
    write(Objective, wrap(e.objective, kObjectiveWidth));
    write(Result, resultLine(engine().prefs(), e.scene));
    write(Counter, std::to_string(current + 1) + " / " + std::to_string(entries.size()));
    tw::SpriteRef picture{e.picture};
    if (!engine().assets().check(tw::SpriteRef::kind(), e.picture)) {
        // insert reports true only for a name not yet in the set, so browsing back to the same
        // card does not repeat the warning.
        if (warnedPictures.insert(e.picture).second)
            tw::Log::warning("Operations: no sprite recipe \"" + e.picture + "\" for the card of " + e.scene +
                         "; a placeholder is shown");
        picture = PlaceholderPicture;
    }
    menu::showSprite(Picture, picture);
}

void OperationsScreen::browse(int step) {
    menu::playOnce(*this, ButtonClickSound);
    if (entries.empty() || starting)
        return;
    const int n = int(entries.size());
    // C++ keeps the sign in %, hence the added n: with 3 entries, stepping back from 0 gives -1,
    // then 2; stepping on from 2 gives 3 % 3, which is 0.
    current = ((current + step) % n + n) % n;
    show();
}

void OperationsScreen::NextOperation() {
    browse(+1);
}

void OperationsScreen::PreviousOperation() {
    browse(-1);
}

void OperationsScreen::StartOperation() {
    menu::playOnce(*this, ButtonClickSound);
    if (entries.empty() || starting)
        return;
    // Set before the routine begins and not cleared in this class, so a second press only clicks
    // and cannot queue another load.
    starting = true;
    menu::setActive(LoadingView, true);
    startRoutine(LoadOperationAfterDelay());
    // The load is already scheduled, so it does not depend on an ad manager being present.
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance)
        ads->ShowInterstitial();
}

tw::Routine OperationsScreen::LoadOperationAfterDelay() {
    co_await tw::wait(LoadDelay);
    engine().scenes().loadScene(shownScene());
}

void OperationsScreen::BackToMainMenu() {
    menu::playOnce(*this, ButtonClickSound);
    // Once a start is under way Back only clicks; otherwise two scene loads would compete.
    if (starting)
        return;
    engine().scenes().loadScene("MainMenuScene");
}

void OperationsScreen::registerType(tw::TypeRegistry& registry) {
    using S = OperationsScreen;
    // The three properties exist for reading: their setters discard whatever is written.
    registry.add<S>("OperationsScreen")
        .field("ListFile", &S::ListFile)
        .field("Card", &S::Card)
        .field("Picture", &S::Picture)
        .field("Title", &S::Title)
        .field("Objective", &S::Objective)
        .field("Result", &S::Result)
        .field("Counter", &S::Counter)
        .field("EmptyNotice", &S::EmptyNotice)
        .field("LoadingView", &S::LoadingView)
        .field("PlaceholderPicture", &S::PlaceholderPicture)
        .field("ButtonClickSound", &S::ButtonClickSound)
        .field("LoadDelay", &S::LoadDelay)
        .property("count", &S::count, &S::setIgnored)
        .property("shownIndex", &S::shownIndex, &S::setIgnored)
        .property("shownScene", &S::shownScene, &S::setIgnoredText)
        .message("NextOperation", &S::NextOperation)
        .message("PreviousOperation", &S::PreviousOperation)
        .message("StartOperation", &S::StartOperation)
        .message("BackToMainMenu", &S::BackToMainMenu)
        .routine("LoadOperationAfterDelay", &S::LoadOperationAfterDelay);
}

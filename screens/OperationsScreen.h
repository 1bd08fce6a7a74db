#pragma once
// The Operations screen: one card per operation listed in content/config/operations.json whose scene is in
// the build list (picture, title, objective line, stored result), browsed with the arrows (wrapping) like
// the mission selection, started behind the same loading view, and left with Back for the main menu.
// With no operations the card is hidden and `EmptyNotice` shown. A picture recipe that does not exist
// shows `PlaceholderPicture` instead, with one log line.
//
// The stored result of an operation is "op_<scene>_won" (1 once won) and "op_<scene>_best" (the fewest
// whole seconds a win took).
#include <set>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"
#include "screens/OperationList.h"

namespace tw {
class Prefs;
class TypeRegistry;
} // namespace tw

class OperationsScreen : public tw::Behaviour {
public:
    /// Relative to the content folder, or an absolute path.
    std::string ListFile = "config/operations.json";
    tw::ObjectRef Card;
    tw::ObjectRef Picture;
    tw::ObjectRef Title;
    tw::ObjectRef Objective;
    tw::ObjectRef Result;
    tw::ObjectRef Counter;
    tw::ObjectRef EmptyNotice;
    tw::ObjectRef LoadingView;
    tw::SpriteRef PlaceholderPicture;
    tw::AudioClipRef ButtonClickSound;
    /// Seconds between the start press (loading view up) and the scene load.
    float LoadDelay = 0.5f;

    void start() override;

    void NextOperation();
    void PreviousOperation();
    void StartOperation();
    void BackToMainMenu();
    tw::Routine LoadOperationAfterDelay();

    int count() const { return int(entries.size()); }
    int shownIndex() const { return current; }
    /// The scene of the card shown, "" with none.
    std::string shownScene() const;
    void setIgnored(int) {}
    void setIgnoredText(std::string) {}

    /// "Won, best 85 s" or "Not won yet", from the stored result of `scene`.
    static std::string resultLine(const tw::Prefs& prefs, const std::string& scene);
    /// `text` broken into lines of at most `width` characters at spaces (a longer word keeps its line).
    static std::string wrap(const std::string& text, size_t width);
    static constexpr size_t kObjectiveWidth = 58; // characters per line of the objective under the title

    static void registerType(tw::TypeRegistry& registry);

private:
    void show();
    void browse(int step);

    std::vector<OperationEntry> entries;
    std::set<std::string> warnedPictures; // missing recipes already logged
    int current = 0;
    bool starting = false;
};

#pragma once
// The operations the Operations screen offers, read from content/config/operations.json: an array of
// {"scene", "title", "objective", "picture"}, every value a string. Entries whose scene is not in the
// build list are left out (an operation still being built is not offered); so is an entry that is not
// such an object. A file that is missing, damaged or not an array gives no entries. Each problem is one
// log line naming the file and the JSON pointer; nothing throws.
#include <string>
#include <vector>

namespace tw {
class SceneManager;
}

struct OperationEntry {
    std::string scene;     // the build-list name the operation starts
    std::string title;     // shown on its card
    std::string objective; // one line under the title
    std::string picture;   // sprite recipe name of the card's picture
};

class OperationList {
public:
    /// The entries of `file` whose scene `scenes` can load, in file order.
    static std::vector<OperationEntry> load(const std::string& file, const tw::SceneManager& scenes);
};

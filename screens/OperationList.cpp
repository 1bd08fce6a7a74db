/*
 * Turns the JSON file into a list of startable operations, checking from the outside in: readable,
 * parsable, an array, then entry by entry. A failure of the whole file returns the empty list at
 * once, while a bad entry is skipped and the loop goes on. An empty array is valid and gives no
 * log line.
 */
#include "screens/OperationList.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/JsonReader.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"

namespace {

// An empty pointer means the problem concerns the whole file, so the pointer part is left out of
// the line.
void problem(const std::string& file, const std::string& pointer, const std::string& what) {
    tw::Log::warning(file + (pointer.empty() ? ": " : ":" + pointer + ": ") + what);
}

} // namespace

std::vector<OperationEntry> OperationList::load(const std::string& file, const tw::SceneManager& scenes) {
    std::vector<OperationEntry> entries;
    std::ifstream in(file);
    if (!in) {
        problem(file, "", "cannot be read; no operations are offered");
        return entries;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        problem(file, "", "not valid JSON at byte " + std::to_string(e.byte) + "; no operations are offered");
        return entries;
    }
    if (!doc.is_array()) {
        problem(file, "", "expected an array of operations, got " + std::string(doc.type_name()));
        return entries;
    }
    for (size_t i = 0; i < doc.size(); ++i) {
        const std::string pointer = tw::childPointer("", i);
        const nlohmann::json& e = doc[i];
        if (!e.is_object()) {
            problem(file, pointer, "expected an object, got " + std::string(e.type_name()) + "; left out");
            continue;
        }
        OperationEntry entry;
        bool ok = true;
        // Reports a bad field by clearing ok instead of leaving the loop, so all four keys are
        // checked and one load logs each faulty one.
        auto text = [&](const char* key, std::string& out) {
            auto it = e.find(key);
            if (it == e.end() || !it->is_string()) {
                problem(file, tw::childPointer(pointer, key), "expected a string; the entry is left out");
                ok = false;
                return;
            }
            // get would throw on a value of another type; the is_string test above prevents that.
            out = it->get<std::string>();
        };
        text("scene", entry.scene);
        text("title", entry.title);
        text("objective", entry.objective);
        text("picture", entry.picture);
        if (!ok)
            continue;
        // Checked last, once the entry is known to be well formed, so scene surely holds the
        // file's string here.
        if (scenes.indexOf(entry.scene) < 0) {
            problem(file, tw::childPointer(pointer, "scene"),
                    "\"" + entry.scene + "\" is not in the build list; the operation is not offered");
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

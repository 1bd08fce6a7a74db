#pragma once
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace tw {

/// Deepest nesting of arrays and objects a data file may use. Copying, comparing and printing a JSON
/// value recurse once per level, so deeper input is refused when it is read rather than overflowing the
/// stack later. Scenes and prefabs nest about two levels per object level; 100 is far beyond any recipe.
constexpr int kMaxJsonDepth = 100;
/// Largest data file read (bytes); content and settings files are a few hundred kB at most.
constexpr std::size_t kMaxJsonFileBytes = std::size_t(16) << 20;

/// Parses `text`, read from `file` (used in messages). Every fault is a DataError, never another
/// exception: a syntax error as "file:LINE: not valid JSON: ...", a number too large for a double and
/// nesting deeper than kMaxJsonDepth as "file:/json/pointer: ..." naming the value's place.
nlohmann::json parseJson(std::string_view text, const std::string& file);

/// Reads the file at `path` whole and parses it as parseJson does; a file that cannot be opened or is
/// larger than kMaxJsonFileBytes is a DataError too.
nlohmann::json readJsonFile(const std::string& path);

} // namespace tw

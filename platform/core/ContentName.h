#pragma once
#include <string_view>

namespace tw {

/// True when `name` (an asset name or a file named by data: "crate", "rig/walk", "MainMenu.json") stays
/// inside the folder it is looked up in: relative, every '/'-separated part a plain name (not empty, "."
/// or ".."), no backslash and no NUL. Data never reaches files outside the content folder through it.
bool isConfinedName(std::string_view name);

} // namespace tw

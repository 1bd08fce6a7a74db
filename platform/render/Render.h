#pragma once
#include <string>

#include "platform/fwd.h"

namespace tw {

class RenderService;

/// Registers the render components (MeshRenderer, Light, SpriteRenderer, TextMesh, UISlider, UIImage,
/// RichText) with their fields and messages.
void registerRender(TypeRegistry& registry);

/// Adds the render service (once; a second call returns the first) and registers the asset kinds
/// "mesh", "material", "sprite" and "texture", so scene files naming unknown ones are rejected on load.
/// Works the same headless: only the windowed driver draws.
RenderService& installRender(Engine& engine);

/// Asks the windowed driver to write the next drawn frame to `path` (PNG). False, with a log line, when
/// no window draws this run (headless).
bool captureScreenshot(Engine& engine, const std::string& path);

} // namespace tw

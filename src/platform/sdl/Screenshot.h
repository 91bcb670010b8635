#pragma once
// One frame drawn offscreen and saved as PNG: a software renderer on a memory surface the size of
// the camera's screen, so no window or display is needed.

#include <string>

namespace sg {

class Scene;

/// Draws the scene as it stands (no frame is run) and writes `file`. False, with a one-line reason
/// in `error`, when the surface cannot be made or the file cannot be written.
bool SaveScreenshot(const Scene& scene, const std::string& file, std::string& error);

}  // namespace sg

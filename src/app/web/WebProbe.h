#pragma once
// What the page's tests read of a running game: the screens up, every button a finger can tap
// (its centre), the pieces on the board (their centres), the error box, a few of the player's
// record values and the frame times, all as one JSON text. Points are in the drawn frame's pixels
// with the frame's own place in the canvas, so the page turns them into CSS pixels itself.

#include <string>

namespace sg {
class Scene;
}

namespace sg::web {

std::string Probe(const Scene& scene);

/// Keeps the work time of the latest frames for the probe's figures.
void CountFrame(double seconds, bool drawn);
/// Forgets the frames counted so far, so the figures cover what comes next.
void ForgetFrames();

}  // namespace sg::web

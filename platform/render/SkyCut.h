#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace tw {

class Mesh;
struct CameraView;

/// Where a view's sky can show. The sky is drawn after the solid world, over whatever it left uncovered;
/// below the horizon a wide sea covers nearly all of that, and a software rasteriser still tests the depth
/// of every pixel the sky's triangles reach. The sky keeps to the rows that can show it.
namespace SkyCut {

/// Screen rows the sky is cut in (of the viewport's height), and columns tested along each.
constexpr int kRows = 24;
constexpr int kColumns = 16;

/// How steeply (metres down per metre across) a ray from the eye must fall for a sea sheet to catch it:
/// every such ray meets the sheet inside its edges, beyond the view's near plane and before its far one.
/// 0 when the sheet cannot promise that for any ray (the eye over its edge, under it or too close to it).
/// The sheet is flat and without holes in its own x-z square (Mesh::sheet), lies level in the world under
/// `model`, and its waves rise and fall at most `waveHeight`.
float coverSlope(const CameraView& view, float nearPlane, float farPlane, const Mesh& sheet, const glm::mat4& model,
                 float waveHeight);

/// The parts of the viewport the sky may show through, as rectangles in normalised device coordinates
/// (x0, y0, x1, y1): wherever a ray falls less steeply than `slope` (0: everywhere). Whole rows are left
/// out when all their rays fall steeply enough, and the others cut to the columns that do not.
void bands(const CameraView& view, float slope, std::vector<glm::vec4>& out);

} // namespace SkyCut
} // namespace tw

#pragma once
#include "platform/render/mesh/Mesh.h"

namespace tw {

// The built-in shapes, each centred on the origin in its own space, +y up. Sizes are those of the usual
// editor primitives, so a prefab built from them reads in metres:
//   box       1 x 1 x 1
//   sphere    diameter 1 (`segments` around, `rings` from pole to pole)
//   capsule   diameter 1, height 2 along y
//   cylinder  diameter 1, height 2 along y
//   cone      base diameter 1 at y = -0.5, tip at y = +0.5
//   plane     10 x 10 on the xz plane, facing +y
//   quad      1 x 1 on the xy plane, facing -z (towards a camera that looks along +z)
//   wedge     1 x 1 x 1 prism: full height at the back (z = -0.5), sloping to nothing at the front
//   waterGrid 1 x 1 on the xz plane facing +y, `cells` x `cells` squares sharing their corners, for
//             waves moved in the vertex shader
Mesh makeBox();
Mesh makeSphere(int segments = 16, int rings = 10);
Mesh makeCapsule(int segments = 16, int capRings = 4);
Mesh makeCylinder(int segments = 16);
Mesh makeCone(int segments = 16);
Mesh makePlane();
Mesh makeQuad();
Mesh makeWedge();
Mesh makeWaterGrid(int cells = 48);

} // namespace tw

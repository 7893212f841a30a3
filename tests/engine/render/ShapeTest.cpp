/*
 * Checks the geometry of shapes at three levels: ShapeMesh triangles, rims and normals on their
 * own, DrawList vertices and commands in pixels, and SpriteRenderer meshes over whole frames. The
 * first two levels build their objects directly and need no runtime. The sprite tests use the
 * fixture, run frames and then read the tessellation counter or the triangles that reached the
 * recording renderer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "engine/render/DrawList.h"
#include "engine/render/ShapeMesh.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::test {
namespace {

// Adds up absolute areas, so winding does not matter, while overlapping triangles or ones outside
// the outline make the sum too large. Each area is half a cross product: (0,0), (2,0), (2,2) gives
// 4 * 0.5 = 2.
float TriangleArea(const ShapeMesh& m) {
  float a = 0;
  for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
    Vec2 p = m.points[static_cast<size_t>(m.triangles[i])], q = m.points[static_cast<size_t>(m.triangles[i + 1])],
         r = m.points[static_cast<size_t>(m.triangles[i + 2])];
    a += std::abs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) * 0.5f;
  }
  return a;
}

TEST(ShapeMeshTest, FillsCoverExactlyTheShape) {
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
    float area;
  };
  // The L is a 3 x 1 bar plus a 1 x 2 post, 5 in all. The arrow is a triangle of 4 * 4 / 2 = 8
  // less a notch of 4 * 1 / 2 = 2.
  const Case cases[] = {
      {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4},
      {"clockwise square", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, 4},
      {"L shape (concave)", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5},
      {"arrow (concave)", {{0, 0}, {4, 2}, {0, 4}, {1, 2}}, 6},
      {"repeated points", {{0, 0}, {0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, 4},
  };
  for (const Case& c : cases) {
    ShapeMesh m;
    m.AddPolygon(c.outline);
    EXPECT_NEAR(TriangleArea(m), c.area, 1e-4f) << c.name;
    // A closed outline has as many edges as points, and each edge takes two indices. The count is
    // compared with the mesh's own points, since the outline passed in may hold repeats.
    EXPECT_EQ(m.rimEdges.size(), 2 * m.points.size()) << c.name << ": every outline edge gets a rim";
  }
  ShapeMesh circle;
  circle.AddCircle({1, 1}, 2, 64);
  // A 64-sided polygon inscribed in radius 2 covers about 12.546 against 12.566 for the true
  // circle, so the tolerance has to allow for the flat sides.
  EXPECT_NEAR(TriangleArea(circle), kPi * 4, 0.05f);
  ShapeMesh line;
  line.AddPolyline(std::vector<Vec2>{{0, 0}, {5, 0}}, 0.5f, false);
  EXPECT_NEAR(TriangleArea(line), 2.5f, 1e-4f);
  ShapeMesh loop;
  loop.AddPolyline(std::vector<Vec2>{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 1, true);
  // The stroke is centred on the path: width 1 around a 4 x 4 square reaches from a 3 x 3 hole to
  // a 5 x 5 outside, with full corners.
  EXPECT_NEAR(TriangleArea(loop), 5.0f * 5.0f - 3.0f * 3.0f, 1e-3f);
  ShapeMesh capsule;
  capsule.AddCapsule({0, -1}, {0, 1}, 0.5f, 64);
  // The two points are the centres of the round ends, so the body is 2 long and 1 wide and the
  // ends add one whole circle of radius 0.5.
  EXPECT_NEAR(TriangleArea(capsule), 2 * 1 + kPi * 0.25f, 0.01f);
}

TEST(ShapeMeshTest, NormalsPointOutwards) {
  ShapeMesh m;
  m.AddPolygon(std::vector<Vec2>{{0, 0}, {0, 2}, {2, 2}, {2, 0}});  // clockwise on purpose
  for (size_t i = 0; i < m.points.size(); ++i) EXPECT_GT(Vec2::Dot(m.normals[i], m.points[i] - Vec2{1, 1}), 0) << i;
  // Moving both edges of a right angle out by 1 moves their corner by (1, 1), hence a normal of
  // length sqrt(2) and not 1.
  EXPECT_NEAR(m.normals[0].Magnitude(), std::sqrt(2.0f), 1e-4f) << "corner miter keeps the rim at even width";
}

TEST(DrawListTest, TheRimIsAFixedNumberOfPixelsWhateverTheScale) {
  ShapeMesh m;
  m.AddCircle({0, 0}, 1, 32);
  for (float scale : {5.0f, 50.0f}) {
    DrawList dl;
    dl.Reset(400, 400);
    dl.SetFeather(2);
    dl.AddMesh(m, Affine2{scale, 0, 0, scale, 200, 200}, Color::White());
    float innerMax = 0, outerMin = 1e9f;
    for (const DrawVertex& v : dl.vertices()) {
      float r = std::hypot(v.x - 200, v.y - 200);
      // Full alpha marks the inner edge of the rim, and anything fainter is taken as its outer
      // edge.
      if (v.a == 255)
        innerMax = std::max(innerMax, r);
      else
        outerMin = std::min(outerMin, r);
    }
    // A feather of 2 straddles the true edge, one pixel to each side: at scale 5 the radii are 4
    // and 6, at scale 50 they are 49 and 51.
    EXPECT_NEAR(innerMax, scale - 1, 0.05f) << scale;
    EXPECT_NEAR(outerMin, scale + 1, 0.05f) << scale;
  }
}

TEST(DrawListTest, SmallShapesShareOneCommandAndBigOpaqueFillsGetTheirOwn) {
  DrawList dl;
  dl.Reset(1280, 720);
  for (int i = 0; i < 50; ++i) dl.FillCircle({10.0f + 20 * static_cast<float>(i), 100}, 8, Color::Hex(0x336699));
  dl.Polyline(std::vector<Vec2>{{0, 0}, {100, 50}, {200, 0}}, 4, Color::White());
  EXPECT_EQ(dl.commands().size(), 1u);
  dl.FillRect({0, 0, 1280, 300}, Color::Hex(0x112233));
  ASSERT_EQ(dl.commands().size(), 3u) << "opaque fill, then its rim";
  EXPECT_TRUE(dl.commands()[1].opaque);
  EXPECT_FALSE(dl.commands()[2].opaque);
  dl.FillRect({0, 0, 1280, 300}, Color::Hex(0x112233, 0.5f));
  EXPECT_FALSE(dl.commands().back().opaque) << "translucent fills blend";
}

class SpriteMeshTest : public RenderFixture {};

TEST_F(SpriteMeshTest, TessellatesOnceUntilTheShapeOrDetailChanges) {
  auto* sr = GameObject::Create("s")->AddComponent<SpriteRenderer>(Shape::Circle(2));
  rt.RunFrames(10);
  EXPECT_EQ(sr->tessellationCount(), 1);
  sr->transform()->SetPosition({3, 1, 0});
  sr->color = Color::Red();
  // A newly built but equal shape, so the comparison must be by value for the mesh to survive.
  sr->SetShape(Shape::Circle(2));
  rt.RunFrames(5);
  EXPECT_EQ(sr->tessellationCount(), 1) << "moving, tinting or setting the same shape keeps the mesh";
  sr->SetShape(Shape::Capsule({1, 3}));
  rt.Frame();
  EXPECT_EQ(sr->tessellationCount(), 2);
  camera->fieldOfView = 5;  // zoom far in: curves need more segments
  rt.Frame();
  EXPECT_EQ(sr->tessellationCount(), 3);
  // The zoom stays as it is, so the finer mesh has to be kept and not rebuilt each frame.
  rt.RunFrames(3);
  EXPECT_EQ(sr->tessellationCount(), 3);
}

TEST_F(SpriteMeshTest, OffScreenSpritesSubmitNothing) {
  GameObject::Create("s")->AddComponent<SpriteRenderer>(Shape::Circle(1))->transform()->SetPosition({500, 0, 0});
  rt.Frame();
  EXPECT_TRUE(null->triangles().empty());
}

}  // namespace
}  // namespace engine::test

/*
 * Generates primitive shapes from flat faces. The Add functions append a shape around a centre to
 * the caller's builder, so several can be combined in one mesh; the functions that return a new
 * mesh build a single shape at the origin through Make(). Each face is passed with a rough outward
 * direction from which the builder picks the winding, so the corners only have to run in order
 * around the face, either way. BuiltIn() instead makes a primitive once and returns the same mesh
 * from then on.
 */
#include "engine/render/meshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::Meshes {
namespace {

constexpr float kPi = 3.14159265358979f;

// Each call gives a new listed mesh. The colour is set before `add` runs because the builder
// stamps it on vertices as they are added.
template <class Add>
std::shared_ptr<Mesh> Make(const char* name, const Color& color, Add add) {
  MeshBuilder builder;
  builder.SetColor(color);
  add(builder);
  return builder.Build(name);
}

}  // namespace

// Six quads of two triangles each, with no shared corners, make 36 vertices.
void AddBox(MeshBuilder& b, const Vector3& c, const Vector3& size) {
  const Vector3 h = size * 0.5f;
  // The signs pick a corner: with size (2, 4, 6) around the origin, corner(1, -1, 1) is (1, -2,
  // 3).
  auto corner = [&](float sx, float sy, float sz) { return c + Vector3(sx * h.x, sy * h.y, sz * h.z); };
  // Each face: corners counter-clockwise around its normal, uv (0,0) at the first.
  b.AddQuad(corner(1, -1, -1), corner(1, -1, 1), corner(1, 1, 1), corner(1, 1, -1), {1, 0, 0});
  b.AddQuad(corner(-1, -1, 1), corner(-1, -1, -1), corner(-1, 1, -1), corner(-1, 1, 1), {-1, 0, 0});
  b.AddQuad(corner(-1, 1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(-1, 1, 1), {0, 1, 0});
  b.AddQuad(corner(-1, -1, 1), corner(1, -1, 1), corner(1, -1, -1), corner(-1, -1, -1), {0, -1, 0});
  b.AddQuad(corner(1, -1, 1), corner(-1, -1, 1), corner(-1, 1, 1), corner(1, 1, 1), {0, 0, 1});
  b.AddQuad(corner(-1, -1, -1), corner(1, -1, -1), corner(1, 1, -1), corner(-1, 1, -1), {0, 0, -1});
}

// Lays a grid on each face of the sharp box and lets round() pull the grid points onto the rounded
// surface. With s segments and a flat middle, a face has 2s + 1 cells each way, so 25 quads for s
// = 2.
void AddRoundedBox(MeshBuilder& b, const Vector3& c, const Vector3& size, float radius, int segments) {
  const Vector3 h = size * 0.5f;
  // The radius is capped at the smallest half size, since a larger one would turn the inner box
  // inside out. At the cap a cube becomes a faceted sphere.
  const float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  segments = std::max(segments, 1);
  // Without a radius the edge strips would have no width, so a plain box is enough.
  if (r <= 0) return AddBox(b, c, size);
  // Grid lines across one face: the flat middle plus the arc samples of each rounded edge, spaced so
  // that the facets cover equal angles (each face takes the half of the arc nearest to it).
  auto lines = [&](float half) {
    std::vector<float> ts;
    for (int k = segments; k >= 1; --k) {
      const float angle = (kPi * 0.25f) * static_cast<float>(k) / static_cast<float>(segments);
      // With half 0.5, r 0.1 and 2 segments the lines fall at -0.5, -0.441, -0.4, 0.4, 0.441 and
      // 0.5. The outermost angle is 45 degrees, whose tangent is 1, so the grid ends exactly at
      // the box edge, where the next face begins.
      ts.push_back(-(half - r) - r * std::tan(angle));
    }
    ts.push_back(-(half - r));
    // When the radius takes up the whole half size both middle lines coincide, and a second one
    // would add a strip of zero width.
    if (half - r > 1e-6f) ts.push_back(half - r);
    for (int k = 1; k <= segments; ++k) {
      const float angle = (kPi * 0.25f) * static_cast<float>(k) / static_cast<float>(segments);
      ts.push_back((half - r) + r * std::tan(angle));
    }
    return ts;
  };
  const Vector3 inner = h - Vector3(r);
  auto round = [&](Vector3 p) {
    // The nearest point of the inner box is the centre of the rounding, and p is moved to distance
    // r from it. For a unit cube with r 0.1, the corner (0.5, 0.5, 0.5) has core (0.4, 0.4, 0.4)
    // and lands near (0.458, 0.458, 0.458); points over the flat middle are already at distance r
    // and stay put.
    const Vector3 core = glm::clamp(p, -inner, inner);
    const Vector3 d = p - core;
    const float len = glm::length(d);
    return c + (len > 1e-9f ? core + d * (r / len) : p);
  };
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const std::vector<float> us = lines(h[u]), vs = lines(h[v]);
    for (float sign : {1.0f, -1.0f}) {
      Vector3 facing(0);
      facing[axis] = sign;
      for (size_t i = 0; i + 1 < us.size(); ++i) {
        for (size_t j = 0; j + 1 < vs.size(); ++j) {
          Vector3 q[4];
          // Read together, uu and vv walk around the cell, which gives AddQuad() its corners in
          // ring order.
          const float uu[4] = {us[i], us[i + 1], us[i + 1], us[i]};
          const float vv[4] = {vs[j], vs[j], vs[j + 1], vs[j + 1]};
          for (int k = 0; k < 3 + 1; ++k) {
            Vector3 p(0);
            p[axis] = sign * h[axis];
            p[u] = uu[k];
            p[v] = vv[k];
            q[k] = round(p);
          }
          // Facets face outwards from the box's core.
          const Vector3 mid = (q[0] + q[1] + q[2] + q[3]) * 0.25f - c;
          const Vector3 out = mid - glm::clamp(mid, -inner, inner);
          b.AddQuad(q[0], q[1], q[2], q[3], glm::length(out) > 1e-6f ? out : facing);
        }
      }
    }
  }
}

void AddCylinder(MeshBuilder& b, const Vector3& c, float radius, float height, int segments, bool caps) {
  // Fewer than 3 sides would enclose no volume.
  segments = std::max(segments, 3);
  const float y0 = c.y - height * 0.5f, y1 = c.y + height * 0.5f;
  std::vector<Vector3> top, bottom;
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    const Vector3 p0(c.x + radius * std::cos(a0), 0, c.z + radius * std::sin(a0));
    const Vector3 p1(c.x + radius * std::cos(a1), 0, c.z + radius * std::sin(a1));
    // The direction halfway between the two edges points straight out of the flat side.
    const float am = (a0 + a1) * 0.5f;
    const float u0 = static_cast<float>(i) / static_cast<float>(segments);
    // i + 1 is not wrapped, so the last side ends at u = 1 instead of running back to 0. With 12
    // segments the first side spans 0 to 1/12.
    const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
    const Vector2 uv[4] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
    b.AddQuad({p0.x, y0, p0.z}, {p1.x, y0, p1.z}, {p1.x, y1, p1.z}, {p0.x, y1, p0.z}, {std::cos(am), 0, std::sin(am)},
              uv);
    // Only the first point of each side is kept, so each rim corner is stored once and the polygon
    // closes itself.
    top.push_back({p0.x, y1, p0.z});
    bottom.push_back({p0.x, y0, p0.z});
  }
  if (!caps) return;
  b.AddPolygon(top, {0, 1, 0});
  b.AddPolygon(bottom, {0, -1, 0});
}

void AddCone(MeshBuilder& b, const Vector3& c, float radius, float height, int segments) {
  segments = std::max(segments, 3);
  const Vector3 tip = c + Vector3(0, height * 0.5f, 0);
  const float y0 = c.y - height * 0.5f;
  std::vector<Vector3> base;
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    const Vector3 p0(c.x + radius * std::cos(a0), y0, c.z + radius * std::sin(a0));
    const Vector3 p1(c.x + radius * std::cos(a1), y0, c.z + radius * std::sin(a1));
    const float am = (a0 + a1) * 0.5f;
    // This direction is perpendicular to the slope of the cone: with radius 1 and height 2 at
    // angle 0 it is (2, 1, 0), while the slope runs along (-1, 2, 0), and their dot product is 0.
    b.AddTriangle(p0, p1, tip, {std::cos(am) * height, radius, std::sin(am) * height});
    base.push_back(p0);
  }
  b.AddPolygon(base, {0, -1, 0});
}

namespace {
// A faceted sphere of latitude bands; with `stretch` the bands above the equator move up and those
// below move down by it (the ends of a capsule; the cylinder between them is added separately).
void AddLatitudeBands(MeshBuilder& b, const Vector3& c, float radius, int segments, int rings, float stretch) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  for (int ring = 0; ring < rings; ++ring) {
    // With 6 rings, bands 0 to 2 move down and 3 to 5 move up. An odd count has a middle band
    // across the equator, which moves up as a whole, so a stretched shape needs an even count.
    const Vector3 centre = c + Vector3(0, 2 * ring + 1 >= rings ? stretch : -stretch, 0);
    auto point = [&](int r, int seg) {
      // Row 0 is the bottom pole at -90 degrees and row `rings` the top pole at 90.
      const float lat = kPi * (static_cast<float>(r) / static_cast<float>(rings) - 0.5f);
      const float lon = 2 * kPi * static_cast<float>(seg) / static_cast<float>(segments);
      return centre + Vector3(radius * std::cos(lat) * std::cos(lon), radius * std::sin(lat),
                              radius * std::cos(lat) * std::sin(lon));
    };
    for (int seg = 0; seg < segments; ++seg) {
      const Vector3 p00 = point(ring, seg), p01 = point(ring, seg + 1);
      const Vector3 p10 = point(ring + 1, seg), p11 = point(ring + 1, seg + 1);
      // Measuring from the shifted centre keeps the direction radial when the band is stretched.
      const Vector3 facing = (p00 + p01 + p10 + p11) * 0.25f - centre;
      // At a pole two corners of the cell coincide, so one triangle covers it. A sphere with 12
      // segments and 8 rings thus has 12 * (1 + 6 * 2 + 1) = 168 triangles.
      if (ring == 0) {
        b.AddTriangle(p00, p11, p10, facing);
      } else if (ring == rings - 1) {
        b.AddTriangle(p00, p01, p10, facing);
      } else {
        b.AddQuad(p00, p01, p11, p10, facing);
      }
    }
  }
}
}  // namespace

void AddSphere(MeshBuilder& b, const Vector3& c, float radius, int segments, int rings) {
  AddLatitudeBands(b, c, radius, segments, rings, 0);
}

void AddCapsule(MeshBuilder& b, const Vector3& c, float radius, float height, int segments) {
  // `height` includes both round ends: radius 0.5 and height 2 leave a straight part of 1. A
  // height below twice the radius leaves none, and the result is a plain sphere.
  const float straight = std::max(height - 2 * radius, 0.0f);
  int rings = std::max(segments / 2, 2);
  // An even count puts a row of points on the equator, where the two halves separate: 10 segments
  // give 5 rings, raised to 6.
  if (rings % 2 == 1) ++rings;
  AddLatitudeBands(b, c, radius, segments, rings, straight * 0.5f);
  // The same segment count puts the cylinder's rim points on the equators of the two ends. Caps
  // would be hidden inside, so they are left out.
  if (straight > 0) AddCylinder(b, c, radius, straight, segments, false);
}

// The slope rises from the bottom edge at -z to full height at +z.
void AddRamp(MeshBuilder& b, const Vector3& c, const Vector3& size) {
  const Vector3 h = size * 0.5f;
  const Vector3 bl = c + Vector3(-h.x, -h.y, -h.z), br = c + Vector3(h.x, -h.y, -h.z);
  const Vector3 fl = c + Vector3(-h.x, -h.y, h.z), fr = c + Vector3(h.x, -h.y, h.z);
  const Vector3 tl = c + Vector3(-h.x, h.y, h.z), tr = c + Vector3(h.x, h.y, h.z);
  b.AddQuad(bl, br, fr, fl, {0, -1, 0});
  // Perpendicular to the slope, which runs along (0, size.y, size.z): the two products cancel.
  b.AddQuad(bl, br, tr, tl, {0, size.z, -size.y});
  b.AddQuad(fl, fr, tr, tl, {0, 0, 1});
  b.AddTriangle(bl, fl, tl, {-1, 0, 0});
  b.AddTriangle(br, fr, tr, {1, 0, 0});
}

std::shared_ptr<Mesh> Box(const Vector3& size, const Color& color) {
  return Make("Box", color, [&](MeshBuilder& b) { AddBox(b, {0, 0, 0}, size); });
}
std::shared_ptr<Mesh> RoundedBox(const Vector3& size, float radius, int segments, const Color& color) {
  return Make("RoundedBox", color, [&](MeshBuilder& b) { AddRoundedBox(b, {0, 0, 0}, size, radius, segments); });
}
std::shared_ptr<Mesh> Plane(const Vector2& size, const Vector2& tiles, const Color& color) {
  return Make("Plane", color, [&](MeshBuilder& b) {
    // The plane lies flat, so size.y is its extent along z. `tiles` sets the far uv corner, and
    // values above 1 take the uvs past 1.
    const float hx = size.x * 0.5f, hz = size.y * 0.5f;
    const Vector2 uv[4] = {{0, 0}, {tiles.x, 0}, {tiles.x, tiles.y}, {0, tiles.y}};
    b.AddQuad({-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}, {0, 1, 0}, uv);
  });
}
std::shared_ptr<Mesh> Quad(const Vector2& size, const Color& color) {
  return Make("Quad", color, [&](MeshBuilder& b) {
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    // The quad stands upright in the xy plane and faces -z.
    b.AddQuad({-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, {-hx, hy, 0}, {0, 0, -1});
  });
}
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments, const Color& color) {
  return Make("Cylinder", color, [&](MeshBuilder& b) { AddCylinder(b, {0, 0, 0}, radius, height, segments); });
}
std::shared_ptr<Mesh> Cone(float radius, float height, int segments, const Color& color) {
  return Make("Cone", color, [&](MeshBuilder& b) { AddCone(b, {0, 0, 0}, radius, height, segments); });
}
std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings, const Color& color) {
  return Make("Sphere", color, [&](MeshBuilder& b) { AddSphere(b, {0, 0, 0}, radius, segments, rings); });
}
std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, const Color& color) {
  return Make("Capsule", color, [&](MeshBuilder& b) { AddCapsule(b, {0, 0, 0}, radius, height, segments); });
}
std::shared_ptr<Mesh> Ramp(const Vector3& size, const Color& color) {
  return Make("Ramp", color, [&](MeshBuilder& b) { AddRamp(b, {0, 0, 0}, size); });
}

std::shared_ptr<Mesh> BuiltIn(std::string_view name) {
  // Listed under the names scene files use for them, so that they are written back the same way.
  struct Entry {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*add)(MeshBuilder&);
  };
  static const Entry entries[] = {
      {"Cube",
       [](MeshBuilder& b) {
         AddBox(b, {0, 0, 0}, {1, 1, 1});
       }},
      {"Sphere",
       [](MeshBuilder& b) {
         AddSphere(b, {0, 0, 0}, 0.5f, 12, 8);
       }},
      {"Cylinder",
       [](MeshBuilder& b) {
         AddCylinder(b, {0, 0, 0}, 0.5f, 2, 12);
       }},
      {"Capsule",
       [](MeshBuilder& b) {
         AddCapsule(b, {0, 0, 0}, 0.5f, 2, 12);
       }},
      {"Plane",
       [](MeshBuilder& b) {
         b.AddQuad({-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
       }},
      {"Quad",
       [](MeshBuilder& b) {
         b.AddQuad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
       }},
      {"Ramp",
       [](MeshBuilder& b) {
         AddRamp(b, {0, 0, 0}, {1, 1, 1});
       }},
  };
  // These references keep a primitive alive once it is made. Everyone who asks for it gets the
  // same mesh, so an edit to it reaches all its users.
  static std::shared_ptr<Mesh> made[std::size(entries)];
  for (size_t i = 0; i < std::size(entries); ++i) {
    if (entries[i].name != name) continue;
    // Built on the first request only, so primitives that nobody asks for are never made or listed
    // here.
    if (!made[i]) made[i] = Make(entries[i].name, Color::White(), entries[i].add);
    return made[i];
  }
  return nullptr;
}

}  // namespace engine::Meshes

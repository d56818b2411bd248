/*
 * Builds the vertices and 16-bit indices of the primitive shapes on the CPU. Box and plane are put
 * together from quads; the round shapes describe a profile of radius and height that Lathe() turns
 * about the Y axis, with Disc() closing flat ends. The builders need not care about winding:
 * BuildPrimitive() passes each result through OrientOutward(), which settles it from the normals,
 * so each vertex needs a correct outward normal.
 */
#include "engine/render/PrimitiveMesh.h"

#include <cmath>

namespace engine::render {

namespace {

struct Detail {
    int segments;  // around the Y axis
    int rings;     // pole to pole
};

// Gives each quad four vertices of its own, so neighbouring faces keep separate normals and edges
// stay sharp: the box gets 24 vertices instead of 8.
void AddQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    // a, b, c, d counter-clockwise seen from outside (the side `n` points to).
    const auto base = static_cast<uint16_t>(m.vertices.size());
    for (const Vec3& p : {a, b, c, d})
        m.vertices.push_back({p, n});
    for (uint16_t i : {0, 1, 2, 0, 2, 3})
        m.indices.push_back(static_cast<uint16_t>(base + i));
}

// Makes every triangle face its vertices' normals (flips the ones built the other way round).
void OrientOutward(MeshData& m) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& c = m.vertices[m.indices[i + 2]];
        // The cross product points to the side from which a, b, c run counter-clockwise. At a pole
        // or apex a triangle can shrink to almost no area; its result is then near zero and either
        // order draws nothing.
        const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(n, a.normal + b.normal + c.normal) < 0)
            std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

MeshData Box() {
    MeshData m;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            Vec3 n(0);
            n[axis] = sign;
            // For axis 0 and sign 1: n = (1, 0, 0), u = (0, 0.5, 0), v = (0, 0, 0.5), giving the
            // corners of the face x = 0.5. The same order on the opposite face winds inward, which
            // OrientOutward() flips.
            Vec3 u(0), v(0);
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            const Vec3 c = n * h;
            AddQuad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
    return m;
}

// A surface of revolution about Y: profile points (radius, y) with their 2D normals (nr, ny).
struct ProfilePoint {
    float radius, y, nr, ny;
};

void Lathe(MeshData& m, const std::vector<ProfilePoint>& profile, const Detail& d) {
    const auto base = static_cast<uint16_t>(m.vertices.size());
    for (const ProfilePoint& p : profile) {
        // One vertex more than segments: the last repeats the first after the full turn, so s + 1
        // needs no wrap-around below. A full-detail sphere has 11 rows of 21, or 231 vertices,
        // well inside the 16-bit index range.
        for (int s = 0; s <= d.segments; ++s) {
            const float a = 2 * math::kPi * static_cast<float>(s) / d.segments;
            const float cx = std::cos(a), sz = std::sin(a);
            m.vertices.push_back(
                {Vec3(p.radius * cx, p.y, p.radius * sz), glm::normalize(Vec3(p.nr * cx, p.ny, p.nr * sz))});
        }
    }
    const int row = d.segments + 1;
    for (size_t r = 0; r + 1 < profile.size(); ++r) {
        for (int s = 0; s < d.segments; ++s) {
            const auto i0 = static_cast<uint16_t>(base + r * row + s);
            const auto i1 = static_cast<uint16_t>(i0 + 1);
            const auto i2 = static_cast<uint16_t>(i0 + row);
            const auto i3 = static_cast<uint16_t>(i2 + 1);
            for (uint16_t i : {i0, i2, i1, i1, i2, i3})
                m.indices.push_back(i);
        }
    }
}

// Has its own rim vertices rather than sharing the side's, since its normals point along Y and
// theirs point outward.
void Disc(MeshData& m, float y, float radius, float ny, const Detail& d) {
    const auto centre = static_cast<uint16_t>(m.vertices.size());
    m.vertices.push_back({Vec3(0, y, 0), Vec3(0, ny, 0)});
    for (int s = 0; s <= d.segments; ++s) {
        const float a = 2 * math::kPi * static_cast<float>(s) / d.segments;
        m.vertices.push_back({Vec3(radius * std::cos(a), y, radius * std::sin(a)), Vec3(0, ny, 0)});
    }
    for (int s = 0; s < d.segments; ++s) {
        m.indices.push_back(centre);
        m.indices.push_back(static_cast<uint16_t>(centre + 1 + s));
        m.indices.push_back(static_cast<uint16_t>(centre + 2 + s));
    }
}

// Half a sphere of `radius` whose centre is at height `cy`; `up` picks the upper or the lower half.
void Hemisphere(std::vector<ProfilePoint>& profile, float radius, float cy, bool up, const Detail& d) {
    // Needs rings of at least 2. With 10 rings t takes 6 values from 0 to 1, so phi climbs in
    // steps of 18 degrees.
    for (int r = 0; r <= d.rings / 2; ++r) {
        const float t = static_cast<float>(r) / (d.rings / 2);
        const float phi = up ? t * math::kPi * 0.5f : -math::kPi * 0.5f + t * math::kPi * 0.5f;
        const float nr = std::cos(phi), ny = std::sin(phi);
        profile.push_back({radius * nr, cy + radius * ny, nr, ny});
    }
}

MeshData Sphere(const Detail& d) {
    MeshData m;
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= d.rings; ++r) {
        const float phi = -math::kPi * 0.5f + math::kPi * static_cast<float>(r) / d.rings;
        profile.push_back({0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)});
    }
    Lathe(m, profile, d);
    return m;
}

MeshData Cylinder(const Detail& d) {
    MeshData m;
    Lathe(m, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, d);
    Disc(m, 1, 0.5f, 1, d);
    Disc(m, -1, 0.5f, -1, d);
    return m;
}

MeshData Capsule(const Detail& d) {
    MeshData m;
    std::vector<ProfilePoint> profile;
    // The lower half ends at y = -0.5 and the upper one starts at 0.5, both with radius 0.5;
    // Lathe() joins these two neighbours into the straight side. The order of the calls matters,
    // as the profile must climb without a jump back.
    Hemisphere(profile, 0.5f, -0.5f, false, d);
    Hemisphere(profile, 0.5f, 0.5f, true, d);
    Lathe(m, profile, d);
    return m;
}

MeshData Cone(const Detail& d) {
    MeshData m;
    // Slant normal of a cone of radius 0.5 and height 1: (1, 0.5) normalised.
    const float nr = 1 / std::sqrt(1.25f), ny = 0.5f / std::sqrt(1.25f);
    // The apex is a ring of radius 0 whose vertices each keep the slant normal of their own
    // direction, so shading runs smoothly up to the tip.
    Lathe(m, {{0.5f, -0.5f, nr, ny}, {0.0f, 0.5f, nr, ny}}, d);
    Disc(m, -0.5f, 0.5f, -1, d);
    return m;
}

MeshData Plane() {
    MeshData m;
    // Subdivided so per-vertex lighting and fog stay smooth across a large ground.
    const int n = 10;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const float x0 = -5 + 10.0f * i / n, x1 = -5 + 10.0f * (i + 1) / n;
            const float z0 = -5 + 10.0f * j / n, z1 = -5 + 10.0f * (j + 1) / n;
            AddQuad(m, Vec3(x0, 0, z0), Vec3(x1, 0, z0), Vec3(x1, 0, z1), Vec3(x0, 0, z1), Vec3(0, 1, 0));
        }
    }
    return m;
}

}  // namespace

MeshData BuildPrimitive(PrimitiveType type, MeshDetail detail) {
    const Detail d = detail == MeshDetail::Full ? Detail{20, 10} : Detail{14, 8};
    MeshData m;
    switch (type) {
        case PrimitiveType::Box:
            m = Box();
            break;
        case PrimitiveType::Sphere:
            m = Sphere(d);
            break;
        case PrimitiveType::Cylinder:
            m = Cylinder(d);
            break;
        case PrimitiveType::Capsule:
            m = Capsule(d);
            break;
        case PrimitiveType::Cone:
            m = Cone(d);
            break;
        case PrimitiveType::Plane:
            m = Plane();
            break;
    }
    OrientOutward(m);
    return m;
}

}  // namespace engine::render

// Draws a scene with OpenGL: meshes with a shadow map from one light, then decals, then
// camera-facing particles; it also keeps the overlay painters. Init() needs a current context and
// must succeed before RenderScene(), since it builds the shaders, buffers and textures that Impl
// owns. Each frame collects the enabled meshes into drawn, which the light's frustum, the shadow
// pass and the colour passes share. GL state is global, so the order of the steps and what they
// put back matter. The define must precede the GL header, which then declares the function
// prototypes.
#define GL_GLEXT_PROTOTYPES 1
#include "engine/render/Renderer.h"

#include "engine/core/Math.h"

#include <GL/glcorearb.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/fx/Decal.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine::render {

namespace {

// Shader bodies use the common subset of GLSL 3.30 and GLSL ES 3.00; the version line is added per
// context.
const char* kMeshVs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec4 vLightPosition;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vLightPosition = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// Lit() returns how much light reaches the fragment: 1 outside the map or with shadows off, as
// nothing is known to block it there. The bias grows from 0.0015 on a surface facing the light to
// 0.0045 at a grazing angle, where depth changes fastest within a texel. With lit 0 and a strength
// of 0.6 the light's share falls to 0.4 and the ambient factor drops from 0.8 to 0.6.
const char* kMeshFs = R"(
in vec3 vNormal;
in vec4 vLightPosition;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uShadowStrength;
uniform int uShadows;
uniform highp sampler2DShadow uShadowMap;
out vec4 fragColor;
float Lit(float bias) {
    vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
    if (uShadows == 0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
        return 1.0;
    // One comparison with linear filtering: a 2 x 2 percentage-closer filter at the cost of one tap.
    return texture(uShadowMap, vec3(p.xy, p.z - bias));
}
void main() {
    vec3 n = normalize(vNormal);
    float facing = dot(n, -uLightDirection);
    float diffuse = max(facing, 0.0);
    // Surfaces turned away from the light are in their own shadow; the map is not asked (it would only
    // add acne there).
    float lit = Lit(0.0015 + 0.003 * (1.0 - clamp(facing, 0.0, 1.0))) * smoothstep(0.0, 0.12, facing);
    float shade = mix(1.0 - uShadowStrength, 1.0, lit);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 rgb = uColor.rgb * (ambient * mix(0.75, 1.0, lit) * 0.8 + uLightColor * diffuse * shade * 0.75);
    fragColor = vec4(rgb, uColor.a);
}
)";

// Must be fed the same uLightViewProjection as the mesh shader, or the stored depths and the ones
// compared with them would not belong together.
const char* kDepthVs = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* kDepthFs = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// aCornerSize carries the corner (-1 or 1 in x and y) and, in z, the size. The 0.5 makes size the
// full width: a size of 0.35 puts the corners 0.175 to each side of the centre along the camera's
// right and up.
const char* kParticleVs = R"(
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec3 aCornerSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = aCentre + (uCameraRight * aCornerSize.x + uCameraUp * aCornerSize.y) * (0.5 * aCornerSize.z);
    vCorner = aCornerSize.xy;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Rounds the quad into a soft disc: full alpha up to 0.55 of the half width, fading to 0 at 1, so
// the corners, at about 1.41, are clear.
const char* kParticleFs = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float d = length(vCorner);
    float a = 1.0 - smoothstep(0.55, 1.0, d);
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// The quad lies in the object's XZ plane. Halving the corners gives a 1 x 1 square, so the scale
// in the model matrix is the decal's size in world units.
const char* kDecalVs = R"(
layout(location = 0) in vec2 aCorner;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec2 vUv;
void main() {
    vUv = aCorner;
    gl_Position = uViewProjection * uModel * vec4(aCorner.x * 0.5, 0.0, aCorner.y * 0.5, 1.0);
}
)";

// Both patterns stay within the circle of radius 1. Pattern 0 draws nine wavy rays, each with a
// reach between 0.65 and 1 and narrowing with r, and keeps the stronger of rays and centre blot;
// other values give a plain soft disc. Sines of the ray number take the place of random numbers,
// so the shape is the same in every frame.
const char* kDecalFs = R"(
in vec2 vUv;
uniform vec4 uColor;
uniform float uAlpha;
uniform int uPattern;
out vec4 fragColor;
const float PI = 3.14159265;
void main() {
    float r = length(vUv);
    if (r >= 1.0)
        discard;
    float mask;
    if (uPattern == 0) {
        // Jagged cracks running out from a crushed centre.
        float angle = atan(vUv.y, vUv.x);
        float crack = 0.0;
        for (int i = 0; i < 9; ++i) {
            float fi = float(i);
            float dir = fi * 0.698 + 0.35 * sin(fi * 2.7);
            dir += 0.22 * sin(r * 11.0 + fi * 1.9) * r;
            float da = abs(mod(angle - dir + PI, 2.0 * PI) - PI);
            float reach = 0.65 + 0.35 * fract(sin(fi * 12.9898) * 43758.55);
            float width = 0.045 * (1.0 - r / reach) + 0.006;
            float line = (1.0 - smoothstep(width * 0.5, width, da * r)) * step(r, reach);
            crack = max(crack, line);
        }
        float blot = 1.0 - smoothstep(0.12, 0.38, r);
        mask = max(crack, blot * 0.85);
    } else {
        mask = 1.0 - smoothstep(0.55, 1.0, r);
    }
    fragColor = vec4(uColor.rgb, uColor.a * uAlpha * mask);
}
)";

// The last index is 16000 * 4 - 1 = 63999, below the 65536 values that uint16_t can hold.
constexpr size_t kMaxParticles = 16000;  // 4 vertices each within 16-bit indices

GLuint Compile(GLenum type, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof(log), nullptr, log);
        error = std::string("shader compile failed: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

struct Program {
    GLuint id = 0;
    GLint Uniform(const char* name) const { return glGetUniformLocation(id, name); }
};

bool Link(Program& p, const std::string& header, const char* vs, const char* fs, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, header + vs, error);
    if (!v)
        return false;
    GLuint f = Compile(GL_FRAGMENT_SHADER, header + fs, error);
    if (!f) {
        glDeleteShader(v);
        return false;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, v);
    glAttachShader(p.id, f);
    glLinkProgram(p.id);
    // Attached shaders are only marked for deletion here; GL frees them together with the program,
    // so p.id is the one thing left to own.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    // The failed program stays in p.id, and ~Impl() deletes it.
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p.id, sizeof(log), nullptr, log);
        error = std::string("shader link failed: ") + log;
        return false;
    }
    return true;
}

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
};

struct ParticleVertex {
    Vec3 centre;
    Vec3 cornerSize;
    Vec4 color;
};

// renderer is borrowed from the engine; Render() refills the list before using it, so no pointer
// is followed beyond its frame.
struct Drawn {
    const MeshRenderer* renderer;
    Mat4 model;
};

void SetColor(GLint location, const Color& c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}
void SetRgb(GLint location, const Color& c, float scale = 1) {
    glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

}  // namespace

struct Renderer::Impl {
    Program mesh, depth, particle, decal;
    // Uniform locations are looked up once in Init(), which assigns them by position: the order
    // here and there must agree. A name the shader compiler dropped gives -1, and GL ignores
    // writes to it.
    struct {
        GLint model, normalMatrix, viewProjection, lightViewProjection, color, lightDirection, lightColor,
            ambientSky, ambientGround, shadowStrength, shadows, shadowMap;
    } mu{};
    struct {
        GLint model, lightViewProjection;
    } du{};
    struct {
        GLint viewProjection, cameraRight, cameraUp;
    } pu{};
    struct {
        GLint model, viewProjection, color, alpha, pattern;
    } eu{};
    std::array<GpuMesh, kPrimitiveTypeCount> meshes{};
    std::array<GpuMesh, kPrimitiveTypeCount> shadowMeshes{};  // coarse versions for the shadow map
    GLuint shadowTexture = 0, shadowFbo = 0;
    int shadowSize = Renderer::kDefaultShadowMapSize;  // 0: no shadow pass
    int shadowTextureSize = 0;                         // what the texture was made at
    GLuint particleVao = 0, particleVbo = 0, particleEbo = 0;
    GLuint decalVao = 0, decalVbo = 0;
    std::vector<ParticleVertex> particleVertices;
    std::vector<Drawn> drawn;

    static void Delete(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }

    static GpuMesh Upload(const MeshData& data) {
        GpuMesh m;
        glGenVertexArrays(1, &m.vao);
        // The vertex array records the index buffer and attribute pointers set after it is bound,
        // so it comes first; DrawMesh() then has to bind nothing else.
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &m.ebo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        m.count = static_cast<GLsizei>(data.indices.size());
        return m;
    }

    // Names start at 0, which the glDelete calls ignore, so this also works after an Init() that
    // stopped halfway. The GL context must still be current.
    ~Impl() {
        for (GpuMesh& m : meshes)
            Delete(m);
        for (GpuMesh& m : shadowMeshes)
            Delete(m);
        for (Program* p : {&mesh, &depth, &particle, &decal})
            glDeleteProgram(p->id);
        glDeleteTextures(1, &shadowTexture);
        glDeleteFramebuffers(1, &shadowFbo);
        glDeleteVertexArrays(1, &particleVao);
        glDeleteBuffers(1, &particleVbo);
        glDeleteBuffers(1, &particleEbo);
        glDeleteVertexArrays(1, &decalVao);
        glDeleteBuffers(1, &decalVbo);
    }

    bool Init(std::string& error) {
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        // OpenGL ES puts its name in the version string; desktop contexts do not. The two need
        // different version lines, and ES also has no default float precision in fragment shaders.
        const bool es = version && std::string_view(version).find("OpenGL ES") != std::string_view::npos;
        const std::string header = es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
        if (!Link(mesh, header, kMeshVs, kMeshFs, error) || !Link(depth, header, kDepthVs, kDepthFs, error) ||
            !Link(particle, header, kParticleVs, kParticleFs, error) ||
            !Link(decal, header, kDecalVs, kDecalFs, error))
            return false;
        mu = {mesh.Uniform("uModel"),          mesh.Uniform("uNormalMatrix"),
              mesh.Uniform("uViewProjection"), mesh.Uniform("uLightViewProjection"),
              mesh.Uniform("uColor"),          mesh.Uniform("uLightDirection"),
              mesh.Uniform("uLightColor"),     mesh.Uniform("uAmbientSky"),
              mesh.Uniform("uAmbientGround"),  mesh.Uniform("uShadowStrength"),
              mesh.Uniform("uShadows"),        mesh.Uniform("uShadowMap")};
        du = {depth.Uniform("uModel"), depth.Uniform("uLightViewProjection")};
        pu = {particle.Uniform("uViewProjection"), particle.Uniform("uCameraRight"),
              particle.Uniform("uCameraUp")};
        eu = {decal.Uniform("uModel"), decal.Uniform("uViewProjection"), decal.Uniform("uColor"),
              decal.Uniform("uAlpha"), decal.Uniform("uPattern")};

        // Each mesh is stored at its enum value, the index that the draw loops use. The enum must
        // therefore run from 0 without gaps up to kPrimitiveTypeCount.
        for (int t = 0; t < kPrimitiveTypeCount; ++t) {
            const auto type = static_cast<PrimitiveType>(t);
            meshes[t] = Upload(BuildPrimitive(type, MeshDetail::Full));
            shadowMeshes[t] = Upload(BuildPrimitive(type, MeshDetail::Coarse));
        }

        if (!MakeShadowMap(error))
            return false;

        glGenVertexArrays(1, &particleVao);
        // Bound before the index buffer, which would otherwise replace the one in the vertex array
        // of the last uploaded mesh.
        glBindVertexArray(particleVao);
        glGenBuffers(1, &particleVbo);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        glGenBuffers(1, &particleEbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleEbo);
        std::vector<uint16_t> quadIndices;
        quadIndices.reserve(kMaxParticles * 6);
        // The indices do not change, so they are uploaded once for the largest count and a frame
        // draws only the front part it needs. Particle 2 owns vertices 8 to 11 and gets 8, 9, 10,
        // 8, 10, 11.
        for (size_t i = 0; i < kMaxParticles; ++i) {
            const auto b = static_cast<uint16_t>(i * 4);
            for (uint16_t k : {0, 1, 2, 0, 2, 3})
                quadIndices.push_back(static_cast<uint16_t>(b + k));
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadIndices.size() * sizeof(uint16_t)),
                     quadIndices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // particleVbo has no storage yet. The attribute remembers the buffer's name, so
        // DrawParticles() can refill it each frame without setting the pointers again.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                              reinterpret_cast<void*>(offsetof(ParticleVertex, cornerSize)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                              reinterpret_cast<void*>(offsetof(ParticleVertex, color)));

        glGenVertexArrays(1, &decalVao);
        glBindVertexArray(decalVao);
        glGenBuffers(1, &decalVbo);
        glBindBuffer(GL_ARRAY_BUFFER, decalVbo);
        const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
        glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
        glBindVertexArray(0);
        return true;
    }

    // The depth texture the light's pass draws into, at the size asked for (one texel when shadows are
    // off: the mesh shader still names a texture).
    bool MakeShadowMap(std::string& error) {
        const int size = std::max(1, shadowSize);
        if (shadowTexture && size == shadowTextureSize)
            return true;
        glDeleteTextures(1, &shadowTexture);
        glDeleteFramebuffers(1, &shadowFbo);
        glGenTextures(1, &shadowTexture);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Makes a texture read compare a reference with the stored depth and return the lit share,
        // as sampler2DShadow expects; without it the result of such a read is undefined.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        // With no colour attachment the framebuffer must not name a colour buffer to draw to or
        // read from, or it can count as incomplete. The glDrawBuffers form exists in ES as well.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        shadowTextureSize = size;
        if (!complete) {
            error = "the shadow map framebuffer is incomplete";
            return false;
        }
        return true;
    }

    // An orthographic light frustum around every shadow caster.
    bool LightMatrix(const Vec3& direction, Mat4& out) const {
        Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        bool any = false;
        for (const Drawn& d : drawn) {
            // Planes receive shadows but cast none, and their 10 x 10 extent would stretch the
            // frustum and coarsen the map. The shadow pass in Render() uses the same test; the two
            // must stay equal.
            if (!d.renderer->_castShadows || d.renderer->_primitive == PrimitiveType::Plane)
                continue;
            const Vec3 centre(d.model[3]);
            // An upper bound on the object's extent: the meshes left here reach no further than 1
            // along a local axis, so the sum of the three axis lengths covers them at any
            // rotation. A scale of (0.9, 1, 0.9) gives 2.8.
            const float reach =
                glm::length(Vec3(d.model[0])) + glm::length(Vec3(d.model[1])) + glm::length(Vec3(d.model[2]));
            lo = glm::min(lo, centre - Vec3(reach));
            hi = glm::max(hi, centre + Vec3(reach));
            any = true;
        }
        if (!any)
            return false;
        const Vec3 centre = (lo + hi) * 0.5f;
        const float radius = std::max(0.5f, glm::length(hi - lo) * 0.5f);
        // lookAt needs an up vector that is not parallel to the view direction; a light shining
        // nearly straight down takes Z instead.
        const Vec3 up = std::abs(direction.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
        const Mat4 view = glm::lookAtRH(centre - direction * radius * 2.0f, centre, up);
        // The eye is two radii back, so casters lie between one and three radii away, and planes
        // at 0.5 and 3.5 radii leave a margin. With radius 4 the eye is 8 away, casters lie from 4
        // to 12 and the planes at 2 and 14.
        const Mat4 proj = glm::orthoRH_NO(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f);
        out = proj * view;
        return true;
    }

    void DrawMesh(const GpuMesh& m) {
        glBindVertexArray(m.vao);
        glDrawElements(GL_TRIANGLES, m.count, GL_UNSIGNED_SHORT, nullptr);
    }

    // width and height only size the viewport; the projection takes its aspect from the camera's
    // PixelSize(), so both need the same ratio for round shapes to look round.
    FrameStats Render(const Engine& engine, int width, int height) {
        FrameStats stats;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        // glClear obeys the scissor box and the write masks, so whatever earlier drawing left in
        // them has to go before the first clear.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        const Camera* camera = Camera::Main(engine);
        if (!camera) {
            glClearColor(0.1f, 0.1f, 0.1f, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            return stats;
        }

        drawn.clear();
        for (const MeshRenderer* r : engine.FindObjectsOfType<MeshRenderer>()) {
            if (!r->IsActiveAndEnabled())
                continue;
            // The test below is a negated comparison so that a NaN determinant is skipped too. It
            // also ensures that the inverse taken later for the normal matrix exists.
            const Mat4 model = r->Object()->LocalToWorld();
            // A flattened object (scale 0 on an axis) has no surface to light; skip it before its normal
            // matrix turns into NaNs.
            if (!(std::abs(glm::determinant(glm::mat3(model))) > 1e-12f))
                continue;
            drawn.push_back({r, model});
        }
        stats.meshes = static_cast<int>(drawn.size());
        // Near to far, so the depth test rejects hidden fragments before they are shaded.
        const Vec3 eye = camera->Object()->Position();
        std::sort(drawn.begin(), drawn.end(), [&](const Drawn& a, const Drawn& b) {
            return glm::dot(Vec3(a.model[3]) - eye, Vec3(a.model[3]) - eye) <
                   glm::dot(Vec3(b.model[3]) - eye, Vec3(b.model[3]) - eye);
        });

        const Light* light = Light::Main(engine);
        const Vec3 lightDirection = light ? light->Direction() : glm::normalize(Vec3(0.3f, -1, 0.4f));
        Mat4 lightViewProjection(1);
        std::string shadowError;
        // Stops at the first failing condition, so the map is not touched when shadows are off.
        // LightMatrix() writes its matrix only on success; with no caster the identity stays, and
        // uShadows = 0 makes Lit() return 1 whatever the matrix holds.
        const bool shadows = shadowSize > 0 && light && light->_shadows && light->_intensity > 0 &&
                             MakeShadowMap(shadowError) && LightMatrix(lightDirection, lightViewProjection);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        // Meshes face outward by the right-hand rule; with the left-handed view that is clockwise on screen.
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);

        if (shadows) {
            glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
            glViewport(0, 0, shadowTextureSize, shadowTextureSize);
            glClear(GL_DEPTH_BUFFER_BIT);
            glUseProgram(depth.id);
            glUniformMatrix4fv(du.lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
            // Pushes the stored depths away from the light, by more on sloping faces, so a surface
            // does not shadow itself.
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.5f, 2.0f);
            // The light's frustum is right-handed: its outward faces wind the other way.
            glFrontFace(GL_CCW);
            for (const Drawn& d : drawn) {
                if (!d.renderer->_castShadows || d.renderer->_primitive == PrimitiveType::Plane)
                    continue;
                glUniformMatrix4fv(du.model, 1, GL_FALSE, glm::value_ptr(d.model));
                DrawMesh(shadowMeshes[static_cast<int>(d.renderer->_primitive)]);
            }
            glFrontFace(GL_CW);
            glDisable(GL_POLYGON_OFFSET_FILL);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, width, height);
        }

        const Color bg = camera->_backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const Mat4 viewProjection = camera->ViewProjection();

        glUseProgram(mesh.id);
        glUniformMatrix4fv(mu.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniformMatrix4fv(mu.lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
        glUniform3f(mu.lightDirection, lightDirection.x, lightDirection.y, lightDirection.z);
        const Color white{1, 1, 1, 1};
        SetRgb(mu.lightColor, light ? light->_color : white, light ? light->_intensity : 1.0f);
        SetRgb(mu.ambientSky, light ? light->_ambientSky : Color{0.6f, 0.65f, 0.75f, 1});
        SetRgb(mu.ambientGround, light ? light->_ambientGround : Color{0.3f, 0.28f, 0.25f, 1});
        glUniform1f(mu.shadowStrength, light ? math::Clamp01(light->_shadowStrength) : 0.0f);
        glUniform1i(mu.shadows, shadows ? 1 : 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glUniform1i(mu.shadowMap, 0);
        // Opaque first, then translucent meshes without depth writes.
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 1) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            }
            // Opaque near to far (early depth rejection); translucent far to near (correct blending).
            for (size_t k = 0; k < drawn.size(); ++k) {
                const Drawn& d = drawn[pass == 0 ? k : drawn.size() - 1 - k];
                // Alpha 1 is drawn in pass 0, 0.5 in pass 1 and 0 in neither.
                const bool translucent = d.renderer->_color.a < 0.999f;
                if (translucent != (pass == 1) || d.renderer->_color.a <= 0)
                    continue;
                glUniformMatrix4fv(mu.model, 1, GL_FALSE, glm::value_ptr(d.model));
                // The inverse transpose keeps normals perpendicular to the surface under uneven
                // scale, where the model matrix alone would tilt them. Their length may change;
                // the fragment shader normalises it.
                const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(d.model)));
                glUniformMatrix3fv(mu.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
                SetColor(mu.color, d.renderer->_color);
                DrawMesh(meshes[static_cast<int>(d.renderer->_primitive)]);
            }
        }
        glDepthMask(GL_TRUE);
        // Decals and particles are flat quads that should show from both sides.
        glDisable(GL_CULL_FACE);

        // Decals come first: particles write no depth, so a decal drawn after them would paint
        // over particles in front of it.
        stats.decals = DrawDecals(engine, viewProjection);
        stats.particles = DrawParticles(engine, *camera, viewProjection);

        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glBindVertexArray(0);
        glUseProgram(0);
        return stats;
    }

    int DrawDecals(const Engine& engine, const Mat4& viewProjection) {
        int count = 0;
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // The negative offset pulls the decal towards the viewer, so it wins the depth test
        // against the surface it lies on.
        glPolygonOffset(-2.0f, -4.0f);
        glUseProgram(decal.id);
        glUniformMatrix4fv(eu.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glBindVertexArray(decalVao);
        for (const Decal* d : engine.FindObjectsOfType<Decal>()) {
            if (!d->IsActiveAndEnabled() || d->VisibleAlpha() <= 0)
                continue;
            const SceneObject* o = d->Object();
            // Built from position, rotation and _size: the object's own scale has no effect on the
            // decal.
            const Mat4 model = glm::translate(Mat4(1), o->Position()) * glm::mat4_cast(o->Rotation()) *
                               glm::scale(Mat4(1), Vec3(d->_size.x, 1, d->_size.y));
            glUniformMatrix4fv(eu.model, 1, GL_FALSE, glm::value_ptr(model));
            SetColor(eu.color, d->_color);
            glUniform1f(eu.alpha, d->VisibleAlpha());
            glUniform1i(eu.pattern, static_cast<int>(d->_pattern));
            glDrawArrays(GL_TRIANGLES, 0, 6);
            ++count;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        return count;
    }

    int DrawParticles(const Engine& engine, const Camera& camera, const Mat4& viewProjection) {
        particleVertices.clear();
        const SceneObject* co = camera.Object();
        const Vec3 right = co->Right(), up = co->Up(), forward = co->Forward(), eye = co->Position();
        struct Sorted {
            float depth;
            ParticleVertex v;
        };
        std::vector<Sorted> sorted;
        for (const ParticleSystem* s : engine.FindObjectsOfType<ParticleSystem>()) {
            if (!s->IsActiveAndEnabled())
                continue;
            for (const Particle& p : s->Particles()) {
                const Color c = s->ColorOf(p);
                // Depth along the view axis, not distance: the quads all lie parallel to the
                // picture, so this is the order that blending needs. The corner is left at 0 here
                // and filled in per vertex below.
                sorted.push_back({glm::dot(p.position - eye, forward),
                                  {p.position, Vec3(0, 0, s->SizeOf(p)), Vec4(c.r, c.g, c.b, c.a)}});
            }
        }
        if (sorted.empty())
            return 0;
        // The index buffer from Init() covers kMaxParticles quads; a draw of more would read past
        // its end.
        if (sorted.size() > kMaxParticles)
            sorted.resize(kMaxParticles);
        std::sort(sorted.begin(), sorted.end(),
                  [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
        // Goes around the quad, as the index pattern 0, 1, 2, 0, 2, 3 expects; another order would
        // give overlapping triangles and a gap.
        static const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const Sorted& s : sorted) {
            for (const Vec2& c : corners) {
                ParticleVertex v = s.v;
                v.cornerSize.x = c.x;
                v.cornerSize.y = c.y;
                particleVertices.push_back(v);
            }
        }
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glUseProgram(particle.id);
        glUniformMatrix4fv(pu.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3f(pu.cameraRight, right.x, right.y, right.z);
        glUniform3f(pu.cameraUp, up.x, up.y, up.z);
        glBindVertexArray(particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(particleVertices.size() * sizeof(ParticleVertex)),
                     particleVertices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sorted.size() * 6), GL_UNSIGNED_SHORT, nullptr);
        return static_cast<int>(sorted.size());
    }
};

// Makes no GL call, so a Renderer can be built before a context exists; Init() does the GL work.
Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::Init(std::string& error) {
    return impl_->Init(error);
}

// Only stores the size; the texture is remade by the next frame that draws shadows. Zero or less
// turns shadows off, and anything else is clamped to the allowed range.
void Renderer::SetShadowMapSize(int texels) {
    impl_->shadowSize = texels <= 0 ? 0 : std::clamp(texels, kMinShadowMapSize, kMaxShadowMapSize);
}

int Renderer::ShadowMapSize() const {
    return impl_->shadowSize;
}

FrameStats Renderer::RenderScene(const Engine& engine, int width, int height) {
    while (glGetError() != GL_NO_ERROR) {
        // errors left by someone else are not this frame's
    }
    FrameStats stats = impl_->Render(engine, width, height);
    // GL hands back one recorded error per call; the limit of 16 ends the loop even if the errors
    // never stop.
    for (int guard = 0; guard < 16 && glGetError() != GL_NO_ERROR; ++guard)
        ++stats.glErrors;
    return stats;
}

// Returns RGBA bytes, bottom row first: 2 x 3 pixels give 24 bytes, and pixel (x, y) starts at (y
// * width + x) * 4. A size of zero or less gives an empty vector without a GL call. It reads the
// framebuffer that is bound, which after RenderScene() is the default one.
std::vector<uint8_t> Renderer::ReadPixels(int width, int height) const {
    std::vector<uint8_t> pixels(static_cast<size_t>(std::max(0, width)) * std::max(0, height) * 4);
    if (pixels.empty())
        return pixels;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

namespace {
// Created at the first call, so painters can be added even during static initialisation, before
// main().
Event<>& Painters() {
    static Event<> painters;
    return painters;
}
}  // namespace

Connection AddOverlayPainter(std::function<void()> painter) {
    return Painters().Subscribe(std::move(painter));
}

void PaintOverlays() {
    Painters().Raise();
}

}  // namespace engine::render

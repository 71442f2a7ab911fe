/*
 * Draws frames through OpenGL ES 3 into an offscreen framebuffer, which can then be read back as
 * an image or copied to the default framebuffer. Create() needs a current context and builds the
 * mesh, sky and quad programs. A frame then runs BeginFrame(), any viewports, clears, passes and
 * draws, and EndFrame(), which makes the picture available. SetPass() only stores camera, light
 * and fog; the draws that follow hand them to their program. Meshes and textures go to the GPU on
 * first use, are cached by serial number, are sent again when their version changes, and are
 * released after a long time unused.
 */
#include "engine/render/gles_device.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Material properties the shaders read, with the value they have when a material does not set them.
struct PropertyDefault {
  // Must match the shader's uniform name letter for letter, since DefaultOf() compares the two as
  // text.
  const char* name;
  // A float uniform reads only the first number; a vec4 uniform reads all four as r, g, b, a.
  float value[4];
};
constexpr PropertyDefault kPropertyDefaults[] = {
    {"_Mutation", {0, 0, 0, 0}},
    // The tint a surface takes as _Mutation rises: rgb, and in alpha how far the tint goes at 1.
    {"_MutationColor", {1.0f, 0.35f, 0.65f, 0.55f}},
    {"_Emission", {0, 0, 0, 0}},
    {"_TopColor", {0.22f, 0.50f, 0.95f, 1}},
    {"_HorizonColor", {0.78f, 0.90f, 1.0f, 1}},
    {"_BottomColor", {0.93f, 0.86f, 0.78f, 1}},
    {"_Exponent", {0.6f, 0, 0, 0}},
    {"_SunSize", {0, 0, 0, 0}},
    {"_SunColor", {1.0f, 0.95f, 0.8f, 1}},
};

// Gives the value a property falls back to, or four zeros for a name the table lacks.
// _AlphaByUpScale is such a name, so its fade stays off until a material asks for it. The pointer
// leads to static storage, so a Program may keep it for good. The linear search runs only while
// linking.
const float* DefaultOf(std::string_view name) {
  static const float zero[4] = {0, 0, 0, 0};
  for (const PropertyDefault& d : kPropertyDefaults)
    if (name == d.name) return d.value;
  return zero;
}

// Attribute locations 0 to 3 match the vertex layout built in Upload(), and the matrix takes
// locations 4 to 7, one per column. With a scale of (2, 1, 1) the cofactors are (1, 2, 2), so a
// normal (1, 1, 0) leans to (1, 2, 0) and stays square to the stretched surface. A mirroring
// matrix turns the sign of the cofactors, which `side` turns back. With _AlphaByUpScale on, an up
// axis of length 0.3 leaves 0.3 of the alpha, and lengths above 1 add nothing.
constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in mat4 a_model;
uniform mat4 u_viewProjection;
uniform mat4 u_view;
uniform float _AlphaByUpScale;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
out float v_distance;
void main() {
  vec4 world = a_model * vec4(a_position, 1.0);
  // Cofactors turn normals correctly under non-uniform scale (the inverse transpose up to a factor).
  mat3 m = mat3(a_model);
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  float side = dot(m[0], cross(m[1], m[2])) < 0.0 ? -1.0 : 1.0;
  v_normal = cofactor * a_normal * side;
  v_color = a_color;
  // Flat instances may carry their own fade in the length of their up axis (see material.h).
  if (_AlphaByUpScale > 0.5) v_color.a *= min(length(m[1]), 1.0);
  v_uv = a_uv;
  v_distance = length((u_view * world).xyz);
  gl_Position = u_viewProjection * world;
}
)";

// The order of steps matters: the mutation tint changes the albedo before lighting, emission adds
// unlit albedo on top, and fog covers the sum, on unlit surfaces too. Light direction points the
// way the light travels, hence the minus sign. The wrapped term gives 1 facing the light, 0.2 at a
// right angle, and reaches 0 at a cosine of -0.25. Linear fog from 20 to 100 leaves (100 - 40) /
// 80 = 0.75 of the surface colour at distance 40. A fog mode outside 0 to 2 means no fog.
constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in float v_distance;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform int u_lit;
uniform int u_opaque;
uniform int u_hasLight;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform int u_fogMode;
uniform vec3 u_fogColor;
uniform vec3 u_fogParams;
uniform float _Mutation;
uniform vec4 _MutationColor;
uniform float _Emission;
out vec4 o_color;
float FogVisibility(float d) {
  if (u_fogMode == 0) return clamp((u_fogParams.y - d) / max(u_fogParams.y - u_fogParams.x, 1e-4), 0.0, 1.0);
  if (u_fogMode == 1) return exp(-u_fogParams.z * d);
  if (u_fogMode == 2) { float k = u_fogParams.z * d; return exp(-k * k); }
  return 1.0;
}
void main() {
  vec4 base = u_color * v_color * texture(u_texture, v_uv);
  vec3 albedo = mix(base.rgb, _MutationColor.rgb, clamp(_Mutation, 0.0, 1.0) * _MutationColor.a);
  vec3 rgb = albedo;
  if (u_lit == 1) {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    // Wrapped diffuse keeps the shaded sides readable, as a bright low-poly look wants.
    float ndl = u_hasLight == 1 ? max(dot(n, -u_lightDirection) * 0.8 + 0.2, 0.0) : 0.0;
    rgb = albedo * (u_ambient + u_lightColor * ndl);
  }
  rgb += albedo * _Emission;
  rgb = mix(u_fogColor, rgb, FogVisibility(v_distance));
  o_color = vec4(rgb, u_opaque == 1 ? 1.0 : base.a);
}
)";

// Needs no vertex buffer: vertex numbers 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1,
// 3), whose triangle contains the whole screen. Depth comes out as exactly 1, the far plane, so
// anything nearer hides the sky. Unprojecting the corner and taking away the camera position gives
// the view direction.
constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 u_inverseViewProjection;
uniform vec3 u_cameraPosition;
out vec3 v_direction;
void main() {
  // One triangle that covers the screen, on the far plane.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 world = u_inverseViewProjection * vec4(p, 1.0, 1.0);
  v_direction = world.xyz / world.w - u_cameraPosition;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Blends from the horizon colour by the height of the view direction. The lower half uses half the
// exponent and so leaves the horizon colour sooner: with 0.6, a height of 0.25 gives a blend of
// about 0.44 above and 0.66 below. The floor of 0.01 keeps the power defined at the horizon
// itself, where the base is 0. The material's colour multiplies the result, and alpha is always 1.
constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 v_direction;
uniform vec4 u_color;
uniform int u_hasLight;
uniform vec3 u_lightDirection;
uniform vec4 _TopColor;
uniform vec4 _HorizonColor;
uniform vec4 _BottomColor;
uniform float _Exponent;
uniform float _SunSize;
uniform vec4 _SunColor;
out vec4 o_color;
void main() {
  vec3 d = normalize(v_direction);
  float e = max(_Exponent, 0.01);
  vec3 c = d.y >= 0.0 ? mix(_HorizonColor.rgb, _TopColor.rgb, pow(d.y, e))
                      : mix(_HorizonColor.rgb, _BottomColor.rgb, pow(-d.y, e * 0.5));
  if (_SunSize > 0.0 && u_hasLight == 1) {
    float a = acos(clamp(dot(d, -u_lightDirection), -1.0, 1.0));
    float r = radians(_SunSize);
    c = mix(c, _SunColor.rgb, smoothstep(r * 1.15, r, a));
  }
  o_color = vec4(c * u_color.rgb, 1.0);
}
)";

// Passes the vertex data through unchanged apart from the position. The attribute locations follow
// the order of the offsets array in GlesDevice::Create(), so the two must change together.
constexpr const char* kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_outline;
layout(location = 4) in vec4 a_shape;
layout(location = 5) in vec2 a_params;
uniform mat4 u_matrix;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_outline;
out vec4 v_shape;
out vec2 v_params;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_outline = a_outline;
  v_shape = a_shape;
  v_params = a_params;
  gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

// The first parameter picks the drawing: 0 a textured quad, 1 a rounded box, 2 distance-field
// text, and 4 more for any of them without its texture, so 5 is a plain rounded box. Comparisons
// lie halfway between modes because the value arrives interpolated. For a box of half size (50,
// 20) and radius 10, the point (50, 0) gives q = (10, -10) and distance 0, so half coverage on the
// edge. For text the second parameter is the outline's width in atlas alpha: 0.2 carries the
// outline out to alpha 0.3.
constexpr const char* kQuadFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_outline;
in vec4 v_shape;
in vec2 v_params;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
  float mode = v_params.x;
  bool plain = mode > 3.5;
  if (plain) mode -= 4.0;
  vec4 tex = plain ? vec4(1.0) : texture(u_texture, v_uv);
  if (mode < 0.5) {
    o_color = v_color * tex;
  } else if (mode < 1.5) {
    float r = v_params.y;
    vec2 q = abs(v_shape.xy) - (v_shape.zw - vec2(r));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float coverage = clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
    o_color = v_color * tex;
    o_color.a *= coverage;
  } else {
    float dist = tex.a;
    float w = max(fwidth(dist) * 0.7, 1e-4);
    float fill = smoothstep(0.5 - w, 0.5 + w, dist);
    float ow = v_params.y;
    if (ow > 0.0) {
      float outer = smoothstep(0.5 - ow - w, 0.5 - ow + w, dist);
      o_color = mix(vec4(v_outline.rgb, v_outline.a * outer), v_color, fill);
    } else {
      o_color = vec4(v_color.rgb, v_color.a * fill);
    }
  }
  if (o_color.a <= 0.0) discard;
}
)";

// A linked program with its material properties, listed once by Link(), and a cache of the
// locations of its other uniforms. It does not delete its GL program; Impl's destructor does.
struct Program {
  GLuint id = 0;
  // Uniforms named after material properties ("_Mutation"), with their property handles.
  struct Property {
    // Read at link time, so that setting a material's properties needs no lookup by name.
    GLint location;
    GLenum type;
    // The handle Material uses for the same name, which spares a text comparison at each draw.
    int id;
    // Points into the default table or at the static zeros, so it is never null and nobody frees
    // it.
    const float* fallback;
  };
  std::vector<Property> properties;
  std::unordered_map<std::string, GLint> locations;
  // Asks GL for a location once per name and remembers the answer. A uniform the program does not
  // use gives -1, which is remembered too; GL ignores values set at -1, so callers need not check.
  GLint Location(const char* name) {
    auto it = locations.find(name);
    if (it != locations.end()) return it->second;
    const GLint location = glGetUniformLocation(id, name);
    locations.emplace(name, location);
    return location;
  }
};

// Compiles one shader. On success the caller owns the shader object and must delete it; on failure
// it is deleted here and the driver's log, cut to the buffer's size, goes into the message with
// `what` as the shader's name.
Result<GLuint> Compile(GLenum kind, const char* source, const char* what) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glDeleteShader(shader);
    return Result<GLuint>::Fail(std::string("GlesDevice: the ") + what + " shader does not compile: " + log);
  }
  return Result<GLuint>::Ok(shader);
}

// Builds a program from two sources and finds its material properties by asking GL for the active
// uniforms. A new property therefore needs only a declaration in the shader, plus a row in the
// default table if its default is not zero. Each failure path deletes what was made before it.
Result<Program> Link(const char* vertex, const char* fragment, const char* what) {
  auto vs = Compile(GL_VERTEX_SHADER, vertex, what);
  if (!vs) return Result<Program>::Fail(vs.Error());
  auto fs = Compile(GL_FRAGMENT_SHADER, fragment, what);
  if (!fs) {
    // The vertex shader compiled already, and no program owns it yet.
    glDeleteShader(vs.Value());
    return Result<Program>::Fail(fs.Error());
  }
  Program program;
  program.id = glCreateProgram();
  glAttachShader(program.id, vs.Value());
  glAttachShader(program.id, fs.Value());
  glLinkProgram(program.id);
  // GL keeps an attached shader until its program is deleted, so these calls only give up our hold
  // and the shaders go together with the program.
  glDeleteShader(vs.Value());
  glDeleteShader(fs.Value());
  GLint ok = 0;
  glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program.id, sizeof log, nullptr, log);
    glDeleteProgram(program.id);
    return Result<Program>::Fail(std::string("GlesDevice: the ") + what + " program does not link: " + log);
  }
  GLint count = 0;
  glGetProgramiv(program.id, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[128] = {};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program.id, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
    // The leading underscore tells material properties from the device's own u_ uniforms.
    // Properties of other types, such as vec2 or int, are passed over and would never be set from
    // a material.
    if (name[0] != '_' || (type != GL_FLOAT && type != GL_FLOAT_VEC4)) continue;
    program.properties.push_back(
        {glGetUniformLocation(program.id, name), type, Material::PropertyToId(name), DefaultOf(name)});
  }
  // glUniform1i() acts on the program in use. The sampler is bound to unit 0 once here, the unit
  // Bind() puts its texture on.
  glUseProgram(program.id);
  glUniform1i(glGetUniformLocation(program.id, "u_texture"), 0);
  return Result<Program>::Ok(std::move(program));
}

// Sets every property at every draw, whether or not the material has it. Uniforms keep their
// values between draws of a program, so without the fallbacks a material would take over the
// mutation or emission of the one drawn before it. The program must already be in use.
void SetProperties(Program& program, const Material& material) {
  for (const Program::Property& p : program.properties) {
    if (p.type == GL_FLOAT) {
      glUniform1f(p.location, material.GetFloat(p.id, p.fallback[0]));
    } else {
      const Color fallback(p.fallback[0], p.fallback[1], p.fallback[2], p.fallback[3]);
      const Color c = material.GetColor(p.id, fallback);
      glUniform4f(p.location, c.r, c.g, c.b, c.a);
    }
  }
}

// The GPU copy of one mesh. A vertex array of 0 means nothing has been made yet, which is how a
// fresh cache entry starts.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  // The mesh's version at the last upload; a different number there makes Upload() send the data
  // again.
  uint64_t version = 0;
  GLsizei indexCount = 0;
  // Frame of the last use, from which Evict() works out how long the entry has lain idle.
  uint64_t lastFrame = 0;
};

// The GPU copy of one texture, kept by the same rules as GpuMesh.
struct GpuTexture {
  GLuint id = 0;
  uint64_t version = 0;
  uint64_t lastFrame = 0;
};

// Frames an unused mesh or texture stays on the GPU before it is released.
constexpr uint64_t kEvictAfterFrames = 300;

}  // namespace

// Holds the GL objects and the state carried between calls. GL names start at 0, which the
// glDelete calls ignore, so an Impl dropped halfway through Create() cleans up just what it had
// made.
struct GlesDevice::Impl {
  Program mesh, sky, quad;
  // The instance buffer is shared by all meshes: their vertex arrays refer to it by name, so it
  // may be refilled but not replaced while any of them lives. The empty vertex array is for the
  // sky, which reads no attributes.
  GLuint quadVao = 0, quadVbo = 0, instanceVbo = 0, emptyVao = 0;
  int samples = 0;
  int width = 0, height = 0;
  GLuint drawFbo = 0, drawColor = 0, drawDepth = 0;  // multisampled (when samples > 0)
  // Where the finished picture ends up. It has a depth buffer of its own only without
  // multisampling, because only colour is resolved.
  GLuint resolveFbo = 0, resolveColor = 0, resolveDepth = 0;
  bool hasFrame = false;
  // Counts BeginFrame() calls and serves as the clock for eviction.
  uint64_t frame = 0;
  PassParams pass;
  // Projection times view of the current pass, worked out once in SetPass() for all its draws.
  Matrix4 viewProjection{1};
  // The last viewport in pixels, kept because DrawQuads() builds its screen projection from it.
  Rect viewport;
  // Keyed by serial rather than by address, so that a new mesh in a deleted one's memory does not
  // pick up its buffers. References to entries survive later insertions, and Evict() runs only
  // between draws.
  std::unordered_map<uint64_t, GpuMesh> meshes;
  std::unordered_map<uint64_t, GpuTexture> textures;
  // Limits the GL error message to one per device, since a fault in a draw would otherwise fill
  // the log every frame.
  bool warnedError = false;

  // Deletes GL objects, so the context they were made in must still be current.
  ~Impl() {
    for (auto& [serial, m] : meshes) {
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(1, &m.vbo);
      glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [serial, t] : textures) glDeleteTextures(1, &t.id);
    DeleteTargets();
    glDeleteVertexArrays(1, &quadVao);
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteBuffers(1, &quadVbo);
    glDeleteBuffers(1, &instanceVbo);
    glDeleteProgram(mesh.id);
    glDeleteProgram(sky.id);
    glDeleteProgram(quad.id);
  }

  // Without multisampling both framebuffer fields hold the same name; GL ignores the second
  // deletion. Zeroing the names lets the call be repeated and makes BeginFrame() see that there is
  // no target.
  void DeleteTargets() {
    glDeleteFramebuffers(1, &drawFbo);
    glDeleteFramebuffers(1, &resolveFbo);
    glDeleteRenderbuffers(1, &drawColor);
    glDeleteRenderbuffers(1, &drawDepth);
    glDeleteRenderbuffers(1, &resolveColor);
    glDeleteRenderbuffers(1, &resolveDepth);
    drawFbo = resolveFbo = drawColor = drawDepth = resolveColor = resolveDepth = 0;
  }

  // Replaces the targets with ones of the new size; the old picture is lost. With samples, drawing
  // goes to multisampled buffers and EndFrame() resolves their colour into the single-sampled one.
  // Both colour buffers are RGBA8 and of one size, as a multisample resolve requires.
  void MakeTargets(int w, int h) {
    DeleteTargets();
    width = w;
    height = h;
    glGenFramebuffers(1, &resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
    glGenRenderbuffers(1, &resolveColor);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
    if (samples > 0) {
      glGenFramebuffers(1, &drawFbo);
      glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
      glGenRenderbuffers(1, &drawColor);
      glBindRenderbuffer(GL_RENDERBUFFER, drawColor);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor);
      glGenRenderbuffers(1, &drawDepth);
      glBindRenderbuffer(GL_RENDERBUFFER, drawDepth);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, drawDepth);
    } else {
      glGenRenderbuffers(1, &resolveDepth);
      glBindRenderbuffer(GL_RENDERBUFFER, resolveDepth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, resolveDepth);
      // One framebuffer plays both parts, and EndFrame() sees from the equal names that there is
      // nothing to resolve.
      drawFbo = resolveFbo;
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::Error("GlesDevice: the offscreen target of " + std::to_string(w) + "x" + std::to_string(h) +
                 " is incomplete");
  }

  // Returns the mesh's GPU copy, sending the data first if it is new or has changed. The instance
  // buffer must exist, because the vertex array records it here. Leaves no vertex array bound.
  GpuMesh& Upload(const Mesh& m) {
    GpuMesh& gpu = meshes[m.Serial()];
    gpu.lastFrame = frame;
    // The vertex array is tested as well because a fresh entry's version of 0 says nothing about
    // an upload.
    if (gpu.vao && gpu.version == m.Version()) return gpu;
    // An index past the vertices would have the driver read outside the buffer.
    if (Status valid = m.Validate(); !valid) {
      Log::Error(valid.Error());
      ENGINE_ASSERT(false, "GlesDevice::DrawMeshes(): the mesh is malformed (see the log)");
    }
    if (!gpu.vao) {
      glGenVertexArrays(1, &gpu.vao);
      glGenBuffers(1, &gpu.vbo);
      glGenBuffers(1, &gpu.ibo);
    }
    const size_t n = m.positions.size();
    // Twelve floats for each vertex: position 3, normal 3, colour 4, uv 2.
    std::vector<float> data(n * 12);
    for (size_t i = 0; i < n; ++i) {
      float* v = &data[i * 12];
      // Optional arrays may be empty or short: a vertex without its own value gets an upward
      // normal, white and uv (0, 0). White leaves the material's colour unchanged, as the shader
      // multiplies the two.
      const Vector3 normal = i < m.normals.size() ? m.normals[i] : Vector3(0, 1, 0);
      const Color color = i < m.colors.size() ? m.colors[i] : Color::White();
      const Vector2 uv = i < m.uvs.size() ? m.uvs[i] : Vector2(0);
      const float values[12] = {m.positions[i].x, m.positions[i].y, m.positions[i].z, normal.x, normal.y, normal.z,
                                color.r,          color.g,          color.b,          color.a,  uv.x,     uv.y};
      std::memcpy(v, values, sizeof values);
    }
    // Bound before the rest because the attribute pointers and the index buffer binding are stored
    // in the bound vertex array.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    const GLsizei stride = 12 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(10 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    // The instance matrices come from the shared instance buffer, one per instance.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // A mat4 attribute fills four locations, one per column of 16 bytes. The divisor of 1 moves on
    // by one matrix for each instance instead of each vertex.
    for (GLuint c = 0; c < 4; ++c) {
      glEnableVertexAttribArray(4 + c);
      glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                            reinterpret_cast<void*>(c * sizeof(Vector4)));
      glVertexAttribDivisor(4 + c, 1);
    }
    // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
    glBindVertexArray(0);
    gpu.version = m.Version();
    gpu.indexCount = static_cast<GLsizei>(m.indices.size());
    return gpu;
  }

  // Binds the texture on unit 0, sending it first if it is new or has changed, and uses plain
  // white for null so that shaders can always sample. Filter, wrap and mipmap settings are read
  // only during an upload, so they take effect together with a new version.
  GLuint Bind(const Texture* texture) {
    if (!texture) texture = Texture::White().get();
    GpuTexture& gpu = textures[texture->Serial()];
    gpu.lastFrame = frame;
    glActiveTexture(GL_TEXTURE0);
    if (gpu.id && gpu.version == texture->Version()) {
      glBindTexture(GL_TEXTURE_2D, gpu.id);
      return gpu.id;
    }
    if (!gpu.id) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    const int w = texture->Width(), h = texture->Height();
    const bool alpha = texture->Format() == TextureFormat::Alpha8;
    const size_t rowBytes = static_cast<size_t>(w) * (alpha ? 1 : 4);
    // Texture coordinates start at the bottom; the bytes start at the top row.
    std::vector<uint8_t> flipped(texture->Bytes().size());
    for (int y = 0; y < h; ++y)
      std::memcpy(&flipped[static_cast<size_t>(h - 1 - y) * rowBytes],
                  &texture->Bytes()[static_cast<size_t>(y) * rowBytes], rowBytes);
    // Rows are packed without padding, while GL expects each to start at a multiple of 4 bytes by
    // default. A one-byte texture 5 texels wide would otherwise be read askew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (alpha) {
#if defined(__EMSCRIPTEN__)
      // WebGL 2 has no texture swizzle: the same white texels with the alpha, four bytes each.
      std::vector<uint8_t> rgba(flipped.size() * 4, 255);
      for (size_t i = 0; i < flipped.size(); ++i) rgba[i * 4 + 3] = flipped[i];
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
#else
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, flipped.data());
      // The single channel is read back as white with that channel as alpha, the form the text
      // shader and tinted quads expect.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
#endif
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    }
    const bool point = texture->filter == TextureFilter::Point;
    // Must come after the image is set, because the smaller levels are made from it.
    if (texture->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    texture->mipmaps ? (point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR)
                                     : (point ? GL_NEAREST : GL_LINEAR));
    // Magnification has no mipmap modes, so only point or linear remains.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gpu.version = texture->Version();
    return gpu.id;
  }

  void SetBlend(BlendMode blend) {
    if (blend == BlendMode::Opaque) {
      glDisable(GL_BLEND);
      return;
    }
    glEnable(GL_BLEND);
    // Destination alpha stays opaque so that captured frames are too.
    if (blend == BlendMode::Additive) {
      // Adds the colour weighted by its alpha and leaves the destination's alpha as it was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
      // Alpha uses a source factor of 1: drawing 0.4 over 1 gives 0.4 + 1 * 0.6 = 1. With the
      // colour factors it would fall to 0.76.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
  }

  // Hands the stored pass to a program, which must be in use. It runs at every mesh draw, so a new
  // SetPass() takes effect at the next one.
  void SetPassUniforms(Program& program) {
    glUniformMatrix4fv(program.Location("u_viewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glUniformMatrix4fv(program.Location("u_view"), 1, GL_FALSE, &pass.view[0][0]);
    glUniform1i(program.Location("u_hasLight"), pass.hasLight ? 1 : 0);
    glUniform3f(program.Location("u_lightDirection"), pass.lightDirection.x, pass.lightDirection.y,
                pass.lightDirection.z);
    glUniform3f(program.Location("u_lightColor"), pass.lightColor.r, pass.lightColor.g, pass.lightColor.b);
    glUniform3f(program.Location("u_ambient"), pass.ambient.r, pass.ambient.g, pass.ambient.b);
    // The enum's number goes to the shader as it is, so linear, exponential and squared
    // exponential fog must stay 0, 1 and 2. With fog off, -1 matches none of them.
    glUniform1i(program.Location("u_fogMode"), pass.fog ? static_cast<int>(pass.fogMode) : -1);
    glUniform3f(program.Location("u_fogColor"), pass.fogColor.r, pass.fogColor.g, pass.fogColor.b);
    glUniform3f(program.Location("u_fogParams"), pass.fogStart, pass.fogEnd, pass.fogDensity);
  }

  // Releases entries idle for more than kEvictAfterFrames. EndFrame() calls it only at multiples
  // of that number, so one last used in frame 299 goes at frame 600, while one used in frame 300
  // is then exactly 300 old and stays until 900. An evicted mesh that is drawn again is simply
  // uploaded anew.
  void Evict() {
    for (auto it = meshes.begin(); it != meshes.end();) {
      if (frame - it->second.lastFrame > kEvictAfterFrames) {
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        // erase() returns the next entry, so the loop must not step forward as well.
        it = meshes.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = textures.begin(); it != textures.end();) {
      if (frame - it->second.lastFrame > kEvictAfterFrames) {
        glDeleteTextures(1, &it->second.id);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }
};

GlesDevice::GlesDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlesDevice::~GlesDevice() = default;

// Fails with a message when no context is current, when it is not OpenGL ES 3, or when a shader
// does not build. The offscreen targets are not made here, since their size is first known in
// BeginFrame().
Result<std::unique_ptr<GlesDevice>> GlesDevice::Create(int samples) {
  using R = Result<std::unique_ptr<GlesDevice>>;
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version) return R::Fail("GlesDevice: no OpenGL context is current");
  if (std::string_view(version).find("OpenGL ES 3") == std::string_view::npos)
    return R::Fail(std::string("GlesDevice: needs OpenGL ES 3, the context is ") + version);
  auto impl = std::make_unique<Impl>();
  auto mesh = Link(kMeshVertex, kMeshFragment, "mesh");
  if (!mesh) return R::Fail(mesh.Error());
  impl->mesh = std::move(mesh.Value());
  auto sky = Link(kSkyVertex, kSkyFragment, "sky");
  if (!sky) return R::Fail(sky.Error());
  impl->sky = std::move(sky.Value());
  auto quad = Link(kQuadVertex, kQuadFragment, "quad");
  if (!quad) return R::Fail(quad.Error());
  impl->quad = std::move(quad.Value());

  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // A request beyond the driver's limit is lowered to it, and a negative one becomes 0, which
  // means no multisampling.
  impl->samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
  glGenBuffers(1, &impl->instanceVbo);
  glGenVertexArrays(1, &impl->emptyVao);
  glGenVertexArrays(1, &impl->quadVao);
  glGenBuffers(1, &impl->quadVbo);
  glBindVertexArray(impl->quadVao);
  glBindBuffer(GL_ARRAY_BUFFER, impl->quadVbo);
  const GLsizei stride = sizeof(QuadVertex);
  // 3 + 2 + 4 + 4 + 4 + 2 = 19 floats. A field added to QuadVertex stops the build here until the
  // attribute arrays below and the quad shader are brought in line.
  static_assert(sizeof(QuadVertex) == 19 * sizeof(float), "QuadVertex must be tightly packed floats");
  const size_t offsets[6] = {offsetof(QuadVertex, position), offsetof(QuadVertex, uv),    offsetof(QuadVertex, color),
                             offsetof(QuadVertex, outline),  offsetof(QuadVertex, shape), offsetof(QuadVertex, params)};
  const GLint sizes[6] = {3, 2, 4, 4, 4, 2};
  for (GLuint i = 0; i < 6; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsets[i]));
  }
  glBindVertexArray(0);
  // The constructor is called with plain new because std::make_unique could not reach a private
  // one.
  return R::Ok(std::unique_ptr<GlesDevice>(new GlesDevice(std::move(impl))));
}

// Starts a frame and sets the viewport to the whole target. Nothing is cleared here, so the old
// contents stay until Clear() is called.
void GlesDevice::BeginFrame(int width, int height) {
  Impl& d = *impl_;
  // Counted before any drawing so that everything used from here on carries the new frame's
  // number.
  ++d.frame;
  // A missing framebuffer means the first frame; otherwise the targets are remade only when the
  // size changes.
  if (width != d.width || height != d.height || !d.drawFbo) d.MakeTargets(width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, d.drawFbo);
  // glClear() ignores the viewport but obeys the scissor. This is what keeps one camera's clear
  // out of another camera's part of the screen.
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  SetViewport(Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
}

// Sets viewport and scissor to the same whole pixels, dropping fractions. The rectangle is stored
// as given, fractions included, for the screen projection.
void GlesDevice::SetViewport(const Rect& pixels) {
  impl_->viewport = pixels;
  const GLint x = static_cast<GLint>(pixels.x), y = static_cast<GLint>(pixels.y);
  const GLsizei w = static_cast<GLsizei>(pixels.width), h = static_cast<GLsizei>(pixels.height);
  glViewport(x, y, w, h);
  glScissor(x, y, w, h);
}

// Clears only inside the current viewport, through the scissor. Alpha is always cleared to 1,
// whatever the colour says, so that the picture starts opaque.
void GlesDevice::Clear(bool clearColor, const Color& color, bool clearDepth) {
  GLbitfield bits = 0;
  if (clearColor) {
    glClearColor(color.r, color.g, color.b, 1);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if (clearDepth) {
    // A depth clear does nothing while depth writes are off.
    glDepthMask(GL_TRUE);
    glClearDepthf(1);
    bits |= GL_DEPTH_BUFFER_BIT;
  }
  if (bits) glClear(bits);
}

// Draws nothing and touches no GL state. It must come before the draws it is meant for, and it
// holds until the next call.
void GlesDevice::SetPass(const PassParams& pass) {
  impl_->pass = pass;
  impl_->viewProjection = pass.projection * pass.view;
}

// Fills the viewport wherever no nearer depth has been written. It may therefore run before or
// after the opaque meshes.
void GlesDevice::DrawSky(const Material& sky) {
  Impl& d = *impl_;
  glUseProgram(d.sky.id);
  const Matrix4 inverse = glm::inverse(d.viewProjection);
  glUniformMatrix4fv(d.sky.Location("u_inverseViewProjection"), 1, GL_FALSE, &inverse[0][0]);
  glUniform3f(d.sky.Location("u_cameraPosition"), d.pass.cameraPosition.x, d.pass.cameraPosition.y,
              d.pass.cameraPosition.z);
  glUniform4f(d.sky.Location("u_color"), sky.color.r, sky.color.g, sky.color.b, sky.color.a);
  glUniform1i(d.sky.Location("u_hasLight"), d.pass.hasLight ? 1 : 0);
  glUniform3f(d.sky.Location("u_lightDirection"), d.pass.lightDirection.x, d.pass.lightDirection.y,
              d.pass.lightDirection.z);
  SetProperties(d.sky, sky);
  glEnable(GL_DEPTH_TEST);
  // The sky lies at depth 1, the value depth is cleared to, so a strict comparison would reject
  // every pixel.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  d.SetBlend(BlendMode::Opaque);
  // The vertex shader works from gl_VertexID alone, but a vertex array without stray attributes
  // keeps the draw independent of the last mesh.
  glBindVertexArray(d.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

// Draws all instances with one call. Callers should group objects that share mesh and material,
// since each call uploads its matrices and sets all uniforms again.
void GlesDevice::DrawMeshes(const Mesh& mesh, const Material& material, std::span<const Matrix4> instances) {
  if (instances.empty() || mesh.indices.empty()) return;
  Impl& d = *impl_;
  // A sky material covers the view once: the mesh and the matrices are ignored, however many there
  // are.
  if (material.shading == Shading::Sky) return DrawSky(material);
  // The instance buffer is filled before the upload, whose attribute pointers read from it.
  glBindBuffer(GL_ARRAY_BUFFER, d.instanceVbo);
  // Gives the buffer new storage at each draw, so the driver need not wait for earlier draws that
  // still read the old matrices.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size_bytes()), instances.data(), GL_STREAM_DRAW);
  GpuMesh& gpu = d.Upload(mesh);
  Program& program = d.mesh;
  glUseProgram(program.id);
  d.SetPassUniforms(program);
  glUniform4f(program.Location("u_color"), material.color.r, material.color.g, material.color.b, material.color.a);
  glUniform1i(program.Location("u_lit"), material.shading == Shading::Lit ? 1 : 0);
  glUniform1i(program.Location("u_opaque"), material.blend == BlendMode::Opaque ? 1 : 0);
  SetProperties(program, material);
  d.Bind(material.mainTexture.get());
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Blended surfaces are hidden by nearer opaque ones but write no depth, so they do not cut out
  // what is drawn behind them later. Their order is up to the caller.
  glDepthMask(material.blend == BlendMode::Opaque ? GL_TRUE : GL_FALSE);
  if (material.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Front faces run clockwise on screen (see mesh.h).
    glFrontFace(GL_CW);
  }
  d.SetBlend(material.blend);
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, d.instanceVbo);
  glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(instances.size()));
  glBindVertexArray(0);
  // Restored because a later clear of the depth buffer depends on it.
  glDepthMask(GL_TRUE);
}

// Draws a list of triangles, three vertices each, in the order given. World quads are tested
// against depth; screen quads lie over everything drawn so far. Neither writes depth.
void GlesDevice::DrawQuads(std::span<const QuadVertex> triangles, const Texture* texture, BlendMode blend,
                           QuadSpace space) {
  if (triangles.empty()) return;
  Impl& d = *impl_;
  glUseProgram(d.quad.id);
  Matrix4 matrix = d.viewProjection;
  if (space == QuadSpace::Screen) {
    const Rect& v = d.viewport;
    // Maps the viewport's own pixel range to clip space, so positions count from the screen's
    // corner, not the viewport's. In a viewport at x = 100 with width 200, x = 100 is its left
    // edge and 300 its right.
    matrix = glm::ortho(v.x, v.x + v.width, v.y, v.y + v.height, -1.0f, 1.0f);
    glDisable(GL_DEPTH_TEST);
  } else {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  }
  glUniformMatrix4fv(d.quad.Location("u_matrix"), 1, GL_FALSE, &matrix[0][0]);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // Rounded corners and glyph edges exist only as alpha, so without blending they would come out
  // as solid blocks.
  d.SetBlend(blend == BlendMode::Opaque ? BlendMode::Transparent : blend);
  d.Bind(texture);
  glBindVertexArray(d.quadVao);
  glBindBuffer(GL_ARRAY_BUFFER, d.quadVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size_bytes()), triangles.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

// Finishes the picture and binds the default framebuffer. ReadPixels() and
// PresentToDefaultFramebuffer() read the resolved target, so with multisampling they show this
// frame only after this call.
void GlesDevice::EndFrame() {
  Impl& d = *impl_;
  // A blit obeys the scissor too; left on, only the last camera's rectangle would be resolved.
  glDisable(GL_SCISSOR_TEST);
  if (d.drawFbo != d.resolveFbo) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.drawFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, d.resolveFbo);
    glBlitFramebuffer(0, 0, d.width, d.height, 0, 0, d.width, d.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  d.hasFrame = true;
  if (d.frame % kEvictAfterFrames == 0) d.Evict();
  if (const GLenum error = glGetError(); error != GL_NO_ERROR && !d.warnedError) {
    d.warnedError = true;
    Log::Error("GlesDevice: OpenGL reported error " + std::to_string(error) + " during a frame");
  }
}

// Copies the last finished frame into an image with its top row first. It has to wait for the GPU
// to finish drawing.
Result<Image> GlesDevice::ReadPixels() {
  Impl& d = *impl_;
  if (!d.hasFrame) return Result<Image>::Fail("GlesDevice::ReadPixels(): no frame has been drawn yet");
  Image image(d.width, d.height);
  std::vector<uint8_t> rows(image.pixels.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, d.resolveFbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, d.width, d.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL's rows start at the bottom; images start at the top.
  const size_t rowBytes = static_cast<size_t>(d.width) * 4;
  for (int y = 0; y < d.height; ++y)
    std::memcpy(&image.pixels[static_cast<size_t>(y) * rowBytes],
                &rows[static_cast<size_t>(d.height - 1 - y) * rowBytes], rowBytes);
  // Makes the image fully opaque whatever alpha the blending left behind.
  for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return Result<Image>::Ok(std::move(image));
}

// Copies the last finished frame to the default framebuffer and does nothing before the first one.
// A different size stretches the picture to fill the target without keeping its proportions, with
// linear filtering; equal sizes are copied pixel for pixel.
void GlesDevice::PresentToDefaultFramebuffer(int width, int height) {
  Impl& d = *impl_;
  if (!d.hasFrame) return;
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, d.resolveFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  const bool same = width == d.width && height == d.height;
  if (!same) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glBlitFramebuffer(0, 0, d.width, d.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// GL gives null for these strings when no context is current, which shows as "?".
std::string GlesDevice::Describe() const {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string(version ? version : "?") + " / " + (renderer ? renderer : "?");
}

// Counts entries still cached, including idle ones that Evict() has not yet released.
int GlesDevice::CachedMeshes() const { return static_cast<int>(impl_->meshes.size()); }
int GlesDevice::CachedTextures() const { return static_cast<int>(impl_->textures.size()); }

}  // namespace engine

// The OpenGL ES 3.0 renderer. Opaque meshes are grouped by mesh and look into instanced draws
// (per-instance matrix and colours), then transparent surfaces, sprites and particles are drawn
// back to front, then the UI overlay in viewport pixels. GPU copies of meshes and images are
// cached by resource id, refreshed when their version grows and dropped when unused for a while.
#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gles/shaders.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_scene.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

using namespace gles;

// RenderFrame looks for stale entries on every 60th frame, so a resource goes between 300 and 359
// frames after its last use.
constexpr std::int64_t kEvictAfterFrames = 300;
const Color kLetterboxColor = Color::Hex("#2a2230");

// ---- programs

GLuint CompileStage(GLenum stage, const char* source) {
  // Zero doubles as the failure value, because GL never hands it out as a shader name; LinkProgram
  // tests for it.
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    glGetShaderInfoLog(shader, sizeof(info), nullptr, info);
    Log::Error(std::string("Renderer:: shader did not compile: ") + info);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint LinkProgram(const char* vertex, const char* fragment) {
  GLuint vs = CompileStage(GL_VERTEX_SHADER, vertex);
  GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragment);
  if (!vs || !fs) return 0;
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // A shader that is still attached is only marked for deletion and goes away with the program, so
  // the program id is the one handle left to keep.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    glGetProgramInfoLog(program, sizeof(info), nullptr, info);
    Log::Error(std::string("Renderer:: program did not link: ") + info);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// A program with its uniform locations looked up once by name.
class Program {
 public:
  bool Build(const char* vertex, const char* fragment) {
    _id = LinkProgram(vertex, fragment);
    return _id != 0;
  }
  void Release() {
    if (_id) glDeleteProgram(_id);
    _id = 0;
  }
  void Use() const { glUseProgram(_id); }
  // A name the linked program doesn't use is cached as -1, and GL silently ignores uniform writes
  // to -1, so a misspelt name shows up as a missing effect and not as an error. Nothing clears the
  // cache, which therefore assumes one Build per object.
  GLint operator[](const char* name) {
    auto it = _locations.find(name);
    if (it != _locations.end()) return it->second;
    return _locations[name] = glGetUniformLocation(_id, name);
  }

 private:
  GLuint _id = 0;
  std::unordered_map<std::string, GLint> _locations;
};

void SetVec3(GLint location, const Vector3& v) { glUniform3f(location, v.x, v.y, v.z); }
void SetColor3(GLint location, const Color& c, float scale = 1) {
  glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

// ---- per-instance data

struct SurfaceInstance {
  float model[16];
  float normal[9];
  float color[4];
  float emission[4];
};
// 16 + 9 + 4 + 4 = 33 floats, so there is no padding and consecutive instances lie 132 bytes
// apart.
static_assert(sizeof(SurfaceInstance) == 33 * sizeof(float));

// World position with the size in the fourth value, then the tinted colour, then the rotation in
// radians: 9 floats, or 36 bytes.
struct BillboardInstance {
  float positionSize[4];
  float color[4];
  float rotation;
};

SurfaceInstance MakeInstance(const Matrix4& model, const Color& color, const Color& emission) {
  SurfaceInstance instance;
  // glm stores matrices column by column in one block, which is the order in which
  // DrawSurfaceBatch hands the columns to the shader.
  std::memcpy(instance.model, &model[0][0], sizeof(instance.model));
  // The inverse transpose keeps normals perpendicular under uneven scale. Stretching x by 2 turns
  // the surface direction (1,-1,0) into (2,-1,0); the normal (1,1,0) becomes (0.5,1,0), and their
  // dot product is still 1 - 1 = 0.
  const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  std::memcpy(instance.normal, &normal[0][0], sizeof(instance.normal));
  const float c[4] = {color.r, color.g, color.b, color.a}, e[4] = {emission.r, emission.g, emission.b, 0};
  std::memcpy(instance.color, c, sizeof(c));
  std::memcpy(instance.emission, e, sizeof(e));
  return instance;
}

// The lit shader's per-material numbers, with the defaults a material that never set them gets.
struct SurfaceFinish {
  float glossiness = 0, specular = 0, rim = 0, metallic = 0, iridescence = 0;
  // The comparison lets SurfaceLook serve as a map key. These are floats, so a NaN in a material
  // would compare as neither less nor greater and break the ordering the map depends on.
  auto operator<=>(const SurfaceFinish&) const = default;
};

// Used both for the grouping key and for the uniforms, so materials that fall back to a default
// land in one batch and are drawn with that same default.
SurfaceFinish FinishOf(const Material& material) {
  return {material.GetFloat(Material::kGlossiness, 0.5f), material.GetFloat(Material::kSpecular, 0.5f),
          material.GetFloat(Material::kRim, 0.6f), material.GetFloat(Material::kMetallic),
          material.GetFloat(Material::kIridescence)};
}

// What surfaces must share to be drawn in one instanced call; colours travel per instance.
struct SurfaceLook {
  std::uint64_t mesh = 0;
  std::uint32_t subMesh = 0;
  std::uint64_t texture = 0;
  ShadingModel shading = ShadingModel::SoftLit;
  bool doubleSided = false;
  SurfaceFinish finish;
  auto operator<=>(const SurfaceLook&) const = default;
};

// The mesh and material are borrowed and must outlive the camera's draw. When several materials
// share a look, the last one collected is kept here, so its colour says nothing about the other
// instances.
struct SurfaceBatch {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;  // the look's texture and flags
  SubMesh range;
  std::vector<SurfaceInstance> instances;
};

// Something drawn after the opaque pass, in back-to-front order.
struct TransparentItem {
  int sortingOrder = 0;
  // Signed distance from the eye along the camera's forward axis, in world units; larger is
  // farther and is drawn earlier.
  float depth = 0;
  enum class Kind { Surface, Billboards } kind = Kind::Surface;
  SurfaceBatch surface;
  const ParticleSystem* particles = nullptr;
  RenderMode mode = RenderMode::Transparent;
  // Offset in xy and extent in zw, so the default covers the whole texture.
  Vector4 uvRect{0, 0, 1, 1};
};

// Texture 0 stands for no texture, which TextureFor later replaces with plain white.
SurfaceLook LookOf(const Mesh& mesh, std::uint32_t subMesh, const Material& material) {
  return {mesh.id.Value(),
          subMesh,
          material.mainTexture ? material.mainTexture->id.Value() : 0,
          material.shading,
          material.doubleSided,
          FinishOf(material)};
}

// ---- GPU caches

struct GpuMesh {
  GLuint vao = 0, vertices = 0, indices = 0;
  std::uint64_t version = 0;
  std::int64_t lastUsed = 0;
};

struct GpuTexture {
  GLuint id = 0;
  std::uint64_t version = 0;
  std::int64_t lastUsed = 0;
};

struct LightRig {
  Vector3 keyDirection;
  Color keyColor;
  Vector3 rimDirection;
  Color rimColor;
};

// Owns its GL objects and expects the same context to be current from Init to destruction. For
// each camera it collects the scene into batches and transparent items, then draws them, uploading
// meshes and textures the first time a draw asks for them. The scene's own meshes, images and
// materials are only read.
class GlesBackend final : public RenderBackend {
 public:
  bool Init();
  ~GlesBackend() override;

  void RenderFrame(const FrameTarget& target, const DrawList2D* overlay) override;
  bool ReadPixels(Image& out) override;
  void Finish() override { glFinish(); }
  const RenderStats& Stats() const override { return _stats; }
  const char* Name() const override { return "gles3"; }

 private:
  // scene passes
  void DrawCamera(const Camera& camera);
  void CollectMeshRenderers(const Camera& camera, std::map<SurfaceLook, SurfaceBatch>& opaque,
                            std::vector<TransparentItem>& transparent);
  void CollectSprites(const Camera& camera, std::vector<TransparentItem>& transparent);
  void CollectParticles(const Camera& camera, std::map<SurfaceLook, SurfaceBatch>& opaque,
                        std::vector<TransparentItem>& transparent);
  void BeginSurfaces(const Camera& camera, const LightRig& lights);
  void DrawSurfaceBatch(const SurfaceBatch& batch, const Vector4& uvRect = {0, 0, 1, 1});
  void DrawBillboards(const Camera& camera, const ParticleSystem& system);
  void SetBlend(RenderMode mode);
  LightRig GatherLights() const;

  // overlay
  void DrawOverlay(const DrawList2D& overlay);

  // caches
  GpuMesh& Upload(const Mesh& mesh);
  GLuint TextureFor(const Image* image);
  void EvictUnused();

  Program _surface, _particle, _overlay;
  // Shared by mesh instances and billboards. Each draw refills it just beforehand, so its contents
  // are good for that one draw call.
  GLuint _instanceBuffer = 0;
  GLuint _billboardVao = 0, _billboardCorners = 0;
  GLuint _overlayVao = 0, _overlayVertices = 0, _overlayIndices = 0;
  Image _white{1, 1, "white"};
  Image _softDisc{64, 64, "soft disc"};
  std::shared_ptr<Material> _defaultParticleMaterial;
  std::shared_ptr<Mesh> _quad = meshes::Quad();
  // Per-frame looks of the sprites (their texture), alive until the next camera collects.
  std::unordered_map<const SpriteRenderer*, Material> _spriteLooks;
  std::unordered_map<std::uint64_t, GpuMesh> _meshes;
  std::unordered_map<std::uint64_t, GpuTexture> _textures;
  // Kept between frames.
  std::vector<const Camera*> _cameras;
  std::vector<TransparentItem> _transparent;
  // Points into _transparent, so it is filled only after collecting ends; a later push_back could
  // move the items and leave these pointers dangling.
  std::vector<const TransparentItem*> _transparentOrder;
  // Kept after the frame because ReadPixels needs to know which rectangle was drawn.
  FrameTarget _target;
  std::int64_t _frame = 0;
  RenderStats _stats;
};

// ---- set-up

bool GlesBackend::Init() {
  // The programs come first, so a failure returns before any buffer exists; CreateGlesBackend then
  // discards the object.
  if (!_surface.Build(kSurfaceVertex, kSurfaceFragment) || !_particle.Build(kParticleVertex, kParticleFragment) ||
      !_overlay.Build(kOverlayVertex, kOverlayFragment))
    return false;
  _white.SetPixel(0, 0, Color::White());
  for (int y = 0; y < _softDisc.height; ++y)
    for (int x = 0; x < _softDisc.width; ++x) {
      // Texel centres are mapped to -1..1, with the disc's middle between texels 31 and 32: (31 +
      // 0.5) / 32 - 1 is about -0.016, and texel 32 gives +0.016. The 32 is half the image size
      // and has to change with it.
      const float dx = (static_cast<float>(x) + 0.5f) / 32.0f - 1, dy = (static_cast<float>(y) + 0.5f) / 32.0f - 1;
      // Falls from nearly 1 in the middle to 0 at radius 1. The corners lie about 1.39 away and
      // would go negative without the clamp. The 0.8 power then lifts the middle tones, so 0.5
      // becomes about 0.57.
      const float falloff = mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
      _softDisc.SetPixel(x, y, {1, 1, 1, std::pow(falloff, 0.8f)});
    }
  _defaultParticleMaterial = MakeUnlitMaterial("Particle", Color::White());
  _defaultParticleMaterial->renderMode = RenderMode::Transparent;

  glGenBuffers(1, &_instanceBuffer);

  glGenVertexArrays(1, &_billboardVao);
  glBindVertexArray(_billboardVao);
  glGenBuffers(1, &_billboardCorners);
  // Two triangles forming a unit square around the origin, so a particle's size scales it and its
  // rotation turns it about its centre. The per-instance attributes are added by DrawBillboards.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glBindBuffer(GL_ARRAY_BUFFER, _billboardCorners);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

  glGenVertexArrays(1, &_overlayVao);
  glBindVertexArray(_overlayVao);
  glGenBuffers(1, &_overlayVertices);
  glGenBuffers(1, &_overlayIndices);
  glBindBuffer(GL_ARRAY_BUFFER, _overlayVertices);
  // The index buffer binding is stored in the bound vertex array, while the vertex buffer is
  // captured only by the glVertexAttribPointer calls that follow. Both therefore need the
  // overlay's vertex array bound first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _overlayIndices);
  static_assert(sizeof(Vertex2D) == 8 * sizeof(float), "Vertex2D is uploaded as it is");
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                        reinterpret_cast<void*>(offsetof(Vertex2D, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, color)));
  glBindVertexArray(0);
  return true;
}

// Also runs after a failed Init, when the names are still 0; GL ignores zero in these delete
// calls. The context must still be current.
GlesBackend::~GlesBackend() {
  for (auto& [id, mesh] : _meshes) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
  }
  for (auto& [id, texture] : _textures) glDeleteTextures(1, &texture.id);
  glDeleteBuffers(1, &_instanceBuffer);
  glDeleteBuffers(1, &_billboardCorners);
  glDeleteBuffers(1, &_overlayVertices);
  glDeleteBuffers(1, &_overlayIndices);
  glDeleteVertexArrays(1, &_billboardVao);
  glDeleteVertexArrays(1, &_overlayVao);
  _surface.Release();
  _particle.Release();
  _overlay.Release();
}

// ---- caches

GpuMesh& GlesBackend::Upload(const Mesh& mesh) {
  // Creates an empty record on first use. The reference stays valid while other meshes are added,
  // because unordered_map doesn't move its elements; erasing this entry in EvictUnused is what
  // ends it.
  GpuMesh& gpu = _meshes[mesh.id.Value()];
  // Stamped before the early return, so a mesh that never changes still counts as used and is not
  // evicted.
  gpu.lastUsed = _frame;
  if (gpu.version == mesh.Version() && gpu.vao) return gpu;
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertices);
    glGenBuffers(1, &gpu.indices);
  }
  gpu.version = mesh.Version();
  // Interleaved: position, normal, uv, colour.
  std::vector<float> data;
  data.reserve(mesh.positions.size() * 12);
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vector3& p = mesh.positions[i];
    // Attribute arrays may be shorter than the positions or empty. The gaps are filled with an up
    // normal, a zero uv and white, so each vertex still takes exactly 12 floats.
    const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : vec3::up;
    const Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2(0);
    const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
  }
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = 12 * sizeof(float);
  const unsigned sizes[] = {3, 3, 2, 4};
  // Counts floats: the slots start at 0, 3, 6 and 8, that is at bytes 0, 12, 24 and 32 of a
  // 48-byte vertex.
  std::size_t offset = 0;
  for (unsigned slot = 0; slot < 4; ++slot) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, static_cast<GLint>(sizes[slot]), GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset * sizeof(float)));
    offset += sizes[slot];
  }
  // Instance columns come from the shared instance buffer, one step per instance.
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  // Enabling and the divisor are stored in this vertex array once; the pointers are set by
  // DrawSurfaceBatch. The loop relies on the instance slots being numbered without gaps.
  for (unsigned slot = kModel0; slot <= kInstanceEmission; ++slot) {
    glEnableVertexAttribArray(slot);
    glVertexAttribDivisor(slot, 1);
  }
  glBindVertexArray(0);
  return gpu;
}

GLuint GlesBackend::TextureFor(const Image* image) {
  // White leaves the colour it is multiplied with unchanged, so untextured draws need no separate
  // shader path.
  if (!image || image->width <= 0 || image->height <= 0) image = &_white;
  GpuTexture& gpu = _textures[image->id.Value()];
  gpu.lastUsed = _frame;
  // A cached texture is returned without being bound, whereas an upload leaves it bound. Callers
  // therefore bind the returned id themselves.
  if (gpu.id && gpu.version == image->version) return gpu.id;
  if (!gpu.id) glGenTextures(1, &gpu.id);
  gpu.version = image->version;
  glBindTexture(GL_TEXTURE_2D, gpu.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image->pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (image->smooth) {
    // glTexImage2D replaced only the base level, so the smaller ones are rebuilt on each upload.
    // The mipmapped filter below needs the full chain; without it the texture would be incomplete
    // and sample as black.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    // GL's default minifying filter expects mipmaps, which this branch doesn't build, so the
    // filter has to be set explicitly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return gpu.id;
}

void GlesBackend::EvictUnused() {
  // The GL objects are deleted before their record goes, since the record holds the only copy of
  // their names. A resource that is used again later gets a fresh record and is simply uploaded
  // anew.
  std::erase_if(_meshes, [this](auto& entry) {
    if (_frame - entry.second.lastUsed < kEvictAfterFrames) return false;
    glDeleteVertexArrays(1, &entry.second.vao);
    glDeleteBuffers(1, &entry.second.vertices);
    glDeleteBuffers(1, &entry.second.indices);
    return true;
  });
  std::erase_if(_textures, [this](auto& entry) {
    if (_frame - entry.second.lastUsed < kEvictAfterFrames) return false;
    glDeleteTextures(1, &entry.second.id);
    return true;
  });
}

// ---- frame

void GlesBackend::RenderFrame(const FrameTarget& target, const DrawList2D* overlay) {
  // Advanced before any drawing, so uploads and cache hits of this frame carry its number.
  ++_frame;
  _target = target;
  _stats = {};
  // glClear ignores the viewport but obeys the scissor and the depth mask. The scissor is
  // therefore off while the whole drawable is cleared, and the depth mask is on so that depth is
  // cleared too.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, target.drawableWidth, target.drawableHeight);
  glClearColor(kLetterboxColor.r, kLetterboxColor.g, kLetterboxColor.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  glViewport(target.viewportX, target.viewportY, target.viewportWidth, target.viewportHeight);
  // Camera clears obey this scissor, so they can't paint over the letterbox bars around the
  // viewport.
  glEnable(GL_SCISSOR_TEST);
  glScissor(target.viewportX, target.viewportY, target.viewportWidth, target.viewportHeight);

  // Lowest depth first, registration order among equals: stable, in place, in a kept list.
  _cameras.assign(RenderScene::Cameras().begin(), RenderScene::Cameras().end());
  // An insertion sort: depths 1, 0, 1 become 0, 1, 1, and the strict comparison stops the second 1
  // from passing the first.
  for (std::size_t i = 1; i < _cameras.size(); ++i) {
    const Camera* camera = _cameras[i];
    std::size_t at = i;
    for (; at > 0 && _cameras[at - 1]->depth > camera->depth; --at) _cameras[at] = _cameras[at - 1];
    _cameras[at] = camera;
  }
  for (const Camera* camera : _cameras) DrawCamera(*camera);
  if (overlay && !overlay->indices.empty()) DrawOverlay(*overlay);

  glDisable(GL_SCISSOR_TEST);
  if (_frame % 60 == 0) EvictUnused();
}

// Copies the viewport of the last RenderFrame, without the letterbox. GL delivers the bottom row
// first. The result is false for an empty viewport and for any GL error still pending, including
// one raised earlier in the frame.
bool GlesBackend::ReadPixels(Image& out) {
  if (_target.viewportWidth <= 0 || _target.viewportHeight <= 0) return false;
  out = Image(_target.viewportWidth, _target.viewportHeight, "frame");
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(_target.viewportX, _target.viewportY, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE,
               out.pixels.data());
  // The frame is opaque whatever the alpha the blending left behind.
  for (std::size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;
  return glGetError() == GL_NO_ERROR;
}

LightRig GlesBackend::GatherLights() const {
  // Without lights in the scene: a warm key from above-left in front, a cool rim from behind.
  LightRig rig{Normalized({0.35f, -0.6f, 0.72f}), Color(0.65f, 0.62f, 0.58f), Normalized({-0.3f, -0.25f, -1.0f}),
               Color(0.8f, 0.8f, 0.85f)};
  // The first light of each role wins and later ones are skipped. A scene with only a key light
  // keeps the default rim. Intensity is already multiplied into the colour, so channels may exceed
  // 1.
  bool haveKey = false, haveRim = false;
  for (const Light* light : RenderScene::Lights()) {
    const Color c{light->color.r * light->intensity, light->color.g * light->intensity,
                  light->color.b * light->intensity, 1};
    if (light->role == LightRole::Key && !haveKey) {
      rig.keyDirection = light->Direction();
      rig.keyColor = c;
      haveKey = true;
    } else if (light->role == LightRole::Rim && !haveRim) {
      rig.rimDirection = light->Direction();
      rig.rimColor = c;
      haveRim = true;
    }
  }
  return rig;
}

void GlesBackend::DrawCamera(const Camera& camera) {
  // With Nothing, neither branch runs and this camera draws over the colour and depth left by the
  // cameras before it.
  if (camera.clearFlags == CameraClear::SolidColor) {
    const Color& bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (camera.clearFlags == CameraClear::DepthOnly) {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  std::map<SurfaceLook, SurfaceBatch> opaque;
  std::vector<TransparentItem>& transparent = _transparent;
  // Emptied for each camera, because depths and camera-facing sprites depend on the view; the
  // storage is reused.
  transparent.clear();
  CollectMeshRenderers(camera, opaque, transparent);
  CollectSprites(camera, transparent);
  CollectParticles(camera, opaque, transparent);

  glEnable(GL_DEPTH_TEST);
  // Extra material slots draw the same triangles again at equal depth; GL_LESS would reject those
  // layers.
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // left-handed world: outward faces run clockwise on screen
  // Sets what is constant for the camera. It precedes the draws because DrawSurfaceBatch adds only
  // the per-batch values and expects the surface program to be current.
  BeginSurfaces(camera, GatherLights());
  SetBlend(RenderMode::Opaque);
  for (const auto& [look, batch] : opaque) DrawSurfaceBatch(batch);

  // Sorting order, then far to near, then collection order: a total order, so a plain sort of
  // the kept pointer list gives what a stable sort would, without its buffer.
  _transparentOrder.clear();
  for (const TransparentItem& item : transparent) _transparentOrder.push_back(&item);
  std::sort(_transparentOrder.begin(), _transparentOrder.end(), [](const TransparentItem* a, const TransparentItem* b) {
    // Items with (order, depth) of (0, 4), (0, 9) and (1000, 20) are drawn as 9, 4, 20: the
    // sorting order outranks distance.
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    if (a->depth != b->depth) return a->depth > b->depth;
    return a < b;
  });
  for (const TransparentItem* drawn : _transparentOrder) {
    const TransparentItem& item = *drawn;
    SetBlend(item.mode);
    if (item.kind == TransparentItem::Kind::Surface) {
      // Billboards switch to another program. Uniform values stay with their program, so rebinding
      // is enough and those from BeginSurfaces still hold.
      _surface.Use();
      DrawSurfaceBatch(item.surface, item.uvRect);
    } else {
      DrawBillboards(camera, *item.particles);
    }
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlesBackend::CollectMeshRenderers(const Camera& camera, std::map<SurfaceLook, SurfaceBatch>& opaque,
                                       std::vector<TransparentItem>& transparent) {
  const Vector3 eye = camera.transform().Position(), forward = camera.transform().Forward();
  for (MeshRenderer* renderer : RenderScene::MeshRenderers()) {
    const Mesh* mesh = renderer->GetMesh().get();
    if (!mesh || mesh->indices.empty()) continue;
    const Matrix4& model = renderer->transform().LocalToWorld();
    const auto& materials = renderer->SharedMaterials();
    // Extra material slots beyond the sub-meshes draw the last sub-mesh again, as layered looks.
    for (std::size_t slot = 0; slot < materials.size(); ++slot) {
      const Material* material = materials[slot].get();
      if (!material) continue;
      // With two sub-meshes and three materials, slots 0, 1 and 2 draw sub-meshes 0, 1 and 1. The
      // subtraction is unsigned, so the clamp relies on a sub-mesh count of at least 1.
      const auto subMesh = static_cast<std::uint32_t>(std::min(slot, mesh->SubMeshCount() - 1));
      const SubMesh range = mesh->GetSubMesh(subMesh);
      if (range.indexCount == 0) continue;
      SurfaceInstance instance = MakeInstance(model, material->color(), material->GetColor(Material::kEmissionColor));
      ++_stats.instances;
      if (material->renderMode == RenderMode::Opaque) {
        SurfaceBatch& batch = opaque[LookOf(*mesh, subMesh, *material)];
        batch.mesh = mesh;
        batch.material = material;
        batch.range = range;
        batch.instances.push_back(instance);
      } else {
        TransparentItem item;
        // The factor leaves room for the material's offset within one renderer order: order 2 with
        // offset 50 gives 2050, still below 3000 for order 3. An offset of 1000 would reach the
        // next order.
        item.sortingOrder = renderer->sortingOrder * 1000 + material->renderQueueOffset;
        // Column 3 of the matrix is the object's world position, so the sort uses the pivot, not
        // the nearest surface. Behind the camera the value is negative.
        item.depth = glm::dot(Vector3(model[3]) - eye, forward);
        item.mode = material->renderMode;
        // Transparent surfaces get one item per instance, because merging equal looks would stop
        // other items from being sorted between them.
        item.surface = {mesh, material, range, {instance}};
        transparent.push_back(std::move(item));
      }
    }
  }
}

void GlesBackend::CollectSprites(const Camera& camera, std::vector<TransparentItem>& transparent) {
  // Items from the previous camera point at these materials, which is fine by now because that
  // camera has finished drawing.
  _spriteLooks.clear();
  const Vector3 eye = camera.transform().Position(), forward = camera.transform().Forward();
  for (SpriteRenderer* sprite : RenderScene::SpriteRenderers()) {
    const Vector2 size = sprite->LocalSize();
    Quaternion rotation = sprite->transform().Rotation();
    // Copies the camera's rotation, so the sprite lies parallel to the image plane and is not
    // turned towards the eye.
    if (sprite->faceCamera) rotation = camera.transform().Rotation();
    const Matrix4 model = TRS(sprite->transform().Position(), rotation, sprite->transform().LossyScale()) *
                          glm::scale(Matrix4(1), Vector3(size.x * (sprite->flipX ? -1.0f : 1.0f),
                                                         size.y * (sprite->flipY ? -1.0f : 1.0f), 1));
    // The item keeps a pointer to this material. Later insertions may rehash the map but don't
    // move its elements, so the pointer lasts until the next clear.
    Material& look = _spriteLooks.try_emplace(sprite, "Sprite", ShadingModel::Unlit).first->second;
    look.mainTexture = sprite->sprite.image;
    // A single flip mirrors the quad and reverses its winding, so with culling on it would vanish.
    look.doubleSided = true;
    TransparentItem item;
    item.sortingOrder = sprite->sortingOrder * 1000;
    item.depth = glm::dot(sprite->transform().Position() - eye, forward);
    item.surface = {_quad.get(), &look, _quad->GetSubMesh(0), {MakeInstance(model, sprite->color, Color::Black())}};
    // A sprite spanning uv (0.25, 0) to (0.5, 1) gives (0.25, 0, 0.25, 1).
    item.uvRect = {sprite->sprite.uvMin, sprite->sprite.uvMax - sprite->sprite.uvMin};
    transparent.push_back(std::move(item));
    ++_stats.instances;
  }
}

void GlesBackend::CollectParticles(const Camera& camera, std::map<SurfaceLook, SurfaceBatch>& opaque,
                                   std::vector<TransparentItem>& transparent) {
  const Vector3 eye = camera.transform().Position(), forward = camera.transform().Forward();
  for (const ParticleSystem* system : RenderScene::ParticleSystems()) {
    if (system->ParticleCount() == 0) continue;
    const Material* material = system->material ? system->material.get() : _defaultParticleMaterial.get();
    _stats.instances += system->ParticleCount();
    TransparentItem item;
    // The whole system is sorted as one item by its transform; its particles are not sorted among
    // themselves. The sorting order stays 0.
    item.depth = glm::dot(system->transform().Position() - eye, forward);
    item.mode = material->renderMode;
    item.particles = system;
    if (!system->mesh) {
      // Billboards join this list whatever their render mode, since the opaque pass draws only
      // meshes; SetBlend still applies the mode when their turn comes.
      item.kind = TransparentItem::Kind::Billboards;
      transparent.push_back(std::move(item));
      continue;
    }
    // Opaque particles go straight into the shared batch, where they can join mesh renderers of
    // the same look. Others gather in this local batch, which is moved into the item only after
    // the loop, because the reference below may point to it.
    SurfaceBatch own{system->mesh.get(), material, system->mesh->GetSubMesh(0), {}};
    SurfaceBatch& batch =
        material->renderMode == RenderMode::Opaque ? opaque[LookOf(*system->mesh, 0, *material)] : own;
    batch.mesh = own.mesh;
    batch.material = material;
    batch.range = own.range;
    for (const Particle& particle : system->Particles()) {
      const Color c = system->CurrentColor(particle);
      // The shader takes its colour per instance, so the material's colour has to be multiplied in
      // here.
      const Color tint{c.r * material->color().r, c.g * material->color().g, c.b * material->color().b,
                       c.a * material->color().a};
      const Matrix4 model = TRS(system->WorldPosition(particle), AngleAxis(particle.rotation, vec3::up),
                                Vector3(system->CurrentSize(particle)));
      batch.instances.push_back(MakeInstance(model, tint, material->GetColor(Material::kEmissionColor)));
    }
    if (material->renderMode != RenderMode::Opaque) {
      item.surface = std::move(own);
      transparent.push_back(std::move(item));
    }
  }
}

void GlesBackend::BeginSurfaces(const Camera& camera, const LightRig& lights) {
  _surface.Use();
  const Matrix4 viewProjection = camera.ViewProjectionMatrix();
  glUniformMatrix4fv(_surface["uViewProjection"], 1, GL_FALSE, &viewProjection[0][0]);
  SetVec3(_surface["uCameraPosition"], camera.transform().Position());
  SetVec3(_surface["uKeyDirection"], lights.keyDirection);
  SetColor3(_surface["uKeyColor"], lights.keyColor);
  SetVec3(_surface["uRimDirection"], lights.rimDirection);
  SetColor3(_surface["uRimColor"], lights.rimColor);
  const AmbientLight& ambient = RenderSettings::Ambient();
  // Intensity is folded into both ambient colours, so the shader needs no separate uniform for it.
  SetColor3(_surface["uSkyColor"], ambient.sky, ambient.intensity);
  SetColor3(_surface["uGroundColor"], ambient.ground, ambient.intensity);
  glUniform1i(_surface["uTexture"], 0);
  // Later glBindTexture calls act on the active unit. DrawSurfaceBatch and DrawBillboards don't
  // select one themselves and depend on this.
  glActiveTexture(GL_TEXTURE0);
}

void GlesBackend::DrawSurfaceBatch(const SurfaceBatch& batch, const Vector4& uvRect) {
  if (batch.instances.empty()) return;
  const Material& material = *batch.material;
  // Must come before the vertex array is bound for drawing, because an upload binds the mesh's
  // array and ends by unbinding it.
  GpuMesh& gpu = Upload(*batch.mesh);
  glBindTexture(GL_TEXTURE_2D, TextureFor(material.mainTexture.get()));
  glUniform4f(_surface["uUvRect"], uvRect.x, uvRect.y, uvRect.z, uvRect.w);
  const SurfaceFinish finish = FinishOf(material);
  glUniform1f(_surface["uGlossiness"], finish.glossiness);
  glUniform1f(_surface["uSpecular"], finish.specular);
  glUniform1f(_surface["uRim"], finish.rim);
  glUniform1f(_surface["uMetallic"], finish.metallic);
  glUniform1f(_surface["uIridescence"], finish.iridescence);
  glUniform1f(_surface["uUnlit"], material.shading == ShadingModel::Unlit ? 1.0f : 0.0f);
  // Set either way for each batch, because the previous batch or a billboard draw may have left
  // culling in the other state.
  if (material.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  }

  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  // Allocating new storage for each draw lets the driver keep the old contents for draws still in
  // flight, so there is no need to wait for them.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.instances.size() * sizeof(SurfaceInstance)),
               batch.instances.data(), GL_STREAM_DRAW);
  const GLsizei stride = sizeof(SurfaceInstance);
  // A matrix attribute takes one slot per column. The model columns start at bytes 0, 16, 32 and
  // 48, the normal columns at 64, 76 and 88, the colour at 100 and the emission at 116.
  for (unsigned column = 0; column < 4; ++column)
    glVertexAttribPointer(kModel0 + column, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SurfaceInstance, model) + column * 4 * sizeof(float)));
  for (unsigned column = 0; column < 3; ++column)
    glVertexAttribPointer(kNormal0 + column, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SurfaceInstance, normal) + column * 3 * sizeof(float)));
  glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(SurfaceInstance, color)));
  glVertexAttribPointer(kInstanceEmission, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(SurfaceInstance, emission)));
  // GL wants a byte offset into the index buffer, not an index: a range starting at index 36
  // begins at byte 144.
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(batch.range.indexCount), GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(batch.range.firstIndex * sizeof(std::uint32_t)),
                          static_cast<GLsizei>(batch.instances.size()));
  glBindVertexArray(0);
  ++_stats.drawCalls;
  // A range of 36 indices drawn with 10 instances counts as 12 * 10 = 120 triangles.
  _stats.triangles += batch.range.indexCount / 3 * batch.instances.size();
}

void GlesBackend::DrawBillboards(const Camera& camera, const ParticleSystem& system) {
  std::vector<BillboardInstance> instances;
  instances.reserve(system.ParticleCount());
  const Material* material = system.material ? system.material.get() : _defaultParticleMaterial.get();
  const Color tint = material->color();
  for (const Particle& particle : system.Particles()) {
    const Vector3 p = system.WorldPosition(particle);
    const Color c = system.CurrentColor(particle);
    // Position and size share one attribute. The angle is converted from degrees here, once per
    // particle, not per vertex.
    instances.push_back({{p.x, p.y, p.z, system.CurrentSize(particle)},
                         {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a},
                         particle.rotation * mathf::Deg2Rad});
  }
  _particle.Use();
  const Matrix4 viewProjection = camera.ViewProjectionMatrix();
  glUniformMatrix4fv(_particle["uViewProjection"], 1, GL_FALSE, &viewProjection[0][0]);
  // The camera's own axes let the shader spread each quad in the plane of the view without a
  // matrix per particle.
  SetVec3(_particle["uCameraRight"], camera.transform().Right());
  SetVec3(_particle["uCameraUp"], camera.transform().Up());
  glUniform1i(_particle["uTexture"], 0);
  // The disc is chosen here because passing null on would select the white texture and show
  // particles as hard squares.
  glBindTexture(GL_TEXTURE_2D, TextureFor(material->mainTexture ? material->mainTexture.get() : &_softDisc));
  // The corner triangles run counter-clockwise, which counts as back-facing under the GL_CW rule
  // set in DrawCamera, so culling would remove them.
  glDisable(GL_CULL_FACE);

  glBindVertexArray(_billboardVao);
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(BillboardInstance)), instances.data(),
               GL_STREAM_DRAW);
  const GLsizei stride = sizeof(BillboardInstance);
  const struct {
    unsigned slot;
    GLint size;
    std::size_t offset;
  } columns[] = {{4, 4, offsetof(BillboardInstance, positionSize)},
                 {5, 4, offsetof(BillboardInstance, color)},
                 {6, 1, offsetof(BillboardInstance, rotation)}};
  // The offsets are 0, 16 and 32 bytes. A divisor of 1 moves to the next particle after all six
  // corners; with 0 the values would advance per vertex.
  for (const auto& column : columns) {
    glEnableVertexAttribArray(column.slot);
    glVertexAttribDivisor(column.slot, 1);
    glVertexAttribPointer(column.slot, column.size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(column.offset));
  }
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(instances.size()));
  glBindVertexArray(0);
  ++_stats.drawCalls;
  _stats.triangles += instances.size() * 2;
}

void GlesBackend::SetBlend(RenderMode mode) {
  switch (mode) {
    case RenderMode::Opaque:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      break;
    case RenderMode::Transparent:
      glEnable(GL_BLEND);
      // Colour blends by source alpha, but alpha itself accumulates: alpha 0.5 over an opaque
      // pixel gives 0.5 + 1 * 0.5 = 1. Using the colour factors for both would give 0.75 and thin
      // out the target.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // Depth is still tested, so opaque objects hide what lies behind them, but blended surfaces
      // don't block one another.
      glDepthMask(GL_FALSE);
      break;
    case RenderMode::Additive:
      glEnable(GL_BLEND);
      // Adds light weighted by source alpha and leaves the target's alpha as it was.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
}

// ---- overlay

void GlesBackend::DrawOverlay(const DrawList2D& overlay) {
  // The list is already back to front, so order alone decides what covers what; scene depth must
  // not hide the UI.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  SetBlend(RenderMode::Transparent);
  _overlay.Use();
  glUniform2f(_overlay["uViewportSize"], static_cast<float>(_target.viewportWidth),
              static_cast<float>(_target.viewportHeight));
  glUniform1i(_overlay["uTexture"], 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(_overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, _overlayVertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay.vertices.size() * sizeof(Vertex2D)),
               overlay.vertices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _overlayIndices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay.indices.size() * sizeof(std::uint32_t)),
               overlay.indices.data(), GL_STREAM_DRAW);
  for (const DrawBatch2D& batch : overlay.batches) {
    // Nothing would be drawn, so the texture lookup and its possible upload are skipped as well.
    if (batch.indexCount == 0) continue;
    if (batch.clip.z > 0) {
      // The clip is in viewport pixels; never let it reach outside the viewport.
      const int x0 = std::max(0, static_cast<int>(std::floor(batch.clip.x)));
      const int y0 = std::max(0, static_cast<int>(std::floor(batch.clip.y)));
      // Rounding outward keeps partly covered pixels: x 10.4 with width 20.3 runs from 10 to
      // ceil(30.7) = 31, so 21 pixels.
      const int x1 = std::min(_target.viewportWidth, static_cast<int>(std::ceil(batch.clip.x + batch.clip.z)));
      const int y1 = std::min(_target.viewportHeight, static_cast<int>(std::ceil(batch.clip.y + batch.clip.w)));
      // A clip that lies wholly outside the viewport or has no height hides the batch; a negative
      // size would be a GL error in glScissor.
      if (x1 <= x0 || y1 <= y0) continue;
      // Scissor boxes are in window coordinates, so the viewport's corner is added.
      glScissor(_target.viewportX + x0, _target.viewportY + y0, x1 - x0, y1 - y0);
    } else {
      // Undoes the clip of an earlier batch, which would otherwise still apply.
      glScissor(_target.viewportX, _target.viewportY, _target.viewportWidth, _target.viewportHeight);
    }
    glBindTexture(GL_TEXTURE_2D, TextureFor(batch.image));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(batch.firstIndex * sizeof(std::uint32_t)));
    ++_stats.drawCalls;
    _stats.triangles += batch.indexCount / 3;
  }
  glBindVertexArray(0);
  // The last batch may have left a smaller scissor, so the full viewport is restored along with
  // the depth state turned off above.
  glScissor(_target.viewportX, _target.viewportY, _target.viewportWidth, _target.viewportHeight);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

}  // namespace

// Needs a current GL context. Returns null when a program fails to build, with the reason already
// logged; otherwise the caller owns the backend.
std::unique_ptr<RenderBackend> CreateGlesBackend() {
  auto backend = std::make_unique<GlesBackend>();
  if (!backend->Init()) return nullptr;
  return backend;
}

}  // namespace engine

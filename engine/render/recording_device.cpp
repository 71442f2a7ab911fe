/*
 * Turns each clear and draw call into a DrawRecord stamped with the viewport in force, and answers
 * questions about the list afterwards. BeginFrame() empties the list, so the records of a frame
 * stay readable after EndFrame() until the next frame begins.
 */
#include "engine/render/recording_device.h"

namespace engine {

void RecordingDevice::BeginFrame(int width, int height) {
  records_.clear();
  passes_.clear();
  width_ = width;
  height_ = height;
  // Without a SetViewport() call, draws are recorded as covering the whole target.
  viewport_ = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
}

// The unnamed depth flag is not recorded, so a depth-only clear shows up just as clearedColor
// being false.
void RecordingDevice::Clear(bool clearColor, const Color& color, bool) {
  DrawRecord record;
  record.kind = DrawRecord::Kind::Clear;
  record.clearedColor = clearColor;
  record.clearColor = color;
  record.viewport = viewport_;
  records_.push_back(std::move(record));
}

void RecordingDevice::DrawSky(const Material& sky) {
  DrawRecord record;
  record.kind = DrawRecord::Kind::Sky;
  record.material = sky.Name();
  record.materialSerial = sky.Serial();
  record.viewport = viewport_;
  records_.push_back(std::move(record));
}

void RecordingDevice::DrawMeshes(const Mesh& mesh, const Material& material, std::span<const Matrix4> instances) {
  DrawRecord record;
  record.kind = DrawRecord::Kind::Meshes;
  record.mesh = mesh.Name();
  record.meshSerial = mesh.Serial();
  record.material = material.Name();
  record.materialSerial = material.Serial();
  // The span only views the caller's memory, which RenderSystem refills for its next batch, so the
  // matrices are copied.
  record.instances.assign(instances.begin(), instances.end());
  record.blend = material.blend;
  record.viewport = viewport_;
  records_.push_back(std::move(record));
}

void RecordingDevice::DrawQuads(std::span<const QuadVertex> triangles, const Texture* texture, BlendMode blend,
                                QuadSpace space) {
  DrawRecord record;
  record.kind = DrawRecord::Kind::Quads;
  record.vertices.assign(triangles.begin(), triangles.end());
  // Kept as a bare pointer for comparison: the record does not keep the texture alive.
  record.texture = texture;
  record.blend = blend;
  record.space = space;
  record.viewport = viewport_;
  records_.push_back(std::move(record));
}

int RecordingDevice::DrawCalls() const {
  int count = 0;
  for (const DrawRecord& record : records_)
    if (record.kind != DrawRecord::Kind::Clear) ++count;
  return count;
}

int RecordingDevice::Instances() const {
  int count = 0;
  // Only mesh records fill `instances`; the other kinds add zero.
  for (const DrawRecord& record : records_) count += static_cast<int>(record.instances.size());
  return count;
}

// The pointers lead into records_, so they are good only until the next recorded call or
// BeginFrame().
std::vector<const DrawRecord*> RecordingDevice::MeshDraws(const std::string& meshName) const {
  std::vector<const DrawRecord*> found;
  for (const DrawRecord& record : records_)
    if (record.kind == DrawRecord::Kind::Meshes && record.mesh == meshName) found.push_back(&record);
  return found;
}

}  // namespace engine

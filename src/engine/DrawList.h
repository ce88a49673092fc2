#pragma once
#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector2.h"

namespace engine {

// What one frame draws: textured triangles in screen pixels (origin top left), grouped
// into batches that share a texture, in drawing order. Kept from frame to frame so that
// building it allocates nothing once it has reached its size.
class DrawList {
 public:
  struct Vertex {
    float x, y;
    float r, g, b, a;
    float u, v;
  };
  struct Batch {
    int texture;  // -1: untextured
    int firstIndex;
    int indexCount;
  };

  void Clear(const Color& background);
  // A quad with corners in the order top-left, top-right, bottom-right, bottom-left.
  void AddQuad(int texture, const Vector2 corners[4], float u0, float v0, float u1, float v1, const Color& color);
  // A triangle fan around corners[0].
  void AddFan(int texture, const Vector2* points, const Vector2* uvs, int count, const Color& color);

  const std::vector<Vertex>& vertices() const { return m_Vertices; }
  const std::vector<int>& indices() const { return m_Indices; }
  const std::vector<Batch>& batches() const { return m_Batches; }
  const Color& background() const { return m_Background; }
  // How many quads and fans were added this frame (for tests and the benchmark).
  int itemCount() const { return m_Items; }

 private:
  void BeginItem(int texture, int indexCount);
  std::vector<Vertex> m_Vertices;
  std::vector<int> m_Indices;
  std::vector<Batch> m_Batches;
  Color m_Background;
  int m_Items = 0;
};

}  // namespace engine

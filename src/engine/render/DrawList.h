#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/PixelRect.h"
#include "engine/core/Vector2.h"

namespace engine {

// What one frame draws: textured triangles in screen pixels (origin top left), grouped
// into batches that share a texture and a clip rectangle, in drawing order. Every quad or
// fan is also kept as an item that knows who drew it and the pixels it may touch, so that
// two frames can be compared item by item. Kept from frame to frame so that building it
// allocates nothing once it has reached its size.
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
    int clip;  // index into clips(), -1: not clipped
  };
  struct Item {
    const void* owner;  // the component that drew it
    int part;           // its place among the owner's items
    int texture;
    int clip;
    int firstVertex;
    int vertexCount;
    int firstIndex;
    int indexCount;
    PixelRect bounds;  // every pixel it can change, clip included
  };

  void Clear(const Color& background);
  // The items added from here on belong to owner (numbered from 0).
  void SetOwner(const void* owner);
  // The items added from here on are clipped to the rectangle (nullptr: not clipped).
  void SetClip(const PixelRect* clip);
  // A quad with corners in the order top-left, top-right, bottom-right, bottom-left.
  void AddQuad(int texture, const Vector2 corners[4], float u0, float v0, float u1, float v1, const Color& color);
  // A triangle fan around corners[0].
  void AddFan(int texture, const Vector2* points, const Vector2* uvs, int count, const Color& color);

  const std::vector<Vertex>& vertices() const { return m_Vertices; }
  const std::vector<int>& indices() const { return m_Indices; }
  const std::vector<Batch>& batches() const { return m_Batches; }
  const std::vector<Item>& items() const { return m_Items; }
  const std::vector<PixelRect>& clips() const { return m_Clips; }
  const Color& background() const { return m_Background; }
  // How many quads and fans were added this frame (for tests and the benchmark).
  int itemCount() const { return static_cast<int>(m_Items.size()); }
  // Whether two items draw the same pixels (same texture, clip and vertices).
  bool SameItem(const Item& mine, const DrawList& other, const Item& theirs) const;

 private:
  void BeginItem(int texture, int vertexCount, int indexCount);
  std::vector<Vertex> m_Vertices;
  std::vector<int> m_Indices;
  std::vector<Batch> m_Batches;
  std::vector<Item> m_Items;
  std::vector<PixelRect> m_Clips;
  Color m_Background;
  const void* m_Owner = nullptr;
  int m_Part = 0;
  int m_Clip = -1;
};

}  // namespace engine

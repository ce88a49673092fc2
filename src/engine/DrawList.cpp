/*
 * Collects a frame's triangles in shared vertex and index arrays and cuts the index array into
 * batches where the texture changes. Each add first opens or extends a batch, then appends exactly
 * as many indices as it announced, so the batches cover the index array in order and without gaps.
 */
#include "engine/DrawList.h"

namespace engine {

void DrawList::Clear(const Color& background) {
  m_Vertices.clear();
  m_Indices.clear();
  m_Batches.clear();
  m_Background = background;
  m_Items = 0;
}

// Must run before the item's indices are pushed, since a new batch takes the present index count
// as its start. Two quads of texture 3, then one of texture 5, give the batches {3, 0, 12} and {5,
// 12, 6}.
void DrawList::BeginItem(int texture, int indexCount) {
  ++m_Items;
  if (!m_Batches.empty() && m_Batches.back().texture == texture) {
    m_Batches.back().indexCount += indexCount;
    return;
  }
  m_Batches.push_back({texture, static_cast<int>(m_Indices.size()), indexCount});
}

void DrawList::AddQuad(int texture, const Vector2 corners[4], float u0, float v0, float u1, float v1, const Color& c) {
  BeginItem(texture, 6);
  const int base = static_cast<int>(m_Vertices.size());
  m_Vertices.push_back({corners[0].x, corners[0].y, c.r, c.g, c.b, c.a, u0, v0});
  m_Vertices.push_back({corners[1].x, corners[1].y, c.r, c.g, c.b, c.a, u1, v0});
  m_Vertices.push_back({corners[2].x, corners[2].y, c.r, c.g, c.b, c.a, u1, v1});
  m_Vertices.push_back({corners[3].x, corners[3].y, c.r, c.g, c.b, c.a, u0, v1});
  for (int i : {0, 1, 2, 0, 2, 3}) m_Indices.push_back(base + i);
}

void DrawList::AddFan(int texture, const Vector2* points, const Vector2* uvs, int count, const Color& c) {
  if (count < 3) return;
  BeginItem(texture, (count - 2) * 3);
  const int base = static_cast<int>(m_Vertices.size());
  for (int i = 0; i < count; ++i) m_Vertices.push_back({points[i].x, points[i].y, c.r, c.g, c.b, c.a, uvs[i].x, uvs[i].y});
  for (int i = 1; i + 1 < count; ++i) {
    m_Indices.push_back(base);
    m_Indices.push_back(base + i);
    m_Indices.push_back(base + i + 1);
  }
}

}  // namespace engine

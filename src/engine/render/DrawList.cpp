/*
 * Builds a frame as shared vertex, index and clip arrays that items and batches point into by
 * position. Owner and clip are set first and stay in force for the quads and fans that follow.
 * Each shape appends its vertices, has BeginItem record it, and appends its indices last.
 */
#include "engine/render/DrawList.h"

#include <cmath>
#include <cstring>

namespace engine {

void DrawList::Clear(const Color& background) {
  m_Vertices.clear();
  m_Indices.clear();
  m_Batches.clear();
  m_Items.clear();
  m_Clips.clear();
  m_Background = background;
  m_Owner = nullptr;
  m_Part = 0;
  m_Clip = -1;
}

void DrawList::SetOwner(const void* owner) {
  m_Owner = owner;
  m_Part = 0;
}

void DrawList::SetClip(const PixelRect* clip) {
  if (!clip) {
    m_Clip = -1;
    return;
  }
  // Repeating the current clip keeps its index, so batches can go on merging. Only the current one
  // is compared: setting A, B, A stores A twice.
  if (m_Clip >= 0 && m_Clips[static_cast<std::size_t>(m_Clip)] == *clip) return;
  m_Clips.push_back(*clip);
  m_Clip = static_cast<int>(m_Clips.size()) - 1;
}

// Called after the item's vertices were added.
void DrawList::BeginItem(int texture, int vertexCount, int indexCount) {
  // The item's vertices are the last vertexCount ones; there must be at least one, since the first
  // seeds the minimum and maximum.
  const int firstVertex = static_cast<int>(m_Vertices.size()) - vertexCount;
  float minX = m_Vertices[static_cast<std::size_t>(firstVertex)].x, maxX = minX;
  float minY = m_Vertices[static_cast<std::size_t>(firstVertex)].y, maxY = minY;
  for (std::size_t i = static_cast<std::size_t>(firstVertex); i < m_Vertices.size(); ++i) {
    minX = std::min(minX, m_Vertices[i].x);
    maxX = std::max(maxX, m_Vertices[i].x);
    minY = std::min(minY, m_Vertices[i].y);
    maxY = std::max(maxY, m_Vertices[i].y);
  }
  // One pixel more on every side: corners are rounded to whole pixels when drawn.
  PixelRect bounds{static_cast<int>(std::floor(minX)) - 1, static_cast<int>(std::floor(minY)) - 1,
                   static_cast<int>(std::ceil(maxX)) + 1, static_cast<int>(std::ceil(maxY)) + 1};
  // Vertices from x 10.2 to 19.5 give 9 to 21 before the clip narrows them.
  if (m_Clip >= 0) bounds = bounds.Intersect(m_Clips[static_cast<std::size_t>(m_Clip)]);
  // The caller appends the indices after this call, so the present size is where they will start.
  const int firstIndex = static_cast<int>(m_Indices.size());
  m_Items.push_back({m_Owner, m_Part++, texture, m_Clip, firstVertex, vertexCount, firstIndex, indexCount, bounds});
  // Only the last batch may grow: its indices end where these begin, and joining an earlier one
  // would change the drawing order.
  if (!m_Batches.empty() && m_Batches.back().texture == texture && m_Batches.back().clip == m_Clip) {
    m_Batches.back().indexCount += indexCount;
    return;
  }
  m_Batches.push_back({texture, firstIndex, indexCount, m_Clip});
}

void DrawList::AddQuad(int texture, const Vector2 corners[4], float u0, float v0, float u1, float v1, const Color& c) {
  const int base = static_cast<int>(m_Vertices.size());
  m_Vertices.push_back({corners[0].x, corners[0].y, c.r, c.g, c.b, c.a, u0, v0});
  m_Vertices.push_back({corners[1].x, corners[1].y, c.r, c.g, c.b, c.a, u1, v0});
  m_Vertices.push_back({corners[2].x, corners[2].y, c.r, c.g, c.b, c.a, u1, v1});
  m_Vertices.push_back({corners[3].x, corners[3].y, c.r, c.g, c.b, c.a, u0, v1});
  BeginItem(texture, 4, 6);
  // Two triangles share the diagonal from corner 0 to 2: base 8 gives 8, 9, 10 and 8, 10, 11.
  for (int i : {0, 1, 2, 0, 2, 3}) m_Indices.push_back(base + i);
}

void DrawList::AddFan(int texture, const Vector2* points, const Vector2* uvs, int count, const Color& c) {
  // Returning before anything is appended leaves no item and uses up no part number.
  if (count < 3) return;
  const int base = static_cast<int>(m_Vertices.size());
  for (int i = 0; i < count; ++i)
    m_Vertices.push_back({points[i].x, points[i].y, c.r, c.g, c.b, c.a, uvs[i].x, uvs[i].y});
  BeginItem(texture, count, (count - 2) * 3);
  for (int i = 1; i + 1 < count; ++i) {
    m_Indices.push_back(base);
    m_Indices.push_back(base + i);
    m_Indices.push_back(base + i + 1);
  }
}

// Compares contents, not positions, as equal clips and vertices may sit at different indices in
// the two lists. Owner and part are left to the caller to match.
bool DrawList::SameItem(const Item& mine, const DrawList& other, const Item& theirs) const {
  if (mine.texture != theirs.texture || mine.vertexCount != theirs.vertexCount || !(mine.bounds == theirs.bounds))
    return false;
  if ((mine.clip < 0) != (theirs.clip < 0)) return false;
  if (mine.clip >= 0 &&
      !(m_Clips[static_cast<std::size_t>(mine.clip)] == other.m_Clips[static_cast<std::size_t>(theirs.clip)]))
    return false;
  // The equal vertex counts checked above keep this inside both arrays. The comparison is bitwise,
  // so 0.0 and -0.0 count as different.
  return std::memcmp(&m_Vertices[static_cast<std::size_t>(mine.firstVertex)],
                     &other.m_Vertices[static_cast<std::size_t>(theirs.firstVertex)],
                     sizeof(Vertex) * static_cast<std::size_t>(mine.vertexCount)) == 0;
}

}  // namespace engine

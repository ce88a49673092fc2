#include "engine/loop/RenderPass.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/ClipRect.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LabelLayout.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIImage.h"

namespace engine {
namespace {

enum class Kind { Sprite, Image, Text, Particles };

// What a component is to the render pass. A dynamic_cast that fails walks the class
// tree and compares type names: done once per type, the answer is kept by type.
enum class Role { Other, Sprite, Image, Text, Particles, Group, CanvasRoot, Clip };

// An object of the loaded scenes as the pass found it when the hierarchy last changed
// (active and not about to be destroyed), in hierarchy order, parents first: what it
// draws and what it gives its children. Everything here stays true until the hierarchy
// version moves (a component cannot be taken off again); what can change without that
// (positions, colours, texts, enabled flags, alphas) is read again each frame.
struct Node {
  const GameObject* object;
  // The object's own, kept here so that placing the nodes in each frame reads the
  // transforms alone, not the objects they hang from.
  const Transform* transform;
  int parent;  // index of the parent's node, -1 at a root
  const RectTransform* rect;
  const Button* button;
  const ClipRect* clip;
  const CanvasGroup* group;
  const Canvas* canvas;
  int firstDrawable;
  int drawableCount;
};

struct Drawable {
  Kind kind;
  const Component* component;
};

// What a node is this frame: its transform's local values, copied next to its parent's
// index so that a corner goes up the hierarchy through one array instead of through the
// objects, with the arithmetic of Transform::TransformPoint (the same pixels), and a
// rotation only where there is one.
struct Placed {
  Vector3 position;
  Quaternion rotation;
  Vector3 localScale;
  bool rotated;
  Vector3 scale;  // the product of the scales up the hierarchy (Transform::lossyScale)
  float alpha;    // the product of the canvas groups' alphas
  const ClipRect* clip;
  int canvasOrder;  // the sort order of everything under the canvas
  bool inCanvas;
};

struct Item {
  int order;
  int sequence;
  Kind kind;
  const Component* component;
  int node;
};

struct Tree {
  std::uint64_t builtAt = SceneManager::kNeverFound;
  std::vector<Node> nodes;
  std::vector<Drawable> drawables;
  std::vector<Placed> placed;
  std::vector<Item> items;
};

Tree& TheTree() {
  static Tree tree = [] {
    Tree t;
    t.items.reserve(512);
    return t;
  }();
  return tree;
}

Role RoleOf(const Component& component) {
  static std::vector<std::pair<const std::type_info*, Role>> known;
  const std::type_info* type = &typeid(component);
  for (const auto& [t, role] : known)
    if (t == type) return role;
  Role role = Role::Other;
  if (dynamic_cast<const SpriteRenderer*>(&component))
    role = Role::Sprite;
  else if (dynamic_cast<const UIImage*>(&component))
    role = Role::Image;
  else if (dynamic_cast<const TextLabel*>(&component))
    role = Role::Text;
  else if (dynamic_cast<const ParticleEffect*>(&component))
    role = Role::Particles;
  else if (dynamic_cast<const CanvasGroup*>(&component))
    role = Role::Group;
  else if (dynamic_cast<const Canvas*>(&component))
    role = Role::CanvasRoot;
  else if (dynamic_cast<const ClipRect*>(&component))
    role = Role::Clip;
  known.emplace_back(type, role);
  return role;
}

void AddNodes(Tree& tree, const GameObject& object, int parent) {
  if (!object.activeSelf() || object.IsDestroyPending()) return;
  Node node{&object,
            object.transform(),
            parent,
            object.GetComponent<RectTransform>(),
            object.GetComponent<Button>(),
            nullptr,
            nullptr,
            nullptr,
            static_cast<int>(tree.drawables.size()),
            0};
  for (const auto& c : object.components()) {
    switch (RoleOf(*c)) {
      case Role::Clip:
        if (!node.clip) node.clip = static_cast<const ClipRect*>(c.get());
        break;
      case Role::Group:
        if (!node.group) node.group = static_cast<const CanvasGroup*>(c.get());
        break;
      case Role::CanvasRoot:
        if (!node.canvas) node.canvas = static_cast<const Canvas*>(c.get());
        break;
      case Role::Sprite:
        tree.drawables.push_back({Kind::Sprite, c.get()});
        break;
      case Role::Image:
        tree.drawables.push_back({Kind::Image, c.get()});
        break;
      case Role::Text:
        tree.drawables.push_back({Kind::Text, c.get()});
        break;
      case Role::Particles:
        tree.drawables.push_back({Kind::Particles, c.get()});
        break;
      case Role::Other:
        break;
    }
  }
  node.drawableCount = static_cast<int>(tree.drawables.size()) - node.firstDrawable;
  const int index = static_cast<int>(tree.nodes.size());
  tree.nodes.push_back(node);
  for (const auto& child : object.children()) AddNodes(tree, *child, index);
}

void RebuildIfChanged(Tree& tree) {
  if (tree.builtAt == GameObject::hierarchyVersion()) return;
  tree.builtAt = GameObject::hierarchyVersion();
  tree.nodes.clear();
  tree.drawables.clear();
  for (Scene* scene : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()})
    for (const auto& root : scene->roots()) AddNodes(tree, *root, -1);
}

// Every node's world transform and inherited state, parents before children.
void Place(Tree& tree) {
  tree.placed.resize(tree.nodes.size());
  for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
    const Node& node = tree.nodes[i];
    const Transform& t = *node.transform;
    Placed& p = tree.placed[i];
    p.position = t.localPosition();
    p.rotation = t.localRotation();
    p.localScale = t.localScale();
    // A rotation without an axis leaves a point as it is (Quaternion::Rotate adds zeros).
    p.rotated = p.rotation.x != 0.0f || p.rotation.y != 0.0f || p.rotation.z != 0.0f;
    if (node.parent < 0) {
      p.scale = t.localScale();
      p.alpha = 1.0f;
      p.clip = nullptr;
      p.canvasOrder = 0;
      p.inCanvas = false;
    } else {
      const Placed& up = tree.placed[static_cast<std::size_t>(node.parent)];
      p.scale = Vector3::Scale(up.scale, t.localScale());
      p.alpha = up.alpha;
      p.clip = up.clip;
      p.canvasOrder = up.canvasOrder;
      p.inCanvas = up.inCanvas;
    }
    if (node.clip && node.clip->area()) p.clip = node.clip;
    if (node.group) p.alpha *= node.group->alpha();
    if (node.canvas && !p.inCanvas) {
      p.inCanvas = true;
      p.canvasOrder = node.canvas->sortingOrder();
    }
  }
}

void Collect(Tree& tree) {
  int sequence = 0;
  for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
    const Node& node = tree.nodes[i];
    const Placed& p = tree.placed[i];
    if (node.drawableCount == 0 || !(p.alpha > 0.0f)) continue;
    const int index = static_cast<int>(i);
    for (int d = node.firstDrawable; d < node.firstDrawable + node.drawableCount; ++d) {
      const Drawable& drawable = tree.drawables[static_cast<std::size_t>(d)];
      const Component* comp = drawable.component;
      switch (drawable.kind) {
        case Kind::Sprite: {
          const auto* sr = static_cast<const SpriteRenderer*>(comp);
          if (sr->enabled() && sr->sprite())
            tree.items.push_back(
                {p.inCanvas ? p.canvasOrder : sr->sortingOrder(), sequence++, Kind::Sprite, comp, index});
          break;
        }
        case Kind::Image:
          if (p.inCanvas) tree.items.push_back({p.canvasOrder, sequence++, Kind::Image, comp, index});
          break;
        case Kind::Text: {
          const auto* text = static_cast<const TextLabel*>(comp);
          if (text->enabled() && !text->lines().empty())
            tree.items.push_back(
                {p.inCanvas ? p.canvasOrder : text->sortingOrder(), sequence++, Kind::Text, comp, index});
          break;
        }
        case Kind::Particles: {
          const auto* fx = static_cast<const ParticleEffect*>(comp);
          if (fx->enabled() && !fx->particles().empty())
            tree.items.push_back(
                {p.inCanvas ? p.canvasOrder : fx->sortingOrder(), sequence++, Kind::Particles, comp, index});
          break;
        }
      }
    }
  }
}

// Where the drawing goes: points of one node to screen pixels (origin top left), as
// Camera::WorldToScreenPoint does it.
struct Context {
  const Camera* camera = nullptr;
  Graphics* graphics = nullptr;
  DrawList* list = nullptr;
  const Tree* tree = nullptr;
  float pixelsPerUnit = 0;
  Vector3 eye;
  float halfWidth = 0, halfHeight = 0, screenHeight = 0;
  int node = -1;
  Vector3 scale;
};

Vector2 WorldToScreen(const Context& ctx, const Vector3& world) {
  const float sx = (world.x - ctx.eye.x) * ctx.pixelsPerUnit + ctx.halfWidth;
  const float sy = (world.y - ctx.eye.y) * ctx.pixelsPerUnit + ctx.halfHeight;
  return {sx, ctx.screenHeight - sy};
}

Vector2 ToScreen(const Context& ctx, float x, float y) {
  Vector3 v{x, y, 0.0f};
  for (int n = ctx.node; n >= 0; n = ctx.tree->nodes[static_cast<std::size_t>(n)].parent) {
    const Placed& p = ctx.tree->placed[static_cast<std::size_t>(n)];
    const Vector3 scaled = Vector3::Scale(p.localScale, v);
    v = p.position + (p.rotated ? p.rotation.Rotate(scaled) : scaled);
  }
  return WorldToScreen(ctx, v);
}

// A local axis-aligned box [x0, x1] x [y0, y1] with texture coordinates (v0 at the top).
void Quad(const Context& ctx, int texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
          float v1, const Color& color) {
  const Vector2 corners[4] = {ToScreen(ctx, x0, y1), ToScreen(ctx, x1, y1), ToScreen(ctx, x1, y0),
                              ToScreen(ctx, x0, y0)};
  ctx.list->AddQuad(texture, corners, u0, v0, u1, v1, color);
}

void DrawSprite(const Context& ctx, const SpriteRenderer& sr, float alpha) {
  const Sprite& s = *sr.sprite();
  const Vector2 size = s.size();
  Color c = sr.color();
  c.a *= alpha;
  Quad(ctx, s.texture, -size.x * 0.5f, -size.y * 0.5f, size.x * 0.5f, size.y * 0.5f, s.u0, s.v0, s.u1, s.v1, c);
}

void DrawSliced(const Context& ctx, const UIImage& img, const RectTransform::Rect& r, const Color& c) {
  const Sprite& s = *img.sprite();
  const UIImage::Borders borders = img.SliceBorders(r);
  const float l = borders.left, rt = borders.right, b = borders.bottom, tp = borders.top;
  const float xs[4] = {r.x, r.x + l, r.x + r.width - rt, r.x + r.width};
  const float ys[4] = {r.y, r.y + b, r.y + r.height - tp, r.y + r.height};
  const float du = s.u1 - s.u0, dv = s.v1 - s.v0;
  const float us[4] = {s.u0, s.u0 + du * s.borderLeft / s.pixelWidth, s.u1 - du * s.borderRight / s.pixelWidth, s.u1};
  // v runs from the top of the sprite down; ys run from the bottom up.
  const float vs[4] = {s.v1, s.v1 - dv * s.borderBottom / s.pixelHeight, s.v0 + dv * s.borderTop / s.pixelHeight, s.v0};
  for (int yi = 0; yi < 3; ++yi)
    for (int xi = 0; xi < 3; ++xi) {
      if (xs[xi + 1] <= xs[xi] || ys[yi + 1] <= ys[yi]) continue;
      Quad(ctx, s.texture, xs[xi], ys[yi], xs[xi + 1], ys[yi + 1], us[xi], vs[yi + 1], us[xi + 1], vs[yi], c);
    }
}

// A pie from the top, clockwise, over fill of a whole turn, clipped to the rectangle.
void DrawRadial(const Context& ctx, const Sprite* s, const RectTransform::Rect& r, float fill, const Color& c) {
  constexpr int kSteps = 48;
  Vector2 points[kSteps + 6];
  Vector2 uvs[kSteps + 6];
  const float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  const float u0 = s ? s->u0 : 0.0f, u1 = s ? s->u1 : 1.0f, v0 = s ? s->v0 : 0.0f, v1 = s ? s->v1 : 1.0f;
  auto add = [&](int i, float lx, float ly) {
    points[i] = ToScreen(ctx, lx, ly);
    const float fx = (lx - r.x) / r.width, fy = (ly - r.y) / r.height;
    uvs[i] = {u0 + (u1 - u0) * fx, v1 - (v1 - v0) * fy};
  };
  int n = 0;
  add(n++, cx, cy);
  const int steps = std::max(1, static_cast<int>(std::ceil(fill * kSteps)));
  for (int i = 0; i <= steps; ++i) {
    const float a = 6.2831853f * fill * static_cast<float>(i) / static_cast<float>(steps);
    const float dx = std::sin(a), dy = std::cos(a);
    const float k =
        std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f, std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
    add(n++, cx + dx * k, cy + dy * k);
  }
  ctx.list->AddFan(s ? s->texture : -1, points, uvs, n, c);
}

void DrawImage(const Context& ctx, const Node& node, const UIImage& img, float alpha) {
  if (!node.rect) return;
  if (node.rect->rect().width <= 0 || node.rect->rect().height <= 0) return;
  const RectTransform::Rect r = img.DrawnRect(node.rect->rect());
  Color c = img.color();
  if (node.button) c = c * node.button->StateTint();
  c.a *= alpha;
  if (c.a <= 0.0f) return;
  const Sprite* s = img.sprite();
  const int tex = s ? s->texture : -1;
  const float u0 = s ? s->u0 : 0, v0 = s ? s->v0 : 0, u1 = s ? s->u1 : 1, v1 = s ? s->v1 : 1;
  switch (img.type()) {
    case UIImage::Type::Sliced:
      if (s && s->HasBorder()) {
        DrawSliced(ctx, img, r, c);
        return;
      }
      break;
    case UIImage::Type::Filled: {
      const float f = img.fillAmount();
      if (f <= 0.0f) return;
      if (img.fillMethod() == UIImage::FillMethod::Horizontal) {
        Quad(ctx, tex, r.x, r.y, r.x + r.width * f, r.y + r.height, u0, v0, u0 + (u1 - u0) * f, v1, c);
      } else if (img.fillMethod() == UIImage::FillMethod::Vertical) {
        Quad(ctx, tex, r.x, r.y, r.x + r.width, r.y + r.height * f, u0, v1 - (v1 - v0) * f, u1, v1, c);
      } else {
        DrawRadial(ctx, s, r, f, c);
      }
      return;
    }
    case UIImage::Type::Simple:
      break;
  }
  Quad(ctx, tex, r.x, r.y, r.x + r.width, r.y + r.height, u0, v0, u1, v1, c);
}

// A run of a line as it is drawn: glyph by glyph from its size's digits, or one picture.
struct Piece {
  const TextLabel::Run* run;
  const DigitGlyphs* digits;
  TextRun picture;
  int width;
};

// The pieces of a line, each looked up once for both its width and its drawing. The list
// is kept from line to line and frame to frame: it only grows, to the longest line's runs.
const std::vector<Piece>& PiecesOf(Graphics& g, const TextLabel::Line& line, int pixelSize) {
  static std::vector<Piece> pieces;
  pieces.clear();
  for (const auto& run : line.runs) {
    if (run.text.empty()) continue;
    if (const DigitGlyphs* digits = g.DigitsFor(run.text, pixelSize)) {
      pieces.push_back({&run, digits, TextRun{}, digits->Width(run.text)});
      continue;
    }
    const TextRun picture = g.GetTextRun(run.text, pixelSize);
    pieces.push_back({&run, nullptr, picture, picture.width});
  }
  return pieces;
}

// A number glyph by glyph over the box [x, x + width] x [top - height, top] its whole run
// would fill. Shown upright at its own size, each glyph sits a whole number of pixels
// from the run's corner, where the run's picture has it; otherwise (a label growing or
// turning) each glyph's box goes through the transform.
void DigitQuads(const Context& ctx, const DigitGlyphs& digits, const std::string& text, float x, float top,
                float pixelsPerLocal, const Color& color) {
  const int width = digits.Width(text);
  const float w = static_cast<float>(width) / pixelsPerLocal;
  const float h = static_cast<float>(digits.height) / pixelsPerLocal;
  const Vector2 run[4] = {ToScreen(ctx, x, top), ToScreen(ctx, x + w, top), ToScreen(ctx, x + w, top - h),
                          ToScreen(ctx, x, top - h)};
  const bool asItIs = run[0].y == run[1].y && run[2].y == run[3].y && run[0].x == run[3].x && run[1].x == run[2].x &&
                      std::lround(run[1].x) - std::lround(run[0].x) == width &&
                      std::lround(run[3].y) - std::lround(run[0].y) == digits.height;
  int pen = 0;
  for (const char c : text) {
    const DigitGlyphs::Glyph& glyph = digits.glyphs[c - '0'];
    if (asItIs) {
      const float left = run[0].x + static_cast<float>(pen), right = left + static_cast<float>(glyph.width);
      const Vector2 corners[4] = {{left, run[0].y}, {right, run[0].y}, {right, run[3].y}, {left, run[3].y}};
      ctx.list->AddQuad(digits.texture, corners, glyph.u0, glyph.v0, glyph.u1, glyph.v1, color);
    } else {
      const float left = x + static_cast<float>(pen) / pixelsPerLocal;
      Quad(ctx, digits.texture, left, top - h, left + static_cast<float>(glyph.width) / pixelsPerLocal, top, glyph.u0,
           glyph.v0, glyph.u1, glyph.v1, color);
    }
    pen += glyph.advance;
  }
}

void DrawText(const Context& ctx, const Node& node, const TextLabel& label, float alpha, bool inCanvas) {
  if (!ctx.graphics) return;
  Graphics& g = *ctx.graphics;
  const float scaleY = std::fabs(ctx.scale.y);
  const float pixelsPerLocal = ctx.camera->pixelsPerUnit() * scaleY;
  if (pixelsPerLocal <= 0.0f) return;
  const int pixelSize = LabelLayout::PixelSize(g, label, pixelsPerLocal, inCanvas);
  if (pixelSize == 0) return;
  const auto& lines = label.lines();

  const RectTransform* rtf = inCanvas ? node.rect : nullptr;
  RectTransform::Rect box{0, 0, 0, 0};
  if (rtf) box = rtf->rect();

  const float lineHeight = static_cast<float>(g.LineHeight(pixelSize)) / pixelsPerLocal;
  const float total = lineHeight * static_cast<float>(lines.size());
  float top;
  if (!rtf) {
    top = total * 0.5f;
  } else if (label.valign() == TextLabel::VAlign::Top) {
    top = box.y + box.height;
  } else if (label.valign() == TextLabel::VAlign::Bottom) {
    top = box.y + total;
  } else {
    top = box.y + box.height * 0.5f + total * 0.5f;
  }
  for (const auto& line : lines) {
    const std::vector<Piece>& pieces = PiecesOf(g, line, pixelSize);
    float lineWidth = 0;
    for (const Piece& piece : pieces) lineWidth += static_cast<float>(piece.width);
    const float width = lineWidth / pixelsPerLocal;
    float x;
    const float left = rtf ? box.x : 0.0f, right = rtf ? box.x + box.width : 0.0f;
    if (label.align() == TextLabel::Align::Left)
      x = rtf ? left : -width * 0.5f;
    else if (label.align() == TextLabel::Align::Right)
      x = rtf ? right - width : -width * 0.5f;
    else
      x = (left + right) * 0.5f - width * 0.5f;
    for (const Piece& piece : pieces) {
      const TextLabel::Run& run = *piece.run;
      Color c = run.coloured ? run.color : label.color();
      c.a *= alpha;
      if (piece.digits) {
        DigitQuads(ctx, *piece.digits, run.text, x, top, pixelsPerLocal, c);
        x += static_cast<float>(piece.width) / pixelsPerLocal;
        continue;
      }
      const TextRun& tr = piece.picture;
      const float w = static_cast<float>(tr.width) / pixelsPerLocal;
      const float h = static_cast<float>(tr.height) / pixelsPerLocal;
      Quad(ctx, tr.texture, x, top - h, x + w, top, 0, 0, 1, 1, c);
      x += w;
    }
    top -= lineHeight;
  }
}

void DrawParticles(const Context& ctx, const ParticleEffect& fx, float alpha) {
  const Sprite* s = fx.sprite();
  const int tex = s ? s->texture : -1;
  for (const auto& p : fx.particles()) {
    if (p.age >= p.life) continue;
    Color c = p.color;
    c.a *= alpha * (1.0f - p.age / p.life);
    const float h = p.size * 0.5f;
    const float ca = std::cos(p.angle), sa = std::sin(p.angle);
    const float dx[4] = {-h, h, h, -h}, dy[4] = {h, h, -h, -h};
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i)
      corners[i] = ToScreen(ctx, p.position.x + dx[i] * ca - dy[i] * sa, p.position.y + dx[i] * sa + dy[i] * ca);
    ctx.list->AddQuad(tex, corners, s ? s->u0 : 0, s ? s->v0 : 0, s ? s->u1 : 1, s ? s->v1 : 1, c);
  }
}

// The screen pixels an interface area covers: the box around its corners, whole pixels
// that the area touches by more than half. The area need not be drawn, so its corners go
// through its own transform.
PixelRect ScreenRect(const Context& ctx, const RectTransform& area) {
  const RectTransform::Rect& r = area.rect();
  const Transform& t = *area.transform();
  auto corner = [&](float x, float y) { return WorldToScreen(ctx, t.TransformPoint({x, y, 0.0f})); };
  const Vector2 corners[4] = {corner(r.x, r.y), corner(r.x + r.width, r.y), corner(r.x, r.y + r.height),
                              corner(r.x + r.width, r.y + r.height)};
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (const Vector2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return {static_cast<int>(std::lround(minX)), static_cast<int>(std::lround(minY)), static_cast<int>(std::lround(maxX)),
          static_cast<int>(std::lround(maxY))};
}

}  // namespace

void RenderPass::Build(DrawList& list, Graphics* graphics) {
  const Camera* camera = Camera::main();
  list.Clear(camera ? camera->backgroundColor() : Color::Black());
  if (!camera) return;
  Tree& tree = TheTree();
  RebuildIfChanged(tree);
  Place(tree);
  tree.items.clear();
  Collect(tree);
  std::sort(tree.items.begin(), tree.items.end(), [](const Item& a, const Item& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  Context ctx;
  ctx.camera = camera;
  ctx.graphics = graphics;
  ctx.list = &list;
  ctx.tree = &tree;
  ctx.pixelsPerUnit = camera->pixelsPerUnit();
  ctx.eye = camera->transform() ? camera->transform()->position() : Vector3{};
  ctx.halfWidth = Screen::width() * 0.5f;
  ctx.halfHeight = Screen::height() * 0.5f;
  ctx.screenHeight = static_cast<float>(Screen::height());
  const ClipRect* clip = nullptr;
  PixelRect clipRect;
  for (const Item& item : tree.items) {
    const Placed& placed = tree.placed[static_cast<std::size_t>(item.node)];
    if (placed.clip != clip) {
      clip = placed.clip;
      if (clip) clipRect = ScreenRect(ctx, *clip->area());
      list.SetClip(clip ? &clipRect : nullptr);
    }
    list.SetOwner(item.component);
    ctx.node = item.node;
    ctx.scale = placed.scale;
    const Node& node = tree.nodes[static_cast<std::size_t>(item.node)];
    switch (item.kind) {
      case Kind::Sprite:
        DrawSprite(ctx, *static_cast<const SpriteRenderer*>(item.component), placed.alpha);
        break;
      case Kind::Image:
        DrawImage(ctx, node, *static_cast<const UIImage*>(item.component), placed.alpha);
        break;
      case Kind::Text:
        DrawText(ctx, node, *static_cast<const TextLabel*>(item.component), placed.alpha, placed.inCanvas);
        break;
      case Kind::Particles:
        DrawParticles(ctx, *static_cast<const ParticleEffect*>(item.component), placed.alpha);
        break;
    }
  }
}

}  // namespace engine

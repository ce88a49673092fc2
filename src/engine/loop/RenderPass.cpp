#include "engine/loop/RenderPass.h"

#include <algorithm>
#include <climits>
#include <cmath>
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

struct Item {
  int order;
  int sequence;
  Kind kind;
  const Component* component;
  float alpha;
  bool inCanvas;
  const ClipRect* clip;
};

struct Context {
  const Camera* camera = nullptr;
  float screenHeight = 0.0f;
  Graphics* graphics = nullptr;
  DrawList* list = nullptr;
};

std::vector<Item>& Items() {
  static std::vector<Item> items = [] {
    std::vector<Item> v;
    v.reserve(512);
    return v;
  }();
  return items;
}

// What a component is to the render pass. A dynamic_cast that fails walks the class
// tree and compares type names: done once per type, the answer is kept by type.
enum class Role { Other, Sprite, Image, Text, Particles, Group, CanvasRoot, Clip };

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

void Collect(const GameObject& object, bool inCanvas, int canvasOrder, float alpha, const ClipRect* clip,
             int& sequence) {
  if (!object.activeSelf() || object.IsDestroyPending()) return;
  const ClipRect* ownClip = nullptr;
  const CanvasGroup* group = nullptr;
  const Canvas* canvas = nullptr;
  bool draws = false;
  for (const auto& c : object.components()) {
    switch (RoleOf(*c)) {
      case Role::Clip:
        if (!ownClip) ownClip = static_cast<const ClipRect*>(c.get());
        break;
      case Role::Group:
        if (!group) group = static_cast<const CanvasGroup*>(c.get());
        break;
      case Role::CanvasRoot:
        if (!canvas) canvas = static_cast<const Canvas*>(c.get());
        break;
      case Role::Other:
        break;
      default:
        draws = true;
        break;
    }
  }
  if (ownClip && ownClip->area()) clip = ownClip;
  if (group) alpha *= group->alpha();
  if (canvas && !inCanvas) {
    inCanvas = true;
    canvasOrder = canvas->sortingOrder();
  }
  if (draws && alpha > 0.0f) {
    for (const auto& c : object.components()) {
      const Component* comp = c.get();
      switch (RoleOf(*comp)) {
        case Role::Sprite: {
          const auto* sr = static_cast<const SpriteRenderer*>(comp);
          if (sr->enabled() && sr->sprite())
            Items().push_back(
                {inCanvas ? canvasOrder : sr->sortingOrder(), sequence++, Kind::Sprite, comp, alpha, inCanvas, clip});
          break;
        }
        case Role::Image:
          if (inCanvas) Items().push_back({canvasOrder, sequence++, Kind::Image, comp, alpha, true, clip});
          break;
        case Role::Text: {
          const auto* text = static_cast<const TextLabel*>(comp);
          if (text->enabled() && !text->lines().empty())
            Items().push_back(
                {inCanvas ? canvasOrder : text->sortingOrder(), sequence++, Kind::Text, comp, alpha, inCanvas, clip});
          break;
        }
        case Role::Particles: {
          const auto* fx = static_cast<const ParticleEffect*>(comp);
          if (fx->enabled() && !fx->particles().empty())
            Items().push_back({inCanvas ? canvasOrder : fx->sortingOrder(), sequence++, Kind::Particles, comp, alpha,
                               inCanvas, clip});
          break;
        }
        default:
          break;
      }
    }
  }
  for (const auto& child : object.children()) Collect(*child, inCanvas, canvasOrder, alpha, clip, sequence);
}

Vector2 ToScreen(const Context& ctx, const Transform& t, float x, float y) {
  const Vector3 world = t.TransformPoint({x, y, 0.0f});
  const Vector3 s = ctx.camera->WorldToScreenPoint(world);
  return {s.x, ctx.screenHeight - s.y};
}

// A local axis-aligned box [x0, x1] x [y0, y1] with texture coordinates (v0 at the top).
void Quad(const Context& ctx, const Transform& t, int texture, float x0, float y0, float x1, float y1, float u0,
          float v0, float u1, float v1, const Color& color) {
  const Vector2 corners[4] = {ToScreen(ctx, t, x0, y1), ToScreen(ctx, t, x1, y1), ToScreen(ctx, t, x1, y0),
                              ToScreen(ctx, t, x0, y0)};
  ctx.list->AddQuad(texture, corners, u0, v0, u1, v1, color);
}

void DrawSprite(const Context& ctx, const SpriteRenderer& sr, float alpha) {
  const Sprite& s = *sr.sprite();
  const Vector2 size = s.size();
  Color c = sr.color();
  c.a *= alpha;
  Quad(ctx, *sr.transform(), s.texture, -size.x * 0.5f, -size.y * 0.5f, size.x * 0.5f, size.y * 0.5f, s.u0, s.v0, s.u1,
       s.v1, c);
}

void DrawSliced(const Context& ctx, const Transform& t, const UIImage& img, const RectTransform::Rect& r,
                const Color& c) {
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
      Quad(ctx, t, s.texture, xs[xi], ys[yi], xs[xi + 1], ys[yi + 1], us[xi], vs[yi + 1], us[xi + 1], vs[yi], c);
    }
}

// A pie from the top, clockwise, over fill of a whole turn, clipped to the rectangle.
void DrawRadial(const Context& ctx, const Transform& t, const Sprite* s, const RectTransform::Rect& r, float fill,
                const Color& c) {
  constexpr int kSteps = 48;
  Vector2 points[kSteps + 6];
  Vector2 uvs[kSteps + 6];
  const float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  const float u0 = s ? s->u0 : 0.0f, u1 = s ? s->u1 : 1.0f, v0 = s ? s->v0 : 0.0f, v1 = s ? s->v1 : 1.0f;
  auto add = [&](int i, float lx, float ly) {
    points[i] = ToScreen(ctx, t, lx, ly);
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

void DrawImage(const Context& ctx, const UIImage& img, float alpha) {
  const RectTransform* rtf = img.gameObject()->GetComponent<RectTransform>();
  if (!rtf) return;
  if (rtf->rect().width <= 0 || rtf->rect().height <= 0) return;
  const RectTransform::Rect r = img.DrawnRect(rtf->rect());
  Color c = img.color();
  if (const Button* b = img.gameObject()->GetComponent<Button>()) c = c * b->StateTint();
  c.a *= alpha;
  if (c.a <= 0.0f) return;
  const Sprite* s = img.sprite();
  const Transform& t = *img.transform();
  const int tex = s ? s->texture : -1;
  const float u0 = s ? s->u0 : 0, v0 = s ? s->v0 : 0, u1 = s ? s->u1 : 1, v1 = s ? s->v1 : 1;
  switch (img.type()) {
    case UIImage::Type::Sliced:
      if (s && s->HasBorder()) {
        DrawSliced(ctx, t, img, r, c);
        return;
      }
      break;
    case UIImage::Type::Filled: {
      const float f = img.fillAmount();
      if (f <= 0.0f) return;
      if (img.fillMethod() == UIImage::FillMethod::Horizontal) {
        Quad(ctx, t, tex, r.x, r.y, r.x + r.width * f, r.y + r.height, u0, v0, u0 + (u1 - u0) * f, v1, c);
      } else if (img.fillMethod() == UIImage::FillMethod::Vertical) {
        Quad(ctx, t, tex, r.x, r.y, r.x + r.width, r.y + r.height * f, u0, v1 - (v1 - v0) * f, u1, v1, c);
      } else {
        DrawRadial(ctx, t, s, r, f, c);
      }
      return;
    }
    case UIImage::Type::Simple:
      break;
  }
  Quad(ctx, t, tex, r.x, r.y, r.x + r.width, r.y + r.height, u0, v0, u1, v1, c);
}

float LineWidth(Graphics& g, const TextLabel::Line& line, int pixelSize) {
  float w = 0;
  for (const auto& run : line.runs)
    if (!run.text.empty()) w += static_cast<float>(g.GetTextRun(run.text, pixelSize).width);
  return w;
}

void DrawText(const Context& ctx, const TextLabel& label, float alpha, bool inCanvas) {
  if (!ctx.graphics) return;
  Graphics& g = *ctx.graphics;
  const Transform& t = *label.transform();
  const float scaleY = std::fabs(t.lossyScale().y);
  const float pixelsPerLocal = ctx.camera->pixelsPerUnit() * scaleY;
  if (pixelsPerLocal <= 0.0f) return;
  const int pixelSize = LabelLayout::PixelSize(g, label, pixelsPerLocal, inCanvas);
  if (pixelSize == 0) return;
  const auto& lines = label.lines();

  const RectTransform* rtf = inCanvas ? label.gameObject()->GetComponent<RectTransform>() : nullptr;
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
    const float width = LineWidth(g, line, pixelSize) / pixelsPerLocal;
    float x;
    const float left = rtf ? box.x : 0.0f, right = rtf ? box.x + box.width : 0.0f;
    if (label.align() == TextLabel::Align::Left)
      x = rtf ? left : -width * 0.5f;
    else if (label.align() == TextLabel::Align::Right)
      x = rtf ? right - width : -width * 0.5f;
    else
      x = (left + right) * 0.5f - width * 0.5f;
    for (const auto& run : line.runs) {
      if (run.text.empty()) continue;
      const TextRun tr = g.GetTextRun(run.text, pixelSize);
      const float w = static_cast<float>(tr.width) / pixelsPerLocal;
      const float h = static_cast<float>(tr.height) / pixelsPerLocal;
      Color c = run.coloured ? run.color : label.color();
      c.a *= alpha;
      Quad(ctx, t, tr.texture, x, top - h, x + w, top, 0, 0, 1, 1, c);
      x += w;
    }
    top -= lineHeight;
  }
}

void DrawParticles(const Context& ctx, const ParticleEffect& fx, float alpha) {
  const Transform& t = *fx.transform();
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
      corners[i] = ToScreen(ctx, t, p.position.x + dx[i] * ca - dy[i] * sa, p.position.y + dx[i] * sa + dy[i] * ca);
    ctx.list->AddQuad(tex, corners, s ? s->u0 : 0, s ? s->v0 : 0, s ? s->u1 : 1, s ? s->v1 : 1, c);
  }
}

// The screen pixels an interface area covers: the box around its corners, whole pixels
// that the area touches by more than half.
PixelRect ScreenRect(const Context& ctx, const RectTransform& area) {
  const RectTransform::Rect& r = area.rect();
  const Transform& t = *area.transform();
  const Vector2 corners[4] = {ToScreen(ctx, t, r.x, r.y), ToScreen(ctx, t, r.x + r.width, r.y),
                              ToScreen(ctx, t, r.x, r.y + r.height), ToScreen(ctx, t, r.x + r.width, r.y + r.height)};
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
  auto& items = Items();
  items.clear();
  int sequence = 0;
  for (Scene* scene : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()})
    for (const auto& root : scene->roots()) Collect(*root, false, 0, 1.0f, nullptr, sequence);
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  const Context ctx{camera, static_cast<float>(Screen::height()), graphics, &list};
  const ClipRect* clip = nullptr;
  PixelRect clipRect;
  for (const Item& item : items) {
    if (item.clip != clip) {
      clip = item.clip;
      if (clip) clipRect = ScreenRect(ctx, *clip->area());
      list.SetClip(clip ? &clipRect : nullptr);
    }
    list.SetOwner(item.component);
    switch (item.kind) {
      case Kind::Sprite:
        DrawSprite(ctx, *static_cast<const SpriteRenderer*>(item.component), item.alpha);
        break;
      case Kind::Image:
        DrawImage(ctx, *static_cast<const UIImage*>(item.component), item.alpha);
        break;
      case Kind::Text:
        DrawText(ctx, *static_cast<const TextLabel*>(item.component), item.alpha, item.inCanvas);
        break;
      case Kind::Particles:
        DrawParticles(ctx, *static_cast<const ParticleEffect*>(item.component), item.alpha);
        break;
    }
  }
}

}  // namespace engine

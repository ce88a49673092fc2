#include "engine/sdl/SoftwareGraphics.h"

#include <malloc.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Screens up to this many pixels on the short side (and twice that on the long one) get
// large textures at half size; a texture this wide or tall counts as large.
constexpr int kSmallScreen = 1080;
constexpr int kLargeTexture = 1024;

// The art is drawn for the largest screens: on a phone-sized window a large page at half
// its size still has more pixels than the screen shows, in a quarter the memory.
RasterTexture ForThisScreen(const Image& image) {
  const bool small = std::min(Screen::width(), Screen::height()) <= kSmallScreen &&
                     std::max(Screen::width(), Screen::height()) <= 2 * kSmallScreen;
  const bool page = image.width >= kLargeTexture || image.height >= kLargeTexture;
  return RasterTexture::FromImage(image, small && page ? 2 : 1);
}

}  // namespace

SoftwareGraphics::SoftwareGraphics(SDL_Window* window, std::string fontPath, int width, int height)
    : m_Window(window),
      m_Text(
          std::move(fontPath), [this](const Image& image) { return AddTexture(RasterTexture::FromImage(image)); },
          [this](int id) {
            m_Textures[static_cast<std::size_t>(id)] = RasterTexture{};
            m_FreeTextures.push_back(id);
          }) {
  SetSize(width, height);
  if (m_Window) m_Presenter = X11Presenter::ForWindow(m_Window);
}

SoftwareGraphics::~SoftwareGraphics() {
  if (m_Frame) SDL_FreeSurface(m_Frame);
}

void SoftwareGraphics::SetSize(int width, int height) {
  if (width == m_Width && height == m_Height) return;
  m_Width = std::max(0, width);
  m_Height = std::max(0, height);
  m_LayerItems = 0;
  m_Everything = true;
}

// A picture of our own, of the screen's size, made when first drawn into (a device
// without a window may never draw).
void SoftwareGraphics::UseOwnPicture() {
  const std::size_t size = static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height);
  if (m_Pixels.size() != size) {
    m_Pixels.assign(size, 0xFF000000u);
    if (m_Frame) SDL_FreeSurface(m_Frame);
    m_Frame = nullptr;
    if (m_Window && size > 0) {
      m_Frame = SDL_CreateRGBSurfaceWithFormatFrom(m_Pixels.data(), m_Width, m_Height, 32, m_Width * 4,
                                                   SDL_PIXELFORMAT_ARGB8888);
      if (m_Frame) SDL_SetSurfaceBlendMode(m_Frame, SDL_BLENDMODE_NONE);
    }
    m_Everything = true;
  }
  m_Target = {m_Pixels.data(), m_Width, m_Height, m_Width};
}

// Frames go straight into the window's surface where its pixels are 32-bit 0xXXRRGGBB
// with nothing to lock (X11's shared memory is): no second picture, no copy per frame.
void SoftwareGraphics::AttachTarget() {
  if (m_Presenter) {
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(m_Window, &width, &height);
    SetSize(width, height);
    bool made = false;
    const RasterTarget target = m_Presenter->Target(width, height, made);
    if (target.pixels) {
      if (made || !m_Direct) m_Everything = true;
      m_Direct = true;
      m_Target = target;
      if (!m_Pixels.empty()) {
        m_Pixels.clear();
        m_Pixels.shrink_to_fit();
      }
      return;
    }
    // No picture of this size could be shared: the window's surface from now on.
    m_Presenter.reset();
    m_Direct = false;
  }
  SDL_Surface* surface = m_Window ? SDL_GetWindowSurface(m_Window) : nullptr;
  if (!surface) {
    if (!m_Window) SetSize(Screen::width(), Screen::height());
    m_Direct = false;
    UseOwnPicture();
    return;
  }
  SetSize(surface->w, surface->h);
  const SDL_PixelFormat& f = *surface->format;
  const bool direct = f.BytesPerPixel == 4 && f.Rmask == 0x00FF0000u && f.Gmask == 0x0000FF00u &&
                      f.Bmask == 0x000000FFu && !SDL_MUSTLOCK(surface) && surface->pitch % 4 == 0 && surface->pixels;
  if (!direct) {
    m_Direct = false;
    UseOwnPicture();
    return;
  }
  if (!m_Direct || surface->pixels != m_SurfacePixels) m_Everything = true;
  m_Direct = true;
  m_SurfacePixels = surface->pixels;
  if (!m_Pixels.empty()) {
    m_Pixels.clear();
    m_Pixels.shrink_to_fit();
    if (m_Frame) SDL_FreeSurface(m_Frame);
    m_Frame = nullptr;
  }
  m_Target = {static_cast<std::uint32_t*>(surface->pixels), m_Width, m_Height, surface->pitch / 4};
}

int SoftwareGraphics::AddTexture(RasterTexture texture) {
  if (!m_FreeTextures.empty()) {
    const int id = m_FreeTextures.back();
    m_FreeTextures.pop_back();
    m_Textures[static_cast<std::size_t>(id)] = std::move(texture);
    return id;
  }
  m_Textures.push_back(std::move(texture));
  return static_cast<int>(m_Textures.size()) - 1;
}

int SoftwareGraphics::CreateTexture(const Image& image) {
  if (image.Empty()) return -1;
  return AddTexture(ForThisScreen(image));
}

int SoftwareGraphics::CreateTextureLater(std::function<Image()> make) {
  if (m_Window) return CreateTexture(make());
  const int id = AddTexture(RasterTexture{});
  m_Later.emplace_back(id, std::move(make));
  return id;
}

void SoftwareGraphics::MakeLaterTextures() {
  if (m_Later.empty()) return;
  std::vector<std::pair<int, std::function<Image()>>> later;
  later.swap(m_Later);
  for (auto& [id, make] : later) {
    const Image image = make();
    if (!image.Empty()) m_Textures[static_cast<std::size_t>(id)] = ForThisScreen(image);
  }
}

int SoftwareGraphics::LineHeight(int pixelSize) { return m_Text.LineHeight(pixelSize); }

const TextRun& SoftwareGraphics::GetTextRun(std::string_view text, int pixelSize) {
  if (m_Text.FollowLanguage()) {
    // A text of the new language may take an old one's picture number on the same label
    // at the same place, which the damage would take for no change.
    m_Everything = true;
  }
  return m_Text.Run(text, pixelSize);
}

const DigitGlyphs* SoftwareGraphics::Digits(int pixelSize) { return m_Text.Digits(pixelSize); }

int SoftwareGraphics::ValidLayerItems(const DrawList& list) const {
  if (m_LayerItems == 0 || !(list.background() == m_LayerList.background())) return 0;
  const int most = std::min(m_LayerItems, static_cast<int>(list.items().size()));
  int valid = 0;
  while (valid < most) {
    const DrawList::Item& now = list.items()[static_cast<std::size_t>(valid)];
    const DrawList::Item& kept = m_LayerList.items()[static_cast<std::size_t>(valid)];
    if (now.owner != kept.owner || !list.SameItem(now, m_LayerList, kept)) break;
    ++valid;
  }
  return valid;
}

const RasterTexture* SoftwareGraphics::TextureOf(const DrawList::Item& item) const {
  return item.texture >= 0 && item.texture < static_cast<int>(m_Textures.size())
             ? &m_Textures[static_cast<std::size_t>(item.texture)]
             : nullptr;
}

// The layer follows the items at the bottom of the list that held still over the last
// frames drawn. When some of those it holds change, the area they covered is drawn again
// without them; when more have held still, they are drawn on top of it. Either costs the
// area of the items that come or go, never a whole screen again.
void SoftwareGraphics::UpdateLayer(const DrawList& list) {
  const auto& now = list.items();
  const auto& before = m_Last.items();
  int same = 0;
  if (list.background() == m_Last.background())
    while (same < static_cast<int>(std::min(now.size(), before.size())) &&
           now[static_cast<std::size_t>(same)].owner == before[static_cast<std::size_t>(same)].owner &&
           list.SameItem(now[static_cast<std::size_t>(same)], m_Last, before[static_cast<std::size_t>(same)]))
      ++same;
  m_SameHistory[m_HistoryNext] = same;
  m_HistoryNext = (m_HistoryNext + 1) % m_SameHistory.size();
  m_FramesWatched = std::min(m_FramesWatched + 1, kLayerFrames);
  const int holding = ValidLayerItems(list);
  if (holding < m_LayerItems) ShrinkLayer(holding);
  if (m_FramesWatched < kLayerFrames) return;
  const int stable = *std::min_element(m_SameHistory.begin(), m_SameHistory.end());
  if (stable > m_LayerItems) GrowLayer(list, stable);
}

void SoftwareGraphics::ShrinkLayer(int keep) {
  const auto& items = m_LayerList.items();
  PixelRect gone;
  for (int i = keep; i < m_LayerItems; ++i) gone = gone.Union(items[static_cast<std::size_t>(i)].bounds);
  m_LayerItems = keep;
  if (keep == 0) return;
  const RasterTarget layer{m_Layer.data(), m_Width, m_Height, m_Width};
  gone = gone.Intersect({0, 0, m_Width, m_Height});
  Rasterizer::Fill(layer, gone, m_LayerList.background());
  m_Rasterizer.SetKeepPictures(false);
  for (int i = 0; i < keep; ++i) {
    const DrawList::Item& item = items[static_cast<std::size_t>(i)];
    if (item.bounds.Overlaps(gone)) m_Rasterizer.Draw(layer, m_LayerList, item, TextureOf(item), gone);
  }
  m_Rasterizer.SetKeepPictures(true);
}

void SoftwareGraphics::GrowLayer(const DrawList& list, int items) {
  m_Layer.resize(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height));
  const RasterTarget layer{m_Layer.data(), m_Width, m_Height, m_Width};
  const PixelRect screen{0, 0, m_Width, m_Height};
  if (m_LayerItems == 0) Rasterizer::Fill(layer, screen, list.background());
  m_Rasterizer.SetKeepPictures(false);
  for (int i = m_LayerItems; i < items; ++i) {
    const DrawList::Item& item = list.items()[static_cast<std::size_t>(i)];
    m_Rasterizer.Draw(layer, list, item, TextureOf(item), screen);
  }
  m_Rasterizer.SetKeepPictures(true);
  m_LayerList = list;
  m_LayerItems = items;
}

void SoftwareGraphics::DrawPiece(const DrawList& list, const PixelRect& piece, int layerItems) {
  const RasterTarget& picture = m_Target;
  if (layerItems > 0) {
    for (int y = piece.y0; y < piece.y1; ++y) {
      const std::uint32_t* from = &m_Layer[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width)];
      std::copy(from + piece.x0, from + piece.x1, picture.Row(y) + piece.x0);
    }
  } else {
    Rasterizer::Fill(picture, piece, list.background());
  }
  const auto& items = list.items();
  for (std::size_t i = static_cast<std::size_t>(layerItems); i < items.size(); ++i) {
    const DrawList::Item& item = items[i];
    if (item.bounds.Overlaps(piece)) m_Rasterizer.Draw(picture, list, item, TextureOf(item), piece);
  }
}

void SoftwareGraphics::Draw(const DrawList& list) {
  AttachTarget();
  MakeLaterTextures();
  const bool everything = m_Everything || !m_Tracking;
  m_Damage.Compare(m_Last, list, m_Width, m_Height, everything);
  m_Everything = false;
  if (everything) m_LayerItems = 0;
  if (m_Tracking) UpdateLayer(list);
  const int layerItems = m_Tracking ? ValidLayerItems(list) : 0;
  for (const PixelRect& damage : m_Damage.rects()) DrawPiece(list, damage, layerItems);
  m_Last = list;
  m_Text.EndFrame();
}

void SoftwareGraphics::ShowOnWindow() {
  if (!m_Window || m_Damage.Empty()) return;
  if (m_Presenter) {
    if (!m_Presenter->Show(m_Damage.rects())) m_Everything = true;
    return;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(m_Window);
  if (!surface || (!m_Direct && !m_Frame)) return;
  m_WindowRects.clear();
  for (const PixelRect& d : m_Damage.rects()) {
    SDL_Rect from{d.x0, d.y0, d.width(), d.height()};
    if (!m_Direct) {
      SDL_Rect to = from;
      SDL_BlitSurface(m_Frame, &from, surface, &to);
    }
    m_WindowRects.push_back(from);
  }
  if (SDL_UpdateWindowSurfaceRects(m_Window, m_WindowRects.data(), static_cast<int>(m_WindowRects.size())) != 0)
    m_Everything = true;
}

void SoftwareGraphics::Rest() {
  if (m_Rasterizer.GiveBackPictures(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height) / 4) == 0)
    return;
#ifdef __GLIBC__
  // The pictures were small pieces of the heap, which keeps them unless asked.
  malloc_trim(0);
#endif
}

void SoftwareGraphics::ShowAgain() {
  if (m_Presenter) {
    if (!m_Presenter->Show({{0, 0, m_Width, m_Height}})) m_Everything = true;
    return;
  }
  if (m_Window && SDL_UpdateWindowSurface(m_Window) != 0) m_Everything = true;
}

void SoftwareGraphics::Present(const DrawList& list) {
  Draw(list);
  ShowOnWindow();
}

Image SoftwareGraphics::ReadFrame(const DrawList& list) {
  Draw(list);
  ShowOnWindow();
  Image image(m_Width, m_Height);
  for (int y = 0; y < m_Height; ++y) {
    const std::uint32_t* row = m_Target.Row(y);
    std::uint32_t* out = &image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width)];
    for (int x = 0; x < m_Width; ++x) out[x] = row[x] | 0xFF000000u;
  }
  return image;
}

}  // namespace engine

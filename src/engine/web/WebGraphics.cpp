/*
 * Keeps a WebGL context, its textures and the last frame's draw list, and repaints the parts of
 * the canvas that changed. Create makes the context current, loads the font and has Prepare build
 * the program before anything can be drawn. GetTextRun turns text into cached textures, whose ids
 * are positions in m_Textures. Present and ReadFrame both go through Draw, which finds the damage,
 * uploads the geometry and calls DrawPiece for each damaged rectangle.
 */
#include "engine/web/WebGraphics.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include "engine/core/Debug.h"
#include "engine/lang/FallbackFonts.h"
#include "engine/lang/Translation.h"

namespace engine {
namespace {


// Maps pixels from the top left to clip space, turning y over: on an 800 by 600 screen (0, 0)
// becomes (-1, 1) and (800, 600) becomes (1, -1).
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_uv;
uniform vec2 u_screen;
varying vec4 v_color;
varying vec2 v_uv;
void main() {
  v_color = a_color;
  v_uv = a_uv;
  gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_uv;
void main() { gl_FragColor = texture2D(u_texture, v_uv) * v_color; }
)";

// Answers 0, which is never a shader's name, with the compiler's log in error when the source does
// not compile.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char log[512] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  error = std::string("WebGL shader: ") + log;
  glDeleteShader(shader);
  return 0;
}

// Image pixels are 0xAARRGGBB words; WebGL takes bytes in R, G, B, A order.
void ToRgba(const Image& image, std::vector<std::uint8_t>& out) {
  // The caller's buffer is reused between uploads. The pixel 0x80FF0000 comes out as the bytes FF
  // 00 00 80.
  out.resize(image.pixels.size() * 4);
  std::uint8_t* p = out.data();
  for (const std::uint32_t pixel : image.pixels) {
    *p++ = static_cast<std::uint8_t>(pixel >> 16);
    *p++ = static_cast<std::uint8_t>(pixel >> 8);
    *p++ = static_cast<std::uint8_t>(pixel);
    *p++ = static_cast<std::uint8_t>(pixel >> 24);
  }
}

GLuint UploadTexture(int width, int height, const std::uint8_t* rgba) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Atlas pages and text runs are any size: WebGL 1 filters such textures only without
  // mipmaps and with edges clamped.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return texture;
}

}  // namespace

std::unique_ptr<WebGraphics> WebGraphics::Create(const char* canvas, const std::string& fontPath, std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  // Sprites and text carry their own smooth edges inside their quads; multisampling adds
  // nothing to them, at a cost that grows with every pixel of the buffer.
  attributes.antialias = EM_FALSE;
  attributes.premultipliedAlpha = EM_FALSE;
  // Draw repaints only the damage and relies on the rest still being there; without this the
  // browser may clear the buffer once it has shown it.
  attributes.preserveDrawingBuffer = EM_TRUE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvas, &attributes);
  if (context <= 0) {
    error = "this browser gives the page no WebGL";
    return nullptr;
  }
  // GL calls go to the current context, so this comes before Prepare. On a failure below, the
  // destructor destroys the context.
  emscripten_webgl_make_context_current(context);
  std::unique_ptr<WebGraphics> graphics(new WebGraphics(context));
  if (!graphics->m_Font.Load(fontPath, error) || !graphics->Prepare(error)) return nullptr;
  return graphics;
}

// The cache hands back the texture id of a run it gives up. The callback holds this, so the object
// must stay where it was made.
WebGraphics::WebGraphics(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context)
    : m_Context(context), m_Runs([this](int id) { DropTexture(id); }) {}

void WebGraphics::DropTexture(int id) {
  glDeleteTextures(1, &m_Textures[static_cast<std::size_t>(id)]);
  // Zero marks the slot as empty: a batch that still names the id is drawn with the white texture
  // until AddTexture fills the slot again.
  m_Textures[static_cast<std::size_t>(id)] = 0;
  m_FreeTextures.push_back(id);
}

// The textures, buffers and program go with their context, so none is deleted singly.
WebGraphics::~WebGraphics() { emscripten_webgl_destroy_context(m_Context); }

bool WebGraphics::Prepare(std::string& error) {
  // The draw list indexes with 32-bit numbers; nearly every WebGL 1 has the extension.
  if (!emscripten_webgl_enable_extension(m_Context, "OES_element_index_uint")) {
    error = "this browser's WebGL lacks 32-bit indices (OES_element_index_uint)";
    return false;
  }
  const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader, error);
  // Skipped when the vertex shader failed, so that error keeps the first log.
  const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
  if (!fragment) return false;
  m_Program = glCreateProgram();
  glAttachShader(m_Program, vertex);
  glAttachShader(m_Program, fragment);
  // Locations take effect only at linking, so they are bound before it. Draw feeds the attributes
  // by these same numbers.
  glBindAttribLocation(m_Program, 0, "a_position");
  glBindAttribLocation(m_Program, 1, "a_color");
  glBindAttribLocation(m_Program, 2, "a_uv");
  glLinkProgram(m_Program);
  // A shader attached to a program is only marked here and lives on until the program lets go of
  // it.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(m_Program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    error = "WebGL: the drawing program does not link";
    return false;
  }
  // Uniforms are set on the program in use, so this comes before glUniform1i. Sampler 0 is the
  // unit Draw activates.
  glUseProgram(m_Program);
  m_ScreenUniform = glGetUniformLocation(m_Program, "u_screen");
  glUniform1i(glGetUniformLocation(m_Program, "u_texture"), 0);
  glGenBuffers(1, &m_VertexBuffer);
  glGenBuffers(1, &m_IndexBuffer);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  m_White = UploadTexture(1, 1, white);
  glEnable(GL_BLEND);
  // Straight (not premultiplied) alpha, as the desktop renderer blends.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  return true;
}

int WebGraphics::AddTexture(unsigned texture) {
  // Freed slots are filled first and the list never shrinks, so the ids of the other textures stay
  // valid.
  if (!m_FreeTextures.empty()) {
    const int id = m_FreeTextures.back();
    m_FreeTextures.pop_back();
    m_Textures[static_cast<std::size_t>(id)] = texture;
    return id;
  }
  m_Textures.push_back(texture);
  return static_cast<int>(m_Textures.size()) - 1;
}

int WebGraphics::CreateTexture(const Image& image) {
  // DrawPiece takes -1 as no texture and draws with the white one.
  if (image.Empty()) return -1;
  ToRgba(image, m_Upload);
  return AddTexture(UploadTexture(image.width, image.height, m_Upload.data()));
}

int WebGraphics::LineHeight(int pixelSize) { return m_Font.LineHeight(pixelSize); }

void WebGraphics::FollowLanguage() {
  if (Translation::Language() == m_FontLanguage) return;
  m_FontLanguage = Translation::Language();
  m_Font.ClearFallbacks();
  for (const auto& font : FallbackFonts::Find(FallbackFonts::PackagedFolder(), m_FontLanguage)) {
    std::string error;
    // A fallback that cannot be loaded is logged and skipped; the others are still added in order.
    if (!m_Font.AddFallback(font.string(), error)) Debug::LogError("Graphics: " + error);
  }
  // A text drawn before may take its glyphs from another font now.
  m_Runs.Clear();
}

const TextRun& WebGraphics::GetTextRun(std::string_view text, int pixelSize) {
  // Must come before the lookup, or a change of language could still return a run drawn with the
  // former fonts.
  FollowLanguage();
  if (const TextRun* kept = m_Runs.Find(text, pixelSize)) return *kept;
  const Image picture = m_Font.Render(text, pixelSize);
  // Nothing to draw, as for an empty text: the shared empty run is returned and the cache is left
  // alone.
  if (picture.Empty()) return m_Empty;
  TextRun run;
  run.width = picture.width;
  run.height = picture.height;
  run.texture = CreateTexture(picture);
  return m_Runs.Keep(text, pixelSize, run, picture.pixels.size());
}

void WebGraphics::Scissor(const PixelRect& rect) const {
  // The scissor box counts rows from the bottom of the drawing buffer.
  glScissor(rect.x0, m_Height - rect.y1, rect.width(), rect.height());
}

void WebGraphics::FindBatchBounds(const DrawList& list) {
  const auto& batches = list.batches();
  // A batch that no item falls in keeps the default rectangle.
  m_BatchBounds.assign(batches.size(), PixelRect{});
  // Items and batches both follow the drawing order: each item lies in one batch's run
  // of indices.
  std::size_t batch = 0;
  // The batch index only moves forward, so one walk serves both lists. With batches of 6 and 12
  // indices, an item starting at index 6 is past the first (6 >= 0 + 6) and counts towards the
  // second.
  for (const DrawList::Item& item : list.items()) {
    while (batch < batches.size() && item.firstIndex >= batches[batch].firstIndex + batches[batch].indexCount) ++batch;
    if (batch == batches.size()) break;
    m_BatchBounds[batch] = m_BatchBounds[batch].Union(item.bounds);
  }
}

void WebGraphics::DrawPiece(const DrawList& list, const PixelRect& piece) {
  // glClear obeys the scissor box, so only this piece is wiped to the background. Every batch
  // touching it is then drawn again, in list order, as blending depends on what lies beneath.
  Scissor(piece);
  const Color& bg = list.background();
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  const auto& batches = list.batches();
  const auto& clips = list.clips();
  for (std::size_t b = 0; b < batches.size(); ++b) {
    const DrawList::Batch& batch = batches[b];
    PixelRect area = piece.Intersect(m_BatchBounds[b]);
    // An index outside the clip list, such as -1, means the batch is not clipped.
    if (batch.clip >= 0 && batch.clip < static_cast<int>(clips.size()))
      area = area.Intersect(clips[static_cast<std::size_t>(batch.clip)]);
    if (area.Empty()) continue;
    Scissor(area);
    // Covers a negative id, one past the end and a slot emptied by DropTexture.
    const bool known = batch.texture >= 0 && batch.texture < static_cast<int>(m_Textures.size()) &&
                       m_Textures[static_cast<std::size_t>(batch.texture)] != 0;
    glBindTexture(GL_TEXTURE_2D, known ? m_Textures[static_cast<std::size_t>(batch.texture)] : m_White);
    // WebGL takes the start as a byte offset into the bound index buffer: first index 6 is byte
    // 24.
    glDrawElements(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(batch.firstIndex) * sizeof(int)));
  }
}

void WebGraphics::Draw(const DrawList& list, bool everything) {
  int width = 0, height = 0;
  emscripten_webgl_get_drawing_buffer_size(m_Context, &width, &height);
  // A resized buffer has lost what it held.
  if (width != m_Width || height != m_Height) everything = true;
  m_Width = width;
  m_Height = height;
  // Compared before m_Last is replaced, and after the size is stored. An unchanged frame leaves
  // the damage empty and skips all the GL work below.
  m_Damage.Compare(m_Last, list, m_Width, m_Height, everything);
  m_Last = list;
  if (!m_Damage.Empty()) {
    glViewport(0, 0, m_Width, m_Height);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(m_Program);
    glUniform2f(m_ScreenUniform, static_cast<float>(m_Width), static_cast<float>(m_Height));
    const auto& vertices = list.vertices();
    const auto& indices = list.indices();
    // The whole list is uploaded even for small damage; only the scissor boxes limit what is
    // painted.
    glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(DrawList::Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(int)), indices.data(),
                 GL_STREAM_DRAW);
    const GLsizei stride = sizeof(DrawList::Vertex);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // Two floats of position, four of colour and two of texture coordinates, read from
    // DrawList::Vertex by offset. A change to that struct's fields must be matched here.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DrawList::Vertex, x)));
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DrawList::Vertex, r)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(DrawList::Vertex, u)));
    glActiveTexture(GL_TEXTURE0);
    // The bounds depend on the list alone, so they are found once for all the pieces.
    FindBatchBounds(list);
    for (const PixelRect& piece : m_Damage.rects()) DrawPiece(list, piece);
    glDisable(GL_SCISSOR_TEST);
  }
  // Also reached when nothing was repainted. It follows the drawing, so a run given up here has
  // already been used by this frame.
  m_Runs.EndFrame();
}

void WebGraphics::Present(const DrawList& list) { Draw(list, false); }

Image WebGraphics::ReadFrame(const DrawList& list) {
  // Repaints everything and sets m_Width and m_Height, which size the image below. The list also
  // becomes the one the next Present compares with.
  Draw(list, true);
  Image image(m_Width, m_Height);
  m_Upload.resize(static_cast<std::size_t>(m_Width) * m_Height * 4);
  glReadPixels(0, 0, m_Width, m_Height, GL_RGBA, GL_UNSIGNED_BYTE, m_Upload.data());
  // WebGL reads rows from the bottom up.
  for (int y = 0; y < m_Height; ++y) {
    // Picture row 0 comes from the last row read: with a height of 600, row 599.
    const std::uint8_t* row = m_Upload.data() + static_cast<std::size_t>(m_Height - 1 - y) * m_Width * 4;
    for (int x = 0; x < m_Width; ++x) {
      const std::uint8_t* p = row + x * 4;
      // The canvas has no alpha, so each pixel is made opaque: the bytes 12 34 56 become
      // 0xFF123456.
      image.At(x, y) = 0xFF000000u | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    }
  }
  return image;
}

std::string WebGraphics::name() const { return "WebGL"; }

}  // namespace engine

/*
 * Puts a 32-bit picture held in shared memory into an SDL window over a second X connection.
 * ForWindow checks the window, its pixel format and, with a trial picture, the sharing itself
 * before it hands out a presenter. A frame then calls Target, draws into the pixels it gets, and
 * calls Show. Show leaves a completion event pending, and the next Target or the destructor takes
 * it before the memory is written again or freed.
 */
#include "engine/sdl/X11Presenter.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace engine {
namespace {

// Set by the error handler that XShmAttach runs under: a server on another machine
// cannot see this process's memory.
bool g_AttachFailed = false;

// Xlib's default handler ends the process on an error; this one only notes it.
int OnAttachError(Display*, XErrorEvent*) {
  g_AttachFailed = true;
  return 0;
}

Bool IsEventOfType(Display*, XEvent* event, XPointer type) { return event->type == *reinterpret_cast<int*>(type); }

}  // namespace

struct X11Presenter::Connection {
  Display* display = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  int completion = 0;  // the ShmCompletion event's type
  XImage* image = nullptr;
  XShmSegmentInfo segment{};

  // The image is not released here: FreeImage needs the display still open, so the presenter's
  // destructor calls it before this runs.
  ~Connection() {
    if (gc) XFreeGC(display, gc);
    if (display) XCloseDisplay(display);
  }
};

std::unique_ptr<X11Presenter> X11Presenter::ForWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads the version to know which layout of info the caller was built with, so it has to be
  // set before the call.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  auto x = std::make_unique<Connection>();
  x->display = XOpenDisplay(DisplayString(info.info.x11.display));
  if (!x->display || !XShmQueryExtension(x->display)) return nullptr;
  // Window ids belong to the server, not to a connection, so SDL's window can be used from this
  // one.
  x->window = info.info.x11.window;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(x->display, x->window, &attributes)) return nullptr;
  const Visual* visual = attributes.visual;
  if (visual->red_mask != 0xFF0000u || visual->green_mask != 0x00FF00u || visual->blue_mask != 0x0000FFu)
    return nullptr;
  x->visual = attributes.visual;
  x->depth = attributes.depth;
  x->gc = XCreateGC(x->display, x->window, 0, nullptr);
  // The server assigns the extension's event numbers from a base of its choosing, so the type is
  // only known at run time.
  x->completion = XShmGetEventBase(x->display) + ShmCompletion;
  std::unique_ptr<X11Presenter> presenter(new X11Presenter(std::move(x)));
  // A picture of one pixel tells whether the server takes this process's memory.
  if (!presenter->MakeImage(1, 1)) return nullptr;
  presenter->FreeImage();
  return presenter;
}

X11Presenter::X11Presenter(std::unique_ptr<Connection> connection) : m_X(std::move(connection)) {}

X11Presenter::~X11Presenter() {
  // The server may still be reading the picture, so its last put has to finish before the memory
  // goes.
  WaitForLastPut();
  FreeImage();
}

bool X11Presenter::MakeImage(int width, int height) {
  Connection& x = *m_X;
  x.image = XShmCreateImage(x.display, x.visual, static_cast<unsigned>(x.depth), ZPixmap, nullptr, &x.segment,
                            static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (!x.image) return false;
  // Target gives the stride in whole 32-bit pixels: 400 bytes a line become 100.
  if (x.image->bits_per_pixel != 32 || x.image->bytes_per_line % 4 != 0) {
    XDestroyImage(x.image);
    x.image = nullptr;
    return false;
  }
  x.segment.shmid =
      shmget(IPC_PRIVATE, static_cast<std::size_t>(x.image->bytes_per_line) * static_cast<std::size_t>(height),
             IPC_CREAT | 0600);
  // shmat reports failure as -1, not null; a failed shmget is given the same value, so that one
  // test covers both.
  x.segment.shmaddr =
      x.segment.shmid < 0 ? reinterpret_cast<char*>(-1) : static_cast<char*>(shmat(x.segment.shmid, nullptr, 0));
  if (x.segment.shmaddr == reinterpret_cast<char*>(-1)) {
    if (x.segment.shmid >= 0) shmctl(x.segment.shmid, IPC_RMID, nullptr);
    XDestroyImage(x.image);
    x.image = nullptr;
    return false;
  }
  x.image->data = x.segment.shmaddr;
  x.segment.readOnly = False;
  g_AttachFailed = false;
  XErrorHandler before = XSetErrorHandler(OnAttachError);
  // XShmAttach only queues the request. XSync brings the server's answer, and a possible error,
  // while OnAttachError is still installed.
  const bool attached = XShmAttach(x.display, &x.segment) && (XSync(x.display, False), !g_AttachFailed);
  XSetErrorHandler(before);
  // Marked for removal now: the memory goes when both sides have let it go.
  shmctl(x.segment.shmid, IPC_RMID, nullptr);
  if (!attached) {
    shmdt(x.segment.shmaddr);
    x.image->data = nullptr;
    XDestroyImage(x.image);
    x.image = nullptr;
    return false;
  }
  return true;
}

void X11Presenter::FreeImage() {
  Connection& x = *m_X;
  if (!x.image) return;
  XShmDetach(x.display, &x.segment);
  // The server has handled the detach once this returns, and only then is the memory unmapped.
  XSync(x.display, False);
  shmdt(x.segment.shmaddr);
  x.image->data = nullptr;
  XDestroyImage(x.image);
  x.image = nullptr;
}

// The server reads the picture until it sends the completion of the last put; by the
// next frame that event is in the connection already, so this reads it without waiting.
void X11Presenter::WaitForLastPut() {
  if (!m_Pending) return;
  XEvent event;
  XIfEvent(m_X->display, &event, IsEventOfType, reinterpret_cast<XPointer>(&m_X->completion));
  m_Pending = false;
}

RasterTarget X11Presenter::Target(int width, int height, bool& made) {
  WaitForLastPut();
  made = false;
  Connection& x = *m_X;
  if (width <= 0 || height <= 0) return {};
  // A picture of the same size is kept with its pixels, so a frame may redraw only what changed.
  if (!x.image || x.image->width != width || x.image->height != height) {
    FreeImage();
    if (!MakeImage(width, height)) return {};
    made = true;
  }
  return {reinterpret_cast<std::uint32_t*>(x.image->data), width, height, x.image->bytes_per_line / 4};
}

bool X11Presenter::Show(const std::vector<PixelRect>& rects) {
  Connection& x = *m_X;
  if (!x.image) return false;
  m_Puts.clear();
  for (const PixelRect& rect : rects) {
    const PixelRect r = rect.Intersect({0, 0, x.image->width, x.image->height});
    if (!r.Empty()) m_Puts.push_back(r);
  }
  for (std::size_t i = 0; i < m_Puts.size(); ++i) {
    const PixelRect& r = m_Puts[i];
    // The last put asks for the completion event: the server does the puts in order.
    XShmPutImage(x.display, x.window, x.gc, x.image, r.x0, r.y0, r.x0, r.y0, static_cast<unsigned>(r.width()),
                 static_cast<unsigned>(r.height()), i + 1 == m_Puts.size() ? True : False);
  }
  // With nothing put, no completion event will come, and a pending flag would leave the next
  // WaitForLastPut blocked.
  if (m_Puts.empty()) return true;
  XFlush(x.display);
  m_Pending = true;
  return true;
}

}  // namespace engine

#include "engine/render/Graphics.h"

namespace engine {
namespace {
Graphics* g_current = nullptr;
}

Graphics* Graphics::Current() { return g_current; }
void Graphics::SetCurrent(Graphics* graphics) { g_current = graphics; }

}  // namespace engine

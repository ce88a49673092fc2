#include "ui/AutoFixUIController.h"

#include <vector>

#include "engine/ads/AdMediation.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Screen.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "framework/Controllers.h"
#include "ui/LandscapeLayout.h"
#include "ui/LandscapeUI.h"
#include "ui/PotraitUI.h"
#include "ui/SquareBoxUI.h"

namespace ui {
namespace {

// Every component of type T under object, on active and inactive objects alike: a panel
// that opens later must already stand where the layout wants it.
template <class T>
void CollectAll(const engine::GameObject& object, std::vector<T*>& out) {
  if (object.IsDestroyPending()) return;
  if (T* found = object.GetComponent<T>()) out.push_back(found);
  for (const auto& child : object.children()) CollectAll(*child, out);
}

template <class T>
std::vector<T*> AllInScene() {
  std::vector<T*> all;
  for (const engine::Scene* scene : {&engine::SceneManager::ActiveScene(), &engine::SceneManager::PersistentScene()})
    for (const auto& root : scene->roots()) CollectAll(*root, all);
  return all;
}

}  // namespace

void AutoFixUIController::LocateController() { framework::Controllers::Add<AutoFixUIController>(this); }

bool AutoFixUIController::IsActive() const { return gameObject()->activeSelf(); }

void AutoFixUIController::BehaviourStart() { Fit(); }

void AutoFixUIController::BehaviourUpdate(float) {
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  if (width == m_ScreenWidth && height == m_ScreenHeight) return;
  // A window re-fits at every change of its shape; a device's screen keeps the fit of its
  // start until it turns.
  const bool followsShape = engine::Application::isEditor() || !engine::Application::isAndroid();
  if (!followsShape && LandscapeLayout::Takes(width, height) == m_Landscape) return;
  Fit();
}

void AutoFixUIController::Fit() {
  m_ScreenWidth = engine::Screen::width();
  m_ScreenHeight = engine::Screen::height();
  const LandscapeLayout layout =
      LandscapeLayout::For(m_ScreenWidth, m_ScreenHeight, engine::AdMediation::kBannerHeight);
  m_Landscape = layout.landscape;
  if (engine::Camera* camera = engine::Camera::main()) PlaceCamera(*camera, layout);
  for (LandscapeUI* element : AllInScene<LandscapeUI>()) element->Apply(layout);
  // An effect on the interface measures its particles in world units: scaled with the
  // interface, it keeps their size and reach on screen.
  const float interfaceScale =
      m_HasPortraitCamera && m_PortraitBase > 0.0f
          ? engine::Canvas::UnitsPerReferencePixel() * LandscapeLayout::kReferenceHeight / (2.0f * m_PortraitBase)
          : 1.0f;
  for (engine::ParticleEffect* effect : AllInScene<engine::ParticleEffect>())
    if (effect->gameObject()->GetComponent<engine::RectTransform>())
      effect->transform()->SetLocalScale({interfaceScale, interfaceScale, 1.0f});

  // Rectangles are laid out by the frame's render; each pass here needs them current.
  for (PotraitUI* portrait : AllInScene<PotraitUI>()) portrait->Refresh();
  engine::Canvas::LayoutAll();
  std::vector<SquareBoxUI*> squares;
  engine::SceneManager::FindObjectsOfType(squares);
  for (SquareBoxUI* square : squares) square->Refresh();
  engine::Canvas::LayoutAll();
}

void AutoFixUIController::PlaceCamera(engine::Camera& camera, const LandscapeLayout& layout) {
  engine::Transform* cameraTransform = camera.transform();
  if (!cameraTransform) return;
  if (!m_HasPortraitCamera) {
    m_HasPortraitCamera = true;
    m_PortraitBase = camera.baseOrthographicSize();
    m_PortraitPosition = cameraTransform->position();
  }
  const Mapping before = m_Fitted ? m_Mapping : Mapping{m_PortraitPosition, engine::Canvas::UnitsPerReferencePixel()};
  if (layout.landscape && m_BoardSide > 0.0f && layout.board.width > 0.0f) {
    // The board's square of the world fills the layout's square for it.
    const float unitsPerPixel = m_BoardSide / layout.board.width;
    const engine::Vector2 boardMiddle{layout.board.x + layout.board.width / 2.0f,
                                      layout.board.y + layout.board.height / 2.0f};
    camera.SetBaseOrthographicSize(unitsPerPixel * LandscapeLayout::kReferenceHeight / 2.0f);
    const engine::Vector2 centre = m_BoardCentre - boardMiddle * unitsPerPixel;
    cameraTransform->SetPosition({centre.x, centre.y, m_PortraitPosition.z});
  } else {
    camera.SetBaseOrthographicSize(m_PortraitBase);
    cameraTransform->SetPosition(m_PortraitPosition);
  }
  m_Mapping = {cameraTransform->position(), engine::Canvas::UnitsPerReferencePixel()};
  m_Fitted = true;
  PlaceView(before, m_Mapping);
}

void AutoFixUIController::PlaceView(const Mapping& from, const Mapping& to) {
  if (!m_ViewArea || m_ViewSide <= 0.0f || !m_HasPortraitCamera) return;
  // The portrait square, in reference pixels from the canvas's centre, is where the
  // frame round it stands on the interface in every layout.
  const float portraitUnits = 2.0f * m_PortraitBase / LandscapeLayout::kReferenceHeight;
  const engine::Vector2 portraitCentre{m_PortraitPosition.x, m_PortraitPosition.y};
  const engine::Vector2 pixels = (m_ViewCentre - portraitCentre) * (1.0f / portraitUnits);
  const engine::Vector2 world = engine::Vector2{to.centre.x, to.centre.y} + pixels * to.unitsPerPixel;
  m_ViewArea->transform()->SetPosition({world.x, world.y, m_ViewArea->transform()->position().z});
  const float side = m_ViewSide * to.unitsPerPixel / portraitUnits;
  m_ViewArea->SetSize({side, side});
  // Tiles already laid out in it move and scale with it.
  if (!m_ViewTiles || from.unitsPerPixel <= 0.0f) return;
  const float scale = to.unitsPerPixel / from.unitsPerPixel;
  for (int i = 0; i < m_ViewTiles->childCount(); ++i) {
    engine::Transform* tile = m_ViewTiles->GetChild(i);
    const engine::Vector3 at = tile->position();
    tile->SetPosition(
        {to.centre.x + (at.x - from.centre.x) * scale, to.centre.y + (at.y - from.centre.y) * scale, at.z});
    tile->SetLocalScale(tile->localScale() * scale);
  }
}

}  // namespace ui

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "framework/IController.h"
#include "framework/IEventListener.h"
#include "framework/IEventStart.h"
#include "framework/IEventUpdate.h"

namespace engine {
class BoxCollider2D;
class Camera;
class Transform;
}  // namespace engine

namespace ui {

struct LandscapeLayout;

// Fits the layout to the screen: when the scene starts, and again when the window
// changes its shape (on a device, when it turns between portrait and landscape).
//
// The portrait column: every PotraitUI first, then every SquareBoxUI, whose squares are
// taken from rectangles the first pass may have changed. A window wide enough takes the
// side-by-side layout (LandscapeLayout) as well: the elements with a LandscapeUI move
// beside the board, and the camera comes closer to the board so that its square fills
// the height. The board's tiles stay where they are in the world; the interface follows
// the camera, so its sizes on screen do not change.
class AutoFixUIController : public engine::Component,
                            public framework::IController,
                            public framework::IEventListener,
                            public framework::IEventStart,
                            public framework::IEventUpdate {
 public:
  // Set by the scene builder, in world units: the live board's square, and the square
  // of the still copy of the final board as a portrait window shows it, with the
  // collider it is measured from and the parent of its tiles (both follow the camera,
  // so that the copy stays in the frame drawn round it on the interface).
  engine::Vector2 m_BoardCentre;
  float m_BoardSide = 0.0f;
  engine::Vector2 m_ViewCentre;
  float m_ViewSide = 0.0f;
  engine::BoxCollider2D* m_ViewArea = nullptr;
  engine::Transform* m_ViewTiles = nullptr;

  void LocateController() override;
  bool IsActive() const override;
  void SetListenEvents(framework::EventController&, const framework::EventsList&) override {}
  void BehaviourStart() override;
  void BehaviourUpdate(float deltaTime) override;

  // Lays everything out for the screen as it is now.
  void Fit();
  // The side-by-side layout is in use.
  bool isLandscape() const { return m_Landscape; }

 private:
  // How the interface maps onto the world: the world point at the canvas's centre and
  // the world units of one reference pixel.
  struct Mapping {
    engine::Vector3 centre;
    float unitsPerPixel = 0.0f;
  };

  void PlaceCamera(engine::Camera& camera, const LandscapeLayout& layout);
  void PlaceView(const Mapping& from, const Mapping& to);

  int m_ScreenWidth = 0;
  int m_ScreenHeight = 0;
  bool m_Fitted = false;
  bool m_Landscape = false;
  // The camera as the scene made it, for a portrait window.
  bool m_HasPortraitCamera = false;
  float m_PortraitBase = 0.0f;
  engine::Vector3 m_PortraitPosition;
  Mapping m_Mapping;
};

}  // namespace ui

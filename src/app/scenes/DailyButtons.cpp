#include "app/scenes/DailyButtons.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/lang/Translation.h"
#include "engine/ui/Button.h"
#include "ui/DailySwitch.h"

namespace app {

DailyButtons::Pair DailyButtons::Build(const InterfaceKit& kit, engine::GameObject* parent, engine::Vector2 anchor,
                                       engine::Vector2 centre, engine::Vector2 size, ui::DailySwitch& dailySwitch) {
  using Style = InterfaceKit::Style;
  // Translators: starts (or goes back to) today's daily board, the same for everyone on this date.
  const std::string dailyLabel = engine::TrLater("DAILY");
  // Translators: from the daily board back to the ordinary game, which waits where it was left.
  const std::string classicLabel = engine::TrLater("CLASSIC");
  engine::Button* daily = kit.Pill(parent, "Daily", anchor, centre, size, dailyLabel, nullptr, {}, Style::Secondary);
  daily->AddListener([&dailySwitch] { dailySwitch.ToDaily(); });
  engine::Button* classic =
      kit.Pill(parent, "Classic", anchor, centre, size, classicLabel, nullptr, {}, Style::Secondary);
  classic->AddListener([&dailySwitch] { dailySwitch.ToClassic(); });
  const Pair pair{daily->gameObject(), classic->gameObject()};
  dailySwitch.m_ToDaily.push_back(pair.daily);
  dailySwitch.m_ToClassic.push_back(pair.classic);
  return pair;
}

void DailyButtons::Landscape(const Pair& pair, InterfaceKit::Region region, engine::Vector2 anchor,
                             engine::Vector2 centre) {
  InterfaceKit::Landscape(pair.daily, region, anchor, centre);
  InterfaceKit::Landscape(pair.classic, region, anchor, centre);
}

}  // namespace app

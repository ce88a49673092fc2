#pragma once
#include <string>

#include "engine/ui/Announcer.h"

namespace engine {

// The page's side of a screen reader: the canvas is an application with a label, and a
// polite live region beside it, out of sight, is told each line the game announces. The
// page's prefers-reduced-motion is read here too, for the settings' first start.
class WebAccessibility : public Announcer {
 public:
  // Gives the canvas its role and first label and adds the live region (once).
  void Install();
  void Say(const std::string& text) override;
  void Describe(const std::string& whatItIs) override;

  // Whether the page reports prefers-reduced-motion: reduce.
  static bool PrefersReducedMotion();

 private:
  // The same line twice in a row is still read out: every other one carries a
  // no-break space.
  bool m_Odd = false;
};

}  // namespace engine

/*
 * Reads the argument list once from left to right and fills a CommandLine, stopping at the first
 * argument that can't be accepted. Parse gives back nothing on success, or else the message to
 * print. It writes into the caller's struct as it goes, so options read before a failure stay set,
 * and options not given keep the values the struct came with. Numbers and sizes go through strict
 * helpers that must use up the whole text.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <string>

namespace app {
namespace {

// std::from_chars skips no spaces and takes no plus sign, and a number too large for T fails
// instead of wrapping. On false, out may still have changed: "12x" stores 12 before the check
// below refuses it.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// Up to 8192 a side: a picture of the whole window is 256 MB there, and twice the side
// four times that.
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 8192;

// Splits at the first small x, so "540x960" gives 540 and 960, while "1x2x3" fails because "2x3"
// isn't a whole number. Both sides are stored before the range check, so a refused size can still
// be left in w and h.
bool ParseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h)) return false;
  return w >= kMinWindowSide && h >= kMinWindowSide && w <= kMaxWindowSide && h <= kMaxWindowSide;
}

// Built during static initialization, so Parse must not be called from another file's static
// initializers.
const std::string kDailyTakesNoValue = "--daily takes no value: it plays the board of today's local date";

}  // namespace

// The text is written by hand: a new option in Parse, or a new default in CommandLine, needs its
// line changed here too.
std::string CommandLine::Usage() {
  return "usage: numrise [options]\n"
         "  --headless            no window and no audio device; frames of 1/60 s as fast as possible\n"
         "  --frames N            stop after N frames\n"
         "  --window WxH          window (or headless screen) size in pixels (default 540x960)\n"
         "  --seed S              the seed of the first deal; each next game takes the seed after it\n"
         "                        (default: from the clock)\n"
         "  --script FILE         run an input script, one command a line\n"
         "  --screenshot FILE     write a PNG of the last frame at exit\n"
         "  --data-dir DIR        keep the saved game and settings in DIR\n"
         "  --assets DIR          read the configuration files from DIR (also NUMRISE_ASSETS)\n"
         "  --scene NAME          start at the named scene: start, game, loading, GDPR, AdsDemo, demo,\n"
         "                        \"game old art\" / \"game new art\" (the variant not at index 1)\n"
         "  --art old|new         which art the game scene uses (default new)\n"
         "  --lang CODE           the language of the game's texts: de, es, fr, it, pt_BR, ru, pl,\n"
         "                        tr, ja, ko, zh_CN or en (default: from LANGUAGE, LC_ALL,\n"
         "                        LC_MESSAGES, LANG; another is English)\n"
         "  --renderer auto|gpu|software   how the window is drawn (default auto: the GPU only\n"
         "                        where OpenGL runs on a real one)\n"
         "  --daily               play today's daily board (the same for everyone on this date),\n"
         "                        kept beside the classic game\n"
         "  --autoplay N          a built-in player makes N merges (or ends N games, on a board\n"
         "                        with few or no moves), then the game quits\n"
         "  --replay FILE         play the game record in FILE (- for standard input) by the rules\n"
         "                        alone, print where it ends and exit; nothing else runs\n"
         "  --platform android|desktop   act as that platform (development)\n"
         "  --editor              act as the development editor (development)\n"
         "  --help                print this text\n"
         "  --version             print the version\n";
}

std::optional<std::string> CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out) {
  // An index is used because value() moves i onto the argument it takes: for "--frames 5" at 0, i
  // becomes 1 and the loop goes on at 2. It takes that argument even if it begins with a dash,
  // which is how "--replay -" works.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& v) -> bool {
      if (i + 1 >= args.size()) return false;
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--editor") {
      out.editor = true;
    } else if (a == "--daily") {
      // The day is the player's own date, never one chosen: the streak and the practice
      // mark count the days the board was played on.
      if (i + 1 < args.size() && !args[i + 1].starts_with("-")) return kDailyTakesNoValue + (": " + args[i + 1]);
      // A following argument that begins with a dash is left for the next pass, so "--daily
      // --headless" sets both.
      out.daily = true;
    } else if (a.starts_with("--daily=")) {
      // The prefix is 8 characters long, so "--daily=monday" reports "monday".
      return kDailyTakesNoValue + (": " + a.substr(8));
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad argument after --help still returns its message.
      out.help = true;
    } else if (a == "--version") {
      out.version = true;
    } else if (a == "--frames") {
      long long n = 0;
      // value() must come first, since it fills v. The local n keeps out.frames empty when the
      // number is refused.
      if (!value(v) || !ParseNumber(v, n) || n < 1) return "--frames needs a whole number above 0";
      out.frames = n;
    } else if (a == "--window") {
      if (!value(v) || !ParseSize(v, out.width, out.height))
        return "--window needs WIDTHxHEIGHT, " + std::to_string(kMinWindowSide) + " to " +
               std::to_string(kMaxWindowSide) + " each";
    } else if (a == "--seed") {
      std::uint64_t s = 0;
      // The unsigned type makes "-1" fail by itself. Seed 0 is valid and differs from no seed,
      // because the field is optional.
      if (!value(v) || !ParseNumber(v, s)) return "--seed needs a whole number of 0 or more";
      out.seed = s;
    } else if (a == "--autoplay") {
      int n = 0;
      if (!value(v) || !ParseNumber(v, n) || n < 1) return "--autoplay needs a number of merges above 0";
      out.autoplay = n;
    } else if (a == "--replay") {
      // Empty text is refused because an empty field means the option was not given.
      if (!value(out.replay) || out.replay.empty()) return "--replay needs a file, or - for standard input";
    } else if (a == "--script") {
      if (!value(out.script) || out.script.empty()) return "--script needs a file";
    } else if (a == "--screenshot") {
      if (!value(out.screenshot) || out.screenshot.empty()) return "--screenshot needs a file";
    } else if (a == "--data-dir") {
      if (!value(out.dataDir) || out.dataDir.empty()) return "--data-dir needs a folder";
    } else if (a == "--assets") {
      if (!value(out.assets) || out.assets.empty()) return "--assets needs a folder";
    } else if (a == "--scene") {
      if (!value(out.scene) || out.scene.empty()) return "--scene needs a scene name";
    } else if (a == "--renderer") {
      if (!value(out.renderer) || (out.renderer != "auto" && out.renderer != "gpu" && out.renderer != "software"))
        return "--renderer needs auto, gpu or software";
    } else if (a == "--lang") {
      if (!value(out.language) || out.language.empty()) return "--lang needs a language code";
    } else if (a == "--art") {
      if (!value(out.art) || (out.art != "old" && out.art != "new")) return "--art needs old or new";
    } else if (a == "--platform") {
      if (!value(out.platform) || (out.platform != "android" && out.platform != "desktop"))
        return "--platform needs android or desktop";
    } else {
      // Names are compared whole, so "--frames=5" and bare words end here.
      return "unknown option: " + a;
    }
  }
  return std::nullopt;
}

}  // namespace app

// The browser's preference file: the same keys, kinds and values as the desktop's SQLite
// table, kept as one item of the page's localStorage, named after the store's file, in
// the form {"key":["int",1],"other":["string","..."],"ratio":["float",0.5]}. One item
// is written by one setItem, so a write is whole or not at all, as a transaction is.
//
// Storage that the browser refuses (private modes, blocked site data) or that is full
// acts as a read-only folder on the desktop: the game plays on in memory.
#include "engine/io/PreferenceFile.h"

#include <emscripten.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/io/Json.h"

namespace engine {
namespace {

constexpr std::string_view kKindInt = "int";
constexpr std::string_view kKindFloat = "float";
constexpr std::string_view kKindString = "string";
// How many moved-aside copies of a broken store are kept for a look later.
constexpr int kKeptAside = 3;

// 1: the item was read (its text is in Module.numriseItem), 0: there is none,
// -1: the browser refuses the page its storage.
EM_JS(int, ReadItem, (const char* name), {
  try {
    const text = localStorage.getItem(UTF8ToString(name));
    if (text === null) return 0;
    Module.numriseItem = text;
    return 1;
  } catch (e) {
    return -1;
  }
});

EM_JS(int, ItemLength, (), { return lengthBytesUTF8(Module.numriseItem); });

EM_JS(void, TakeItem, (char* buffer, int size), {
  stringToUTF8(Module.numriseItem, buffer, size);
  Module.numriseItem = null;
});

// 1 written, 0 storage full, -1 refused.
EM_JS(int, WriteItem, (const char* name, const char* text, int size), {
  try {
    localStorage.setItem(UTF8ToString(name), UTF8ToString(text, size));
    return 1;
  } catch (e) {
    return e && e.name == 'QuotaExceededError' ? 0 : -1;
  }
});

EM_JS(int, RemoveItem, (const char* name), {
  try {
    localStorage.removeItem(UTF8ToString(name));
    return 1;
  } catch (e) {
    return -1;
  }
});

// Removes all but the newest `keep` items named <prefix><unix time>: every broken start
// moves one store aside, and the page's storage is small and nothing else removes them.
EM_JS(void, KeepNewestAside, (const char* prefix, int keep), {
  try {
    const start = UTF8ToString(prefix);
    const aside = [];
    for (let i = 0; i < localStorage.length; ++i) {
      const name = localStorage.key(i);
      if (name !== null && name.startsWith(start) && /^[0-9]+$/.test(name.slice(start.length)))
        aside.push({name : name, time : Number(name.slice(start.length))});
    }
    aside.sort((a, b) => b.time - a.time);
    for (const old of aside.slice(keep)) localStorage.removeItem(old.name);
  } catch (e) {
  }
});

std::string ItemName(const std::filesystem::path& file) { return "numrise:" + file.string(); }

std::optional<std::string> ReadText(const std::string& name, bool& refused) {
  const int found = ReadItem(name.c_str());
  refused = found < 0;
  if (found <= 0) return std::nullopt;
  std::string text(static_cast<std::size_t>(ItemLength()), '\0');
  TakeItem(text.data(), static_cast<int>(text.size()) + 1);
  return text;
}

// Reads the entries of a stored text into values; why the text is not a store otherwise.
std::string ReadEntries(const std::string& text, const std::string& name, PreferenceFile::Values& values) {
  const std::optional<Json> parsed = JsonParse(text);
  if (!parsed || !parsed->is_object()) return "not a store";
  int skipped = 0;
  for (const auto& [key, entry] : parsed->items()) {
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) {
      ++skipped;
      continue;
    }
    const std::string kind = entry[0].get<std::string>();
    const Json& value = entry[1];
    if (kind == kKindInt && value.is_number_integer() &&
        value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
        value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()) {
      values.insert_or_assign(key, static_cast<std::int32_t>(value.get<std::int64_t>()));
    } else if (kind == kKindFloat && value.is_number()) {
      values.insert_or_assign(key, static_cast<float>(value.get<double>()));
    } else if (kind == kKindFloat && value.is_null()) {
      values.insert_or_assign(key, std::numeric_limits<float>::quiet_NaN());
    } else if (kind == kKindString && value.is_string()) {
      values.insert_or_assign(key, value.get<std::string>());
    } else {
      ++skipped;
    }
  }
  if (skipped > 0) {
    // Such entries are dropped at the next flush, which writes the whole store.
    Debug::LogError("preference store " + name + ": skipped " + std::to_string(skipped) +
                    " entries whose kind and value do not match");
  }
  return {};
}

std::string StoreText(const PreferenceFile::Values& values) {
  Json all = Json::object();
  for (const auto& [key, value] : values) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      all[key] = Json::array({kKindInt, *number});
    } else if (const auto* real = std::get_if<float>(&value)) {
      all[key] = Json::array({kKindFloat, std::isnan(*real) ? Json() : Json(static_cast<double>(*real))});
    } else {
      all[key] = Json::array({kKindString, std::get<std::string>(value)});
    }
  }
  return JsonToText(all);
}

// Keeps a text that is not a store under another name, for a look later, and frees the
// store's own name for a fresh one.
void MoveItemAside(const std::string& name, std::string_view reason, const std::string& text) {
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string aside = name + ".broken-" + std::to_string(seconds);
  // The newest few are kept, this one among them; room is made before it is written.
  KeepNewestAside((name + ".broken-").c_str(), kKeptAside - 1);
  const bool kept = WriteItem(aside.c_str(), text.data(), static_cast<int>(text.size())) == 1;
  RemoveItem(name.c_str());
  Debug::LogError("preference store " + name + " is unusable (" + std::string(reason) + "): " +
                  (kept ? "moved aside to " + aside + ", " : std::string("dropped, ")) + "starting with a fresh store");
}

}  // namespace

// The item's name; the page holds nothing open between reads and writes.
struct PreferenceFile::Handle {
  std::string name;
  bool usable = false;
  std::string lastingProblem;
};

PreferenceFile::PreferenceFile(const std::filesystem::path& file, Values& values)
    : m_Handle(std::make_unique<Handle>()) {
  m_Handle->name = ItemName(file);
  const std::string& name = m_Handle->name;
  bool refused = false;
  const std::optional<std::string> text = ReadText(name, refused);
  if (refused) {
    Debug::LogError("preference store " + name + ": the browser refuses this page its storage: " +
                    "preferences stay in memory only");
    m_Handle->lastingProblem = "the browser refuses this page its storage";
    return;
  }
  m_Handle->usable = true;
  if (!text) return;
  if (std::string problem = ReadEntries(*text, name, values); !problem.empty()) {
    values.clear();
    MoveItemAside(name, problem, *text);
  }
}

PreferenceFile::~PreferenceFile() = default;

bool PreferenceFile::Usable() const { return m_Handle->usable; }

const std::string& PreferenceFile::LastingProblem() const { return m_Handle->lastingProblem; }

std::string PreferenceFile::Write(const Values& values, const Changes&, bool) {
  // The item holds the whole store, so every write is all of it.
  const std::string text = StoreText(values);
  const int written = WriteItem(m_Handle->name.c_str(), text.data(), static_cast<int>(text.size()));
  if (written == 1) return {};
  return written == 0 ? "the browser's storage for this page is full" : "the browser refuses this page its storage";
}

std::string PreferenceFile::Name() const { return m_Handle->name; }

}  // namespace engine

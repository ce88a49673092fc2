/*
 * Turns the bytes of a compiled catalogue into a map from original text to translation, and
 * answers lookups from that map. Parse settles the byte order from the magic number, copies the
 * entries and takes the plural rule and language from the header entry. Find and FindPlural build
 * the same key through Key; FindPlural then lets the plural rule pick one of the NUL-separated
 * forms. The views that lookups return point into the map, so they live no longer than the
 * catalogue.
 */
#include "engine/lang/MessageCatalogue.h"

#include <cstdint>

namespace engine {
namespace {

// Both values are the magic as a little-endian read shows it; the second means the file's words
// are big-endian.
constexpr std::uint32_t kMagic = 0x950412deu;
constexpr std::uint32_t kSwappedMagic = 0xde120495u;
// Seven 32-bit words. Parse checks for them first, because Word does no bounds check of its own.
constexpr std::size_t kHeaderBytes = 28;
// gettext keeps a context apart from its text with this byte.
constexpr char kContextEnd = '\x04';

// Holds only a view: the file's bytes must outlive the reader and the strings it returns.
class Reader {
 public:
  Reader(std::string_view bytes, bool swapped) : m_Bytes(bytes), m_Swapped(swapped) {}

  // The caller guarantees that at + 4 lies within the bytes. Unswapped, the bytes de 12 04 95 give
  // 0x950412de.
  std::uint32_t Word(std::size_t at) const {
    const auto byte = [this, at](std::size_t i) {
      return static_cast<std::uint32_t>(static_cast<unsigned char>(m_Bytes[at + i]));
    };
    return m_Swapped ? byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3)
                     : byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
  }

  // String i of the table at tableAt, or nothing where it lies outside the file.
  std::optional<std::string_view> String(std::uint32_t tableAt, std::uint32_t i) const {
    // An entry is two words, length then offset. The sum is made in 64 bits, since a large table
    // offset or index from the file would wrap in 32 and pass the check below.
    const std::uint64_t entry = static_cast<std::uint64_t>(tableAt) + static_cast<std::uint64_t>(i) * 8;
    if (entry + 8 > m_Bytes.size()) return std::nullopt;
    const std::uint64_t length = Word(static_cast<std::size_t>(entry));
    const std::uint64_t offset = Word(static_cast<std::size_t>(entry) + 4);
    if (offset + length > m_Bytes.size()) return std::nullopt;
    return m_Bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
  }

 private:
  std::string_view m_Bytes;
  bool m_Swapped;
};

}  // namespace

std::optional<MessageCatalogue> MessageCatalogue::Parse(std::string_view bytes, std::string& error) {
  if (bytes.size() > kMaxBytes) {
    error = "larger than 4 MiB";
    return std::nullopt;
  }
  if (bytes.size() < kHeaderBytes) {
    error = "too short for a message catalogue";
    return std::nullopt;
  }
  const std::uint32_t magic = Reader(bytes, false).Word(0);
  if (magic != kMagic && magic != kSwappedMagic) {
    error = "not a compiled message catalogue (.mo)";
    return std::nullopt;
  }
  const Reader read(bytes, magic == kSwappedMagic);
  // Revision 1 adds strings that depend on the system's integer types, which the game's
  // texts have none of: the plain tables of both revisions are read alike.
  if ((read.Word(4) >> 16) > 1) {
    error = "catalogue revision " + std::to_string(read.Word(4) >> 16) + " is not known";
    return std::nullopt;
  }
  const std::uint32_t count = read.Word(8);
  const std::uint32_t originals = read.Word(12);
  const std::uint32_t translations = read.Word(16);
  MessageCatalogue catalogue;
  // The count comes from the file and is not yet proven, so it may not decide how much memory is
  // reserved; a larger map grows as entries are read.
  catalogue.m_Texts.reserve(count < 4096 ? count : 4096);
  std::optional<std::string_view> header;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::optional<std::string_view> original = read.String(originals, i);
    const std::optional<std::string_view> translation = read.String(translations, i);
    // One bad entry rejects the whole catalogue, so a caller never gets a partly filled one.
    if (!original || !translation) {
      error = "entry " + std::to_string(i + 1) + " of " + std::to_string(count) + " lies outside the file";
      return std::nullopt;
    }
    // A plural entry's original is "singular\0plural": it is found by its singular.
    const std::string_view key = original->substr(0, original->find('\0'));
    // The entry with the empty original is the header. It stays out of the map, so an empty text
    // is not translated into header fields.
    if (key.empty()) {
      header = *translation;
      continue;
    }
    // Key and translation are copied, so the catalogue does not depend on the bytes afterwards.
    // The translation keeps its NULs for FindPlural, and of two entries with the same key the
    // first stays.
    catalogue.m_Texts.emplace(key, *translation);
  }
  if (header) {
    if (const auto forms = HeaderField(*header, "Plural-Forms")) {
      std::string why;
      std::optional<PluralRule> rule = PluralRule::ParseHeader(*forms, why);
      if (!rule) {
        error = "Plural-Forms: " + why;
        return std::nullopt;
      }
      catalogue.m_Rule = *rule;
    }
    if (const auto language = HeaderField(*header, "Language")) catalogue.m_Language = std::string(*language);
  }
  return catalogue;
}

std::optional<std::string_view> MessageCatalogue::HeaderField(std::string_view header, std::string_view name) {
  std::size_t at = 0;
  while (at < header.size()) {
    std::size_t end = header.find('\n', at);
    if (end == std::string_view::npos) end = header.size();
    const std::string_view line = header.substr(at, end - at);
    // The colon must follow the name directly, or "Language-Team: x" would answer for "Language".
    if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == ':') {
      std::string_view value = line.substr(name.size() + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      while (!value.empty() && (value.back() == ' ' || value.back() == '\r')) value.remove_suffix(1);
      return value;
    }
    at = end + 1;
  }
  return std::nullopt;
}

std::string_view MessageCatalogue::Key(std::string_view context, std::string_view text) {
  if (context.empty()) return text;
  // The result points into this buffer, so it holds only until the next call with a context on the
  // same thread. "menu" and "Open" give "menu", the separator byte, "Open".
  static thread_local std::string key;
  key.assign(context).push_back(kContextEnd);
  key.append(text);
  return key;
}

std::optional<std::string_view> MessageCatalogue::Find(std::string_view context, std::string_view text) const {
  const auto it = m_Texts.find(Key(context, text));
  if (it == m_Texts.end() || it->second.empty()) return std::nullopt;
  // An entry with plural forms answers with its first one.
  return std::string_view(it->second).substr(0, it->second.find('\0'));
}

std::optional<std::string_view> MessageCatalogue::FindPlural(std::string_view context, std::string_view singular,
                                                             std::uint64_t n) const {
  const auto it = m_Texts.find(Key(context, singular));
  if (it == m_Texts.end()) return std::nullopt;
  std::string_view forms = it->second;
  // Each round drops one form and its NUL: for form 2 of "a\0b\0c", "a" and then "b" go and "c" is
  // left. Running out of NULs means the catalogue lacks that form.
  for (int form = m_Rule.FormFor(n); form > 0; --form) {
    const std::size_t end = forms.find('\0');
    if (end == std::string_view::npos) return std::nullopt;
    forms.remove_prefix(end + 1);
  }
  forms = forms.substr(0, forms.find('\0'));
  if (forms.empty()) return std::nullopt;
  return forms;
}

std::vector<std::string_view> MessageCatalogue::Translations() const {
  std::vector<std::string_view> all;
  for (const auto& [key, forms] : m_Texts) {
    std::string_view rest = forms;
    for (;;) {
      const std::size_t end = rest.find('\0');
      // After the last NUL, end is npos and substr takes all that remains, so a text without
      // plural forms is added once, whole.
      all.push_back(rest.substr(0, end));
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
  }
  return all;
}

}  // namespace engine

#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/lang/PluralRule.h"

namespace engine {

// The translations of one language, read from a compiled gettext catalogue (a .mo file,
// as msgfmt writes it). Both builds read the same files: the desktop from its data
// folder, the browser from its packaged data. A file is data from outside the program:
// every offset and length is checked against the file's size, and a file that fails
// gives a message saying what is wrong instead of a catalogue.
class MessageCatalogue {
 public:
  // Far above the game's own catalogues (a few kilobytes), far below what would strain memory.
  static constexpr std::size_t kMaxBytes = 4u << 20;

  // English: no translations, and English's plural rule.
  MessageCatalogue() = default;

  static std::optional<MessageCatalogue> Parse(std::string_view bytes, std::string& error);

  // The translation of a text, in a context where the same English text needs telling
  // apart (empty: none); nothing where the catalogue has none.
  std::optional<std::string_view> Find(std::string_view context, std::string_view text) const;
  // The form of a plural text for n, chosen by the catalogue's plural rule; nothing where
  // the catalogue has no translation or lacks that form.
  std::optional<std::string_view> FindPlural(std::string_view context, std::string_view singular,
                                             std::uint64_t n) const;

  // Every translation, each plural form apart: for checks over a whole catalogue (that a
  // font draws all its characters).
  std::vector<std::string_view> Translations() const;

  const PluralRule& pluralRule() const { return m_Rule; }
  // The header's Language field ("pt_BR"), or empty.
  const std::string& language() const { return m_Language; }
  std::size_t size() const { return m_Texts.size(); }

 private:
  // A header field's value ("Plural-Forms"), or nothing.
  static std::optional<std::string_view> HeaderField(std::string_view header, std::string_view name);
  // The key of a text in a context, in a buffer kept for the purpose: a lookup, made
  // whenever a label's text changes, allocates nothing.
  static std::string_view Key(std::string_view context, std::string_view text);

  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> m_Texts;
  PluralRule m_Rule;
  std::string m_Language;
};

}  // namespace engine

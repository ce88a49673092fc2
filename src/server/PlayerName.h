#pragma once
#include <string>
#include <string_view>
#include <variant>

namespace server {

// A name as players see it on the boards: 1 to 20 characters (Unicode code points) of
// valid UTF-8 once the blanks around it are trimmed, none of them a control character,
// an invisible formatting mark (the bidirectional overrides among them, which could turn
// the text around it), a private-use character or a noncharacter. Markup is kept as it
// was typed: the API sends names as JSON strings, never as HTML.
class PlayerName {
 public:
  static constexpr std::size_t kMaxLength = 20;

  // The name trimmed, or why the text is no name.
  static std::variant<PlayerName, std::string> Parse(std::string_view text);

  const std::string& text() const { return m_Text; }

 private:
  explicit PlayerName(std::string text) : m_Text(std::move(text)) {}

  std::string m_Text;
};

}  // namespace server

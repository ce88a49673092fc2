#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Puts values into a translated text's places, as the catalogue's c-format texts mark
// them: %s and %d take the values in order, %1$s and %2$d name one (a language may put
// them the other way round), %% is a percent sign. The values come as text already (a
// number as its digits), so a translation with a wrong or extra place cannot read past
// them: such a place is left as it stands.
std::string FormatText(std::string_view pattern, std::initializer_list<std::string_view> values);

// The width of a text in columns, for a layout that estimates it before any font measures
// it: a character is one column, one of Chinese, Japanese or Korean (written about twice
// as wide) two.
std::size_t TextColumns(std::string_view text);

}  // namespace engine

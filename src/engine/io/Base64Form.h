#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// The canonical Base64 form that Crypto::Base64Encode writes (a length of whole groups of
// four, only the standard alphabet, '=' only at the end, the bits padding leaves over all
// zero): how many '=' end the text, or nothing for any other text. Both builds' decoders
// check it first, so that no two texts decode alike.
std::optional<std::size_t> CanonicalBase64Padding(std::string_view text);

}  // namespace engine

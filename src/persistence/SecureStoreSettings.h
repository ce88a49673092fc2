#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace persistence {

// The secrets the encrypted store derives its key material from, read from the
// configuration file assets/secure_store.json. They must stay fixed for the life of the
// installed data: with other values every stored entry reads as missing.
struct SecureStoreSettings {
  // Each 32 lowercase hexadecimal characters.
  std::string firstPassPhrase;
  std::string secondPassPhrase;
  // Written in the file as 16 hexadecimal characters.
  std::array<std::uint8_t, 8> salt{};

  // The values the shipped configuration file holds.
  static SecureStoreSettings Defaults();

  // assets/secure_store.json of the installed game.
  static std::filesystem::path PackagedPath();

  // The settings, or one line naming the file and the field that is wrong.
  static std::variant<SecureStoreSettings, std::string> Load(const std::filesystem::path& file);
  static std::variant<SecureStoreSettings, std::string> Parse(std::string_view text, std::string_view fileName);
};

}  // namespace persistence

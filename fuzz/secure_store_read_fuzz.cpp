// The encrypted store's read path over whatever a store file may hold under a key.
//
// The first byte chooses how far the rest gets: 0 stores it as the stored text itself
// (Base64, cipher and padding checks), 1 stores it encrypted as it is (the integrity
// check), 2 stores it as a value that passes every check (the typed reads and the JSON
// read of the saved board and the progress record). A stored value must read back as it
// was written, and nothing may crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "board/Game.h"
#include "board/Grid.h"
#include "engine/core/Debug.h"
#include "engine/io/PreferenceStore.h"
#include "persistence/GameJson.h"
#include "persistence/GeneralJsonModule.h"
#include "persistence/GridJson.h"
#include "persistence/SecurePrefsModule.h"
#include "persistence/SecureStoreSettings.h"
#include "persistence/SecurityPrefs.h"

namespace {

using persistence::SecurityPrefs;

engine::PreferenceStore& MemoryStore() {
  static engine::PreferenceStore store;
  return store;
}

void Prepare() {
  engine::Debug::SetEcho(false);
  SecurityPrefs::UseStore(&MemoryStore());
  SecurityPrefs::Configure(persistence::SecureStoreSettings::Defaults());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool prepared = (Prepare(), true);
  (void)prepared;
  if (size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  engine::PreferenceStore& store = MemoryStore();
  const int mode = data[0] % 3;
  for (const char* key : {"SaveGame", "SaveData"}) {
    if (mode == 0) store.SetString(SecurityPrefs::StoredName(key), input);
    if (mode == 1) store.SetString(SecurityPrefs::StoredName(key), SecurityPrefs::Encrypt(input));
    if (mode == 2) SecurityPrefs::SetSecurityValue(key, input);
  }

  static persistence::GeneralJsonModule json;
  const persistence::SecurePrefsModule secure(json);
  const std::string value = SecurityPrefs::GetSecurityValue("SaveGame");
  if (mode == 2 && value != input) std::abort();
  if (secure.HasKey("SaveGame") != !value.empty()) std::abort();
  (void)secure.GetString("SaveGame", "default");
  (void)secure.GetInt("SaveGame", 7);
  (void)secure.GetBool("SaveGame", true);
  (void)secure.GetFloat("SaveGame", 0.5f);
  (void)secure.GetObject<board::Grid<std::int32_t>>("SaveGame");
  (void)secure.GetObject<board::Game>("SaveData");
  store.DeleteAll();
  return 0;
}

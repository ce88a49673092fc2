// Writes generations of preferences to one store until it is killed.
//
// Generation g sets every key of the store to g: kGenerationKeys plain integers, a
// string, a float, and an encrypted board-like grid whose cells all hold g. Each
// generation is flushed once; every seventh starts with a delete-all, so that the
// delete and the writes after it land in the same flush. A store on disk is therefore
// consistent when all of these agree on one generation.
//
// Usage: prefs_crasher STORE_FILE
#include <cstdio>
#include <string>
#include <vector>

#include "engine/io/PreferenceStore.h"
#include "persistence/GeneralJsonModule.h"
#include "persistence/SecurePrefsModule.h"

namespace {

constexpr int kGenerationKeys = 24;
constexpr int kGridSize = 5;

void WriteGeneration(engine::PreferenceStore& store, persistence::SecurePrefsModule& secure, std::int32_t generation) {
  if (generation % 7 == 0) store.DeleteAll();
  store.SetInt("generation", generation);
  for (int i = 0; i < kGenerationKeys; ++i) store.SetInt("key" + std::to_string(i), generation);
  store.SetString("text", "generation " + std::to_string(generation) + std::string(200, '.'));
  store.SetFloat("float", static_cast<float>(generation) + 0.25f);
  secure.SetObject("SaveGame", std::vector<std::vector<int>>(kGridSize, std::vector<int>(kGridSize, generation)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: prefs_crasher STORE_FILE\n");
    return 2;
  }
  engine::PreferenceStore& store = engine::PreferenceStore::OpenDefault(argv[1]);
  if (store.File().empty()) return 1;
  persistence::GeneralJsonModule json;
  persistence::SecurePrefsModule secure(json);
  std::int32_t generation = store.GetInt("generation", 0);
  while (true) {
    ++generation;
    WriteGeneration(store, secure, generation);
    if (!store.Flush()) return 1;
  }
}

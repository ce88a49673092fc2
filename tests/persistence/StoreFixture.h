#pragma once
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/io/PreferenceStore.h"
#include "framework/RunState.h"
#include "persistence/SecureStoreSettings.h"
#include "persistence/SecurityPrefs.h"
#include "support/TempFolder.h"

namespace testsupport {

// A fresh preference file as the process-wide store, the shipped secure store settings,
// and an empty log.
class StoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    framework::RunState::Reset();
    engine::PreferenceStore::OpenDefault(m_File);
    persistence::SecurityPrefs::UseStore(nullptr);
    persistence::SecurityPrefs::Configure(persistence::SecureStoreSettings::Defaults());
    // Opening the store may have logged.
    engine::Debug::ClearHistory();
  }

  void TearDown() override {
    engine::PreferenceStore::CloseDefault();
    persistence::SecurityPrefs::Configure(persistence::SecureStoreSettings::Defaults());
  }

  engine::PreferenceStore& Store() { return engine::PreferenceStore::Default(); }
  // The store as the next start of the game finds it.
  engine::PreferenceStore& Reopen() { return engine::PreferenceStore::OpenDefault(m_File); }

  TempFolder m_Folder;
  const std::filesystem::path m_File = m_Folder / "prefs.sqlite";
};

}  // namespace testsupport

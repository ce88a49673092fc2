#include "engine/io/PreferenceStore.h"

#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/io/DataFolder.h"

namespace engine {
namespace {

std::unique_ptr<PreferenceStore>& DefaultSlot() {
  static std::unique_ptr<PreferenceStore> store;
  return store;
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(const std::filesystem::path& file)
    : m_File(file), m_Stored(std::make_unique<PreferenceFile>(file, m_Values)) {
  if (m_Stored->Usable()) return;
  // The file has said why in the log; a problem that fails every save is not said again.
  m_SaveProblem = m_Stored->LastingProblem();
  m_Stored.reset();
  m_File.clear();
}

PreferenceStore::~PreferenceStore() = default;

PreferenceStore& PreferenceStore::OpenDefault(const std::filesystem::path& file) {
  DefaultSlot() = std::make_unique<PreferenceStore>(file);
  return *DefaultSlot();
}

PreferenceStore& PreferenceStore::Default() {
  auto& slot = DefaultSlot();
  if (!slot) {
    // Ensure has said why when the folder cannot be made.
    const std::optional<std::filesystem::path> folder = DataFolder::Ensure();
    slot = folder ? std::make_unique<PreferenceStore>(*folder / DataFolder::kPreferenceFileName)
                  : std::make_unique<PreferenceStore>();
  }
  return *slot;
}

void PreferenceStore::CloseDefault() { DefaultSlot().reset(); }

bool PreferenceStore::Flush() {
  if (!HasUnflushedChanges()) return true;
  if (!m_Stored) {
    ReportSaveProblem(m_SaveProblem.empty() ? "the preferences are kept in memory only" : m_SaveProblem);
    return false;
  }
  if (const std::string reason = m_Stored->Write(m_Values, m_Changed, m_ClearStored); !reason.empty()) {
    ReportSaveProblem(reason);
    return false;
  }
  ForgetChanges();
  if (!m_SaveProblem.empty()) {
    Debug::LogError("preference store " + m_Stored->Name() + ": changes are written again");
    m_SaveProblem.clear();
  }
  return true;
}

void PreferenceStore::ReportSaveProblem(const std::string& reason) {
  // A read-only or full folder fails every save in the same way: one line says so, and
  // the next only when the reason changes or saving works again.
  if (reason == m_SaveProblem) return;
  m_SaveProblem = reason;
  Debug::LogError("preference store " + (m_Stored ? m_Stored->Name() : std::string("in memory")) +
                  ": changes not written (" + reason + ")");
}

}  // namespace engine

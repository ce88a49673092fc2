#pragma once
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace testsupport {

// A link opener of the test's own: a shell script named xdg-open whose body the test
// gives, first on the search path while the object lives. The rest of the path stays,
// so that the body may call the usual tools.
class FakeOpener {
 public:
  explicit FakeOpener(const std::string& body) {
    const std::string script = (m_Folder / "xdg-open").string();
    std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
    chmod(script.c_str(), 0755);
    const char* path = std::getenv("PATH");
    m_OldPath = path ? path : "";
    setenv("PATH", (m_Folder.Path().string() + ":" + m_OldPath).c_str(), 1);
  }
  ~FakeOpener() { setenv("PATH", m_OldPath.c_str(), 1); }
  FakeOpener(const FakeOpener&) = delete;
  FakeOpener& operator=(const FakeOpener&) = delete;

  // A file in the opener's folder, for what the body writes.
  std::string File(const std::string& name) const { return (m_Folder / name).string(); }

 private:
  TempFolder m_Folder{"numrise-opener"};
  std::string m_OldPath;
};

}  // namespace testsupport

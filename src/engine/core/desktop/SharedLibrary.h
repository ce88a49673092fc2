#pragma once
#include <string>

namespace engine {

// A library of the system opened at run time by its soname rather than linked, for the
// desktop's libraries a run may never need (sound, text, the network): a run that does not
// ask for one maps neither it nor what it pulls in. A library found whole is kept loaded
// for the rest of the run, so nothing closes it but a failed lookup.
class SharedLibrary {
 public:
  explicit SharedLibrary(const char* soname) : m_Name(soname) {}

  // False, with the system loader's reason, when the library cannot be opened.
  bool Open(std::string& error);
  // Lets go of the library; for one found without every function it should have.
  void Close();

  // Sets out to the function named; where there is none, out is null and the first name
  // missing is told in error (a later one does not overwrite it).
  template <class Function>
  bool Find(const char* name, Function& out, std::string& error) const {
    out = reinterpret_cast<Function>(Symbol(name));
    if (out == nullptr && error.empty()) error = std::string(m_Name) + " has no " + name;
    return out != nullptr;
  }

 private:
  void* Symbol(const char* name) const;

  const char* m_Name;
  void* m_Handle = nullptr;
};

}  // namespace engine

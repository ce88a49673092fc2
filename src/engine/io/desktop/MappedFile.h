#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace engine {

// A file's bytes mapped read-only into memory. Its pages are read as they are first
// touched and shared with the system's file cache; a library that reads the file in
// many small pieces (a font's glyphs, one by one) then reads memory instead of asking
// the system for a seek and a read each time.
class MappedFile {
 public:
  // nullptr, with the reason in error, for a file that cannot be opened or mapped (an
  // empty one among them: there is nothing to map).
  static std::unique_ptr<MappedFile> Open(const std::string& path, std::string& error);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const void* data() const { return m_Data; }
  std::size_t size() const { return m_Size; }

 private:
  MappedFile(void* data, std::size_t size) : m_Data(data), m_Size(size) {}

  void* m_Data;
  std::size_t m_Size;
};

}  // namespace engine

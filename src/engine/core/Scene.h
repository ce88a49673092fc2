#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// The root objects of one loaded scene. Destroying the scene destroys its objects.
class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return m_Name; }
  int buildIndex() const { return m_BuildIndex; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_Roots; }

  void AdoptRoot(std::unique_ptr<GameObject> root);
  void DestroyAll();

 private:
  friend class GameObject;
  std::string m_Name;
  int m_BuildIndex;
  std::vector<std::unique_ptr<GameObject>> m_Roots;
};

}  // namespace engine

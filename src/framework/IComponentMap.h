#pragma once
#include <cstdint>
#include <vector>

namespace framework {

// What the store needs of every record map, whatever record it holds: removing an
// identity from all maps at once is how a retired scene object leaves the store.
class IComponentMap {
 public:
  virtual ~IComponentMap() = default;

  // The identities held, as the map's cached array (rebuilt only after a change).
  virtual const std::vector<std::int32_t>& GetArrayObjID() = 0;
  virtual bool IsContain(std::int32_t objID) const = 0;
  // Gives the record under objID back to the map's pool; nothing when objID is not held.
  virtual void Remove(std::int32_t objID) = 0;
};

}  // namespace framework

#pragma once

namespace framework {

// Writes the player's progress record. The board rules save it after a new best number;
// the data controller, which sits above them, registers itself under this type.
class IProgressSaver {
 public:
  virtual ~IProgressSaver() = default;
  virtual void SaveData() = 0;
};

}  // namespace framework

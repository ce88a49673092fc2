#pragma once
#include <functional>
#include <string>

namespace services {

// The player's country, from the IP address, and the region it belongs to, so that the
// app knows whether consent to personalised ads must be asked ("gdpr").
class IUserLocation {
 public:
  virtual ~IUserLocation() = default;

  // Asks the country service; the callback learns whether an answer was read.
  virtual void RequestInfo(std::function<void(bool)> callback) = 0;
  virtual std::string GetAddressInfo() const = 0;
  virtual std::string GetCountryName() const = 0;
  virtual std::string GetCountryCode() const = 0;
  // The first region of the region table that lists the country; empty when none does.
  virtual std::string GetRegion() const = 0;
  virtual bool IsRegionGDPR() const = 0;
};

}  // namespace services

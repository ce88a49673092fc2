#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/io/Json.h"
#include "engine/net/WebRequest.h"
#include "persistence/IJsonService.h"
#include "services/IUserLocation.h"
#include "services/ServiceHostsConfig.h"

namespace services {

// Asks the publisher's country service where the device's IP address is, and maps the
// country to a region with the built-in region table.
class UserLocationIP : public IUserLocation {
 public:
  // The country service's answer; every member is empty until one arrives.
  struct CountryInfoIP {
    std::string ipAddress;
    std::string countryCode;
    std::string countryName;
    std::string region;
  };

  // Region name -> (lower-case country code -> country name), regions in table order:
  // a country listed in two regions belongs to the first.
  using RegionTable = std::vector<std::pair<std::string, std::map<std::string, std::string>>>;

  static constexpr std::string_view REQUEST_INFO_PATH = "/helper/get_country";
  // The region table as JSON text with single-quoted strings.
  static const std::string_view COUNTRY_REGION_DB;

  UserLocationIP(engine::Behaviour* routineRunner, persistence::IJsonService& json,
                 std::string_view host = ServiceHostsConfig::Packaged().countryServiceHost,
                 const engine::WebRequest::Options& requestOptions = {});
  // Requests still waiting end with the service, so none answers into a service that is gone.
  ~UserLocationIP() override;
  UserLocationIP(const UserLocationIP&) = delete;
  UserLocationIP& operator=(const UserLocationIP&) = delete;

  void RequestInfo(std::function<void(bool)> callback) override;
  std::string GetAddressInfo() const override;
  std::string GetCountryName() const override;
  std::string GetCountryCode() const override;
  std::string GetRegion() const override;
  bool IsRegionGDPR() const override;

  // The last step of a request: takes the finished request's error and answer text,
  // logs it, keeps a country answer read from it, and gives the callback's result.
  bool ReadAnswer(const std::string& error, const std::string& text);

  const RegionTable& RegionDB() const;

  const std::string REQUEST_INFO_URL;

 private:
  engine::Routine RequestRoutine(std::function<void(bool)> callback);
  // Nothing when the text is not an object of objects of strings.
  std::optional<RegionTable> ReadRegionTable(std::string_view text);

  engine::Behaviour* m_RoutineRunner;
  const engine::WebRequest::Options m_RequestOptions;
  persistence::IJsonService& m_Jsoner;
  CountryInfoIP m_Info;
  RegionTable m_RegionDB;
  std::vector<engine::RoutineHandle> m_Requests;
};

void to_json(engine::Json& json, const UserLocationIP::CountryInfoIP& info);
void from_json(const engine::Json& json, UserLocationIP::CountryInfoIP& info);

}  // namespace services

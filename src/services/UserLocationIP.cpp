/*
 * Finds the player's country through a web service and maps it to a region with a table built into
 * the code. The constructor parses that table once into m_RegionDB. RequestInfo starts a routine
 * that waits for the web request, and ReadAnswer stores the reply in m_Info, from which the
 * getters return copies. GetRegion and IsRegionGDPR combine the two: the country code comes from
 * the reply, the region from the table. Before the first successful answer the getters return
 * empty strings and IsRegionGDPR returns false.
 */
#include "services/UserLocationIP.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/Debug.h"
#include "services/JsonTextMember.h"

namespace services {

// Country names are for people reading the table; the lookup uses the codes only.
const std::string_view UserLocationIP::COUNTRY_REGION_DB =
    "{'gdpr':{'ch':'switzerland','ee':'estonia','cz':'czechia','at':'austria','ie':'ireland',"
    "'gr':'greece','nl':'netherlands','pt':'portugal','lv':'latvia','lt':'lithuania',"
    "'lu':'luxembourg','es':'spain','it':'italy','ro':'romania','pl':'poland','be':'belgium',"
    "'fr':'france','bg':'bulgaria','dk':'denmark','hr':'croatia','de':'germany','hu':'hungary',"
    "'fi':'finland','cy':'cyprus','sk':'slovakia','mt':'malta','si':'slovenia','se':'sweden',"
    "'gb':'united kingdom'},"
    "'europe':{'va':'vatican city','ch':'switzerland','ad':'andorra','ee':'estonia','is':'iceland',"
    "'am':'armenia','al':'albania','cz':'czechia','ge':'georgia','at':'austria','ie':'ireland',"
    "'gi':'gibraltar','gr':'greece','nl':'netherlands','pt':'portugal','no':'norway','lv':'latvia',"
    "'lt':'lithuania','lu':'luxembourg','es':'spain','it':'italy','ro':'romania','pl':'poland',"
    "'be':'belgium','fr':'france','bg':'bulgaria','dk':'denmark','hr':'croatia','de':'germany',"
    "'hu':'hungary','ba':'bosnia and herzegovina','fi':'finland','by':'belarus','fo':'faroe islands',"
    "'mc':'monaco','cy':'cyprus','mk':'north macedonia','sk':'slovakia','mt':'malta','si':'slovenia',"
    "'sm':'san marino','se':'sweden','gb':'united kingdom'},"
    "'oceania':{'ck':'cook islands','pw':'palau','tv':'tuvalu','ki':'kiribati',"
    "'mh':'marshall islands','nu':'niue','to':'tonga','nz':'new zealand','au':'australia',"
    "'vu':'vanuatu','sb':'solomon islands','ws':'samoa','fj':'fiji','fm':'micronesia'},"
    "'africa':{'gw':'guinea-bissau','zm':'zambia','ci':'ivory coast','eh':'western sahara',"
    "'gq':'equatorial guinea','eg':'egypt','cg':'republic of the congo',"
    "'cf':'central african republic','ao':'angola','ga':'gabon','et':'ethiopia','gn':'guinea',"
    "'gm':'gambia','zw':'zimbabwe','cv':'cape verde','gh':'ghana','rw':'rwanda','tz':'tanzania',"
    "'cm':'cameroon','na':'namibia','ne':'niger','ng':'nigeria','tn':'tunisia','lr':'liberia',"
    "'ls':'lesotho','tg':'togo','td':'chad','er':'eritrea','ly':'libya','bf':'burkina faso',"
    "'dj':'djibouti','sl':'sierra leone','bi':'burundi','bj':'benin','za':'south africa',"
    "'bw':'botswana','dz':'algeria','sz':'eswatini','mg':'madagascar','ma':'morocco','ke':'kenya',"
    "'ml':'mali','km':'comoros','st':'sao tome and principe','mu':'mauritius','mw':'malawi',"
    "'so':'somalia','sn':'senegal','mr':'mauritania','sc':'seychelles','ug':'uganda','sd':'sudan',"
    "'mz':'mozambique'},"
    "'asia':{'mn':'mongolia','cn':'china','af':'afghanistan','am':'armenia','vn':'vietnam',"
    "'ge':'georgia','in':'india','az':'azerbaijan','id':'indonesia','ru':'russia','la':'laos',"
    "'tw':'taiwan','tr':'turkey','lk':'sri lanka','tm':'turkmenistan','tj':'tajikistan',"
    "'pg':'papua new guinea','th':'thailand','np':'nepal','pk':'pakistan','ph':'philippines',"
    "'bd':'bangladesh','ua':'ukraine','bn':'brunei','jp':'japan','bt':'bhutan','hk':'hong kong',"
    "'kg':'kyrgyzstan','uz':'uzbekistan','mm':'myanmar','sg':'singapore','mo':'macao',"
    "'kh':'cambodia','kr':'south korea','mv':'maldives','kz':'kazakhstan','my':'malaysia'},"
    "'north america':{'gt':'guatemala','ag':'antigua and barbuda','vg':'british virgin islands',"
    "'ai':'anguilla','vi':'united states virgin islands','ca':'canada','gd':'grenada','aw':'aruba',"
    "'cr':'costa rica','cu':'cuba','pr':'puerto rico','ni':'nicaragua','tt':'trinidad and tobago',"
    "'gp':'guadeloupe','pa':'panama','do':'dominican republic','dm':'dominica','bb':'barbados',"
    "'ht':'haiti','jm':'jamaica','hn':'honduras','bs':'bahamas','bz':'belize','sx':'sint maarten',"
    "'sv':'el salvador','us':'united states','mq':'martinique','ms':'montserrat',"
    "'ky':'cayman islands','mx':'mexico'},"
    "'south america':{'py':'paraguay','co':'colombia','ve':'venezuela','cl':'chile','sr':'suriname',"
    "'bo':'bolivia','ec':'ecuador','gf':'french guiana','ar':'argentina','gy':'guyana','br':'brazil',"
    "'pe':'peru','uy':'uruguay','fk':'falkland islands'},"
    "'middle east':{'om':'oman','lb':'lebanon','iq':'iraq','ye':'yemen','ir':'iran','bh':'bahrain',"
    "'sy':'syria','qa':'qatar','jo':'jordan','kw':'kuwait','il':'israel','ae':'united arab emirates',"
    "'sa':'saudi arabia'}}";

UserLocationIP::UserLocationIP(engine::Behaviour* routineRunner, persistence::IJsonService& json, std::string_view host,
                               const engine::WebRequest::Options& requestOptions)
    : REQUEST_INFO_URL(ServiceHostsConfig::JoinUrl(host, REQUEST_INFO_PATH)),
      m_RoutineRunner(routineRunner),
      m_RequestOptions(requestOptions),
      m_Jsoner(json) {
  // The table goes through the same JSON service as the web answers, so that service has to accept
  // its single-quoted strings. If it does not, m_RegionDB stays empty, GetRegion returns an empty
  // string for every country and IsRegionGDPR is false.
  if (auto table = ReadRegionTable(COUNTRY_REGION_DB)) {
    m_RegionDB = std::move(*table);
  } else {
    engine::Debug::LogError("UserLocationIP: the region table does not read as JSON; every region is empty");
  }
}

std::optional<UserLocationIP::RegionTable> UserLocationIP::ReadRegionTable(std::string_view text) {
  // Read as a JSON value first: its objects keep the members in text order, which decides
  // the region of a country listed twice.
  const std::optional<engine::Json> root = m_Jsoner.FromJson<engine::Json>(text);
  // One entry of the wrong shape rejects the whole table, here and in the checks below, so a
  // caller gets either the full table or nothing.
  if (!root || !root->is_object()) return std::nullopt;
  RegionTable table;
  for (const auto& [region, countries] : root->items()) {
    if (!countries.is_object()) return std::nullopt;
    // The reference stays valid through the inner loop because the vector grows only here, once
    // per region.
    auto& entry = table.emplace_back(region, std::map<std::string, std::string>{});
    for (const auto& [code, name] : countries.items()) {
      if (!name.is_string()) return std::nullopt;
      // emplace leaves an existing key alone, so a code that came up twice within one region would
      // keep its first name.
      entry.second.emplace(code, name.get<std::string>());
    }
  }
  return table;
}

// The waiting routines run on the runner but use this object's members, so they have to be stopped
// before those members go.
UserLocationIP::~UserLocationIP() {
  for (const engine::RoutineHandle handle : m_Requests) engine::Routines::Stop(handle);
}

// The callback gets false at once when there is no runner; otherwise it is called when the request
// has finished. The last known country stays readable while a new request is under way.
void UserLocationIP::RequestInfo(std::function<void(bool)> callback) {
  if (!m_RoutineRunner) {
    engine::Debug::LogError("UserLocationIP: no routine runner to carry the request");
    if (callback) callback(false);
    return;
  }
  // Drops the handles of routines that have ended, which leaves the destructor only the later ones
  // to stop.
  std::erase_if(m_Requests, [](engine::RoutineHandle handle) { return !engine::Routines::IsRunning(handle); });
  m_Requests.push_back(m_RoutineRunner->StartRoutine(RequestRoutine(std::move(callback))));
}

engine::Routine UserLocationIP::RequestRoutine(std::function<void(bool)> callback) {
  const engine::WebRequest request = engine::WebRequest::Get(REQUEST_INFO_URL, m_RequestOptions);
  // The routine gives way to the game until the request is done. The request is a local of the
  // coroutine, so the captured reference remains valid across the wait.
  co_await engine::WaitUntil{[&request] { return request.IsDone(); }};
  const bool result = ReadAnswer(request.Error(), request.Text());
  if (callback) callback(result);
}

bool UserLocationIP::ReadAnswer(const std::string& error, const std::string& text) {
  if (!error.empty()) {
    engine::Debug::Log("Error get location info: " + error);
    return false;
  }
  engine::Debug::Log(text);
  // Parsed into a separate value first, so that an unreadable answer leaves the country from an
  // earlier request in place.
  std::optional<CountryInfoIP> info = m_Jsoner.FromJson<CountryInfoIP>(text);
  if (!info) return false;
  m_Info = std::move(*info);
  return true;
}

std::string UserLocationIP::GetAddressInfo() const { return m_Info.ipAddress; }

std::string UserLocationIP::GetCountryName() const { return m_Info.countryName; }

std::string UserLocationIP::GetCountryCode() const { return m_Info.countryCode; }

// Walks the regions in table order and returns the first that lists the code. For example, "DE"
// becomes "de", which stands under both 'gdpr' and 'europe', and gives "gdpr"; "AM" stands under
// 'europe' and 'asia' and gives "europe". A code that no region lists gives an empty string.
std::string UserLocationIP::GetRegion() const {
  if (m_Info.countryCode.empty()) return {};
  std::string code = m_Info.countryCode;
  // The table's keys are lower case, so the service may send the code in either case. The lambda
  // takes an unsigned char because std::tolower is undefined for negative values other than EOF.
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [region, countries] : m_RegionDB) {
    if (countries.contains(code)) return region;
  }
  return {};
}

// Relies on 'gdpr' being the first region in the table: if 'europe' came before it, GetRegion
// would answer "europe" for the countries listed in both, and this would be false for them. An
// unknown country also counts as outside.
bool UserLocationIP::IsRegionGDPR() const { return GetRegion() == "gdpr"; }

const UserLocationIP::RegionTable& UserLocationIP::RegionDB() const { return m_RegionDB; }

void to_json(engine::Json& json, const UserLocationIP::CountryInfoIP& info) {
  json = engine::Json::object();
  json["ipAddress"] = info.ipAddress;
  json["countryCode"] = info.countryCode;
  json["countryName"] = info.countryName;
  json["region"] = info.region;
}

// The region read here is the service's own wording; GetRegion does not use it and answers from
// the built-in table instead.
void from_json(const engine::Json& json, UserLocationIP::CountryInfoIP& info) {
  info.ipAddress = JsonTextMember(json, "ipAddress");
  info.countryCode = JsonTextMember(json, "countryCode");
  info.countryName = JsonTextMember(json, "countryName");
  info.region = JsonTextMember(json, "region");
}

}  // namespace services

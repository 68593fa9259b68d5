#pragma once
// The vendor web service. Requests are paths on the vendor server (with an optional "?query");
// a full "http://" or "https://" address is fetched as it is.
//
// The server address is the setting "服务器地址". When it is empty, requests are answered by
// the local service inside the program from shipped data; lancheng-vendor-server answers the
// very same requests over HTTP.
#include <string>
#include <string_view>

namespace lancheng {

inline constexpr std::string_view kServerAddressKey = "服务器地址";
// Where the generation parameter record and the online configuration are delivered.
inline constexpr std::string_view kParameterRecordPath = "/P20111229/canshu.txt";
inline constexpr std::string_view kOnlineConfigPath = "/P20111229/peizhi.txt";

// The answer body as raw bytes; empty on every failure (no server, time-out, error status).
std::string fetch_url_bytes(std::string_view url);

// True when fetching url leaves the program: a full address, or any path while a server is
// configured. Such a fetch may take seconds and belongs off the user-interface thread.
bool fetch_uses_network(std::string_view url);

// The server address in force: the setting, or empty for the local service.
std::string vendor_server_address();
// Overrides the setting for this process (the command line, tests); an empty address means
// the local service. use_setting=true drops the override and reads the setting again.
void set_vendor_server_address(std::string_view address, bool use_setting = false);

// The value of key in an online configuration text ("key=value" lines); empty when absent.
std::string online_config_value(std::string_view config, std::string_view key);

}  // namespace lancheng

#pragma once
// A plain HTTP GET. Every failure (no connection, time-out, an HTTP error status, a scheme
// other than http or https) gives empty bytes.
#include <string>
#include <string_view>

namespace lancheng {

struct HttpTimeouts {
    long connect_ms = 3000;
    long total_ms = 15000;
};

std::string http_get(std::string_view url, HttpTimeouts timeouts = {});

}  // namespace lancheng

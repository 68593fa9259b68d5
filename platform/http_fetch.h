#pragma once
// A plain HTTP GET. Every failure (no connection, time-out, an HTTP error status, a scheme
// other than http or https, an answer larger than kHttpMaxResponseBytes) gives empty bytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace lancheng {

// Far above any real page of the vendor service (the largest is a few hundred KB); a server
// that sends more is broken or hostile, and its answer is dropped as soon as it passes this.
inline constexpr std::size_t kHttpMaxResponseBytes = 4 * 1024 * 1024;

struct HttpTimeouts {
    long connect_ms = 3000;
    long total_ms = 15000;
};

std::string http_get(std::string_view url, HttpTimeouts timeouts = {});

}  // namespace lancheng

/*
 * Performs an HTTP GET through libcurl, which is opened from libcurl.so.4 on first use rather than
 * linked. curl_library binds the seven entry points once and runs global initialisation. http_get
 * configures a fresh easy handle and lets collect gather the body into a string capped at
 * kHttpMaxResponseBytes. It returns an empty string whenever loading, setup or the transfer fails.
 */
#include "platform/http_fetch.h"

#include <curl/curl.h>

#include <mutex>

#include "platform/shared_library.h"

namespace lancheng {
namespace {

// The network client is loaded the first time a request goes out, so a program that answers
// everything from the local service (the default) never pays for loading it and the libraries
// behind it.
struct Curl {
    CURLcode (*global_init)(long) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;
    bool loaded = false;
};

const Curl& curl_library() {
    // The function-local static is initialised once, even with concurrent first callers. If the
    // library or a symbol is missing, or global init fails, loaded stays false and every later
    // request returns empty without retrying.
    static const Curl curl = [] {
        Curl c;
        const SharedLibrary library("libcurl.so.4");
        if (!library.loaded()) return c;
        c.loaded = library.bind("curl_global_init", c.global_init) &&
                   library.bind("curl_easy_init", c.easy_init) &&
                   library.bind("curl_easy_setopt", c.easy_setopt) &&
                   library.bind("curl_easy_perform", c.easy_perform) &&
                   library.bind("curl_easy_cleanup", c.easy_cleanup) &&
                   library.bind("curl_slist_append", c.slist_append) &&
                   library.bind("curl_slist_free_all", c.slist_free_all);
        if (c.loaded) c.loaded = c.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        return c;
    }();
    return curl;
}

// Returning less than was given makes curl stop with a write error: the answer is too large.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const std::size_t n = size * count;
    // body never exceeds the cap, so the subtraction cannot underflow, and comparing with the
    // remaining room avoids overflowing size() + n. For example, 10 bytes short of the cap, a
    // 16-byte chunk returns 0.
    if (n > kHttpMaxResponseBytes - body->size()) return 0;
    body->append(data, n);
    return n;
}

}  // namespace

std::string http_get(std::string_view url, HttpTimeouts timeouts) {
    const Curl& c = curl_library();
    if (!c.loaded) return {};
    CURL* curl = c.easy_init();
    if (curl == nullptr) return {};
    std::string body;
    // A string_view need not be NUL-terminated, so this copy supplies c_str().
    const std::string address(url);
    curl_slist* headers = nullptr;
    headers = c.slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
    headers = c.slist_append(headers, "Connection: close");
    c.easy_setopt(curl, CURLOPT_URL, address.c_str());
    c.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Only http and https are accepted, both for the first request and for any of the at most five
    // redirects.
    c.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    c.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    c.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    c.easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    c.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    c.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeouts.connect_ms);
    c.easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeouts.total_ms);
    // A status of 400 or above makes easy_perform fail instead of returning the error page.
    // MAXFILESIZE lets curl refuse an answer whose announced size is over the cap.
    c.easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    c.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kHttpMaxResponseBytes));
    c.easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    c.easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    const CURLcode rc = c.easy_perform(curl);
    c.slist_free_all(headers);
    c.easy_cleanup(curl);
    // Partial data from a failed or aborted transfer is discarded, so only a complete body or
    // nothing is returned.
    if (rc != CURLE_OK) body.clear();
    return body;
}

}  // namespace lancheng

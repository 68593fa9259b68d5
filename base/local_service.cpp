/*
 * Keeps a process-wide route table, guarded by a mutex, that maps request paths to answer
 * functions, with the online configuration route built in. local_service_answer splits a request
 * at the first '?' and percent-decodes the path. It then picks the exact route or the longest
 * matching prefix under the lock, and calls the chosen answer after releasing it. Helpers decode
 * query values, wrap bodies in a GBK page and strip trailing line ends from shipped data files.
 */
#include "base/local_service.h"

#include <mutex>
#include <string>
#include <vector>

#include "base/vendor_service.h"
#include "platform/data_access.h"

namespace lancheng {
namespace {

struct Route {
    std::string path;  // exact path, or a prefix when it ends in "/"
    LocalAnswer answer;
};

std::string online_config(std::string_view, std::string_view) {
    return std::string(embedded_data("base/online_config.txt"));
}

struct RouteTable {
    std::mutex mutex;
    // The built-in online configuration answer returns the embedded file whatever path or query it
    // gets; registering the same path later replaces it.
    std::vector<Route> routes{{std::string(kOnlineConfigPath), online_config}};
};

RouteTable& route_table() {
    // A function-local static, so the table is built on first use regardless of the order in which
    // other static initialisation runs.
    static RouteTable table;
    return table;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percent_decode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A '%' is decoded only when two hex digits follow; otherwise it is copied as is. Example:
        // "%B4%A6" gives the bytes 0xB4 0xA6, while "%4" stays "%4".
        if (s[i] == '%' && i + 2 < s.size() && hex_value(s[i + 1]) >= 0 &&
            hex_value(s[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hex_value(s[i + 1]) * 16 + hex_value(s[i + 2])));
            i += 2;
        } else if (s[i] == '+') {
            out.push_back(' ');
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

}  // namespace

void register_local_route(std::string_view path, LocalAnswer answer) {
    RouteTable& table = route_table();
    std::lock_guard lock(table.mutex);
    for (Route& route : table.routes) {
        // Paths are compared as stored text, so "a" and "a/" are separate routes.
        if (route.path == path) {
            route.answer = answer;
            return;
        }
    }
    table.routes.push_back({std::string(path), answer});
}

std::vector<std::string> local_route_paths() {
    RouteTable& table = route_table();
    std::lock_guard lock(table.mutex);
    std::vector<std::string> paths;
    for (const Route& route : table.routes) paths.push_back(route.path);
    return paths;
}

std::string local_page(std::string_view title, std::string_view body) {
    std::string html =
        "<html lang=\"zh-cn\"><head><meta http-equiv=\"Content-Type\" "
        "content=\"text/html; charset=gb2312\"><title>";
    html += title;
    html += "</title></head><body>";
    html += body;
    html += "</body></html>";
    return html;
}

std::string shipped_record(std::string_view name) {
    std::string text(embedded_data(name));
    // Data files end with a line end for the editor's sake; the record itself does not.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

std::string query_value(std::string_view query, std::string_view key) {
    while (!query.empty()) {
        // Items are split at '&' and each key is decoded before comparing, so the first matching
        // key wins and a key without '=' gives an empty value. Example: query "a=1&b=x%20y" with
        // key "b" gives "x y".
        const std::size_t amp = query.find('&');
        const std::string_view item = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        const std::size_t eq = item.find('=');
        if (percent_decode(item.substr(0, eq)) == key)
            return eq == std::string_view::npos ? std::string{}
                                                : percent_decode(item.substr(eq + 1));
    }
    return {};
}

std::string local_service_answer(std::string_view request) {
    const std::size_t q = request.find('?');
    const std::string decoded_path = percent_decode(request.substr(0, q));
    const std::string_view path = decoded_path;
    const std::string_view query =
        q == std::string_view::npos ? std::string_view{} : request.substr(q + 1);
    LocalAnswer answer = nullptr;
    {
        // An exact path wins; otherwise the longest prefix that matches.
        RouteTable& table = route_table();
        std::lock_guard lock(table.mutex);
        std::size_t best = 0;
        for (const Route& route : table.routes) {
            // An exact match breaks out at once, overriding any prefix chosen earlier. Among
            // prefixes, a later one replaces the choice only when it is strictly longer, so of
            // equal lengths the earliest registered wins.
            const bool prefix = !route.path.empty() && route.path.back() == '/';
            if (!prefix && path == route.path) {
                answer = route.answer;
                break;
            }
            if (prefix && path.starts_with(route.path) && route.path.size() > best) {
                best = route.path.size();
                answer = route.answer;
            }
        }
    }
    // The answer runs after the lock is released, so a slow answer does not hold up other lookups.
    return answer ? answer(path, query) : std::string{};
}

}  // namespace lancheng

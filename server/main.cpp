// lancheng-vendor-server: answers the vendor service requests over HTTP on 127.0.0.1 from the
// same shipped data as the local service inside the program.
#include <httplib.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <csignal>
#include <iostream>

#include "base/data_directory.h"
#include "base/local_service.h"
#include "wiring/local_routes.h"

namespace {
constexpr std::size_t kWorkers = 64;
constexpr std::chrono::seconds kReadTimeout{2};
constexpr std::chrono::seconds kWriteTimeout{5};
constexpr time_t kIdleTimeoutSeconds = 1;
constexpr std::size_t kRequestsPerConnection = 100;
constexpr std::size_t kMaxRequestBody = 64 * 1024;

httplib::Server* g_server = nullptr;
void on_signal(int) {
    if (g_server) g_server->stop();
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Vendor service for the naming workbench", "lancheng-vendor-server"};
    int port = 8080;
    std::string host = "127.0.0.1";
    app.add_option("--port", port, "TCP port (0: pick a free one and print it)");
    app.add_option("--host", host, "Address to listen on")->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    lancheng::install_local_service();

    httplib::Server server;
    // Bounded connections: a client that sends nothing, or sends slowly, gives its worker back
    // after a short wait, and there are enough workers that a few such clients never hold up
    // the others. Requests are only GETs of small pages; a body is never needed.
    server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    server.set_read_timeout(kReadTimeout);
    server.set_write_timeout(kWriteTimeout);
    server.set_keep_alive_timeout(kIdleTimeoutSeconds);
    server.set_keep_alive_max_count(kRequestsPerConnection);
    server.set_payload_max_length(kMaxRequestBody);
    server.Get(".*", [](const httplib::Request& req, httplib::Response& res) {
        const std::string answer = lancheng::local_service_answer(req.target);
        if (answer.empty()) {
            res.status = 404;
            return;
        }
        const bool page = req.path.ends_with(".htm") || req.path.ends_with(".asp");
        res.set_content(answer, page ? "text/html; charset=gb2312" : "text/plain; charset=gb2312");
    });

    g_server = &server;
    std::signal(SIGINT, on_signal);
    std::signal(SIGTERM, on_signal);
    if (port == 0) {
        port = server.bind_to_any_port(host);
        if (port < 0) {
            std::cerr << "cannot listen on " << host << "\n";
            return 1;
        }
        std::cout << port << std::endl;
        return server.listen_after_bind() ? 0 : 0;
    }
    if (!server.bind_to_port(host, port)) {
        std::cerr << "cannot listen on " << host << ":" << port << "\n";
        return 1;
    }
    std::cout << port << std::endl;
    server.listen_after_bind();
    return 0;
}

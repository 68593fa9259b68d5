// lancheng-vendor-server: answers the vendor service requests over HTTP on 127.0.0.1 from the
// same shipped data as the local service inside the program.
#include <httplib.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "base/data_directory.h"
#include "base/local_service.h"
#include "wiring/local_routes.h"

namespace {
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

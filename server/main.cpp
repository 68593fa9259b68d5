// lancheng-vendor-server: answers the vendor service requests over HTTP on 127.0.0.1 from the
// same shipped data as the local service inside the program.
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "base/local_service.h"
#include "server/http_server.h"
#include "wiring/local_routes.h"

namespace {
// Set only after bind succeeds, just before the handlers are installed, so the handler never sees
// a server that is not listening.
lancheng::server::HttpServer* g_server = nullptr;
// Handler for SIGINT and SIGTERM; it asks the running server to stop.
void on_signal(int) {
    if (g_server) g_server->stop();
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Vendor service for the naming workbench", "lancheng-vendor-server"};
    // The default port is 8080. With 0 the server picks a free port, and bind reports it below.
    int port = 8080;
    std::string host = "127.0.0.1";
    lancheng::server::HttpLimits limits;
    limits.workers = 16;
    app.add_option("--port", port, "TCP port (0: pick a free one and print it)");
    app.add_option("--host", host, "Address to listen on")->capture_default_str();
    app.add_option("--workers", limits.workers, "Threads answering requests")
        ->capture_default_str()
        ->check(CLI::Range(1, 256));
    // The timeouts are parsed as plain millisecond counts so CLI11 can range-check them (1 ms to
    // one hour). The defaults come from HttpLimits, and the values are copied back into limits
    // after parsing.
    long long idle_ms = limits.idle_timeout.count(), write_ms = limits.write_timeout.count();
    app.add_option("--idle-timeout", idle_ms, "Milliseconds a connection may wait for a request")
        ->capture_default_str()
        ->check(CLI::Range(1LL, 3600000LL));
    app.add_option("--write-timeout", write_ms,
                   "Milliseconds a client may take nothing of its answers before it is dropped")
        ->capture_default_str()
        ->check(CLI::Range(1LL, 3600000LL));
    // On --help or a bad option this returns from main before anything is installed or bound.
    CLI11_PARSE(app, argc, argv);
    limits.idle_timeout = std::chrono::milliseconds(idle_ms);
    limits.write_timeout = std::chrono::milliseconds(write_ms);
    // Installed before the handler below can run, since every request is answered by
    // local_service_answer.
    lancheng::install_local_service();

    lancheng::server::HttpServer server(
        [](const std::string& target) {
            lancheng::server::HttpAnswer a;
            a.body = lancheng::local_service_answer(target);
            if (a.body.empty()) {
                a.status = 404;
                return a;
            }
            // The type is chosen on the path without its query. For example,
            // "/stitlelist2.asp?sname=..." becomes "/stitlelist2.asp", which is sent as HTML. A
            // target with no "?" is used whole, because find returns npos.
            const std::string path = target.substr(0, target.find('?'));
            const bool page =
                path.ends_with(".htm") || path.ends_with(".html") || path.ends_with(".asp");
            a.content_type = page ? "text/html; charset=gb2312" : "text/plain; charset=gb2312";
            return a;
        },
        limits);
    // bind returns the port actually bound, which is the picked one for --port 0, and a negative
    // number on failure.
    const int bound = server.bind(host, port);
    if (bound < 0) {
        std::cerr << "cannot listen on " << host << ":" << port << "\n";
        return 1;
    }
    // endl flushes, so a process that started the server can read the port at once.
    std::cout << bound << std::endl;
    g_server = &server;
    std::signal(SIGINT, on_signal);
    std::signal(SIGTERM, on_signal);
    // With SIGPIPE ignored, writing to a client that has closed fails as a write error instead of
    // ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    server.run();
    return 0;
}

#pragma once
// Puts the program together: every subsystem registers the pages its local service answers.
// Each program (window, command line, server, tests) calls this once before its first fetch.
namespace lancheng {

// Registers the routes of every subsystem; calling it again does nothing.
void install_local_service();

}  // namespace lancheng

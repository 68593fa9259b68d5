// Linked into every window test: the local service answers as it does in the program.
#include <QCoreApplication>

#include "wiring/local_routes.h"

namespace {
void install() {
    lancheng::install_local_service();
}
}  // namespace
Q_COREAPP_STARTUP_FUNCTION(install)

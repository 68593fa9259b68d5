#include "app/workbench.h"

#include <QApplication>
#include <QIcon>
#include <memory>

#include "base/data_directory.h"
#include "base/online_configuration.h"
#include "chars/char_lookup.h"
#include "generation/generation_parameters.h"
#include "numerology/scoring_parameters.h"
#include "platform/file_io.h"
#include "widgets/background_job.h"
#include "widgets/qt_chinese.h"
#include "wiring/local_routes.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

std::function<std::string()> g_startup_fetch;

}  // namespace

void Workbench::setStartupFetch(std::function<std::string()> fetch) {
    g_startup_fetch = std::move(fetch);
}

Workbench::Workbench(QObject* parent) : QObject(parent) {
    // Product identity, data directory and the local service come before anything reads them.
    data_notice_ = establish_data_directory().notice;
    install_local_service();
    make_directories(data_subdirectory());

    // Without a vendor server the shipped record serves.
    auto* startup = new BackgroundJob(this, u"启动任务"_s);
    startup->start([this, fetch = g_startup_fetch](BackgroundJob::Reporter& job) {
        auto parameters = std::make_shared<GenerationParameters>(
            fetch ? parse_generation_parameters(fetch()) : fetch_generation_parameters());
        // The online configuration is fetched here, once, off the window's thread: the score
        // report reads it later and must not wait for a server.
        load_online_configuration();
        std::string kangxi = online_configuration_value("kang");
        job.post([this, parameters, kangxi = std::move(kangxi)] {
            // Published here, on the window's thread, before anything that reads it is enabled.
            set_kangxi_corrections(kangxi);
            set_generation_parameters(*parameters);
            if (parameters->loaded()) set_scoring_parameters(parameters->field(5));
            ready_ = true;
            emit startupFinished();
        });
    });
}

void prepareApplication() {
    // The desktop entry and the icon an install puts into the icon theme.
    QGuiApplication::setDesktopFileName(u"lancheng"_s);
    QApplication::setWindowIcon(QIcon::fromTheme(u"lancheng"_s));
    installQtChinese();
}

}  // namespace lancheng

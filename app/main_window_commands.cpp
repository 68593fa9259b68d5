// The toolbar, the menus and the commands they start.
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

#include "app/main_window.h"
#include "base/settings.h"
#include "base/working_files.h"
#include "generation/result_store.h"
#include "generation/ui/high_score_run_service.h"
#include "generation/ui/result_list_page.h"
#include "knowledge/guide_pages.h"
#include "platform/file_io.h"
#include "platform/launch.h"
#include "tools/ui/combination_page.h"
#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"
#include "widgets/placement.h"
#include "widgets/web_viewer.h"
#include "widgets/window_placement.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

// An empty text means the launch worked; any other text is shown as the error.
void report_launch(QWidget* parent, const std::string& failure) {
    if (!failure.empty()) MessageBox::information(parent, u"错误"_s, fromGbk(failure));
}

// One of our reading pages in a web viewer of its own name.
void open_reading_window(QWidget* parent, const QString& name, const QString& title,
                         std::string_view path) {
    // The viewer gets the object name passed in, which can differ from its title, as with "通用知识查看"
    // and "取名知识".
    WebViewer::open(title, std::string(path), parent)->setObjectName(name);
}

std::string start_text_editor() {
    // The editors are tried in this order. The result is empty on success or a failure text for
    // report_launch.
    return launch_first(
        {"gedit", "gnome-text-editor", "mousepad", "kate", "pluma", "xed", "leafpad", "featherpad"},
        {});
}

}  // namespace

void MainWindow::buildCommands() {
    auto* tools = addToolBar(u"工具条1"_s);
    tools->setObjectName(u"工具条1"_s);
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Toolbar actions get names prefixed with "工具条1.", so they stay distinct from menu actions
    // with the same caption, such as "自选列表" or "退出程序".
    auto add_tool = [&](const QString& caption, auto handler) {
        QAction* a = tools->addAction(caption);
        a->setObjectName(u"工具条1."_s + caption);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    add_tool(u"模式选择"_s, [this] { chooseMode(); });
    add_tool(u"生辰八字"_s, [this] { showPage(Page::Bazi); });
    add_tool(u"名字评分"_s, [this] { showPage(Page::Scoring); });
    add_tool(u"自选列表"_s, [this] { openFavourites(); });
    add_tool(u"新华字典"_s, [this] { openDictionary(); });
    add_tool(u"趣味工具"_s, [this] { showPage(Page::Tools); });
    add_tool(u"退出程序"_s, [this] { close(); });

    auto* quick = menuBar()->addMenu(u"[&C]快速菜单"_s);
    quick->setObjectName(u"快速菜单"_s);
    // Menu actions are named by their caption alone.
    auto add_item = [this](QMenu* menu, const QString& caption, auto handler) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(caption);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    add_item(quick, u"自选列表"_s, [this] { openFavourites(); });
    quick->addSeparator();
    add_item(quick, u"取名知识"_s, [this] {
        open_reading_window(this, u"通用知识查看"_s, u"取名知识"_s, kNamingGuidePath);
    });
    add_item(quick, u"生辰八字"_s, [this] { showPage(Page::Bazi); });
    add_item(quick, u"名字评分"_s, [this] { showPage(Page::Scoring); });
    add_item(quick, u"新华字典"_s, [this] { openDictionary(); });
    add_item(quick, u"育儿知识"_s, [this] {
        open_reading_window(this, u"育儿知识天天读"_s, u"育儿知识天天读"_s, kNewbornGuidePath);
    });
    add_item(quick, u"趣味工具"_s, [this] { showPage(Page::Tools); });
    quick->addSeparator();
    add_item(quick, u"超吉筛选"_s, [this] { openSuperFilter(); });
    quick->addSeparator();
    add_item(quick, u"退出程序"_s, [this] { close(); });

    auto* other = menuBar()->addMenu(u"[&P]其他功能"_s);
    other->setObjectName(u"其他功能"_s);
    add_item(other, u"打印生辰八字"_s, [this] { openBaziPrintWindow(); });
    // The print action is kept so it can be enabled once a classic list has been shown.
    print_names_ = add_item(other, u"打印名字列表"_s, [this] { printClassicList(); });
    add_item(other, u"其他打印"_s, [this] {
        MessageBox::information(this, u"提示"_s,
                                u"需要打印各类文章时,只要在文章上点鼠标右键,就有打印按钮"_s);
    });
    auto* reminders = other->addMenu(u"提醒设置"_s);
    reminders->setObjectName(u"提醒设置"_s);
    // The handler takes the checked state that triggered carries, because the action is made
    // checkable just below.
    high_score_hint_ = add_item(reminders, u"非高分模式时提醒"_s,
                                [this](bool checked) { toggleHighScoreHint(checked); });
    high_score_hint_->setCheckable(true);
    add_item(other, u"修复软件"_s, [this] { askRepair(); });
    other->addSeparator();
    // start_calculator, like start_text_editor, returns the failure text that report_launch shows.
    add_item(other, u"计算器"_s, [this] { report_launch(this, start_calculator()); });
    add_item(other, u"记事本"_s, [this] { report_launch(this, start_text_editor()); });

    auto* customs = menuBar()->addMenu(u"[&M]民俗知识"_s);
    customs->setObjectName(u"民俗知识"_s);
    add_item(customs, u"生日对应星座"_s, [this] { showStarSignTable(); });

    auto* help = menuBar()->addMenu(u"[&A]帮助"_s);
    help->setObjectName(u"帮助"_s);
    add_item(help, u"使用说明"_s, [this] {
        // Help's "使用说明" opens the same guide, under the same viewer name, as the quick menu's
        // "取名知识".
        open_reading_window(this, u"通用知识查看"_s, u"取名知识"_s, kNamingGuidePath);
    });
    add_item(help, u"关于"_s,
             [this] { open_reading_window(this, u"关于"_s, u"关于"_s, kAboutPath); });
}

void MainWindow::chooseMode() {
    // Leaving for mode choice pauses the high-score run. A running combination generation is
    // stopped and its list cleared. That page may not be built yet, hence the null check.
    high_score_run_->pause();
    if (combination_page_ && combination_page_->isRunning()) {
        combination_page_->stopGeneration();
        combination_page_->model()->clear();
    }
    showPage(Page::Naming);
    // The progress bar and both count panes are cleared, and the older generate button shows
    // again.
    progress_->hide();
    setStatus(StatusPane::Progress, QString());
    setStatus(StatusPane::Count, QString());
    generate_old_->show();
}

void MainWindow::toggleHighScoreHint(bool checked) {
    // The value is written as soon as it is toggled, not by saveSettings at close.
    settings_write_checked("二字名提示模式", checked);
}

void MainWindow::askRepair() {
    // Declining the question leaves everything as it was.
    if (!MessageBox::question(this, u"询问"_s,
                              u"当软件发生错误时,使用此选项可检测修复软件,是否使用？"_s))
        return;
    showRepairWindow();
}

void MainWindow::showRepairWindow() {
    auto* dialog = new QDialog(this);
    dialog->setObjectName(u"检测修复软件"_s);
    dialog->setWindowTitle(u"检测修复软件"_s);
    // The dialog deletes itself when closed, so each repair opens a new one.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    setDesignSize(dialog, 320, 120);
    auto* repair = new QPushButton(u"修复高分模式数据库"_s, dialog);
    repair->setObjectName(u"修复高分模式数据库"_s);
    // The button is centred horizontally in the 320-wide design size: (320 - 200) / 2 = 60.
    repair->setGeometry(60, 40, 200, 36);
    connect(repair, &QPushButton::clicked, dialog, [this, dialog] {
        // The store of the query the inputs describe now; a damaged store is rebuilt by the
        // next high-score run of that query. The program then ends (saving its inputs as
        // always), so no run keeps working on the deleted store.
        delete_result_store(result_store_path(namingInputs()));
        MessageBox::information(this, u"提示"_s, u"修复完成，请重打开软件!"_s);
        // The dialog closes first, then the main window, which goes through closeEvent.
        dialog->close();
        close();
    });
    placeBeside(dialog, this);
    dialog->show();
}

}  // namespace lancheng

/*
 * Builds the save dialog that the exports share, copies an exported GBK text file to another path,
 * and shows ExportBox. ExportBox is a non-blocking dialog with fixed pixel geometry that names the
 * exported file and offers to open it, open its folder or save a copy. The open actions try the
 * desktop's handler first and then the first available program from a list; when both fail, the
 * label gains a hint and the box stays open. A successful copy is recorded, shown in the label and
 * announced by copySaved.
 */
#include "widgets/export_box.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/launch.h"
#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"
#include "widgets/text_file.h"
#include "widgets/window_placement.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kTextFilter = u"文本文件 GBK (*.txt)"_s;
const QString kCsvFilter = u"CSV 文件 UTF-8 (*.csv)"_s;

// Keeps the trailing slash, so /a/b.txt gives /a/; a path without a slash gives ".".
QString folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return fromPath(slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1));
}

QString fileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return fromPath(slash == std::string::npos ? path : path.substr(slash + 1));
}

// The desktop's program for the address, else the first of candidates found on the machine.
bool openWithDesktop(const QString& local_path, const std::vector<std::string>& candidates) {
    // An empty result from launch_first counts as opened; the path is passed to the program as
    // UTF-8.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(local_path))) return true;
    return launch_first(candidates, {path_to_utf8(toPath(local_path))}).empty();
}

}  // namespace

QFileDialog* askSavePath(QWidget* parent, const QString& title, const QString& suggested_name,
                         const QStringList& filters,
                         std::function<void(const QString& path, const QString& filter)> done) {
    // The documents folder first, the home folder when the platform reports none.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    auto* dialog = new QFileDialog(parent, title, folder + u'/' + suggested_name);
    dialog->setObjectName(u"另存为"_s);
    // The dialog is freed once closed, so the returned pointer is good only until then.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(filters);
    // Window-modal with open(), so the call returns at once and done runs later from fileSelected.
    dialog->setWindowModality(Qt::WindowModal);
    placeBeside(dialog, parent);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [dialog, done = std::move(done)](const QString& chosen) {
                         QString path = chosen;
                         const QString filter = dialog->selectedNameFilter();
                         // A name typed without an ending gets the one of the chosen kind.
                         if (QFileInfo(path).suffix().isEmpty()) {
                             // With the filter "CSV 文件 UTF-8 (*.csv)" and the name "list", the
                             // text after '*' up to ')' is appended, giving "list.csv".
                             const qsizetype star = filter.indexOf(u"*."_s);
                             if (star >= 0)
                                 path +=
                                     filter.mid(star + 1, filter.indexOf(u')', star) - star - 1);
                         }
                         done(path, filter);
                     });
    dialog->open();
    return dialog;
}

QString saveTextFileCopy(const std::string& gbk_file, const QString& path) {
    std::string bytes;
    if (!read_file(gbk_file, bytes)) return u"无法读取文件：%1"_s.arg(fromPath(gbk_file));
    // The test ignores case, so "A.CSV" is converted too; any other ending keeps the GBK bytes.
    if (path.endsWith(u".csv"_s, Qt::CaseInsensitive)) bytes = to_utf8(bytes);
    // An empty reason means the write succeeded; the reason is GBK text and is converted for the
    // message.
    const std::string why = write_file_reason(toPath(path), bytes);
    return why.empty() ? QString() : u"无法写入文件：%1（%2）"_s.arg(path, fromGbk(why));
}

ExportBox::ExportBox(const std::string& path, Kind kind, QWidget* parent)
    : QDialog(parent), path_(path), kind_(kind) {
    setObjectName(u"导出完成"_s);
    setWindowTitle(u"提示"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    // Fixed size: the label and button geometries below assume a box 480 pixels wide.
    resize(480, 150);
    setMinimumSize(480, 150);
    text_ = new QLabel(u"导出成功，文件保存在：\n%1"_s.arg(fromPath(path)), this);
    text_->setObjectName(u"说明"_s);
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text_->setGeometry(14, 10, 452, 90);
    auto* open_file = new QPushButton(u"打开文件"_s, this);
    open_file->setObjectName(u"打开文件"_s);
    open_file->setGeometry(14, 108, 100, 30);
    auto* open_folder = new QPushButton(u"打开所在文件夹"_s, this);
    open_folder->setObjectName(u"打开所在文件夹"_s);
    open_folder->setGeometry(120, 108, 120, 30);
    auto* save_as = new QPushButton(u"另存为…"_s, this);
    save_as->setObjectName(u"另存为"_s);
    save_as->setGeometry(246, 108, 100, 30);
    // Only text exports offer a copy; for a PDF the button keeps its place but stays hidden.
    save_as->setVisible(kind == Kind::Text);
    auto* close = new QPushButton(u"关闭"_s, this);
    close->setObjectName(u"关闭"_s);
    close->setGeometry(366, 108, 100, 30);
    close->setDefault(true);
    connect(open_file, &QPushButton::clicked, this, [this] {
        // The box closes only when something opened; otherwise it stays to show the hint.
        if (openFile()) accept();
    });
    connect(open_folder, &QPushButton::clicked, this, [this] {
        if (openFolder()) accept();
    });
    connect(save_as, &QPushButton::clicked, this, [this] { saveAs(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

ExportBox* ExportBox::show(QWidget* parent, const std::string& path, Kind kind) {
    const QString text = u"导出成功，文件保存在：\n%1"_s.arg(fromPath(path));
    // Callers get nullptr when MessageBox::mustShow declines, and nothing is created.
    if (!MessageBox::mustShow(u"提示"_s, text)) return nullptr;
    auto* box = new ExportBox(path, kind, parent);
    placeBeside(box, parent);
    box->open();
    return box;
}

QString ExportBox::text() const {
    return text_->text();
}

void ExportBox::sayNothingOpened(const QString& what) {
    // Rebuilds the label from the export message plus what, replacing any earlier hint or copy
    // line.
    text_->setText(u"导出成功，文件保存在：\n%1\n%2"_s.arg(fromPath(path_), what));
}

bool ExportBox::openFile() {
    bool opened = false;
    if (kind_ == Kind::Text) {
        // tryOpenTextFile reports success with an empty string.
        opened = tryOpenTextFile(path_).isEmpty();
    } else {
        // The desktop's handler first, then the listed viewers in order.
        opened = openWithDesktop(fromPath(path_), {"xdg-open", "evince", "okular", "atril",
                                                   "qpdfview", "zathura", "mupdf"});
    }
    if (!opened)
        sayNothingOpened(u"这台电脑上没有找到能打开它的程序，可以在所在文件夹里找到它。"_s);
    return opened;
}

bool ExportBox::openFolder() {
    const bool opened = openWithDesktop(
        folderOf(path_), {"xdg-open", "nautilus", "thunar", "dolphin", "pcmanfm", "caja", "nemo"});
    if (!opened) sayNothingOpened(u"这台电脑上没有找到文件管理器，请按上面的位置去找。"_s);
    return opened;
}

QFileDialog* ExportBox::saveAs() {
    return askSavePath(this, u"另存为"_s, fileNameOf(path_), {kTextFilter, kCsvFilter},
                       [this](const QString& path, const QString&) {
                           // The copy is always made from the exported file, never from an earlier
                           // copy.
                           const QString problem = saveTextFileCopy(path_, path);
                           if (!problem.isEmpty()) {
                               // On failure the recorded copy and the label stay as they were.
                               MessageBox::information(this, u"错误"_s, problem);
                               return;
                           }
                           saved_copy_ = path;
                           text_->setText(u"导出成功，文件保存在：\n%1\n另存了一份：%2"_s.arg(
                               fromPath(path_), path));
                           emit copySaved(path);
                       });
}

}  // namespace lancheng

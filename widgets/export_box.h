#pragma once
// After an export: one box that says where the file is and offers "打开文件", "打开所在文件夹" and
// "另存为…", so a parent finds the list without knowing the data folder; and the save dialog the
// exports and the PDF output share.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

class QFileDialog;
class QLabel;
class QPushButton;

namespace lancheng {

// Opens Qt's save dialog (window-modal, not blocking) in the user's documents folder with
// suggested_name and filters ("文本文件 (*.txt)"); done(path, chosen filter) runs when the user
// picks a file. The dialog is named "另存为" and deletes itself.
QFileDialog* askSavePath(QWidget* parent, const QString& title, const QString& suggested_name,
                         const QStringList& filters,
                         std::function<void(const QString& path, const QString& filter)> done);

// Writes a copy of a GBK text file to path: the same bytes, or UTF-8 when path ends in ".csv".
// Empty on success, else what went wrong.
QString saveTextFileCopy(const std::string& gbk_file, const QString& path);

class ExportBox : public QDialog {
    Q_OBJECT
  public:
    enum class Kind { Text, Pdf };

    // Says "已导出到：" + path. For a text file "另存为…" offers a copy (GBK text or UTF-8 .csv);
    // a PDF the user placed already has no "另存为…".
    ExportBox(const std::string& path, Kind kind, QWidget* parent = nullptr);

    // The box after an export, shown without blocking (it deletes itself when closed). It is
    // recorded as a "提示" message box, and not shown when MessageBox answers boxes itself.
    static ExportBox* show(QWidget* parent, const std::string& path, Kind kind = Kind::Text);

    // The actions of the three buttons. The open actions return false when no program opened
    // the file or folder; the box then says the export succeeded and where the file is.
    bool openFile();
    bool openFolder();
    QFileDialog* saveAs();

    QString text() const;
    // The path of the last copy "另存为…" wrote; empty until one was written.
    const QString& savedCopy() const { return saved_copy_; }

  signals:
    void copySaved(const QString& path);

  private:
    void sayNothingOpened(const QString& what);

    std::string path_;
    Kind kind_;
    QLabel* text_ = nullptr;
    QString saved_copy_;
};

}  // namespace lancheng

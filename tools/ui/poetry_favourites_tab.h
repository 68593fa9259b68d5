#pragma once
// The poetry window's third tab, "⊿自选列表": the names saved from poems with their score,
// source poem and excerpt; export, delete, clear, and the scoring report of the selected name.
// A double-click shows the poem the name came from in the browser.
#include <QWidget>
#include <string>

#include "tools/poetry_favourites_access.h"

class QPushButton;
class QTreeWidget;

namespace lancheng {

class PoetryFavouritesTab : public QWidget {
    Q_OBJECT
  public:
    // surname: whose saved names are listed (GBK, without blanks).
    explicit PoetryFavouritesTab(std::string surname, QWidget* parent = nullptr);

    // The store the tab lists (the tab does not own it; null lists nothing).
    void setStore(PoetryFavouritesAccess* store);
    // Lists the demonstration rows, a separator after them, then the surname's rows.
    void reload();

  signals:
    // "查看选中名字的综合评述" for the selected name (full name as listed).
    void reviewRequested(const QString& name);

  private:
    void exportNames();
    void deleteSelected();
    void clearAll();
    void openSource(int id);

    std::string surname_;
    PoetryFavouritesAccess* store_ = nullptr;
    QTreeWidget* list_ = nullptr;    // "超级列表框3"
    QPushButton* review_ = nullptr;  // "按钮2"
};

}  // namespace lancheng

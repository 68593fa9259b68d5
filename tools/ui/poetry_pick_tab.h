#pragma once
// The poetry window's first tab, "选取诗词": ① the poets with a search box, ② the chosen poet's
// poems (or the poems a filter found), ③ the poem itself, and ④ the button that takes it over.
// The tab shows what the window hands it and says by signals what the user picked.
#include <QWidget>
#include <string>
#include <vector>

#include "tools/poetry_naming.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace lancheng {

class HtmlView;

class PoetryPickTab : public QWidget {
    Q_OBJECT
  public:
    explicit PoetryPickTab(QWidget* parent = nullptr);

    // The poet search text (GBK); empty while the grey placeholder "李白" stands in the box.
    std::string searchText() const;
    // The filter's characters (GBK, trimmed).
    std::string filterText() const;

    void showPoets(const std::vector<std::string>& poets);
    // Replaces the poem list, numbered from 1; the list is enabled again.
    void showPoems(const std::vector<PoemListEntry>& poems);
    // Empties the poem list and disables it while a poet's poems are fetched.
    void awaitPoems();
    // Shows a page file in the poem view; ready enables ④.
    void showPage(const std::string& path, bool ready);
    void focusPoets();

  signals:
    void searchRequested();
    void filterRequested();
    void poetChosen(const QString& poet);
    // A poem with an id above 0 was chosen (both texts as the list shows them).
    void poemChosen(const QString& id, const QString& title);
    void usePoemRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* poet_search_ = nullptr;  // "编辑框1"
    QTreeWidget* poets_ = nullptr;      // "超级列表框xp1"
    QTreeWidget* poems_ = nullptr;      // "超级列表框xp2"
    HtmlView* view_ = nullptr;          // "超文本浏览框1"
    QPushButton* use_poem_ = nullptr;   // "按钮5"
    QLineEdit* filter_text_ = nullptr;  // "编辑框2"
};

}  // namespace lancheng

#pragma once
// The window "查看各名字属性": the names of the classic list 25 to a page with their pinyin,
// strokes and elements and an "加入自选" link each, and on its second tab the favourites with a
// "删除自选" link each.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "favourites/favourites_store.h"
#include "generation/naming_inputs.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace lancheng {

class BackgroundJob;
class DictionaryWindow;
class FavouriteNotice;
class HtmlView;
class ReadAloudButton;
struct AttributePage;

class NameAttributesWindow : public QWidget {
    Q_OBJECT
  public:
    // names_text is the classic list text as the classic page shows it; the surname and sex
    // come from inputs, all taken now. Builds page 1 on a worker thread. Show it maximised.
    NameAttributesWindow(const NamingInputs& inputs, std::string names_text,
                         QWidget* parent = nullptr);
    ~NameAttributesWindow() override;

    int currentPage() const { return page_; }
    int pageCount() const { return page_count_; }
    // True while a page is being built.
    bool building() const { return building_; }
    // Builds page p (1-based) on a worker thread; ignored while another build runs.
    void buildPage(int p);
    // The link handling of the two views, as a click on address does.
    void followAllNamesLink(const QString& address);
    void followFavouritesLink(const QString& address);
    DictionaryWindow* dictionary() const { return dictionary_; }
    ReadAloudButton* readAloudButton() const { return read_aloud_; }

  signals:
    // A page was built and shown.
    void pageBuilt(int page);
    // The favourites of this surname and sex changed.
    void favouritesChanged();

  private:
    void pageReady(const AttributePage& page);
    void tabChanged(int index);
    void refreshFavourites();
    void openDictionary(const QString& character);

    FavouritesStore store_;
    std::vector<std::string> names_;
    int page_ = 1;
    int page_count_ = 0;
    bool page_list_filled_ = false;
    bool building_ = false;
    QString page_caption_;

    QTabWidget* tabs_ = nullptr;
    HtmlView* names_view_ = nullptr;
    HtmlView* favourites_view_ = nullptr;
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
    QComboBox* page_list_ = nullptr;
    FavouriteNotice* notice_ = nullptr;  // "透明标签4"
    ReadAloudButton* read_aloud_ = nullptr;
    QPointer<DictionaryWindow> dictionary_;
    BackgroundJob* job_ = nullptr;  // builds the pages
};

}  // namespace lancheng

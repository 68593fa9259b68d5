#pragma once
// The window "自选诗词取名": pick a poet and a poem from the shipped corpus, tick the characters
// that may appear in a name, generate every ordered pair after the surname, score them and keep
// the chosen names in the poetry favourites.
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "generation/naming_inputs.h"
#include "generation/result_list.h"
#include "tools/poetry_favourites_access.h"
#include "widgets/checkup_column.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace lancheng {

class BackgroundJob;

class HtmlView;

class PoetryWindow : public QDialog {
    Q_OBJECT
  public:
    // surname: the main window's surname box (blanks are removed). favourites may be null: the
    // favourites tab then stays empty and saving says the store is not available.
    explicit PoetryWindow(const NamingInputs& inputs, QWidget* parent = nullptr,
                          PoetryFavouritesAccess* favourites = nullptr);
    ~PoetryWindow() override;

    // Gives the window its favourites store (the window does not own it) and reloads the list.
    void setFavourites(PoetryFavouritesAccess* favourites);

    // For tests and the main window: the state after the load timer has run.
    bool loaded() const { return loaded_; }
    bool generating() const;
    const std::string& surname() const { return surname_; }
    const std::string& cleanedText() const { return cleaned_; }

  signals:
    // A generation run finished with this many names.
    void generationFinished(int count);

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void enrolAnchors();
    void loadOnStart();
    void searchPoets();
    void fillPoets(const std::vector<std::string>& poets);
    void poetChosen();
    void loadPoems(const std::string& poet);
    void poemsFetched(const std::string& poet, const std::string& response);
    void poemChosen();
    void showPoem(const std::string& id, const std::string& title);
    void poemFetched(const std::string& page);
    void usePoem();
    void filterPoems();
    void buildGrid();
    void setAllTicked(bool ticked);
    void generate();
    void rowAdded(const std::vector<std::string>& row);
    void showCleanOnly();
    void generationDone(const ReportList& list);
    void nameSelectionChanged();
    void openScoreWindow(QTreeWidgetItem* item);
    void saveFavourite();
    void searchWeb();
    void exportNames();
    void loadFavourites();
    void favouriteSelectionChanged();
    void openFavouriteSource(QTreeWidgetItem* item);
    void exportFavourites();
    void deleteFavourite();
    void clearFavourites();
    void openTutorial();
    void setBusy(QLabel* frame, bool busy);
    void status(const QString& text);

    std::string surname_;
    ChildSex sex_ = ChildSex::Unknown;
    CheckupColumn checkup_;  // the "体检" column of the generated list
    PoetryFavouritesAccess* favourites_ = nullptr;
    bool loaded_ = false;

    // Current poem: raw page, its "<title>" text and the cleaned body.
    std::string poem_page_, poem_title_, cleaned_;
    // What the last generation ran on, for saving.
    std::string generated_source_, generated_text_;

    QTabWidget* tabs_ = nullptr;
    QLineEdit* poet_search_ = nullptr;
    QTreeWidget* poets_ = nullptr;
    QTreeWidget* poems_ = nullptr;
    HtmlView* view_ = nullptr;
    QPushButton* use_poem_ = nullptr;
    QLineEdit* filter_text_ = nullptr;
    QPushButton* filter_ = nullptr;
    QWidget* grid_area_ = nullptr;
    QCheckBox* box_template_ = nullptr;
    QFrame* frame_template_ = nullptr;
    std::vector<QCheckBox*> boxes_;
    std::vector<QFrame*> frames_;
    QLabel* select_all_ = nullptr;
    QLabel* clear_all_ = nullptr;
    QLabel* first_step_hint_ = nullptr;
    QPushButton* generate_ = nullptr;
    QTreeWidget* names_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* web_ = nullptr;
    QPushButton* export_names_ = nullptr;
    QCheckBox* clean_only_ = nullptr;  // "无警告选择框"
    QTreeWidget* favourite_list_ = nullptr;
    QPushButton* export_favourites_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* review_ = nullptr;
    QLabel* tutorial_ = nullptr;
    QLabel* naming_hint_ = nullptr;  // "标签8"
    QLabel* saved_hint_ = nullptr;   // "标签9"
    HtmlView* help_view_ = nullptr;  // "超文本浏览框2"
    QLabel* busy_load_ = nullptr;
    QLabel* busy_generate_ = nullptr;
    QStatusBar* status_ = nullptr;
    QTimer* load_timer_ = nullptr;

    BackgroundJob* job_ = nullptr;  // the names of the ticked characters
    // The newest poem list and poem asked for; an older answer arriving late is ignored.
    quint64 list_request_ = 0;
    quint64 poem_request_ = 0;
};

}  // namespace lancheng

#pragma once
// The window "自选诗词取名": pick a poet and a poem from the shipped corpus, tick the characters
// that may appear in a name, generate every ordered pair after the surname, score them and keep
// the chosen names in the poetry favourites. Each tab is a widget of its own; the window carries
// the work between them: fetching poems, the generation run and saving.
#include <QDialog>
#include <string>
#include <vector>

#include "checkup/name_checkup.h"
#include "generation/naming_inputs.h"
#include "generation/result_list.h"
#include "tools/poetry_favourites_access.h"
#include "tools/poetry_naming.h"

class QLabel;
class QStatusBar;
class QTabWidget;
class QTimer;

namespace lancheng {

class BackgroundJob;
class FavouriteNotice;
class PoetryFavouritesTab;
class PoetryNamingTab;
class PoetryPickTab;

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

  private:
    void buildControls();
    void loadOnStart();
    void searchPoets();
    void loadPoems(const QString& poet);
    void poemsFetched(const std::string& poet, const std::string& response);
    void showPoem(const QString& id, const QString& title);
    void poemFetched(const std::string& page);
    void usePoem();
    void filterPoems();
    void poemsFiltered(const std::vector<PoemListEntry>& poems, const std::string& chars);
    void generate();
    void generationDone(const ReportList& list);
    void openScoreWindow(const QString& name);
    void saveFavourite();
    void setBusy(QLabel* frame, bool busy);
    void status(const QString& text);

    std::string surname_;
    ChildSex sex_ = ChildSex::Unknown;
    PoetryFavouritesAccess* favourites_ = nullptr;
    bool loaded_ = false;

    // Current poem: raw page, its "<title>" text and the cleaned body.
    std::string poem_page_, poem_title_, cleaned_;
    // What the last generation ran on, for saving.
    std::string generated_source_, generated_text_;

    QTabWidget* tabs_ = nullptr;  // "选择夹1"
    PoetryPickTab* pick_ = nullptr;
    PoetryNamingTab* naming_ = nullptr;
    PoetryFavouritesTab* saved_ = nullptr;
    QLabel* busy_load_ = nullptr;      // "外形框1"
    QLabel* busy_generate_ = nullptr;  // "外形框2"
    QStatusBar* status_ = nullptr;     // "状态条1"
    FavouriteNotice* notice_ = nullptr;
    QTimer* load_timer_ = nullptr;

    BackgroundJob* job_ = nullptr;         // the names of the ticked characters
    BackgroundJob* filter_job_ = nullptr;  // the poems holding the filter's characters
    // The newest poem list and poem asked for; an older answer arriving late is ignored.
    quint64 list_request_ = 0;
    quint64 poem_request_ = 0;
};

}  // namespace lancheng

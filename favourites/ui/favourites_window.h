#pragma once
// The window "自选列表": the favourites of the surname and sex with their pinyin, strokes and
// elements, a "删除自选" link per name, clearing, export, print preview, PDF and "读一读".
#include <QPointer>
#include <QWidget>

#include "favourites/favourites_store.h"
#include "generation/naming_inputs.h"

namespace lancheng {

class DictionaryWindow;
class HtmlView;
class ReadAloudButton;

class FavouritesWindow : public QWidget {
    Q_OBJECT
  public:
    // The surname and sex are taken from inputs now. Show it maximised.
    explicit FavouritesWindow(const NamingInputs& inputs, QWidget* parent = nullptr);

    // Reads the list again and shows it with its caption.
    void refresh();
    // The link handling of the view, as a click on address does.
    void followLink(const QString& address);
    HtmlView* view() const { return view_; }
    ReadAloudButton* readAloudButton() const { return read_aloud_; }
    DictionaryWindow* dictionary() const { return dictionary_; }

  signals:
    void favouritesChanged();

  private:
    FavouritesStore store_;
    HtmlView* view_ = nullptr;
    ReadAloudButton* read_aloud_ = nullptr;
    QPointer<DictionaryWindow> dictionary_;
};

}  // namespace lancheng

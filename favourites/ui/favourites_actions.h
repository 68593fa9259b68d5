#pragma once
// What the name-attribute window and the favourites window share: the favourites table, its
// links, clearing, exporting, the print preview and the PDF of the printed list.
#include <QRect>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "widgets/read_aloud.h"

class QPrintPreviewDialog;
class QPushButton;
class QTextDocument;
class QWidget;

namespace lancheng {

class FavouritesStore;
class HtmlView;

// Builds the favourites table (delete links), writes it as "namelist2.htm" in the data
// subdirectory and shows it in view. Returns the number of favourites. A list that cannot be
// read is said in a message box (titled "错误") and shows as empty.
int showFavouritesTable(HtmlView* view, const FavouritesStore& store);

// Routes every link click of view to handler with the address decoded to text; the view itself
// goes nowhere.
void handleLinksItself(HtmlView* view, std::function<void(const QString&)> handler);

// "是否清空自选列表？"; on yes empties the list. True when it was emptied.
bool askAndClearFavourites(QWidget* parent, const FavouritesStore& store);

// "是否同时导出拼音、笔画、五行等属性？", writes "导出列表.txt" and says where it is (ExportBox).
void exportFavourites(QWidget* parent, const FavouritesStore& store);

// Says why a change of the favourites failed (a message box titled "错误").
void showFavouritesFailure(QWidget* parent, const std::string& why);

// The favourites as they print (no links, icons or delete column; the head row on every page),
// set into document anew at each call; returns document.
const QTextDocument* favouritesPrintDocument(QTextDocument* document, const FavouritesStore& store);

// The print preview and the button "导出为PDF…" (at where) of the favourites as they print; the
// preview is window-modal, not blocking, and deletes itself when closed.
QPrintPreviewDialog* previewFavourites(QWidget* parent, const FavouritesStore& store);
QPushButton* addFavouritesPdfButton(QWidget* parent, QRect where, const FavouritesStore& store);

// The favourites as names for "读一读", the store's surname taken as their surname.
std::vector<ReadAloudButton::Name> namesToRead(const std::vector<std::string>& names,
                                               const std::string& surname);

// The pages the attribute windows link to and the two icons, in the data subdirectory.
void writeAttributePageFiles();

}  // namespace lancheng

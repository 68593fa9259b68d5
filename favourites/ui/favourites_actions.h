#pragma once
// What the name-attribute window and the favourites window share: the favourites table, its
// links, clearing, exporting and the print preview.
#include <QString>
#include <functional>
#include <string>

class QPrintPreviewDialog;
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

// "是否同时导出拼音、笔画、五行等属性？", writes "导出列表.txt" and opens it in the text editor.
void exportFavourites(QWidget* parent, const FavouritesStore& store);

// Says why a change of the favourites failed (a message box titled "错误").
void showFavouritesFailure(QWidget* parent, const std::string& why);

// Opens the print preview of what view shows (window-modal, not blocking); the dialog deletes
// itself when closed.
QPrintPreviewDialog* previewPrint(HtmlView* view);

// The pages the attribute windows link to and the two icons, in the data subdirectory.
void writeAttributePageFiles();

}  // namespace lancheng

#pragma once
// Qt's own texts (standard buttons, the context menu of edit boxes, the print and print-preview
// dialogs) in Simplified Chinese, from the translations installed with Qt.

namespace lancheng {

// Loads the Simplified Chinese catalogues into the running application once; false when none
// was found (the texts then stay in English). Call after the QApplication exists.
bool installQtChinese();

}  // namespace lancheng

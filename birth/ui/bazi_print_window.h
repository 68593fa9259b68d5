#pragma once
// The print window of the Eight Characters page.
#include "widgets/report_dialog.h"

namespace lancheng {

class BaziPrintWindow : public ReportDialog {
    Q_OBJECT
  public:
    // Shows the reading page as the last reading wrote it into the data root.
    explicit BaziPrintWindow(QWidget* parent = nullptr);
};

}  // namespace lancheng

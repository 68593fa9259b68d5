#pragma once
// Runs the list filter (filter_result_list) or the restore (restore_query_results) as a
// background job, at most one at a time; the result is handed back on the user-interface thread.
#include <QObject>
#include <memory>
#include <string>

#include "generation/naming_inputs.h"
#include "generation/result_list.h"

namespace lancheng {

class BackgroundJob;

class ListFilterWorker : public QObject {
    Q_OBJECT
  public:
    explicit ListFilterWorker(QObject* parent = nullptr);
    ~ListFilterWorker() override;  // waits for a running job

    bool busy() const;
    // Thins a copy of the list; false (nothing started) while another job still works.
    bool startFilter(ResultList list, std::string surname, RowTest test);
    // Reloads the list from the store of the inputs' query; a run that keeps no rows gives none.
    bool startRestore(NamingInputs inputs);
    // The list the last job produced (moved out).
    ResultList takeList() { return std::move(result_); }

  signals:
    void progress(int percent);
    // Rows of the store loaded so far by a restore: after every 50th and once at the end.
    void loading(int loaded);
    void filterFinished(int left);
    void restoreFinished(int rows);

  private:
    BackgroundJob* job_;
    ResultList result_;
};

}  // namespace lancheng

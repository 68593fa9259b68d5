#pragma once
// Runs the list filter (filter_result_list) or the restore (restore_result_list) as a
// background job, at most one at a time; the result is handed back on the user-interface thread.
#include <QObject>
#include <memory>
#include <string>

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
    // Reloads the list of a run's store; an unstored run (stored_run false) gives no rows.
    bool startRestore(std::string store_path, bool stored_run);
    // The list the last job produced (moved out).
    ResultList takeList() { return std::move(result_); }

  signals:
    void progress(int percent);
    void filterFinished(int left);
    void restoreFinished(int rows);

  private:
    BackgroundJob* job_;
    ResultList result_;
};

}  // namespace lancheng

#pragma once
// Name generation in the main window: the classic run with its progress timer, the choice of
// mode and the generation-character window. The high-score run is a service of its own
// (HighScoreRunService); the controller starts it when its mode is chosen. It owns no widgets
// of the main window: it drives the classic page it asks for (the window builds that page when
// it is first asked) and reports everything else (progress, the page to show) by signals the
// window connects.
#include <QObject>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "generation/classic_list.h"
#include "generation/generation_mode.h"
#include "generation/naming_inputs.h"

class QTimer;
class QWidget;

namespace lancheng {

class BackgroundJob;
class ClassicPage;
class HighScoreRunService;

class GenerationController : public QObject {
    Q_OBJECT
  public:
    // classic is asked for the classic page whenever the controller drives it, inputs for the
    // naming inputs whenever a run starts; dialogs open over dialog_parent.
    GenerationController(std::function<ClassicPage*()> classic, HighScoreRunService* high_score,
                         std::function<NamingInputs()> inputs, QWidget* dialog_parent);
    ~GenerationController() override;

    // The poetry, combination, nickname and English-name windows register what "生成" does for
    // their mode; a mode without a handler is refused with a hint.
    void setModeHandler(GenerationMode mode, std::function<void()> handler);
    // "生成" passed the surname check: starts the chosen mode.
    void startMode(GenerationMode mode);

    // Classic list: the names as shown (generation character in place), their display in
    // "编辑框2", and what it shows.
    const std::string& classicNamesText() const { return classic_.shown_names(); }
    void setClassicNamesText(std::string names) {
        classic_.set_classic_names_text(std::move(names));
    }
    void showClassicList();
    std::string classicListText() const { return classic_.classic_list_text(); }

    // Opens "设置辈份字"; emits generationCharChanged() when it was accepted.
    void editGenerationChar();

  signals:
    void progressChanged(int percent);
    void progressVisible(bool visible);
    void classicPageRequested();
    void highScorePageRequested();
    // A classic run is under way (the naming page's Generate button waits) or has ended.
    void classicRunning(bool running);
    // The classic list is shown: printing it makes sense now.
    void classicListShown();
    void generationCharChanged();

  private:
    void startClassic();
    void classicTick();
    void finishClassic();
    void setProgress(int percent) { emit progressChanged(percent); }
    // The classic page, followed for its list's size from the first time it is asked for.
    ClassicPage* classicPage();

    std::function<ClassicPage*()> classic_source_;
    ClassicPage* classic_page_ = nullptr;
    HighScoreRunService* high_score_;
    std::function<NamingInputs()> inputs_;
    QWidget* dialog_parent_;
    std::map<GenerationMode, std::function<void()>> mode_handlers_;

    ClassicListState classic_;
    QTimer* classic_timer_ = nullptr;
    BackgroundJob* classic_job_ = nullptr;
    std::optional<ClassicListResult> classic_result_;
    int classic_ticks_ = 0;
    bool wrapping_ = false;
};

}  // namespace lancheng

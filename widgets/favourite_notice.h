#pragma once
// The one way a window says it has put a name into the favourites: a short line,
// "已加入自选：林雨萱" or "已在自选中：林雨萱", that stays for two seconds in a place the window
// keeps for it (its status bar, or a slot beside its buttons) and covers nothing. It takes no
// focus and asks for no answer; a failed add is still said in a message box.
#include <QLabel>

class QTimer;

namespace lancheng {

class FavouriteNotice : public QLabel {
    Q_OBJECT
  public:
    static constexpr int kShownMs = 2000;

    // Hidden until it has something to say; from then on wide enough for a four-character name.
    explicit FavouriteNotice(QWidget* parent = nullptr);

    // "已加入自选：" + name when it was added, "已在自选中：" + name when it was there already.
    static QString textFor(bool added, const QString& name);

    // Shows textFor(added, name) for kShownMs; a newer notice replaces an older one and starts
    // the time afresh.
    void say(bool added, const QString& name);

  private:
    QTimer* timer_ = nullptr;
};

}  // namespace lancheng

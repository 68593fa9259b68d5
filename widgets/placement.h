#pragma once
// Controls placed at fixed design coordinates, as every page of the program lays them out; the
// anchoring service keeps them in place when a window changes size.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <utility>

namespace lancheng {

// A child of type T with its object name and geometry; extra arguments go to T's constructor
// before the parent.
template <typename T, typename... Args>
T* placeChild(QWidget* parent, const QString& name, QRect geometry, Args&&... args) {
    T* w = new T(std::forward<Args>(args)..., parent);
    w->setObjectName(name);
    w->setGeometry(geometry);
    return w;
}

inline QLabel* placeLabel(QWidget* parent, const QString& text, QRect geometry,
                          const QString& name = {}) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty()) l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

inline QPushButton* placeButton(QWidget* parent, const QString& name, const QString& caption,
                                QRect geometry) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    return b;
}

// The size a window laid out by design coordinates opens at, which is also its smallest: below
// it the controls it places would leave the window or lie over each other.
inline void setDesignSize(QWidget* window, int width, int height) {
    window->resize(width, height);
    window->setMinimumSize(width, height);
}

// Replaces the items of box with the numbers from..to.
inline void fillNumbers(QComboBox* box, int from, int to) {
    box->clear();
    QStringList items;
    for (int i = from; i <= to; ++i) items << QString::number(i);
    box->addItems(items);
}

}  // namespace lancheng

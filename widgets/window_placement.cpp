/*
 * Centres a window on its opener's frame and clamps the result into the screen's available area.
 * placeBeside measures the opener's frame margins and applies them to the window's client size. It
 * then converts the placed frame back to a client size and position.
 */
#include "widgets/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace lancheng {

QRect placed_beside(const QRect& opener, const QSize& frame_size, const QRect& available) {
    const QSize size = frame_size.boundedTo(available.size());
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(opener.center());
    // QRect::right() is left + width - 1, hence the +1. With available x 0..1919 and width 800,
    // the left edge is clamped into 0..1120.
    placed.moveLeft(
        std::clamp(placed.left(), available.left(), available.right() - size.width() + 1));
    placed.moveTop(
        std::clamp(placed.top(), available.top(), available.bottom() - size.height() + 1));
    return placed;
}

void placeBeside(QWidget* window, QWidget* opener) {
    QWidget* top = opener ? opener->window() : nullptr;
    QScreen* screen = top ? top->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    // The frame a window manager adds, as the opener has it; nothing before the opener shows.
    QMargins frame;
    // Frame margins are only known once the opener is shown; otherwise they stay zero and the
    // client size is placed as the frame.
    if (top && top->isVisible()) {
        const QRect outer = top->frameGeometry();
        const QRect inner = top->geometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    const QRect opener_frame = top ? top->frameGeometry() : available;
    const QRect placed = placed_beside(opener_frame, window->size().grownBy(frame), available);
    const QSize client = placed.size().shrunkBy(frame);
    // The minimum size wins, so a window whose minimum exceeds the available area can still
    // overhang it.
    if (client != window->size()) window->resize(client.expandedTo(window->minimumSize()));
    window->move(placed.topLeft());
}

}  // namespace lancheng

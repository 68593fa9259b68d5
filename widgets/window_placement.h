#pragma once
// Where a window opened from another goes: over the middle of its opener, wholly inside the
// part of the screen windows may use (no part under a panel or past an edge).
#include <QRect>
#include <QSize>

class QWidget;

namespace lancheng {

// The frame of a window whose frame is frame_size, opened from a window whose frame is
// opener: centred on the opener, then moved (and, when larger than available, shrunk) so it
// lies wholly inside available.
QRect placed_beside(const QRect& opener, const QSize& frame_size, const QRect& available);

// Moves window, about to be shown, beside opener's window on the opener's screen; a window
// larger than the screen's available area is made smaller. Call before show() or exec().
void placeBeside(QWidget* window, QWidget* opener);

}  // namespace lancheng

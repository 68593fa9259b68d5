/*
 * Maps anchor style numbers to edge flags, records a control's margins to its parent's client
 * edges at enrolment, and recomputes the control's rectangle from that record alone on each
 * resize.
 */
#include "base/anchor_layout.h"

namespace lancheng {

std::optional<AnchorFlags> anchor_style_flags(int style) {
    switch (style) {
        case 1:
            return AnchorFlags{true, true, true, true};
        case 2:
            return AnchorFlags{true, false, false, true};
        case 3:
            return AnchorFlags{false, false, true, true};
        case 4:
            return AnchorFlags{true, true, false, true};
        case 5:
            return AnchorFlags{true, false, true, true};
        case 6:
            return AnchorFlags{false, true, true, true};
        case 7:
            return AnchorFlags{false, true, true, false};
        default:
            return std::nullopt;
    }
}

AnchorRecord measure_anchor(const AnchorRect& control, int client_width, int client_height,
                            AnchorFlags flags) {
    AnchorRecord r;
    r.left = control.left;
    r.top = control.top;
    // Right and bottom margins are measured from the far edges; for example, a client 400 wide
    // with a control at left 10, width 100, gives right 290.
    r.right = client_width - control.left - control.width;
    r.bottom = client_height - control.top - control.height;
    r.width = control.width;
    r.height = control.height;
    r.flags = flags;
    return r;
}

AnchorRect anchor_layout(const AnchorRecord& record, int client_width, int client_height) {
    AnchorRect out{record.left, record.top, record.width, record.height};
    // Held left and right, the control stretches; held only right, it slides with the right edge.
    // Example: left 10, right 290, client grown to 500 gives width 500 - 10 - 290 = 200.
    if (record.flags.right) {
        if (record.flags.left)
            out.width = client_width - record.left - record.right;
        else
            out.left = client_width - record.width - record.right;
    }
    if (!record.flags.top) {
        // A control not held at the top follows the bottom edge, whatever its bottom flag says.
        out.top = client_height - record.height - record.bottom;
    } else if (record.flags.bottom) {
        // Held top and bottom, the height stretches; held only at top, the height and top stay as
        // recorded.
        out.height = client_height - record.top - record.bottom;
    }
    return out;
}

}  // namespace lancheng

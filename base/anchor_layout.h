#pragma once
// Geometry of the anchoring service: a control enrolled with a style keeps the distances to
// its parent's edges that it had at enrolment. All values are pixels in the parent's client
// coordinates.
#include <optional>

namespace lancheng {

struct AnchorRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const AnchorRect&) const = default;
};

struct AnchorFlags {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    bool operator==(const AnchorFlags&) const = default;
};

// What a control keeps from its enrolment.
struct AnchorRecord {
    int left = 0;    // distance of the control's left edge from the client's left edge
    int top = 0;     // distance of its top edge from the client's top edge
    int right = 0;   // distance of its right edge from the client's right edge
    int bottom = 0;  // distance of its bottom edge from the client's bottom edge
    int width = 0;
    int height = 0;
    AnchorFlags flags;
};

// The flags of styles 1 to 7; nothing for any other style (such a style enrols nothing).
std::optional<AnchorFlags> anchor_style_flags(int style);

// The record of a control at control (client coordinates of its parent) inside a client area
// of client_width x client_height.
AnchorRecord measure_anchor(const AnchorRect& control, int client_width, int client_height,
                            AnchorFlags flags);

// Where the control goes when the client area becomes client_width x client_height. Computed
// from the enrolled record only, so repeated resizes never drift. A window smaller than the
// margins gives a negative width or height, returned as it is.
AnchorRect anchor_layout(const AnchorRecord& record, int client_width, int client_height);

}  // namespace lancheng

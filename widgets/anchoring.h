#pragma once
// The anchoring service for windows laid out by pixel positions: an enrolled control keeps the
// distances to its parent's edges that it had at enrolment, following the parent's size.
#include <QWidget>

#include "base/anchor_layout.h"

namespace lancheng {

// Measures control inside its parent now and stores (or refreshes) its record; from then on
// every resize of the parent moves the control. Styles 1-7; any other style enrols nothing.
// A control without a parent enrols nothing.
void enrol_anchor(QWidget* control, int style);

// The stored record of control, for tests; nothing when it is not enrolled.
std::optional<AnchorRecord> anchor_record_of(const QWidget* control);

}  // namespace lancheng

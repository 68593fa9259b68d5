/*
 * Keeps widgets at the distances from their parent's edges they had when enrolled. enrol_anchor
 * measures a control's geometry against its parent's size into an AnchorRecord. One process-wide
 * service keeps these records and installs one event filter per parent. On each Resize of a
 * parent, the filter recomputes every live control of that parent with anchor_layout and sets its
 * geometry. Records leave when their control is destroyed, and anchor_record_of reads them back.
 */
#include "widgets/anchoring.h"

#include <QEvent>
#include <QPointer>
#include <QSet>
#include <vector>

namespace lancheng {
namespace {

// QPointer members read as null once the widget is destroyed, which the resize filter checks.
struct Enrolment {
    QPointer<QWidget> parent;
    QPointer<QWidget> control;
    AnchorRecord record;
};

class AnchorService : public QObject {
  public:
    static AnchorService& instance() {
        static AnchorService service;
        return service;
    }

    // The distances are measured from the control's current geometry, so the control must already
    // sit where it belongs.
    void enrol(QWidget* control, AnchorFlags flags) {
        QWidget* parent = control->parentWidget();
        const QRect g = control->geometry();
        const AnchorRecord record = measure_anchor({g.x(), g.y(), g.width(), g.height()},
                                                   parent->width(), parent->height(), flags);
        Enrolment* found = find(control);
        // Enrolling the same control again replaces its parent and record instead of adding a
        // second entry.
        if (found) {
            found->parent = parent;
            found->record = record;
        } else {
            enrolments_.push_back({parent, control, record});
            // A destroyed control's record goes with it: a later widget at the same address
            // must not inherit its distances.
            QObject::connect(control, &QObject::destroyed, this, [this, control] {
                std::erase_if(enrolments_, [control](const Enrolment& e) {
                    return e.control.isNull() || e.control.data() == control;
                });
            });
        }
        // Each parent gets the filter only once, however many of its controls enrol, and leaves
        // the set when destroyed.
        if (!watched_.contains(parent)) {
            watched_.insert(parent);
            parent->installEventFilter(this);
            QObject::connect(parent, &QObject::destroyed, this,
                             [this, parent] { watched_.remove(parent); });
        }
    }

    const Enrolment* lookup(const QWidget* control) const {
        for (const Enrolment& e : enrolments_)
            if (e.control.data() == control) return &e;
        return nullptr;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            auto* parent = static_cast<QWidget*>(watched);
            const int w = parent->width();
            const int h = parent->height();
            // Copy first: moving a control may resize others and re-enter this filter.
            const std::vector<Enrolment> snapshot = enrolments_;
            for (const Enrolment& e : snapshot) {
                // Controls of other parents and controls already destroyed are skipped.
                if (e.parent.data() != parent || e.control.isNull()) continue;
                const AnchorRect r = anchor_layout(e.record, w, h);
                e.control->setGeometry(r.left, r.top, r.width, r.height);
            }
        }
        return false;  // every event goes on to the window itself
    }

  private:
    Enrolment* find(const QWidget* control) {
        for (Enrolment& e : enrolments_)
            if (e.control.data() == control) return &e;
        return nullptr;
    }

    std::vector<Enrolment> enrolments_;
    QSet<QObject*> watched_;
};

}  // namespace

void enrol_anchor(QWidget* control, int style) {
    const auto flags = anchor_style_flags(style);
    // A style with no flags, a null control or a control without a parent is ignored without
    // error.
    if (!flags || control == nullptr || control->parentWidget() == nullptr) return;
    AnchorService::instance().enrol(control, *flags);
}

std::optional<AnchorRecord> anchor_record_of(const QWidget* control) {
    const auto* e = AnchorService::instance().lookup(control);
    // Returns nullopt for a control that was never enrolled or has been destroyed.
    if (!e) return std::nullopt;
    return e->record;
}

}  // namespace lancheng

/*
 * Works out pane widths by measuring sample texts with every count at its widest. The samples for
 * the progress pane come from progress_text and finished_text at kLargestStatusCount. Each
 * appearance of that number is then swapped for a candidate count string. status_pane_text_width
 * takes the maximum advance over every candidate and every sample.
 */
#include "widgets/status_pane.h"

#include <algorithm>

#include "generation/generation_run.h"
#include "widgets/gbk_qt.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

// Digits are not equally wide in every font: each count is tried with its widest digit.
QStringList largest_counts(const QFontMetrics& metrics) {
    QChar widest = u'0';
    // Ties keep the earlier digit. For 9'999'999 there are seven digits, so if '8' is widest the
    // candidate is "8888888".
    for (char16_t d = u'0'; d <= u'9'; ++d)
        if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(widest)) widest = d;
    const int digits = static_cast<int>(QString::number(kLargestStatusCount).size());
    return {QString(digits, widest)};
}

QStringList samples_with(StatusPane pane, const QString& n) {
    switch (pane) {
        case StatusPane::Progress: {
            const int big = kLargestStatusCount;
            QString progress = fromGbk(progress_text(big, big));
            QString finished = fromGbk(finished_text(big, big));
            const QString plain = QString::number(big);
            // Both counts were given as the same number, so every occurrence is replaced in one
            // pass.
            progress.replace(plain, n);
            finished.replace(plain, n);
            return {progress,
                    finished,
                    u"载入历史记录.. "_s + n,
                    u"运算中,稍等...总数:"_s + n,
                    u"按分数排列中,稍等...."_s,
                    u"导出中,稍等..."_s,
                    u"筛选中,稍等..."_s};
        }
        case StatusPane::Count:
            return {u"结果数 "_s + n, u"剩余结果数 "_s + n};
        // Spare and Message get no samples, which makes their width 0.
        default:
            return {};
    }
}

}  // namespace

QStringList status_pane_samples(StatusPane pane) {
    return samples_with(pane, QString::number(kLargestStatusCount));
}

int status_pane_text_width(StatusPane pane, const QFontMetrics& metrics) {
    int width = 0;
    for (const QString& n : largest_counts(metrics))
        for (const QString& text : samples_with(pane, n))
            width = std::max(width, metrics.horizontalAdvance(text));
    return width;
}

int largest_fraction_width(const QFontMetrics& metrics) {
    const QString n = largest_counts(metrics).front();
    return metrics.horizontalAdvance(n + u"/"_s + n);
}

}  // namespace lancheng

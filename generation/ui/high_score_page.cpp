#include "generation/ui/high_score_page.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "generation/ui/result_list_page.h"
#include "widgets/placement.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

HighScorePage::HighScorePage(QWidget* parent) : QWidget(parent) {
    host_ = placeChild<QWidget>(this, u"高分结果区"_s, QRect(8, 8, 701, 364));
    auto* layout = new QVBoxLayout(host_);
    layout->setContentsMargins(0, 0, 0, 0);
    list_ = new ResultListPage(host_);
    layout->addWidget(list_);
    note_ = placeLabel(this, u"高分模式只生成评分高的名字,分数低的自动过滤不显示"_s,
                       QRect(8, 380, 400, 20), u"透明标签48"_s);
    filter_ = placeButton(this, u"筛选按钮"_s, u"从结果里筛选"_s, QRect(420, 388, 96, 36));
    export_ = placeButton(this, u"导出按钮"_s, u"导出名字"_s, QRect(522, 388, 90, 36));
    generate_ = placeButton(this, u"生成按钮"_s, u"生成"_s, QRect(618, 388, 91, 36));
    // Keeps only the names whose check-up has no warning; unticked, the whole list is back.
    clean_only_ = makeCleanOnlyBox(this, list_->model());
    clean_only_->setGeometry(8, 402, 200, 20);
    generate_->setEnabled(false);
    filter_->hide();
    export_->hide();
}

}  // namespace lancheng

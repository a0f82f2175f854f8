#include "analysis/SurveyChart.h"

#include "analysis/Chart2D.h"
#include "analysis/Chart3DView.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QStackedLayout>

#include <algorithm>

namespace {

// The chart's accessible object: a chart, named and described by the widget's accessible name and
// description, whose inner views are no objects of their own.
class ChartAccessible : public QAccessibleWidget {
public:
    explicit ChartAccessible(QWidget* chart)
        : QAccessibleWidget(chart, QAccessible::Chart)
    { }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

QAccessibleInterface* chartAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("SurveyChart") && object && object->isWidgetType())
        return new ChartAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

SurveyChart::SurveyChart(QWidget* parent)
    : QWidget(parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(chartAccessible);
        return true;
    }();
    (void)accessible;
    setAccessibleName(QStringLiteral("Chart"));
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    // The 2D view is made when a 2D style is first drawn.
    view3D_ = new Chart3DView(this);
    stack_->addWidget(view3D_);
    rebuild();
}

int SurveyChart::typeForStyle(int position)
{
    if (position == 10)
        return 14;
    if (position == 11)
        return 16;
    return position;
}

void SurveyChart::setChartType(int type)
{
    type_ = type;
    rebuild();
}

void SurveyChart::setData(const QString& subject, const QList<Chart::Point>& data)
{
    data_ = data;
    setAccessibleName(subject.trimmed().isEmpty() ? QStringLiteral("Chart") : subject);
    setAccessibleDescription(Chart::description(subject, data));
    rebuild();
}

void SurveyChart::keepClearOf(const QRect& area)
{
    const QRect overlap = area.intersected(rect());
    // A gap of a few pixels above the area, so that no label touches it.
    const int reserve = overlap.isEmpty() ? 0 : std::min(height(), height() - overlap.top() + 4);
    if (reserve == bottomReserve_)
        return;
    bottomReserve_ = reserve;
    view3D_->setBottomReserve(reserve);
    if (view2D_)
        view2D_->setMargins(chartMargins());
}

QMargins SurveyChart::chartMargins() const
{
    return QMargins(4, 4, 4, 4 + bottomReserve_);
}

void SurveyChart::rebuild()
{
    if (is3D(type_)) {
        view3D_->setChart(type_, data_);
        stack_->setCurrentWidget(view3D_);
        return;
    }
    if (!view2D_ && !unavailable2D_) {
        QString error;
        view2D_ = Charts2D::make(this, &error);
        if (view2D_) {
            stack_->addWidget(view2D_->widget());
        } else {
            // A broken install: the chart says why it draws nothing.
            unavailable2D_ = new QLabel(QStringLiteral("The 2D charts cannot be drawn: ") + error, this);
            unavailable2D_->setObjectName(QStringLiteral("Chart2D"));
            unavailable2D_->setAlignment(Qt::AlignCenter);
            unavailable2D_->setWordWrap(true);
            stack_->addWidget(unavailable2D_);
        }
    }
    if (!view2D_) {
        stack_->setCurrentWidget(unavailable2D_);
        return;
    }
    QStringList labels;
    QList<double> counts;
    for (const Chart::Point& point : data_) {
        labels << point.label;
        counts << point.value;
    }
    view2D_->draw(type_, labels, counts, chartMargins());
    stack_->setCurrentWidget(view2D_->widget());
}

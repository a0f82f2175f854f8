// The module of the chart's 2D styles (analysis/Chart2D.h): a Qt Charts view that draws one series
// of counts in a style, loaded by the program when it first draws a 2D chart. It links Qt Charts and
// nothing of the program's own.
#include "analysis/Chart2D.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>

namespace {

struct Point {
    QString label;
    double value = 0;
};

const QColor kBarColor(54, 110, 196);
const QColor kLineColor(222, 112, 38);
const QColor kAreaColor(58, 158, 92);
const QColor kStepColor(138, 82, 180);

// The chart's labels as Qt Charts takes them: as rich text, so an answer's name is escaped to show
// as typed ("R&D <30" would lose its "<30", "&amp;" would show as "&").
QStringList categories(const QList<Point>& data)
{
    QStringList names;
    for (const Point& point : data) {
        QString name = point.label.trimmed().toHtmlEscaped();
        // Category names must differ from each other on the axis.
        while (names.contains(name))
            name += QLatin1Char(' ');
        names << name;
    }
    return names;
}

// The count axis: from 0 to a little above the largest count, in whole numbers.
QValueAxis* countAxis(const QList<Point>& data)
{
    double top = 1;
    for (const Point& point : data)
        top = std::max(top, point.value);
    auto* axis = new QValueAxis;
    axis->setRange(0, top * 1.12);
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->applyNiceNumbers();
    return axis;
}

QLineSeries* line(const QList<QPointF>& points, const QColor& color, bool labels)
{
    auto* series = new QLineSeries;
    series->append(points);
    QPen pen(color, 3);
    series->setPen(pen);
    // The label settings are left alone on a line that bounds an area: Qt Charts 6.4 crashes
    // when they are set on an area's line before the area joins a chart.
    if (labels) {
        series->setPointsVisible(true);
        series->setPointLabelsVisible(true);
        series->setPointLabelsFormat(QStringLiteral("@yPoint"));
        series->setPointLabelsClipping(false);
    }
    return series;
}

QList<QPointF> centres(const QList<Point>& data, double offset)
{
    QList<QPointF> points;
    for (qsizetype i = 0; i < data.size(); ++i)
        points.append({ double(i) + offset, data.at(i).value });
    return points;
}

QBarSeries* bars(const QList<Point>& data)
{
    auto* set = new QBarSet(QStringLiteral("Count"));
    for (const Point& point : data)
        set->append(point.value);
    set->setColor(kBarColor);
    set->setBorderColor(kBarColor.darker(140));
    auto* series = new QBarSeries;
    series->append(set);
    return series;
}

// The counts over the bars: a bar series writes no label for a count of 0, so they are the labels
// of invisible points at the bars' tops.
QScatterSeries* barCounts(const QList<QPointF>& tops)
{
    auto* counts = new QScatterSeries;
    counts->append(tops);
    counts->setMarkerSize(1);
    counts->setColor(Qt::transparent);
    counts->setBorderColor(Qt::transparent);
    counts->setPointLabelsVisible(true);
    counts->setPointLabelsColor(Qt::black);
    counts->setPointLabelsFormat(QStringLiteral("@yPoint"));
    counts->setPointLabelsClipping(false);
    return counts;
}

void attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y)
{
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
}

class QtChart2D : public QChartView, public Chart2D {
public:
    explicit QtChart2D(QWidget* parent)
        : QChartView(parent)
    {
        setObjectName(QStringLiteral("Chart2D"));
        setRenderHint(QPainter::Antialiasing);
        setFocusPolicy(Qt::NoFocus);
        viewport()->setFocusPolicy(Qt::NoFocus);
    }

    QWidget* widget() override { return this; }
    void draw(int type, const QStringList& labels, const QList<double>& counts, const QMargins& margins) override;
    void setMargins(const QMargins& margins) override
    {
        if (QChart* shown = chart())
            shown->setMargins(margins);
    }
};

void QtChart2D::draw(int type, const QStringList& labels, const QList<double>& counts, const QMargins& margins)
{
    QList<Point> data;
    for (qsizetype i = 0; i < labels.size() && i < counts.size(); ++i)
        data.append({ labels.at(i), counts.at(i) });
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->hide();
    chart->setMargins(margins);
    const QStringList names = categories(data);

    if (type == 14) {
        auto* pie = new QPieSeries;
        for (qsizetype i = 0; i < data.size(); ++i) {
            QPieSlice* slice
                = pie->append(names.at(i) + QStringLiteral(": ") + QString::number(data.at(i).value), data.at(i).value);
            slice->setLabelVisible(data.at(i).value > 0);
            slice->setLabelPosition(QPieSlice::LabelOutside);
        }
        pie->setPieSize(0.62);
        chart->addSeries(pie);
        // The legend names every answer, those nobody chose too.
        chart->legend()->show();
        chart->legend()->setAlignment(Qt::AlignRight);
    } else if (type == 16) {
        auto* x = new QCategoryAxis;
        x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        for (qsizetype i = 0; i < names.size(); ++i)
            x->append(names.at(i), double(i + 1));
        x->setRange(0.5, double(std::max<qsizetype>(1, names.size())) + 0.5);
        QValueAxis* y = countAxis(data);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        const QList<QPointF> points = centres(data, 1);
        attach(chart, line(points, kLineColor.darker(110), false), x, y);
        // The counts go with the markers, which are drawn over the line.
        auto* dots = new QScatterSeries;
        dots->append(points);
        dots->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
        dots->setMarkerSize(11);
        dots->setColor(kBarColor);
        dots->setPointLabelsVisible(true);
        dots->setPointLabelsFormat(QStringLiteral("@yPoint"));
        dots->setPointLabelsClipping(false);
        attach(chart, dots, x, y);
    } else {
        auto* x = new QBarCategoryAxis;
        x->append(names);
        QValueAxis* y = countAxis(data);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        switch (type) {
        case 1:
            attach(chart, bars(data), x, y);
            attach(chart, barCounts(centres(data, 0)), x, y);
            break;
        case 3:
            attach(chart, line(centres(data, 0), kLineColor, true), x, y);
            break;
        case 5: {
            QLineSeries* upper = line(centres(data, 0), kAreaColor, false);
            auto* area = new QAreaSeries(upper);
            // An area does not own the line that bounds it: it goes with the area.
            upper->setParent(area);
            area->setColor(kAreaColor.lighter(120));
            area->setBorderColor(kAreaColor.darker(130));
            area->setPointLabelsVisible(true);
            area->setPointLabelsFormat(QStringLiteral("@yPoint"));
            area->setPointLabelsClipping(false);
            attach(chart, area, x, y);
            break;
        }
        case 7: {
            // Each count a level across its whole category, joined by risers.
            QList<QPointF> steps;
            for (qsizetype i = 0; i < data.size(); ++i) {
                steps.append({ double(i) - 0.5, data.at(i).value });
                steps.append({ double(i) + 0.5, data.at(i).value });
            }
            attach(chart, line(steps, kStepColor, false), x, y);
            auto* levels = new QScatterSeries;
            levels->append(centres(data, 0));
            levels->setMarkerSize(7);
            levels->setColor(kStepColor);
            levels->setPointLabelsVisible(true);
            levels->setPointLabelsFormat(QStringLiteral("@yPoint"));
            levels->setPointLabelsClipping(false);
            attach(chart, levels, x, y);
            break;
        }
        case 9:
        default:
            attach(chart, bars(data), x, y);
            attach(chart, line(centres(data, 0), kLineColor, false), x, y);
            attach(chart, barCounts(centres(data, 0)), x, y);
            break;
        }
    }

    QChart* old = this->chart();
    setChart(chart);
    delete old;
}

} // namespace

extern "C" Q_DECL_EXPORT Chart2D* tessivoMakeChart2D(QWidget* parent)
{
    return new QtChart2D(parent);
}

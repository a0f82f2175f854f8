#pragma once

#include <QList>
#include <QMargins>
#include <QString>
#include <QStringList>

class QWidget;

// The 2D styles of the Analyse screen's chart, drawn by Qt Charts. They live in a module of their
// own ("charts", Modules.h; src/analysis/charts), which the program loads when it first draws a 2D
// chart: the program starts without Qt Charts and the libraries it needs.
class Chart2D {
public:
    // The view, a widget of the parent given when it was made, which owns it.
    virtual QWidget* widget() = 0;
    // Draws one series of counts with their category labels in style `type` (the type codes of
    // SurveyChart), keeping the margins free.
    virtual void draw(int type, const QStringList& labels, const QList<double>& counts, const QMargins& margins) = 0;
    virtual void setMargins(const QMargins& margins) = 0;

protected:
    ~Chart2D() = default;
};

// The module's one entry, looked up by this name.
#define TESSIVO_CHART2D_ENTRY "tessivoMakeChart2D"
using MakeChart2D = Chart2D* (*)(QWidget* parent);

namespace Charts2D {

// A new 2D view in `parent`, the module loaded at the first call; none when it cannot be loaded,
// and `error` then says why.
Chart2D* make(QWidget* parent, QString* error = nullptr);

} // namespace Charts2D

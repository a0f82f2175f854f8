#pragma once

#include <QString>

class QLibrary;

// The program's own modules: shared libraries of the analysis that need a library of Qt the
// program does not start with, loaded when first needed (the chart's Qt Charts styles, printing's
// Qt Print Support). A module lies beside the executable in a build and in the install's library
// folder (lib/tessivo/modules) when installed.
namespace Modules {

// The file of module `name` ("charts" is libtessivo_charts.so) for a program whose executable lies
// in `executableFolder`: the first of the two places that holds it.
QString file(const QString& name, const QString& executableFolder);

// Module `name`, loaded at the first call and kept until the program ends; none when it cannot be
// loaded, and `error` then says why.
QLibrary* load(const QString& name, QString* error = nullptr);

} // namespace Modules

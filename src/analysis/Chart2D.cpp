#include "analysis/Chart2D.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#ifndef TESSIVO_MODULES_FROM_BIN
#define TESSIVO_MODULES_FROM_BIN "../lib/tessivo/modules"
#endif

namespace Charts2D {

namespace {
const QString kModule = QStringLiteral("libtessivo_charts.so");

struct Loaded {
    MakeChart2D make = nullptr;
    QString error;
};

const Loaded& module()
{
    static const Loaded loaded = [] {
        Loaded result;
        const QString file = moduleFile(QCoreApplication::applicationDirPath());
        // Kept loaded until the program ends: the views it makes live in the program's windows.
        static QLibrary library;
        library.setFileName(file);
        if (!library.load()) {
            result.error = library.errorString();
            return result;
        }
        result.make = reinterpret_cast<MakeChart2D>(library.resolve(TESSIVO_CHART2D_ENTRY));
        if (!result.make)
            result.error = library.errorString();
        return result;
    }();
    return loaded;
}
} // namespace

QString moduleFile(const QString& executableFolder)
{
    const QDir beside(executableFolder);
    if (QFileInfo::exists(beside.filePath(kModule)))
        return beside.filePath(kModule);
    return QDir::cleanPath(beside.filePath(QStringLiteral(TESSIVO_MODULES_FROM_BIN)) + QLatin1Char('/') + kModule);
}

Chart2D* make(QWidget* parent, QString* error)
{
    const Loaded& loaded = module();
    if (!loaded.make) {
        if (error)
            *error = loaded.error;
        return nullptr;
    }
    return loaded.make(parent);
}

} // namespace Charts2D

#include "analysis/Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>

#include <map>
#include <memory>

#ifndef TESSIVO_MODULES_FROM_BIN
#define TESSIVO_MODULES_FROM_BIN "../lib/tessivo/modules"
#endif

namespace Modules {

QString file(const QString& name, const QString& executableFolder)
{
    const QString fileName = QStringLiteral("libtessivo_") + name + QStringLiteral(".so");
    const QDir beside(executableFolder);
    if (QFileInfo::exists(beside.filePath(fileName)))
        return beside.filePath(fileName);
    return QDir::cleanPath(beside.filePath(QStringLiteral(TESSIVO_MODULES_FROM_BIN)) + QLatin1Char('/') + fileName);
}

QLibrary* load(const QString& name, QString* error)
{
    struct Loaded {
        std::unique_ptr<QLibrary> library;
        QString error;
    };
    static QMutex mutex;
    // The objects go at the end; the libraries stay loaded (a QLibrary object unloads nothing as it
    // goes): what a module makes lives in the program's windows until the end.
    static std::map<QString, Loaded> modules;
    const QMutexLocker lock(&mutex);
    auto found = modules.find(name);
    if (found == modules.end()) {
        Loaded loaded;
        auto library = std::make_unique<QLibrary>(file(name, QCoreApplication::applicationDirPath()));
        if (library->load())
            loaded.library = std::move(library);
        else
            loaded.error = library->errorString();
        found = modules.emplace(name, std::move(loaded)).first;
    }
    if (!found->second.library && error)
        *error = found->second.error;
    return found->second.library.get();
}

} // namespace Modules

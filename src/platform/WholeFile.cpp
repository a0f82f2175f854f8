#include "platform/WholeFile.h"

#include "platform/Database.h"

#include <QFile>
#include <QSaveFile>

QByteArray readWholeFile(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw db::programError(QStringLiteral("Could not read '%1': %2").arg(path, in.errorString()),
            in.exists() ? db::kErrPathAccess : db::kErrFileNotFound);
    QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        throw db::programError(
            QStringLiteral("Could not read '%1': %2").arg(path, in.errorString()), db::kErrPathAccess);
    return bytes;
}

void writeWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile out(path);
    // A failed write is remembered, and makes the commit fail with its reason.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw db::programError(
            QStringLiteral("Could not write '%1': %2").arg(path, out.errorString()), db::kErrPathAccess);
}

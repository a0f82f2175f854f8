#include "platform/WholeFile.h"

#include "platform/Database.h"

#include <QFile>

#include <algorithm>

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

void writeScratchFile(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    bool written = out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    // A write the disk takes only part of is followed by one for the rest, which then fails with
    // the system's reason (a full disk).
    for (qint64 done = 0; written && done < bytes.size();) {
        const qint64 n = out.write(bytes.constData() + done, bytes.size() - done);
        written = n > 0;
        done += std::max<qint64>(n, 0);
    }
    if (!written)
        throw db::programError(
            QStringLiteral("Could not write '%1': %2").arg(path, out.errorString()), db::kErrPathAccess);
}

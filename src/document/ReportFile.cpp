#include "document/ReportFile.h"

#include "platform/Database.h"

ReportFile::ReportFile(const QString& path)
    : file_(path)
{
    // Unbuffered: every write reaches the file at once and a failing one is told to the writer with
    // the system's reason. A buffer of the file's own would be written out only by commit(), whose
    // failure there QSaveFile does not count: the file would be replaced by the part that fitted.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(file_.errorString());
}

void ReportFile::commit()
{
    if (!file_.commit())
        fail(file_.errorString());
}

void ReportFile::fail(const QString& why) const
{
    throw db::programError(QStringLiteral("Could not write '%1': %2").arg(file_.fileName(), why), db::kErrPathAccess);
}

bool ReportFile::writeWhole(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    ReportFile file(path);
    if (!write(file.device()))
        return false;
    file.commit();
    return true;
}

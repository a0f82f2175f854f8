// The open survey's file work: opening and closing it, saving it into its own file, and under
// another name through a part file that replaces the target only once it is whole.
#include "document/SurveySession.h"

#include "document/StoredSurvey.h"
#include "document/SurveyFile.h"
#include "platform/AppPath.h"
#include "platform/PartFile.h"
#include "platform/TempFile.h"
#include "platform/TextUtil.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

QString templateFile()
{
    return appFile(QStringLiteral("blank.mdb"));
}

// The file a name stands for: a symbolic link is followed (also a chain of them, also one whose
// file does not exist yet), so that saving writes through the link and leaves the link itself.
QString followLinks(const QString& path)
{
    std::filesystem::path p = path.toStdString();
    std::error_code ec;
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(p, ec); ++hops) {
        const std::filesystem::path next = std::filesystem::read_symlink(p, ec);
        if (ec)
            break;
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return QFileInfo(QString::fromStdString(p.lexically_normal().string())).absoluteFilePath();
}

// Opens the connection on a copy of the template and checks that it is a survey file of this
// version; a failure names the template rather than its copy.
void checkTemplate(db::Connection& connection, const QString& copy, const QString& blank)
{
    try {
        SurveyFile::openConnection(connection, copy);
        if (const std::optional<QString> found = SurveyFile::versionMismatch(connection))
            throw db::programError(
                QStringLiteral("The survey template %1 is of version %2; version 1.7 is expected").arg(blank, *found),
                db::kErrBadFileFormat);
    } catch (const db::Error& e) {
        connection.close();
        throw db::Error(QString(e.description()).replace(copy, blank), e.number(), e.source());
    }
}

// The copy of the open survey could not be made.
class CopyFailure : public db::Error {
public:
    using db::Error::Error;
};

// The open survey's file cannot be read whole: damaged, or a read of it failed while it was copied.
// (A busy file, a full disk or a folder that cannot be written are not: the template would fare
// no better, and the file may be fine.)
bool unreadableSurvey(const db::Error& error)
{
    return error.isDamage() || (dynamic_cast<const CopyFailure*>(&error) && error.isIoError());
}

// A new file beside `file` gets a copy of the open survey's database (answers and all) with the
// survey saved over it, and then replaces `file`.
void writeFromOpenSurvey(SurveySession& session, const QString& file)
{
    PartFile part(QFileInfo(file).absolutePath());
    // The copy is made from the open connection, not from the file's path, which may name another
    // file by now or none.
    try {
        session.SurveyConnection().backupTo(part.path());
    } catch (const db::Error& e) {
        throw CopyFailure(e.description(), e.number(), e.source());
    }
    db::Connection out;
    SurveyFile::openConnection(out, part.path());
    StoredSurvey stored(session);
    SurveyFile::save(out, stored.survey());
    out.close();
    part.moveOnto(file);
}

// A new file beside `file` gets a copy of the template with the questions and responses as new
// rows and, when they can be read, the open survey's answer scales; then it replaces `file`.
// False when the scales could not be read.
bool writeFromTemplate(SurveySession& session, const QString& file)
{
    const QString blank = templateFile();
    PartFile part(QFileInfo(file).absolutePath());
    part.write(readWholeFile(blank));
    db::Connection out;
    checkTemplate(out, part.path(), blank);
    bool scales = true;
    if (session.SurveyConnection().isOpen()) {
        try {
            SurveyFile::copyAnswerScales(session.SurveyConnection(), out);
        } catch (const db::Error&) {
            scales = false; // the caller tells the user
        }
    }
    SurveyFile::saveAsNew(out, StoredSurvey(session).survey());
    out.close();
    part.moveOnto(file);
    return scales;
}

} // namespace

SurveySession::VersionMismatch::VersionMismatch(const QString& found)
    : db::Error(SurveyFile::versionMismatchMessage(found), db::kErrBadFileFormat, QStringLiteral("Tessivo"))
{ }

void SurveySession::open(const QString& file)
{
    close();
    placeholderKey_.clear();
    try {
        SurveyFile::openConnection(connection_, file);
        if (const std::optional<QString> found = SurveyFile::versionMismatch(connection_))
            throw VersionMismatch(*found);
        // Read whole before anything is replaced: a file that fails half way leaves no
        // half-loaded survey behind.
        clsSurvey loaded;
        SurveyFile::load(connection_, loaded);
        survey_ = std::move(loaded);
    } catch (...) {
        connection_.close();
        throw;
    }
    setFileChanged(false);
    setCurrentFile(file);
}

void SurveySession::close()
{
    connection_.close();
    setCurrentFile(QString());
}

void SurveySession::setCurrentFile(const QString& file)
{
    if (file == currentFile_)
        return;
    currentFile_ = file;
    Q_EMIT currentFileChanged(file);
}

int SurveySession::save()
{
    StoredSurvey stored(*this);
    SurveyFile::save(connection_, stored.survey());
    return stored.leftOut();
}

bool SurveySession::saveAsGetsAround(const db::Error& error) const
{
    return error.isDamage() || error.isReadOnly() || error.isCantOpen() || error.isIoError()
        || !QFileInfo::exists(currentFile_);
}

SurveySession::Carried SurveySession::saveAs(const QString& fileName)
{
    const QString file = followLinks(QFileInfo(fileName).absoluteFilePath());
    // Part files of saves into this folder that were killed would pile up otherwise.
    PartFile::removeLeftovers(QFileInfo(file).absolutePath());
    const SurveyFile::SurveyIds idsBefore(survey_);
    try {
        if (!connection_.isOpen()) {
            writeFromTemplate(*this, file);
            return Carried::Everything;
        }
        try {
            writeFromOpenSurvey(*this, file);
            return Carried::Everything;
        } catch (const db::Error& e) {
            if (!unreadableSurvey(e))
                throw;
        }
        // The questions in memory are whole even when their file is not.
        return writeFromTemplate(*this, file) ? Carried::QuestionsAndScales : Carried::Questions;
    } catch (const db::Error&) {
        // The ids the failed file gave new questions and responses mean nothing in the open one.
        idsBefore.restore();
        throw;
    }
}

QString SurveySession::createUntitledFile()
{
    const QString folder = writablePath();
    const QString file = TrimNull(createTempFileName(folder, QStringLiteral("HC")));
    if (file.isEmpty())
        throw db::programError(
            QStringLiteral("Could not create a new file in the folder %1").arg(QDir::toNativeSeparators(folder)),
            db::kErrPathAccess);
    // The copy is checked here, before the caller closes anything, so that a template that is no
    // survey file leaves the open survey open.
    const QString blank = templateFile();
    try {
        writeScratchFile(file, readWholeFile(blank));
        db::Connection check;
        checkTemplate(check, file, blank);
    } catch (const db::Error&) {
        QFile::remove(file);
        throw;
    }
    return file;
}

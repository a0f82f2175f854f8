#include "platform/PartFile.h"

#include "platform/Database.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

const QString kPrefix = QStringLiteral(".tessivo-");
const QString kSuffix = QStringLiteral(".part");

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void throwWriteFailure(const QString& path, int error)
{
    throw db::programError(
        QStringLiteral("Could not write '%1': %2").arg(path, systemReason(error)), db::kErrPathAccess);
}

// Whether the descriptor is open on the regular file that the path names now (and not on one
// removed since, with another made under its name).
bool isFileAt(int fd, const QByteArray& path)
{
    struct stat open { };
    struct stat named { };
    return ::fstat(fd, &open) == 0 && ::lstat(path.constData(), &named) == 0 && S_ISREG(open.st_mode)
        && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// A name as PartFile makes them: the prefix, the random number in base 36, the suffix.
bool isPartFileName(const QString& name)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(kPrefix) + QStringLiteral("[0-9a-z]{1,7}") + QRegularExpression::escape(kSuffix)));
    return pattern.match(name).hasMatch();
}

} // namespace

PartFile::PartFile(const QString& folder)
{
    int error = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name
            = QDir(folder).filePath(kPrefix + QString::number(QRandomGenerator::global()->generate(), 36) + kSuffix);
        const QByteArray native = QFile::encodeName(name);
        const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            error = errno;
            if (error == EEXIST || error == EINTR)
                continue;
            break;
        }
        // Between its making and its lock, another save may take the new file for a leftover and
        // remove it: then another one is made. A file system without locks leaves the file
        // unlocked, and then no other save can take the lock to remove it either.
        const bool takenByAnother = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (!takenByAnother && isFileAt(fd, native)) {
            fd_ = fd;
            path_ = name;
            return;
        }
        ::close(fd);
        error = EEXIST;
    }
    throw db::programError(
        QStringLiteral("Could not create a file in '%1': %2").arg(folder, systemReason(error)), db::kErrPathAccess);
}

PartFile::~PartFile()
{
    if (!path_.isEmpty()) {
        // The journal first: whatever a failure here leaves is a part file the next save removes.
        QFile::remove(journalOf(path_));
        QFile::remove(path_);
    }
    if (fd_ >= 0)
        ::close(fd_);
}

void PartFile::write(const QByteArray& bytes)
{
    if (::ftruncate(fd_, 0) != 0)
        throwWriteFailure(path_, errno);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd_, bytes.constData() + done, size_t(bytes.size() - done), off_t(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throwWriteFailure(path_, errno);
        }
        done += qsizetype(n);
    }
}

void PartFile::moveOnto(const QString& target)
{
    std::error_code ec;
    const std::filesystem::path to = target.toStdString();
    const std::filesystem::file_status replaced = std::filesystem::status(to, ec);
    if (!ec && std::filesystem::exists(replaced)) {
        std::filesystem::permissions(path_.toStdString(), replaced.permissions() & std::filesystem::perms::mask, ec);
        if (ec)
            throw db::programError(QStringLiteral("Could not give '%1' the permissions of '%2': %3")
                                       .arg(path_, target, QString::fromStdString(ec.message())),
                db::kErrPathAccess);
    }
    std::filesystem::rename(path_.toStdString(), to, ec);
    if (ec)
        throw db::programError(
            QStringLiteral("Could not replace '%1': %2").arg(target, QString::fromStdString(ec.message())),
            db::kErrPathAccess);
    // The lock is let go only now: until the rename, the name was that of a part file in use.
    path_.clear();
    ::close(fd_);
    fd_ = -1;
}

void PartFile::removeLeftovers(const QString& folder)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList(
        { kPrefix + QLatin1Char('*') + kSuffix }, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QString& name : names) {
        if (!isPartFileName(name))
            continue;
        const QString path = dir.filePath(name);
        const QByteArray native = QFile::encodeName(path);
        const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        // Held by no process, and still the file of that name: a save that was killed left it.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && isFileAt(fd, native)) {
            // The journal first: a clean-up that stops half way leaves a part file, which the next
            // one finds; a journal alone would be found by none.
            ::unlink(QFile::encodeName(journalOf(path)).constData());
            ::unlink(native.constData());
        }
        ::close(fd);
    }
}

#pragma once

#include <QByteArray>
#include <QString>

// A file that a save writes whole beside the file it is to replace, and then moves onto it: hidden,
// named ".tessivo-" and a random name ending in ".part", made as any new file is (read and write
// for all, less the umask). While the object lives it holds a lock on the file (flock), so that a
// part file being written is told apart from one a killed save left behind: removeLeftovers()
// removes only those no process holds. The database that a save writes into it keeps its journal
// beside it, under its name followed by "-journal". A part file that was not moved into place is
// removed, journal first, when the object goes. Failures are thrown as db::Error with the
// system's reason.
class PartFile {
public:
    // Makes and locks a new part file in the folder.
    explicit PartFile(const QString& folder);
    ~PartFile();
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    const QString& path() const { return path_; }

    // Makes the bytes the whole content of the file, written through the locked file itself (a
    // file put in its place would hold no lock).
    void write(const QByteArray& bytes);

    // Moves the whole file onto the target; a file it replaces gives it its permissions. The lock
    // is let go once the part file's name is gone.
    void moveOnto(const QString& target);

    // Removes the part files in the folder that no process holds a lock on (those of saves that
    // were killed), each with its journal; the part files of saves still writing stay, and so does
    // one whose lock cannot be taken for any other reason. Removes nothing else and reports
    // nothing: what cannot be removed now is tried again the next time. No part file of this
    // process may be open in a database at the time (the check opens and closes each file, which
    // would end the database's own locks on it).
    static void removeLeftovers(const QString& folder);

    // The journal a database keeps beside a file.
    static QString journalOf(const QString& path) { return path + QStringLiteral("-journal"); }

private:
    QString path_;
    int fd_ = -1;
};

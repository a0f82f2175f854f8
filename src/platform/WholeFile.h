#pragma once

#include <QByteArray>
#include <QString>

// Files read and written whole. Failures are thrown as db::Error, with the system's reason.

// The whole content of a file.
QByteArray readWholeFile(const QString& path);

// Writes the bytes as the whole content of a new file of the program's own that holds nothing the
// user made yet (a new untitled survey, copied from the template): straight into it, without
// waiting for the disk, since a file lost with the machine loses nothing. On failure the file may
// hold part of them; the caller removes it.
void writeScratchFile(const QString& path, const QByteArray& bytes);

#pragma once

#include <QByteArray>
#include <QString>

// Files read and written whole. Failures are thrown as db::Error, with the system's reason.

// The whole content of a file.
QByteArray readWholeFile(const QString& path);

// Makes the bytes the whole content of the file at the path, or leaves it as it was: they are
// written into a new file beside it, which takes its place only once all of them are written
// (QSaveFile). A file replaced keeps its permissions; a new one has those of any new file.
void writeWholeFile(const QString& path, const QByteArray& bytes);

#include "platform/BlockWriter.h"

#include <QIODevice>

BlockWriter::BlockWriter(QIODevice& out)
    : out_(out)
    , data_(new char[size_t(kSize)])
{ }

void BlockWriter::flush()
{
    write(data_.get(), used_);
    used_ = 0;
}

void BlockWriter::write(const char* bytes, qsizetype size)
{
    // A write the device takes only in part (a disk that fills up part-way through) is followed by
    // one for the rest, whose failure carries the system's reason.
    while (size > 0 && ok()) {
        const qint64 written = out_.write(bytes, size);
        if (written <= 0) {
            error_
                = out_.errorString().isEmpty() ? QStringLiteral("The file could not be written.") : out_.errorString();
            return;
        }
        bytes += written;
        size -= written;
    }
}

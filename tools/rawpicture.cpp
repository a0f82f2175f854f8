// Usage: rawpicture INPUT.png OUTPUT
// Writes a picture as the program draws it, so that the program shows it without decoding it
// (pictures of the start-up; widgets/ScreenParts.h, programPicture): the four bytes "TVP1", the
// width and the height as 32-bit numbers, then the rows of premultiplied 32-bit ARGB pixels, all
// in the byte order of the machine that builds (and runs) the program.
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s INPUT.png OUTPUT\n", argv[0]);
        return 2;
    }
    const QImage picture = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    const quint32 size[2] = { quint32(picture.width()), quint32(picture.height()) };
    out.write("TVP1", 4);
    out.write(reinterpret_cast<const char*>(size), sizeof size);
    for (int y = 0; y < picture.height(); ++y)
        out.write(reinterpret_cast<const char*>(picture.constScanLine(y)), qint64(picture.width()) * 4);
    if (!out.commit()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}

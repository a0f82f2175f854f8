// The pictures the screens are built with: the style's standard pictures as buttons draw them,
// and the program's own pictures read as PNG.
#include "TestEnvironment.h"
#include "widgets/ScreenParts.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

class ScreenPartsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A style's standard picture gives in every size, mode and pixel density what the style's own
    // icon gives, however little of it is read.
    void styleIconsDrawAsTheStylesIcons()
    {
        QWidget owner;
        for (const QStyle::StandardPixmap which : { QStyle::SP_ArrowUp, QStyle::SP_ArrowDown }) {
            const QIcon standard = owner.style()->standardIcon(which);
            for (const int size : { 16, 24, 32 }) {
                for (const qreal density : { 1.0, 2.0 }) {
                    for (const QIcon::Mode mode : { QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected }) {
                        // A new icon each time, so that no other size has been read before.
                        const QIcon icon = QIcon(styleIcon(&owner, which));
                        const QString where = QStringLiteral("picture %1, %2 px at %3, mode %4")
                                                  .arg(int(which))
                                                  .arg(size)
                                                  .arg(density)
                                                  .arg(int(mode));
                        QVERIFY2(!icon.isNull(), qPrintable(where));
                        QCOMPARE(
                            icon.actualSize(QSize(size, size), mode), standard.actualSize(QSize(size, size), mode));
                        const QPixmap drawn = icon.pixmap(QSize(size, size), density, mode);
                        const QPixmap expected = standard.pixmap(QSize(size, size), density, mode);
                        QCOMPARE(drawn.devicePixelRatio(), expected.devicePixelRatio());
                        QVERIFY2(drawn.toImage() == expected.toImage(), qPrintable(where));
                    }
                }
            }
            QCOMPARE(styleIcon(&owner, which).availableSizes(), standard.availableSizes());
        }

        // A button with it looks as one with the style's icon.
        QPushButton button, reference;
        button.setIcon(styleIcon(&button, QStyle::SP_ArrowUp));
        reference.setIcon(button.style()->standardIcon(QStyle::SP_ArrowUp));
        for (QPushButton* b : { &button, &reference })
            b->resize(33, 26);
        QVERIFY(button.grab().toImage() == reference.grab().toImage());
        button.setEnabled(false);
        reference.setEnabled(false);
        QVERIFY(button.grab().toImage() == reference.grab().toImage());
    }

    void pngPicturesAreReadWholeOrNotAtAll()
    {
        QTemporaryDir folder;
        QImage picture(21, 13, QImage::Format_ARGB32);
        picture.fill(qRgba(10, 200, 30, 128));
        picture.setPixel(3, 4, qRgba(250, 0, 0, 255));
        const QString png = folder.filePath(QStringLiteral("picture.png"));
        QVERIFY(picture.save(png, "PNG"));
        const QPixmap read = pngPicture(png);
        QCOMPARE(read.size(), picture.size());
        QCOMPARE(read.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
            picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        // The icon, read when first drawn, draws the picture.
        const QIcon icon = pngIcon(png);
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes(), QList<QSize> { picture.size() });
        QCOMPARE(icon.pixmap(picture.size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
            picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));

        // Not a PNG (a JPEG by another name), or no file: nothing.
        const QString jpeg = folder.filePath(QStringLiteral("photo.png"));
        QVERIFY(picture.save(jpeg, "JPG"));
        QVERIFY(pngPicture(jpeg).isNull());
        QVERIFY(pngIcon(jpeg).isNull());
        QVERIFY(pngPicture(folder.filePath(QStringLiteral("missing.png"))).isNull());
        QVERIFY(pngIcon(folder.filePath(QStringLiteral("missing.png"))).isNull());
    }

    // A picture made as it is drawn (tools/rawpicture.cpp) is shown as made; bytes that are not one
    // whole show nothing.
    void drawnPicturesAreShownAsMade()
    {
        QTemporaryDir folder;
        QImage picture(5, 3, QImage::Format_ARGB32_Premultiplied);
        picture.fill(qRgba(0, 60, 0, 128));
        picture.setPixel(4, 2, qRgba(200, 10, 30, 255));
        QByteArray bytes("TVP1");
        const quint32 size[2] = { 5, 3 };
        bytes.append(reinterpret_cast<const char*>(size), sizeof size);
        for (int y = 0; y < 3; ++y)
            bytes.append(reinterpret_cast<const char*>(picture.constScanLine(y)), 5 * 4);
        const auto write = [&](const QString& name, const QByteArray& content) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
                return QString();
            return file.fileName();
        };
        const QString drawn = write(QStringLiteral("drawn"), bytes);
        QVERIFY(!drawn.isEmpty());
        QCOMPARE(drawnPicture(drawn).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), picture);
        QCOMPARE(drawnIcon(drawn).pixmap(QSize(5, 3)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
            picture);

        const QString png = folder.filePath(QStringLiteral("picture.png"));
        QVERIFY(picture.save(png, "PNG"));
        for (const QString& broken :
            { write(QStringLiteral("short"), bytes.left(bytes.size() - 1)), write(QStringLiteral("long"), bytes + "x"),
                write(QStringLiteral("header"), bytes.left(10)), png, folder.filePath(QStringLiteral("missing")) }) {
            QVERIFY2(drawnPicture(broken).isNull(), qPrintable(broken));
            QVERIFY2(drawnIcon(broken).isNull(), qPrintable(broken));
        }
    }
};

int main(int argc, char** argv)
{
    initTestEnvironment();
    QApplication app(argc, argv);
    ScreenPartsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_screenparts.moc"

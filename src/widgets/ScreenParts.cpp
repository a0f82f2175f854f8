#include "widgets/ScreenParts.h"

#include "widgets/AccessibleNames.h"
#include "widgets/Twips.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResource>
#include <QTableView>
#include <QVariant>

#include <cstring>
#include <optional>

QPixmap pngPicture(const QString& path)
{
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

namespace {
// The picture of a drawn picture's bytes (tools/rawpicture.cpp); none when they are not one.
QImage drawnPicture(const uchar* bytes, qint64 size)
{
    constexpr qint64 kHeader = 12;
    if (!bytes || size < kHeader || std::memcmp(bytes, "TVP1", 4) != 0)
        return {};
    quint32 dimensions[2];
    std::memcpy(dimensions, bytes + 4, sizeof dimensions);
    const qint64 width = dimensions[0];
    const qint64 height = dimensions[1];
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096 || size != kHeader + width * height * 4)
        return {};
    // A copy: the bytes may go before the picture does.
    return QImage(bytes + kHeader, int(width), int(height), int(width * 4), QImage::Format_ARGB32_Premultiplied).copy();
}
} // namespace

QPixmap drawnPicture(const QString& path)
{
    // A resource of the program is read where it lies; a file is read first.
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QPixmap::fromImage(drawnPicture(resource.data(), resource.size()));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return QPixmap::fromImage(drawnPicture(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size()));
}

namespace {
// An icon of a picture of the program's own, read when the icon is first drawn or measured: a
// window's icon the platform never draws (the offscreen platform's) is never read.
class PictureIconEngine : public QIconEngine {
public:
    enum class Kind { Png, Drawn };
    PictureIconEngine(const QString& path, Kind kind)
        : path_(path)
        , kind_(kind)
    { }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // A window asks at once whether its icon is null; the picture's header answers.
    bool isNull() override
    {
        if (icon_)
            return icon_->isNull();
        if (!headerNull_) {
            if (kind_ == Kind::Drawn) {
                headerNull_ = icon().isNull();
            } else {
                QImageReader reader(path_, QByteArrayLiteral("png"));
                reader.setAutoDetectImageFormat(false);
                headerNull_ = !reader.canRead() || reader.size().isEmpty();
            }
        }
        return *headerNull_;
    }
    QString key() const override { return QStringLiteral("PictureIconEngine"); }
    QIconEngine* clone() const override { return new PictureIconEngine(*this); }

private:
    const QIcon& icon()
    {
        if (!icon_) {
            const QPixmap picture = kind_ == Kind::Drawn ? drawnPicture(path_) : pngPicture(path_);
            icon_ = picture.isNull() ? QIcon() : QIcon(picture);
        }
        return *icon_;
    }

    QString path_;
    Kind kind_;
    std::optional<QIcon> icon_;
    std::optional<bool> headerNull_;
};
} // namespace

QIcon pngIcon(const QString& path)
{
    return QIcon(new PictureIconEngine(path, PictureIconEngine::Kind::Png));
}

QIcon drawnIcon(const QString& path)
{
    return QIcon(new PictureIconEngine(path, PictureIconEngine::Kind::Drawn));
}

namespace {
class PictureLabel : public QLabel {
public:
    PictureLabel(const QString& path, QWidget* parent)
        : QLabel(parent)
        , path_(path)
    { }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!path_.isEmpty()) {
            setPixmap(pngPicture(path_));
            path_.clear();
        }
        QLabel::paintEvent(event);
    }

private:
    QString path_; // the picture still to be read
};
} // namespace

QLabel* makePicture(const QString& name, const QString& path, QWidget* parent)
{
    auto* label = new PictureLabel(path, parent);
    label->setObjectName(name);
    return label;
}

namespace {
// A standard picture of a style as an icon that reads only the picture drawn. A style's standard
// icon reads its pictures in every size it has (16, 32 and 128 pixels for an arrow) when it is
// made; a button draws one, of the style's small size, which the style also gives alone as its
// standard pixmap. That one is taken for the small size in the normal mode; any other size, mode
// or pixel density is drawn from the style's whole icon, made when first asked for.
class StyleIconEngine : public QIconEngine {
public:
    StyleIconEngine(QStyle* style, QStyle::StandardPixmap which)
        : style_(style)
        , which_(which)
    { }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        whole().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return isSmall(size, mode, state) ? size : whole().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return isSmall(size, mode, state) ? small() : whole().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        if (scale <= 1.0)
            return pixmap(size, mode, state);
        return whole().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return whole().availableSizes(mode, state);
    }
    bool isNull() override { return small().isNull() && whole().isNull(); }
    QString key() const override { return QStringLiteral("StyleIconEngine"); }
    QIconEngine* clone() const override { return new StyleIconEngine(*this); }

private:
    QStyle* style() const { return style_ ? style_.data() : QApplication::style(); }
    bool isSmall(const QSize& size, QIcon::Mode mode, QIcon::State state)
    {
        return mode == QIcon::Normal && state == QIcon::Off && !small().isNull() && size == small().size();
    }
    const QPixmap& small()
    {
        if (!small_)
            small_ = style()->standardPixmap(which_);
        return *small_;
    }
    const QIcon& whole()
    {
        if (!whole_)
            whole_ = style()->standardIcon(which_);
        return *whole_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    std::optional<QPixmap> small_;
    std::optional<QIcon> whole_;
};
} // namespace

QIcon styleIcon(const QWidget* widget, QStyle::StandardPixmap which)
{
    // Kept on the style itself, so that it goes with the style.
    QStyle* style = widget->style();
    const QByteArray key = QByteArrayLiteral("keptStandardIcon") + QByteArray::number(int(which));
    const QVariant kept = style->property(key.constData());
    if (kept.isValid())
        return kept.value<QIcon>();
    const QIcon icon(new StyleIconEngine(style, which));
    style->setProperty(key.constData(), QVariant::fromValue(icon));
    return icon;
}

QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent, int pointDelta, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont f = label->font();
    f.setPointSizeF(f.pointSizeF() + pointDelta);
    f.setBold(bold);
    label->setFont(f);
    return label;
}

QWidget* makeTitlePanel(QWidget* parent, const QString& panelName, const QString& labelName, const QString& caption)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(panelName);
    QLabel* title = makeLabel(labelName, caption, panel, 6, true);
    Twips::place(panel, 0, 0, 12000, 500);
    Twips::place(title, 150, 60, 6000, 400);
    paintPanel(panel, QColor(43, 79, 129), Qt::white);
    return panel;
}

void paintPanel(QWidget* panel, const QColor& background, const QColor& text)
{
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    panel->setPalette(p);
}

int columnWidthsSum(const QTableView* grid, int except)
{
    int sum = 0;
    for (int col = 0; col < grid->model()->columnCount(); ++col) {
        if (col != except)
            sum += Twips::fromPixelsX(grid->columnWidth(col));
    }
    return sum;
}

void widenColumnOne(QTableView* grid)
{
    const int sum = columnWidthsSum(grid);
    const int width = Twips::widthOf(grid);
    if (width > sum)
        grid->setColumnWidth(1, Twips::toPixelsX(width - sum + Twips::fromPixelsX(grid->columnWidth(1)) - 100));
}

QLabel* makeInstructions(QWidget* parent, const QString& text, int index)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("lblInstructions"));
    label->setProperty("Index", index);
    label->setWordWrap(true);
    return label;
}

QLabel* makeArrayLabel(const QString& name, int index, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setProperty("Index", index);
    return label;
}

QPushButton* makeCommandButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QPushButton* makePictureButton(const QString& name, const QIcon& picture, const QString& what, QWidget* parent)
{
    QPushButton* button = makeCommandButton(name, QString(), parent);
    button->setIcon(picture);
    nameButton(button, what);
    return button;
}

// The floor of StartUp (bench_startup): the least window that shows text as the program's first
// window does, started as the program starts its main window (the screen's size, maximised): a
// label and a tree of captions, its root "Survey" expanded. With a survey file named as the first
// argument its questions are read with the raw C API and shown "number. text" (the stored RTF made
// plain); with none, the tree holds the one blank question the program starts with. It writes
// "painted" once it has painted and closes, through the program's own hook
// (shell/FirstPaintQuit.h).
#include "platform/Rtf.h"
#include "shell/FirstPaintQuit.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <sqlite3.h>

namespace {

QString columnText(sqlite3_stmt* stmt, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(stmt, column)) : QString();
}

// The captions of the survey's questions in their order; false when the file cannot be read.
bool readQuestions(const QString& path, QStringList& captions)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    sqlite3_stmt* stmt = nullptr;
    ok = ok
        && sqlite3_prepare_v2(db, "SELECT questionno, question FROM question ORDER BY pos", -1, &stmt, nullptr)
            == SQLITE_OK;
    int rc = SQLITE_DONE;
    while (ok && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
        captions.append(columnText(stmt, 0) + QStringLiteral(". ") + rtf::captionOf(columnText(stmt, 1)));
    ok = ok && rc == SQLITE_DONE;
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FirstPaintQuit quitAfterFirstPaint(QStringLiteral("textWindow"));
    app.installEventFilter(&quitAfterFirstPaint);

    QStringList captions;
    const QString survey = QApplication::arguments().value(1);
    if (survey.isEmpty()) {
        captions.append(QStringLiteral("1. <Text not yet entered>"));
    } else if (!readQuestions(survey, captions)) {
        std::fprintf(stderr, "Cannot read the questions of %s\n", qPrintable(survey));
        return 1;
    }

    QMainWindow window;
    window.setObjectName(QStringLiteral("textWindow"));
    window.setWindowTitle(QStringLiteral("Text window"));
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    auto* label = new QLabel(QStringLiteral("Design"), central);
    auto* tree = new QTreeWidget(central);
    tree->setHeaderHidden(true);
    auto* root = new QTreeWidgetItem(tree, { QStringLiteral("Survey") });
    QList<QTreeWidgetItem*> nodes;
    nodes.reserve(captions.size());
    for (const QString& caption : std::as_const(captions))
        nodes.append(new QTreeWidgetItem({ caption }));
    root->addChildren(nodes);
    root->setExpanded(true);
    layout->addWidget(label);
    layout->addWidget(tree);
    window.setCentralWidget(central);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    window.show();
    return QApplication::exec();
}

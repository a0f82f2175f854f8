#include "platform/Guid.h"
#include "platform/Settings.h"
#include "platform/Shell.h"
#include "platform/TempFile.h"
#include "platform/TextUtil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>

TEST(Guid, KeysAreFreshUpperCaseHexWithoutBracesOrHyphens)
{
    const QString a = CreateGUIDKey(QStringLiteral("{}-"));
    const QString b = CreateGUIDKey(QStringLiteral("{}-"));
    const QRegularExpression hex(QStringLiteral("^[0-9A-F]{32}$"));
    EXPECT_TRUE(hex.match(a).hasMatch()) << a.toStdString();
    EXPECT_TRUE(hex.match(b).hasMatch()) << b.toStdString();
    EXPECT_NE(a, b);
    EXPECT_EQ(CreateGUIDKey(QString()).size(), 38);
}

TEST(Guid, RegistryFormAndOtherCharactersRemoved)
{
    const QRegularExpression registry(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}$"));
    const QString full = CreateGUIDKey(QString());
    EXPECT_TRUE(registry.match(full).hasMatch()) << full.toStdString();
    const QString noHyphens = CreateGUIDKey(QStringLiteral("-"));
    EXPECT_EQ(noHyphens.size(), 34);
    EXPECT_TRUE(noHyphens.startsWith(QLatin1Char('{')) && noHyphens.endsWith(QLatin1Char('}')));
    const QString noDigitA = CreateGUIDKey(QStringLiteral("{}-A"));
    EXPECT_FALSE(noDigitA.contains(QLatin1Char('A')));
    EXPECT_FALSE(noDigitA.contains(QLatin1Char('-')));
    QSet<QString> seen;
    for (int i = 0; i < 10000; ++i)
        seen.insert(CreateGUIDKey(QStringLiteral("{}-")));
    EXPECT_EQ(seen.size(), 10000);
}

TEST(TextUtil, NullToEmptyTrimNullAndUntitledNames)
{
    EXPECT_EQ(NullToEmpty(QVariant()), QString());
    EXPECT_EQ(NullToEmpty(QVariant(5)), QStringLiteral("5"));
    EXPECT_EQ(NullToEmpty(QVariant(1.7)), QStringLiteral("1.7"));
    EXPECT_EQ(NullToEmpty(QVariant(QStringLiteral("x"))), QStringLiteral("x"));

    QString buffer = QStringLiteral("/opt/tessivo/HC1A.TMP");
    buffer += QString(256 - buffer.size(), QChar(u'\0'));
    EXPECT_EQ(TrimNull(buffer), QStringLiteral("/opt/tessivo/HC1A.TMP"));
    EXPECT_EQ(TrimNull(QStringLiteral("no nul")), QStringLiteral("no nul"));

    for (const char* path : { "/a/HC1F.TMP", "/a/b.tmp", "c.Tmp" })
        EXPECT_TRUE(isUntitledPath(QString::fromLatin1(path))) << path;
    for (const char* path : { "/a/survey.tvq", "", "tmp", "/a/b.tmpx" })
        EXPECT_FALSE(isUntitledPath(QString::fromLatin1(path))) << path;
}

TEST(TempFile, CreatesDistinctEmptyFilesNamedByTheRule)
{
    QTemporaryDir dir;
    const QRegularExpression rule(QStringLiteral("^HC[0-9A-F]{1,4}\\.TMP$"));
    QStringList made;
    for (int i = 0; i < 5; ++i) {
        const QString path = createTempFileName(dir.path(), QStringLiteral("HC"));
        ASSERT_FALSE(path.isEmpty());
        const QFileInfo info(path);
        EXPECT_TRUE(rule.match(info.fileName()).hasMatch()) << path.toStdString();
        EXPECT_TRUE(info.exists());
        EXPECT_EQ(info.size(), 0);
        EXPECT_EQ(info.absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
        EXPECT_FALSE(made.contains(path));
        made << path;
    }
    EXPECT_TRUE(createTempFileName(dir.filePath(QStringLiteral("missing")), QStringLiteral("HC")).isEmpty());
}

TEST(Settings, ValuesRoundTripPerApplicationAndSection)
{
    EXPECT_EQ(getSetting(QStringLiteral("Orvalen Survey"), QStringLiteral("Config"), QStringLiteral("FirstRun"),
                  QStringLiteral("True")),
        QStringLiteral("True"));
    saveSetting(QStringLiteral("Orvalen Survey"), QStringLiteral("Config"), QStringLiteral("FirstRun"),
        QStringLiteral("False"));
    saveSetting(QStringLiteral("tessivo"), QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"),
        QStringLiteral("0"));
    EXPECT_EQ(getSetting(QStringLiteral("Orvalen Survey"), QStringLiteral("Config"), QStringLiteral("FirstRun")),
        QStringLiteral("False"));
    EXPECT_EQ(getSetting(QStringLiteral("tessivo"), QStringLiteral("Options"), QStringLiteral("Show Tips at Startup")),
        QStringLiteral("0"));
    EXPECT_EQ(getSetting(
                  QStringLiteral("tessivo"), QStringLiteral("Config"), QStringLiteral("FirstRun"), QStringLiteral("d")),
        QStringLiteral("d"));

    saveSetting(QStringLiteral("Orvalen Survey"), QStringLiteral("ServerList"), QStringLiteral("ServerName1"),
        QStringLiteral("A"));
    saveSetting(QStringLiteral("Orvalen Survey"), QStringLiteral("ServerList"), QStringLiteral("ServerURL1"),
        QStringLiteral("http://a/"));
    const auto all = getAllSettings(QStringLiteral("Orvalen Survey"), QStringLiteral("ServerList"));
    ASSERT_EQ(all.size(), 2);
    deleteSetting(QStringLiteral("Orvalen Survey"), QStringLiteral("ServerList"), QStringLiteral("ServerName1"));
    EXPECT_EQ(getAllSettings(QStringLiteral("Orvalen Survey"), QStringLiteral("ServerList")).size(), 1);
}

namespace {

// Runs the event loop until `done` (for at most ten seconds); what it answers then.
bool processEventsUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
}

} // namespace

TEST(Shell, TheDesktopsAnswerThatItCannotOpenATargetIsReportedFromTheEventLoop)
{
    // A stand-in for xdg-open first on the PATH: it notes what it was asked to open and exits with
    // the code the test gives it (3: no program for it).
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString asked = dir.filePath(QStringLiteral("asked"));
    const QString code = dir.filePath(QStringLiteral("code"));
    QFile script(dir.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\nexit $(cat '%2')\n").arg(asked, code).toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    // The PATH and the tests' recording shell back, however the test ends.
    struct Restore {
        QByteArray path = qgetenv("PATH");
        ~Restore()
        {
            qputenv("PATH", path);
            Shell::setRecording(true);
        }
    } restore;
    qputenv("PATH", QFile::encodeName(dir.path()) + ':' + restore.path);
    const auto launching = [] { return !QCoreApplication::instance()->findChildren<QProcess*>().isEmpty(); };

    const QString file = dir.filePath(QStringLiteral("report.rtf"));
    QFile(file).open(QIODevice::WriteOnly);
    const struct {
        QString target;
        int exitCode;
        bool failed;
    } cases[] = {
        { file, 3, true },
        { file, 0, false },
        { QStringLiteral("https://www.example.org/a?b=c&d"), 3, true },
        { QStringLiteral("mailto:someone@example.org"), 4, true },
    };
    Shell::setRecording(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString() + " exit " + std::to_string(c.exitCode));
        QFile::remove(asked);
        QFile codeFile(code);
        ASSERT_TRUE(codeFile.open(QIODevice::WriteOnly));
        codeFile.write(QByteArray::number(c.exitCode));
        codeFile.close();
        bool failed = false;
        Shell::open(c.target, [&failed] { failed = true; });
        EXPECT_FALSE(failed); // the desktop answers later
        EXPECT_TRUE(processEventsUntil([&] { return !launching(); }));
        EXPECT_EQ(failed, c.failed);
        QFile was(asked);
        ASSERT_TRUE(was.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(was.readAll()).trimmed(), c.target);
    }

    // A launcher of a test's own answers the same way, also from the event loop.
    Shell::setLauncher([](const QString&) { return false; });
    bool failed = false;
    Shell::open(file, [&failed] { failed = true; });
    EXPECT_FALSE(failed);
    EXPECT_TRUE(processEventsUntil([&] { return failed; }));
}

#include "platform/AppPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString dataFolder()
{
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

// A layout of the program's files in a folder of the test's own: "build" (everything in bin/) or
// "installed" (bin/ and share/tessivo/). The program uses it while the object lives.
class Layout {
public:
    explicit Layout(const QString& kind)
    {
        QDir(dataFolder()).removeRecursively();
        const QString shipped = kind == QLatin1String("build") ? bin() : dir_.filePath(QStringLiteral("share/tessivo"));
        QDir().mkpath(bin());
        writeFile(QDir(shipped).filePath(QStringLiteral("blank.mdb")), "template");
        writeFile(QDir(shipped).filePath(QStringLiteral("Library.mdb")), "library 1");
        setProgramFolders(findProgramFolders(bin()));
    }
    ~Layout()
    {
        setAppPath(QString());
        QDir(dataFolder()).removeRecursively();
    }
    QString bin() const { return dir_.filePath(QStringLiteral("bin")); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// Root may write into every folder, so a test of a folder the user may not write runs, when the
// suite runs as root, in a child process as the unprivileged user nobody (setpriv drops to it).
// The child runs a copy of this executable, since the build may lie where only root may read, in
// a folder of the test's own, with its home and temporary folder there.
void runAsNobody()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString name
        = QString::fromLatin1(test->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(test->name());
    const passwd* nobody = ::getpwnam("nobody");
    const group* nogroup = ::getgrnam("nogroup");
    ASSERT_TRUE(nobody && nogroup) << "no user nobody or group nogroup to run " << name.toStdString() << " as";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString executable = dir.filePath(QStringLiteral("test"));
    const QString home = dir.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QFile::copy(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(), executable));
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/tmp")));
    const auto readAndRun = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    for (const QString& path : { dir.path(), executable })
        ASSERT_TRUE(QFile::setPermissions(path, readAndRun));
    for (const QString& path : { home, home + QStringLiteral("/tmp") })
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nogroup->gr_gid), 0);
    // Every folder above the test's own must let nobody pass.
    for (QDir up(dir.path()); up.cdUp();)
        ASSERT_TRUE(QFileInfo(up.path()).permissions() & QFileDevice::ExeOther)
            << up.path().toStdString() << " keeps nobody out: set TMPDIR to a folder others may pass";

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* variable : { "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" })
        env.remove(QString::fromLatin1(variable));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(home);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("setpriv"),
        { QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups"),
            QStringLiteral("--"), executable, QStringLiteral("--gtest_filter=") + name });
    ASSERT_TRUE(child.waitForStarted()) << "setpriv: " << child.errorString().toStdString();
    const bool finished = child.waitForFinished(60000);
    if (!finished)
        child.kill();
    child.waitForFinished();
    const std::string output = child.readAll().toStdString();
    EXPECT_TRUE(finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0) << output;
    EXPECT_NE(output.find("[       OK ] " + name.toStdString()), std::string::npos) << output;
}

} // namespace

TEST(ProgramFolders, ABuildReadsAndWritesBesideTheExecutable)
{
    const Layout build(QStringLiteral("build"));
    EXPECT_EQ(appPath(), build.bin());
    EXPECT_EQ(writablePath(), build.bin());
    EXPECT_EQ(libraryFile(), build.file(QStringLiteral("bin/Library.mdb")));
    EXPECT_FALSE(QFileInfo::exists(dataFolder()));
}

TEST(ProgramFolders, AnInstallReadsShareAndWritesTheUsersDataFolder)
{
    const Layout installed(QStringLiteral("installed"));
    EXPECT_EQ(appPath(), installed.file(QStringLiteral("share/tessivo")));
    EXPECT_EQ(appFile(QStringLiteral("blank.mdb")), installed.file(QStringLiteral("share/tessivo/blank.mdb")));
    // Even where the user could write into the install (as here, or as root), the install is left alone.
    EXPECT_TRUE(QFileInfo(appPath()).isWritable());
    EXPECT_EQ(writablePath(), dataFolder());
    EXPECT_EQ(writableFile(QStringLiteral("result.htm")), dataFolder() + QStringLiteral("/result.htm"));
    EXPECT_EQ(QFileInfo(dataFolder()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
}

TEST(ProgramFolders, ABuildFolderTheUserMayNotWriteWritesTheDataFolder)
{
    if (::geteuid() == 0)
        return runAsNobody();
    const Layout build(QStringLiteral("build"));
    ASSERT_TRUE(QFile::setPermissions(build.bin(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    setProgramFolders(findProgramFolders(build.bin()));
    EXPECT_EQ(appPath(), build.bin());
    EXPECT_EQ(writablePath(), dataFolder());
    QFile::setPermissions(build.bin(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(ProgramFolders, TheLibraryIsCopiedOnFirstUseAndKeptThroughUpdates)
{
    const Layout installed(QStringLiteral("installed"));
    const QString shipped = installed.file(QStringLiteral("share/tessivo/Library.mdb"));
    const QString own = dataFolder() + QStringLiteral("/Library.mdb");
    EXPECT_EQ(libraryFile(), own);
    EXPECT_EQ(readFile(own), QByteArray("library 1"));
    EXPECT_TRUE(QFileInfo(own).permissions() & QFileDevice::WriteOwner);

    // The user's additions stay, also when an update brings another library.
    writeFile(own, "library 1 and mine");
    writeFile(shipped, "library 2");
    EXPECT_EQ(libraryFile(), own);
    EXPECT_EQ(readFile(own), QByteArray("library 1 and mine"));
    EXPECT_EQ(readFile(shipped), QByteArray("library 2"));
}

TEST(ProgramFolders, WithoutAShippedLibraryNoCopyIsMade)
{
    const Layout installed(QStringLiteral("installed"));
    const QString shipped = installed.file(QStringLiteral("share/tessivo/Library.mdb"));
    ASSERT_TRUE(QFile::remove(shipped));
    EXPECT_EQ(libraryFile(), shipped); // its open says that it is missing
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + QStringLiteral("/Library.mdb")));
}

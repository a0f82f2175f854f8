// StartUp: the program started as a process with no survey named, to its first painted main
// window; StartUpWithSurvey/100000: the same with the answer survey of 100,000 respondents (200
// questions) named on the command line, as a user opens a file from the file manager. Each run
// times a process from its start to the line "painted" it writes (shell/FirstPaintQuit.h; the
// process then closes its window and ends, untimed), on the offscreen platform.
// The floor is bench_text_window started the same way: a main window of the same size with a
// label and a tree of captions (the one blank question, or the named survey's questions read with
// the raw C API), so that loading fonts and laying out text count for both. The bare window of
// bench_bare_window, which draws no text, is started too: "bare_window_x" is the program's time
// over its time.
// The program runs as a fresh install would after its first start was answered: a private
// settings folder in which the tip of the day is off ("Show Tips at Startup" 0) and the first-run
// prompt was seen ("FirstRun" False); the splash closes at once (TESSIVO_QUIT_AFTER_FIRST_PAINT
// makes its display time 0). Counters as everywhere (BenchSurvey.h): program, floor and ratio.
// Run build-release/bin/bench_startup.
#include "BenchSurvey.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

// Seconds from the start of the process to its first paint; waits for it to end.
double firstPaint(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    const auto start = Clock::now();
    process.start(program, arguments);
    QByteArray out;
    while (!out.contains("painted\n")) {
        if (!process.waitForReadyRead(60000))
            throw std::runtime_error(program.toStdString() + " did not paint its window");
        out += process.readAllStandardOutput();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error(program.toStdString() + " did not end by itself");
    return seconds;
}

// The program and its floor, with the survey named (none when empty).
void startUp(benchmark::State& state, const QString& survey)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TESSIVO_QUIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    const QString program = QStringLiteral(TESSIVO_PROGRAM);
    const QString text = QStringLiteral(TESSIVO_TEXT_WINDOW);
    const QString bare = QStringLiteral(TESSIVO_BARE_WINDOW);
    const QStringList arguments = survey.isEmpty() ? QStringList() : QStringList { survey };
    double bareTotal = 0;
    int bareRuns = 0;
    try {
        // Once each first, so that all start from the page cache.
        firstPaint(program, arguments, environment);
        firstPaint(text, arguments, environment);
        firstPaint(bare, {}, environment);
        bench::measureSelfTimed(
            state, [&] { return firstPaint(program, arguments, environment); },
            [&] { return firstPaint(text, arguments, environment); }, 1,
            [&](bench::Side side) {
                // The bare window beside the floor, in every run, untimed for the counters above.
                if (side == bench::Side::Floor) {
                    bareTotal += firstPaint(bare, {}, environment);
                    ++bareRuns;
                }
            });
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    if (bareRuns > 0 && bareTotal > 0)
        state.counters["bare_window_x"] = state.counters["program"].value / (bareTotal / bareRuns);
}

void StartUp(benchmark::State& state)
{
    startUp(state, QString());
}
BENCHMARK(StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

// A copy of the answer survey: the program opens the file it is named for writing, and the shared
// fixture stays as it is.
QString surveyCopy(int respondents)
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tessivo-bench-startup-survey-XXXXXX"));
    static QString copy;
    if (copy.isEmpty())
        copy = bench::copySurvey(bench::answerSurveyFixture(respondents).path, folder.path(),
            QStringLiteral("survey-%1.tvq").arg(respondents));
    return copy;
}

void StartUpWithSurvey(benchmark::State& state)
{
    startUp(state, surveyCopy(int(state.range(0))));
}

} // namespace

int main(int argc, char** argv)
{
    // The processes' private environment, which they inherit: the offscreen platform, runtime and
    // settings folders of their own, and the settings of a second start of a fresh install.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tessivo-bench-startup-XXXXXX"));
    const QString runtime = folder.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toLocal8Bit());
    QCoreApplication app(argc, argv);
    saveSetting(QStringLiteral("tessivo"), QStringLiteral("Options"), QStringLiteral("Show Tips at Startup"),
        QStringLiteral("0"));
    saveSetting(QStringLiteral("Orvalen Survey"), QStringLiteral("Config"), QStringLiteral("FirstRun"),
        QStringLiteral("False"));
    bench::atSize("StartUpWithSurvey", StartUpWithSurvey, bench::kRespondents)->MinTime(3);
    return bench::runBenchmarks(argc, argv);
}

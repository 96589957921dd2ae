// The monkey: a seeded random player at the real program, through real X
// input. It clicks, chords in every button order, drags off the window and
// back, opens every menu item and dialog, types into the edit boxes, presses
// keys, wins games (the program's random sequence starts afresh with every
// run, so the rules played beside it know the mines) and enters names. It
// starts the program again whenever it ends and now and then kills it with
// SIGKILL. After every action the program must answer the window manager's
// ping within 5 s; at every end, a normal close must give exit code 0 and
// the sanitizers must have reported nothing.
//
//   monkey --program PATH --work DIR [--seed N] [--actions N] [--minutes M]
//
// Runs on an X display with a window manager and a session bus of its own
// (scripts/monkey.sh). Prints the run's figures as one line at the end and
// exits with 1 when it found anything; the details are in DIR/findings.txt.
#include "tests/monkey/xconnection.h"
#include "tests/realwindow/gamewindow.h"
#include "tests/realwindow/player.h"
#include "tests/realwindow/polling.h"
#include "tests/realwindow/xdotool.h"
#include "tests/support/mirrorgame.h"

#include "pictures/pictures.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <csignal>
#include <memory>
#include <random>

namespace {

using WindowId = XdoTool::WindowId;

const QString hallOfFameTitle = QStringLiteral("Tolvy扫雷英雄榜");
const QString winTitle = QStringLiteral("祝贺");
const QString noNameTitle = QStringLiteral("信息：");
const QString settingsFile = QStringLiteral("Quadrel的扫雷/用户设置.conf");

constexpr int answerMs = 5000;
// A program that misses the 5 s is given the waits' patience before it
// counts as hung (5 minutes in the long runs): at the lowest priority on a
// loaded machine a sanitized program can starve for a long while without
// being stuck. Late answers are counted and noted with the CPU time used.
const int hangMs = std::max(Polling::patienceMs, 60000);
const int exitMs = std::max(Polling::patienceMs, 60000);
constexpr QSize screenSize{1280, 1024};

struct Figures {
    qint64 actions = 0;
    qint64 runs = 0;
    qint64 kills = 0;
    qint64 wins = 0;
    qint64 records = 0;
    qint64 lateAnswers = 0;
    qint64 findings = 0;
};

// Texts for the edit boxes: what people type, and what they should not.
QString longText()
{
    QString text;
    while (text.size() < 10000)
        text += QStringLiteral("扫雷0１;");
    text.truncate(10000);
    return text;
}

// Whether the process has ended (a zombie its parent has not reaped yet
// counts): read from /proc, without taking the exit away from QProcess.
bool processEnded(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) == "Z" || line.mid(close + 2, 1) == "X";
}

// CPU seconds the process has used, for telling a slow program from a stuck one.
double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // Fields 14 and 15 of the line: user and system time, in clock ticks.
    if (fields.size() < 13)
        return 0;
    return (fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

} // namespace

class Monkey {
public:
    Monkey(QString program, QString work, quint64 seed, qint64 maxActions, double minutes)
        : program_(std::move(program)), work_(std::move(work)), seed_(seed), maxActions_(maxActions),
          minutes_(minutes), random_(seed)
    {
    }

    int run();

private:
    // Randomness: everything the monkey chooses comes from the seed.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    QPoint pointIn(const QRect& rect) { return rect.topLeft() + QPoint(below(rect.width()), below(rect.height())); }

    bool budgetLeft() const;
    void prepareWorkFolder();
    QProcessEnvironment programEnvironment(bool withOpener) const;

    // One run of the program, from its start to its end.
    void playOneRun();
    bool startProgram();
    // After each action: the program still runs and answers, or its end is checked.
    bool afterAction(const QString& what);
    bool answers();
    void killProgram(const QString& when);
    void signalProgram(int signal);
    void awaitWindowManager();
    void settleInput();
    void programEnded(bool killed);
    void closeNormally();

    // The actions.
    void chaosAction();
    void mouseAction(const QRect& target, bool onMain);
    void menuAction();
    bool chooseMenuItem(const QString& menuLetter, const QStringList& keys);
    void keyAction(WindowId target);
    void typeAction(WindowId target);
    void winEpisode();
    void enterName();

    // The program's windows.
    qint64 pid() const;
    WindowId topWindow();
    QString stuckInputDiagnosis();
    bool isPopup(WindowId window) const;
    QString title(WindowId window) const;
    bool focus(WindowId window);
    bool keys(WindowId window, const QStringList& names);
    bool typeText(WindowId window, const QString& text);
    QPoint facePoint();

    void note(const QString& what);
    void finding(const QString& what);

    QString program_;
    QString work_;
    quint64 seed_;
    qint64 maxActions_;
    double minutes_;
    std::mt19937_64 random_;
    QElapsedTimer clock_;
    XConnection x_;
    Figures figures_;

    std::unique_ptr<GameWindow> window_;
    bool running_ = false;
    bool expectingExit_ = false;
    QMap<WindowId, qint64> firstSeen_;
    qint64 seenCounter_ = 0;
    QStringList runActions_;
    qint64 findingsAtStart_ = 0;
    // Every action of the session, for whoever looks into a finding.
    QFile trace_;
};

bool Monkey::budgetLeft() const
{
    if (maxActions_ > 0 && figures_.actions >= maxActions_)
        return false;
    if (minutes_ > 0 && clock_.elapsed() >= minutes_ * 60000)
        return false;
    return true;
}

void Monkey::prepareWorkFolder()
{
    QDir work(work_);
    for (const QString& folder : {QStringLiteral("config"), QStringLiteral("sanitizer"), QStringLiteral("runs"),
                                  QStringLiteral("no-opener"), QStringLiteral("opener")})
        work.mkpath(folder);
    // A stand-in for the desktop's opener: the help page must never start a
    // real browser. It only notes what it was asked to open.
    const QString opener = work.filePath(QStringLiteral("opener/xdg-open"));
    QFile script(opener);
    if (script.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // Shell built-ins only: the program's PATH holds nothing else.
        script.write("#!/bin/sh\necho \"$@\" >> \"${0%/*}/opened.txt\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// The program gets a PATH that holds either nothing at all (help cannot open
// any browser) or only the stand-in opener; no variable that names a browser
// or a desktop whose own opener Qt would look for.
QProcessEnvironment Monkey::programEnvironment(bool withOpener) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"BROWSER", "DESKTOP_SESSION", "XDG_CURRENT_DESKTOP", "KDE_FULL_SESSION",
                             "GNOME_DESKTOP_SESSION_ID", "LSAN_OPTIONS"})
        environment.remove(QString::fromLatin1(name));
    const QDir work(work_);
    environment.insert(QStringLiteral("PATH"), work.filePath(withOpener ? QStringLiteral("opener")
                                                                         : QStringLiteral("no-opener")));
    const QString log = work.filePath(QStringLiteral("sanitizer/run-%1").arg(figures_.runs));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       QStringLiteral("detect_leaks=1:handle_abort=1:detect_stack_use_after_return=1:"
                                      "log_path=")
                           + log);
    environment.insert(QStringLiteral("UBSAN_OPTIONS"),
                       QStringLiteral("print_stacktrace=1:halt_on_error=1:log_path=") + log);
    const QString symbolizer = QStandardPaths::findExecutable(QStringLiteral("llvm-symbolizer"));
    if (!symbolizer.isEmpty())
        environment.insert(QStringLiteral("ASAN_SYMBOLIZER_PATH"), symbolizer);
    return environment;
}

int Monkey::run()
{
    if (!x_.isValid()) {
        QTextStream(stderr) << "monkey: no X display\n";
        return 2;
    }
    prepareWorkFolder();
    trace_.setFileName(QDir(work_).filePath(QStringLiteral("actions.txt")));
    if (!trace_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        QTextStream(stderr) << "monkey: cannot write " << trace_.fileName() << "\n";
        return 2;
    }
    clock_.start();
    int failedStarts = 0;
    while (budgetLeft()) {
        const qint64 findingsBefore = figures_.findings;
        playOneRun();
        // A program that cannot start at all ends the monkey rather than spin.
        failedStarts = running_ || figures_.findings == findingsBefore ? 0 : failedStarts + 1;
        if (failedStarts >= 3)
            break;
    }
    if (running_)
        closeNormally();

    const QString line = QStringLiteral("seed=%1 minutes=%2 actions=%3 runs=%4 kills=%5 wins=%6 records=%7 "
                                        "late-answers=%8 findings=%9")
                             .arg(seed_)
                             .arg(clock_.elapsed() / 60000.0, 0, 'f', 1)
                             .arg(figures_.actions)
                             .arg(figures_.runs)
                             .arg(figures_.kills)
                             .arg(figures_.wins)
                             .arg(figures_.records)
                             .arg(figures_.lateAnswers)
                             .arg(figures_.findings);
    QTextStream(stdout) << "monkey: " << line << Qt::endl;
    return figures_.findings == 0 ? 0 : 1;
}

void Monkey::note(const QString& what)
{
    QFile log(QDir(work_).filePath(QStringLiteral("notes.txt")));
    if (log.open(QIODevice::Append)) {
        QTextStream(&log) << "run " << figures_.runs << ", action " << figures_.actions << ": " << what << '\n';
    }
}

void Monkey::finding(const QString& what)
{
    ++figures_.findings;
    QString report;
    QTextStream out(&report);
    out << "== finding " << figures_.findings << " (seed " << seed_ << ", run " << figures_.runs << ", action "
        << figures_.actions << "): " << what << '\n';
    out << "actions of this run:\n";
    for (const QString& action : std::as_const(runActions_))
        out << "  " << action << '\n';
    // The screen as it was, for whoever looks into it.
    const QString shot = QDir(work_).filePath(QStringLiteral("finding-%1.png").arg(figures_.findings));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(shot);
    out << "screen: " << shot << '\n';
    out << "held down now: " << x_.heldInput().text() << '\n';
    out.flush();
    QTextStream(stdout) << report.section(u'\n', 0, 0) << Qt::endl;
    QFile log(QDir(work_).filePath(QStringLiteral("findings.txt")));
    if (log.open(QIODevice::Append))
        log.write(report.toUtf8());
}

// One program run: started (sometimes on emptied settings, so that wins set
// records), maybe a won game first, then random actions until it ends, is
// killed, or is closed normally.
void Monkey::playOneRun()
{
    if (chance(0.3))
        QFile::remove(QDir(work_).filePath(QStringLiteral("config/") + settingsFile));
    if (!startProgram())
        return;
    if (chance(0.05)) {
        // Killed while it still sets up.
        QTest::qWait(below(300));
        killProgram(QStringLiteral("just after the start"));
        return;
    }
    if (chance(0.35)) {
        winEpisode();
        if (!running_)
            return;
    }
    const int length = 20 + below(250);
    for (int i = 0; i < length && running_ && budgetLeft(); ++i)
        chaosAction();
    if (running_)
        chance(0.15) ? killProgram(QStringLiteral("at the end of the run")) : closeNormally();
}

qint64 Monkey::pid() const
{
    return window_ && window_->process() ? window_->process()->processId() : 0;
}

bool Monkey::startProgram()
{
    ++figures_.runs;
    findingsAtStart_ = figures_.findings;
    runActions_.clear();
    firstSeen_.clear();
    expectingExit_ = false;
    const bool withOpener = chance(0.5);
    runActions_ << QStringLiteral("start (%1)").arg(withOpener ? "with the stand-in opener" : "no opener");
    awaitWindowManager();
    settleInput();
    window_ = std::make_unique<GameWindow>(program_, QDir(work_).filePath(QStringLiteral("config")));
    window_->setEnvironment(programEnvironment(withOpener));
    window_->setStandardErrorFile(QDir(work_).filePath(QStringLiteral("runs/run-%1.stderr").arg(figures_.runs)));
    running_ = window_->start();
    if (!running_) {
        finding(QStringLiteral("the program did not show its window: ") + window_->error());
        if (window_->isRunning()) {
            window_->process()->kill();
            window_->process()->waitForFinished(exitMs);
        }
        programEnded(true);
        return false;
    }
    firstSeen_[window_->mainWindow()] = seenCounter_++;
    return true;
}

bool Monkey::afterAction(const QString& what)
{
    ++figures_.actions;
    runActions_ << what;
    trace_.write((QStringLiteral("%1 %2\n").arg(figures_.runs).arg(what)).toUtf8());
    // Every action lets go of what it pressed; the trace tells when the
    // server still holds something.
    if (const XConnection::Held held = x_.heldInput(); !held.isEmpty())
        trace_.write((QStringLiteral("%1 (held down: %2)\n").arg(figures_.runs).arg(held.text())).toUtf8());
    if (!running_)
        return false;
    if (processEnded(pid())) {
        programEnded(false);
        return false;
    }
    if (!expectingExit_ && chance(0.012)) {
        QTest::qWait(below(400));
        killProgram(QStringLiteral("at a random moment"));
        return false;
    }
    return answers();
}

// The ping goes to the main window: modal dialogs and menus run their own
// event loops, which handle it as well.
bool Monkey::answers()
{
    const qint64 id = pid();
    const WindowId main = window_->mainWindow();
    QElapsedTimer waited;
    waited.start();
    const double cpuBefore = cpuSeconds(id);
    const bool starved = Polling::patienceMs > 30000;
    while (waited.elapsed() < hangMs) {
        const bool answered = x_.ping(quint32(main), answerMs, [id] { return processEnded(id); });
        if (processEnded(id)) {
            programEnded(false);
            return false;
        }
        if (answered) {
            if (waited.elapsed() > answerMs) {
                ++figures_.lateAnswers;
                const QString late = QStringLiteral("answered after %1 ms (%2 s of CPU meanwhile), after: %3")
                                         .arg(waited.elapsed())
                                         .arg(cpuSeconds(id) - cpuBefore, 0, 'f', 1)
                                         .arg(runActions_.value(runActions_.size() - 1));
                // Only a starved long run may be late; anywhere else it is a finding.
                starved ? note(late) : finding(late);
            }
            return true;
        }
    }
    finding(QStringLiteral("no answer within %1 s (%2 s of CPU meanwhile); stopped with SIGABRT")
                .arg(hangMs / 1000)
                .arg(cpuSeconds(id) - cpuBefore, 0, 'f', 1));
    // The sanitizer runtime prints the stack of an abort into the log.
    signalProgram(SIGABRT);
    window_->process()->waitForFinished(exitMs);
    programEnded(true);
    return false;
}

void Monkey::killProgram(const QString& when)
{
    runActions_ << QStringLiteral("SIGKILL ") + when;
    trace_.write((QStringLiteral("%1 SIGKILL %2\n").arg(figures_.runs).arg(when)).toUtf8());
    ++figures_.kills;
    signalProgram(SIGKILL);
    window_->process()->waitForFinished(exitMs);
    programEnded(true);
}

// Only ever the program: once QProcess has seen it end, its id reads 0, and
// kill(0, ...) would reach the monkey's own process group (a program that
// quit during the wait before a kill at a random moment did just that).
void Monkey::signalProgram(int signal)
{
    if (const qint64 id = pid(); id > 0)
        ::kill(pid_t(id), signal);
}

// The window manager must be done with the run before. It can fall seconds
// behind, and a close it still owed the old main window then went to the
// next program's: the X server gives a new client the old one's window ids.
// Once it no longer manages any window, it has handled every event the old
// windows had before they went.
void Monkey::awaitWindowManager()
{
    QElapsedTimer waited;
    waited.start();
    QList<quint32> managed = x_.managedWindows();
    if (managed.isEmpty())
        return;
    const qsizetype before = managed.size();
    Polling::waitFor([&] { return (managed = x_.managedWindows()).isEmpty(); }, exitMs);
    const QString note = QStringLiteral("the window manager still managed %1 window(s) of the run before, for %2 ms%3")
                             .arg(before)
                             .arg(waited.elapsed())
                             .arg(managed.isEmpty() ? QString() : QStringLiteral(" (and still does)"));
    runActions_ << note;
    trace_.write((QStringLiteral("%1 %2\n").arg(figures_.runs).arg(note)).toUtf8());
}

// Input of the run before must not reach the next program. The server can
// still hold a button down after the script that let go of it, for many
// actions. So a start waits until the server holds nothing down, and lets go
// of a button still held.
void Monkey::settleInput()
{
    const XConnection::Held before = x_.heldInput();
    if (before.isEmpty())
        return;
    XConnection::Held held = before;
    Polling::waitFor([&] { return (held = x_.heldInput()).isEmpty(); }, 5000);
    QString note = QStringLiteral("held down before the start: ") + before.text();
    if (!held.buttons.isEmpty()) {
        QStringList release;
        for (int button : std::as_const(held.buttons))
            release << QStringLiteral("mouseup") << QString::number(button);
        note += QStringLiteral("; still held after 5 s: ") + held.text();
        XdoTool::run(release);
        Polling::waitFor([&] { return (held = x_.heldInput()).buttons.isEmpty(); }, 5000);
        // With no window left the release lands on the desktop, where the
        // window manager may open its root menu, which takes the keyboard.
        XdoTool::run({QStringLiteral("key"), QStringLiteral("Escape")});
    }
    note += QStringLiteral("; at the start: ") + held.text();
    runActions_ << note;
    trace_.write((QStringLiteral("%1 %2\n").arg(figures_.runs).arg(note)).toUtf8());
}

// Every end is checked: the exit of a program that closed by itself, and
// the sanitizers' reports, which a killed program may have written too.
void Monkey::programEnded(bool killed)
{
    running_ = false;
    QProcess* process = window_->process();
    if (process && process->state() != QProcess::NotRunning && !process->waitForFinished(exitMs)) {
        finding(QStringLiteral("the program's window is gone but it still runs after %1 s").arg(exitMs / 1000));
        process->kill();
        process->waitForFinished(exitMs);
        killed = true;
    }
    if (!killed && process) {
        if (process->exitStatus() != QProcess::NormalExit)
            finding(QStringLiteral("the program crashed"));
        else if (process->exitCode() != 0)
            finding(QStringLiteral("the program ended with exit code %1").arg(process->exitCode()));
    }

    const QDir sanitizer(QDir(work_).filePath(QStringLiteral("sanitizer")));
    const QStringList reports = sanitizer.entryList({QStringLiteral("run-%1.*").arg(figures_.runs)}, QDir::Files);
    for (const QString& name : reports) {
        QFile report(sanitizer.filePath(name));
        const QString text = report.open(QIODevice::ReadOnly) ? QString::fromUtf8(report.readAll())
                                                              : QStringLiteral("(unreadable)");
        finding(QStringLiteral("sanitizer report %1:\n%2").arg(name, text));
    }
    // What the help asked the stand-in opener for: only the help page.
    QFile opened(QDir(work_).filePath(QStringLiteral("opener/opened.txt")));
    if (opened.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : opened.readAll().split('\n')) {
            if (!line.isEmpty() && !(line.startsWith("file://") && line.endsWith("/help.html")))
                finding(QStringLiteral("the help asked the opener for: ") + QString::fromUtf8(line));
        }
        opened.close();
        opened.remove();
    }
    const QString errorsPath = QDir(work_).filePath(QStringLiteral("runs/run-%1.stderr").arg(figures_.runs));
    QFile errors(errorsPath);
    if (errors.open(QIODevice::ReadOnly)) {
        const QByteArray output = errors.readAll();
        errors.close();
        if (reports.isEmpty()
            && (output.contains("runtime error:") || output.contains("Sanitizer") || output.contains("ERROR:")))
            finding(QStringLiteral("error output:\n") + QString::fromUtf8(output));
        // The output of runs without findings is not kept.
        if (figures_.findings == findingsAtStart_)
            QFile::remove(errorsPath);
    }
    window_.reset();
}

// A normal close: open dialogs are closed with Esc, then the main window
// with one of the ways a player closes it; the program must end with 0.
void Monkey::closeNormally()
{
    for (int attempt = 0; attempt < 10 && running_; ++attempt) {
        const WindowId top = topWindow();
        if (top != window_->mainWindow()) {
            keys(top, {QStringLiteral("Escape")});
            afterAction(QStringLiteral("close normally: Esc in %1").arg(title(top)));
            continue;
        }
        expectingExit_ = true;
        QString how;
        switch (below(4)) {
        case 0: how = QStringLiteral("Esc"); keys(top, {QStringLiteral("Escape")}); break;
        case 1: how = QStringLiteral("F9"); keys(top, {QStringLiteral("F9")}); break;
        case 2: how = QStringLiteral("the window manager's close"); x_.requestClose(quint32(top)); break;
        default:
            how = QStringLiteral("游戏 → 退出");
            chooseMenuItem(QStringLiteral("g"), {QStringLiteral("x")});
            break;
        }
        runActions_ << QStringLiteral("close normally: ") + how;
        if (window_->process()->waitForFinished(exitMs)) {
            ++figures_.actions;
            programEnded(false);
            return;
        }
        afterAction(QStringLiteral("(still running after the close)"));
        expectingExit_ = false;
    }
    if (running_) {
        finding(QStringLiteral("the program could not be closed normally") + stuckInputDiagnosis());
        killProgram(QStringLiteral("after failed closes"));
    }
}

// For a program that would not close: where the keyboard's focus was, and
// whether Esc gets through once the buttons the server still holds are let
// go (which the program cannot do, so that is not the program's fault).
QString Monkey::stuckInputDiagnosis()
{
    const quint32 focused = x_.inputFocus();
    QString text = QStringLiteral("\nkeyboard focus: window %1 (%2)").arg(focused).arg(title(focused));
    const XConnection::Held held = x_.heldInput();
    if (held.buttons.isEmpty())
        return text;
    QStringList release;
    for (int button : held.buttons)
        release << QStringLiteral("mouseup") << QString::number(button);
    XdoTool::run(release);
    const bool letGo = Polling::waitFor([&] { return x_.heldInput().buttons.isEmpty(); }, 5000);
    text += QStringLiteral("\nheld: %1; let go: %2").arg(held.text(), letGo ? "yes" : "no");
    const WindowId top = topWindow();
    keys(top, {QStringLiteral("Escape")});
    const bool closed = Polling::waitFor(
        [&] { return processEnded(pid()) || !XdoTool::visibleWindows(pid()).contains(top); }, answerMs);
    return text + QStringLiteral("\nthen Esc in %1 closed it: %2").arg(title(top), closed ? "yes" : "no");
}

// The program's topmost window: the one that appeared last of those still visible.
WindowId Monkey::topWindow()
{
    const QList<WindowId> visible = XdoTool::visibleWindows(pid());
    WindowId top = window_->mainWindow();
    qint64 newest = -1;
    for (WindowId window : visible) {
        if (!firstSeen_.contains(window))
            firstSeen_[window] = seenCounter_++;
        if (window != window_->mainWindow() && firstSeen_[window] > newest) {
            newest = firstSeen_[window];
            top = window;
        }
    }
    return top;
}

bool Monkey::isPopup(WindowId window) const
{
    return x_.isOverrideRedirect(quint32(window));
}

QString Monkey::title(WindowId window) const
{
    QString name;
    XdoTool::run({QStringLiteral("getwindowname"), QString::number(window)}, &name);
    return name.trimmed();
}

bool Monkey::focus(WindowId window)
{
    return isPopup(window) || x_.setFocus(quint32(window));
}

bool Monkey::keys(WindowId window, const QStringList& names)
{
    return focus(window)
        && XdoTool::run(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + names);
}

bool Monkey::typeText(WindowId window, const QString& text)
{
    return focus(window)
        && XdoTool::run({QStringLiteral("type"), QStringLiteral("--clearmodifiers"), QStringLiteral("--delay"),
                         QStringLiteral("4"), text});
}

// The face, found on the screen: smiling or surprised.
QPoint Monkey::facePoint()
{
    const QRect window = XdoTool::geometry(window_->mainWindow());
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(0, window.x(), window.y(), window.width(), qMin(window.height(), 140))
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    for (const QImage& face : {Pictures::faceSmile(), Pictures::faceSurprised()}) {
        const QImage picture = face.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y + picture.height() <= shot.height(); ++y) {
            for (int x = 0; x + picture.width() <= shot.width(); ++x) {
                if (shot.copy(x, y, picture.width(), picture.height()) == picture)
                    return window.topLeft() + QPoint(x + below(picture.width()), y + below(picture.height()));
            }
        }
    }
    return window.topLeft() + QPoint(window.width() / 2, 50);
}

void Monkey::chaosAction()
{
    const WindowId top = topWindow();
    const bool onMain = top == window_->mainWindow();
    const QRect area = XdoTool::geometry(top);
    if (area.isEmpty()) {
        // Gone meanwhile (a closing dialog); the check finds out what happened.
        afterAction(QStringLiteral("(window %1 gone)").arg(top));
        return;
    }
    const int roll = below(100);
    if (roll < 45)
        mouseAction(area, onMain);
    else if (roll < 55 && onMain)
        menuAction();
    else if (roll < 75)
        keyAction(top);
    else if (roll < 87 && !onMain && !isPopup(top))
        typeAction(top);
    else if (roll < 90) {
        const int ms = below(1500);
        QTest::qWait(ms);
        afterAction(QStringLiteral("wait %1 ms").arg(ms));
    } else if (roll < 92 && x_.mayAskToClose(quint32(top)) && (!onMain || chance(0.3))) {
        x_.requestClose(quint32(top));
        afterAction(QStringLiteral("window manager's close on %1").arg(title(top)));
    } else if (onMain) {
        const QPoint face = facePoint();
        XdoTool::click(face, chance(0.8) ? 1 : 3);
        afterAction(QStringLiteral("click on the face at (%1, %2)").arg(face.x()).arg(face.y()));
    } else {
        mouseAction(area, onMain);
    }
}

// Clicks, chords in every order, presses carried around and off the window.
void Monkey::mouseAction(const QRect& target, bool onMain)
{
    // On the main window mostly the field, which fills its lower part.
    QRect inside = target;
    if (onMain && chance(0.8))
        inside.setTop(target.top() + target.height() / 3);
    auto at = [](QPoint p) {
        return QStringList{QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())};
    };
    auto button = [](const char* what, int b) { return QStringList{QString::fromLatin1(what), QString::number(b)}; };
    const QPoint start = pointIn(inside);
    QStringList script;
    QString what;
    const int kind = below(100);
    if (kind < 35) {
        const int b = chance(0.7) ? 1 : chance(0.9) ? 3 : 2;
        script << at(start) << button("click", b);
        what = QStringLiteral("click %1").arg(b);
    } else if (kind < 60) {
        // Both buttons: either first down, either first up, maybe moving between.
        const int first = chance(0.5) ? 1 : 3;
        const int second = first == 1 ? 3 : 1;
        const int firstUp = chance(0.5) ? first : second;
        script << at(start) << button("mousedown", first);
        if (chance(0.3))
            script << at(start + QPoint(below(33) - 16, below(33) - 16));
        script << button("mousedown", second);
        if (chance(0.3))
            script << at(pointIn(inside));
        script << button("mouseup", firstUp);
        if (chance(0.3))
            script << at(pointIn(inside));
        script << button("mouseup", firstUp == 1 ? 3 : 1);
        what = QStringLiteral("chord %1 %2 down, %3 up first").arg(first).arg(second).arg(firstUp);
    } else if (kind < 80) {
        // Held while moving over the target, then let go.
        const int b = chance(0.6) ? 1 : 3;
        script << at(start) << button("mousedown", b);
        for (int moves = 1 + below(6); moves > 0; --moves)
            script << at(pointIn(inside));
        script << button("mouseup", b);
        what = QStringLiteral("press %1 held while moving").arg(b);
    } else {
        // Off the window and maybe back before the release.
        const int b = chance(0.6) ? 1 : chance(0.5) ? 3 : 0;
        QPoint outside;
        do
            outside = pointIn(QRect(QPoint(0, 0), screenSize));
        while (target.contains(outside));
        script << at(start);
        if (b != 0)
            script << button("mousedown", b);
        else
            script << button("mousedown", 1) << button("mousedown", 3);
        script << at(outside);
        const bool back = chance(0.6);
        if (back)
            script << at(pointIn(inside));
        if (b != 0)
            script << button("mouseup", b);
        else
            script << button("mouseup", 3) << button("mouseup", 1);
        what = QStringLiteral("drag %1 off the window%2").arg(b == 0 ? QStringLiteral("both") : QString::number(b),
                                                           back ? QStringLiteral(" and back") : QString());
    }
    // xdotool ended early (or was stopped after its time) may leave a button down.
    const bool sent = XdoTool::run(script);
    afterAction(QStringLiteral("%1 at (%2, %3)%4%5")
                    .arg(what)
                    .arg(start.x())
                    .arg(start.y())
                    .arg(onMain ? "" : " in a dialog", sent ? "" : " (xdotool failed)"));
}

bool Monkey::chooseMenuItem(const QString& menuLetter, const QStringList& itemKeys)
{
    const WindowId main = window_->mainWindow();
    if (!keys(main, {QStringLiteral("alt+") + menuLetter}))
        return false;
    WindowId menu = 0;
    Polling::waitFor(
        [&] {
            for (WindowId window : XdoTool::visibleWindows(pid())) {
                if (window != main && isPopup(window))
                    menu = window;
            }
            return menu != 0 || processEnded(pid());
        },
        answerMs);
    if (menu == 0)
        return false;
    return XdoTool::run(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + itemKeys);
}

// Every item of the three menus, by its keys.
void Monkey::menuAction()
{
    struct Item {
        const char* name;
        const char* menu;
        QStringList keys;
        bool setting;
    };
    static const Item items[] = {
        {"游戏 → 开局", "g", {QStringLiteral("n")}, false},
        // No letter of its own: two up from the first item, past 退出.
        {"游戏 → 扫雷英雄榜", "g", {QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Return")}, false},
        {"游戏 → 退出", "g", {QStringLiteral("x")}, false},
        {"设置 → 初级", "m", {QStringLiteral("b")}, true},
        {"设置 → 中级", "m", {QStringLiteral("i")}, true},
        {"设置 → 高级", "m", {QStringLiteral("e")}, true},
        {"设置 → 自定义", "m", {QStringLiteral("c")}, false},
        {"设置 → 标记（？）", "m", {QStringLiteral("m")}, true},
        {"设置 → 判断插旗错误", "m", {QStringLiteral("Up"), QStringLiteral("Return")}, true},
        {"帮助 → 帮助主题", "h", {QStringLiteral("n")}, false},
        {"帮助 → 关于扫雷", "h", {QStringLiteral("f")}, false},
        {"a menu opened and left with Esc", "g", {QStringLiteral("Escape")}, false},
    };
    const Item& item = items[below(int(std::size(items)))];
    const bool chosen = chooseMenuItem(QString::fromLatin1(item.menu), item.keys);
    if (chosen && item.setting && chance(0.2)) {
        // Killed right after a setting changed, before or while it is saved.
        runActions_ << QString::fromUtf8(item.name);
        ++figures_.actions;
        QTest::qWait(below(200));
        killProgram(QStringLiteral("right after a setting changed"));
        return;
    }
    afterAction(QString::fromUtf8(item.name) + (chosen ? QString() : QStringLiteral(" (no menu opened)")));
}

void Monkey::keyAction(WindowId target)
{
    static const QStringList names = {
        QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F9"), QStringLiteral("Escape"),
        QStringLiteral("Return"), QStringLiteral("KP_Enter"), QStringLiteral("Tab"), QStringLiteral("shift+Tab"),
        QStringLiteral("space"), QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Up"),
        QStringLiteral("Down"), QStringLiteral("Home"), QStringLiteral("End"), QStringLiteral("f"),
        QStringLiteral("d"), QStringLiteral("shift+f"), QStringLiteral("BackSpace"), QStringLiteral("Delete"),
        QStringLiteral("alt+g"), QStringLiteral("alt+m"), QStringLiteral("alt+h"), QStringLiteral("alt+r"),
        QStringLiteral("alt+F4"), QStringLiteral("F10"), QStringLiteral("Menu"), QStringLiteral("ctrl+a"),
        QStringLiteral("ctrl+c"), QStringLiteral("ctrl+v"), QStringLiteral("ctrl+z"),
    };
    QStringList pressed;
    for (int count = chance(0.7) ? 1 : 2 + below(5); count > 0; --count) {
        if (chance(0.15))
            pressed << QString(QChar(u'a' + below(26)));
        else if (chance(0.05))
            pressed << QString(QChar(u'0' + below(10)));
        else
            pressed << names[below(int(names.size()))];
    }
    // F9 and Esc on the main window close the program: a normal close.
    if (target == window_->mainWindow()
        && (pressed.contains(QStringLiteral("F9")) || pressed.contains(QStringLiteral("Escape"))
            || pressed.contains(QStringLiteral("alt+F4"))))
        expectingExit_ = true;
    const bool sent = keys(target, pressed);
    afterAction(QStringLiteral("keys %1 in %2%3").arg(pressed.join(u' '), title(target), sent ? "" : " (xdotool failed)"));
    expectingExit_ = false;
}

void Monkey::typeAction(WindowId target)
{
    static const QStringList texts = {
        QStringLiteral("张三"), QStringLiteral("张;三"), QStringLiteral("王小明;;;"), QStringLiteral("１６"),
        QStringLiteral("３０"), QStringLiteral("９９９"), QStringLiteral("8"), QStringLiteral("30"),
        QStringLiteral("16"), QStringLiteral("99"), QStringLiteral("0"), QStringLiteral("-1"),
        QStringLiteral("1e9"), QStringLiteral("4294967296"), QStringLiteral("%USER%"), QStringLiteral("\"\\n\""),
        QStringLiteral("Ab c"), QStringLiteral("9.99"),
    };
    const int kind = below(10);
    QString what;
    // The whole box first, so that the text replaces what it held.
    keys(target, {QStringLiteral("ctrl+a")});
    if (kind == 0) {
        keys(target, {QStringLiteral("BackSpace")});
        what = QStringLiteral("emptied the box");
    } else if (kind == 1) {
        // 10,000 characters: a hundred typed, then pasted from the clipboard.
        typeText(target, longText().left(100));
        keys(target, {QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c"), QStringLiteral("End")});
        QStringList pastes;
        for (int i = 0; i < 99; ++i)
            pastes << QStringLiteral("ctrl+v");
        XdoTool::run(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("2")} + pastes);
        what = QStringLiteral("10,000 characters");
    } else {
        const QString text = texts[below(int(texts.size()))];
        typeText(target, text);
        what = QStringLiteral("typed \"%1\"").arg(text);
    }
    if (chance(0.3))
        keys(target, {chance(0.7) ? QStringLiteral("Return") : QStringLiteral("Tab")});
    afterAction(QStringLiteral("%1 in %2").arg(what, title(target)));
}

// A won game: right after the start the program's random sequence is where
// the rules' is, so the rules played beside it know where the mines lie.
void Monkey::winEpisode()
{
    const Level level = chance(0.7) ? Levels::Beginner : chance(0.8) ? Levels::Intermediate : Levels::Expert;
    MirrorGame mirror(level);
    Player player(*window_, mirror);
    runActions_ << QStringLiteral("win a game at level %1").arg(level);
    if (!player.chooseLevel(level)) {
        if (running_ && !processEnded(pid()))
            finding(QStringLiteral("win: could not choose the level: ") + player.error());
        afterAction(QStringLiteral("win: level chosen"));
        return;
    }
    if (!afterAction(QStringLiteral("win: level %1 chosen").arg(level)))
        return;
    while (mirror.outcome() == MirrorGame::Outcome::Playing) {
        const QList<QPoint> safe = mirror.cellsWhere(&MirrorGame::isCoveredSafe);
        if (safe.isEmpty())
            break;
        const QPoint cell = safe[below(int(safe.size()))];
        const bool played = player.open(cell.x(), cell.y());
        if (!played) {
            finding(QStringLiteral("win: the window does not follow the game: ") + player.error());
            afterAction(QStringLiteral("win: open (%1, %2)").arg(cell.x()).arg(cell.y()));
            return;
        }
        if (!afterAction(QStringLiteral("win: open (%1, %2)").arg(cell.x()).arg(cell.y())))
            return;
    }
    if (mirror.outcome() != MirrorGame::Outcome::Won) {
        finding(QStringLiteral("win: the game did not end in a win"));
        return;
    }
    ++figures_.wins;
    // A better time than the stored one opens the hall of fame for the name.
    WindowId hall = 0;
    Polling::waitFor(
        [&] {
            const WindowId top = topWindow();
            hall = top != window_->mainWindow() && title(top) == hallOfFameTitle ? top : 0;
            return hall != 0;
        },
        3000);
    if (hall == 0)
        return;
    ++figures_.records;
    if (chance(0.25)) {
        QTest::qWait(below(1000));
        killProgram(QStringLiteral("while the record dialog is open"));
        return;
    }
    enterName();
}

// The name typed (anything the boxes get), 确定, and the hall of fame then
// shown in view mode closed with 确定, which stores the record.
void Monkey::enterName()
{
    for (int step = 0; step < 8 && running_; ++step) {
        const WindowId top = topWindow();
        if (top == window_->mainWindow())
            return;
        const QString name = title(top);
        if (name == hallOfFameTitle && step == 0) {
            typeAction(top);
            if (running_) {
                keys(topWindow(), {QStringLiteral("Return")});
                afterAction(QStringLiteral("record: Return"));
            }
        } else if (name == hallOfFameTitle && chance(0.1)) {
            // 重新计分 in view mode now and then.
            keys(top, {QStringLiteral("alt+r")});
            afterAction(QStringLiteral("record: 重新计分"));
        } else {
            keys(top, {QStringLiteral("Return")});
            afterAction(QStringLiteral("record: Return in ") + name);
            if (running_ && name == noNameTitle) {
                const WindowId hall = topWindow();
                typeText(hall, QStringLiteral("无名氏"));
                afterAction(QStringLiteral("record: typed a name after the empty one"));
            }
        }
    }
}

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plays the program at random through real X input."));
    parser.addHelpOption();
    auto option = [](const char* name, const char* description, const char* value, const char* fallback = "") {
        return QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(description),
                                  QString::fromLatin1(value), QString::fromLatin1(fallback));
    };
    const QCommandLineOption programOption = option("program", "The program.", "path");
    const QCommandLineOption workOption = option("work", "Folder for settings and reports.", "dir");
    const QCommandLineOption seedOption = option("seed", "Seed of the random choices.", "n", "1");
    const QCommandLineOption actionsOption = option("actions", "Stop after n actions.", "n", "0");
    const QCommandLineOption minutesOption = option("minutes", "Stop after m minutes.", "m", "0");
    parser.addOptions({programOption, workOption, seedOption, actionsOption, minutesOption});
    parser.process(app);
    if (!parser.isSet(programOption) || !parser.isSet(workOption)
        || (parser.value(actionsOption).toLongLong() <= 0 && parser.value(minutesOption).toDouble() <= 0)) {
        QTextStream(stderr) << "monkey: --program, --work and --actions or --minutes are needed\n";
        return 2;
    }
    if (QGuiApplication::platformName() != u"xcb") {
        QTextStream(stderr) << "monkey: run on an X display\n";
        return 2;
    }
    Monkey monkey(parser.value(programOption), parser.value(workOption), parser.value(seedOption).toULongLong(),
                  parser.value(actionsOption).toLongLong(), parser.value(minutesOption).toDouble());
    return monkey.run();
}

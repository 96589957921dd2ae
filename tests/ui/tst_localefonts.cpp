// Chinese text drawn the same in every locale: the program's windows are
// drawn by a child process of this test under each locale, and every picture
// must equal, pixel for pixel, the one drawn under zh_CN.UTF-8. Fontconfig
// reads the locale from the environment and, left alone, falls back to the
// Japanese forms of the Han characters outside a Chinese locale.
#include "dialogs/customfielddialog.h"
#include "dialogs/halloffamedialog.h"
#include "dialogs/messagebox.h"
#include "settings/settingsstore.h"
#include "ui/aboutbox.h"
#include "ui/chinesefonts.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGlyphRun>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

namespace {

const QString referenceLocale = QStringLiteral("zh_CN.UTF-8");
const QString fontsFile = QStringLiteral("fonts.txt");

// Characters whose Simplified Chinese and Japanese forms differ, and
// full-width punctuation; then Latin letters and digits of the menus and boxes.
const QString hanSample = QStringLiteral("置（）扫雷，骨？");
const QString latinSample = QStringLiteral("G9 Qt");

// The faces that draw text in font.
QStringList facesDrawing(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns())
        faces << run.rawFont().familyName();
    faces.sort();
    return faces;
}

// The child: draws every window and box of the program into folder, and
// lists the faces each widget's font resolves to.
class Drawing {
public:
    explicit Drawing(const QString& folder) : folder_(folder) {}

    void save(const QString& name, QWidget* widget)
    {
        widget->grab().toImage().save(folder_ + QLatin1Char('/') + name + QStringLiteral(".png"));
        QList<QWidget*> widgets = widget->findChildren<QWidget*>();
        widgets.prepend(widget);
        QStringList seen;
        for (QWidget* each : widgets) {
            const QFont font = each->font();
            const QString line = QStringLiteral("%1: %2 | %3 | %4")
                                     .arg(font.toString(), QFontInfo(font).family(),
                                          facesDrawing(font, hanSample).join(u", "),
                                          facesDrawing(font, latinSample).join(u", "));
            if (!seen.contains(line))
                seen << line;
        }
        fonts_ << QStringLiteral("[%1]").arg(name) << seen;
    }

    bool finish() const
    {
        QFile file(folder_ + QLatin1Char('/') + fontsFile);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write((fonts_.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        return true;
    }

private:
    QString folder_;
    QStringList fonts_;
};

int drawEverything(const QString& folder)
{
    ChineseFonts::apply();
    QTemporaryDir settings;
    SettingsStore::setBaseFolder(settings.path());
    Drawing drawing(folder);

    MainWindow window;
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == QStringLiteral("标记（？）（&M）"))
            action->trigger();
    }
    window.drawCell(2, 2, CellPictures::QuestionMark);
    window.show();
    QCoreApplication::processEvents();
    drawing.save(QStringLiteral("window"), &window);
    int number = 0;
    for (QMenu* menu : window.findChildren<QMenu*>()) {
        menu->ensurePolished();
        menu->adjustSize();
        drawing.save(QStringLiteral("menu%1").arg(++number), menu);
    }

    CustomFieldDialog custom(window.game(), &window);
    custom.show();
    QCoreApplication::processEvents();
    drawing.save(QStringLiteral("custom-field"), &custom);

    // The box the dialog shows for too few rows, as the program shows it.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        drawing.save(QStringLiteral("message"), box);
        box->close();
    });
    custom.findChild<QLineEdit*>(QStringLiteral("rowsBox"))->setText(QStringLiteral("3"));
    custom.tryAccept();
    custom.close();

    HallOfFameDialog hallOfFame(HallOfFameMode::View, Levels::Beginner, QString(), BestTimeStore::readCreatingMissing(),
                                &window);
    hallOfFame.show();
    QCoreApplication::processEvents();
    drawing.save(QStringLiteral("hall-of-fame"), &hallOfFame);
    hallOfFame.close();

    AboutBox about(&window);
    about.show();
    QCoreApplication::processEvents();
    drawing.save(QStringLiteral("about"), &about);
    about.close();

    return drawing.finish() ? 0 : 1;
}

// Empty when the pictures are equal; else where they differ.
QString difference(const QImage& expected, const QImage& actual)
{
    if (actual.isNull())
        return QStringLiteral("not drawn");
    if (actual.size() != expected.size())
        return QStringLiteral("%1 x %2 instead of %3 x %4")
            .arg(actual.width()).arg(actual.height()).arg(expected.width()).arg(expected.height());
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    QRect area;
    for (int y = 0; y < e.height(); ++y) {
        for (int x = 0; x < e.width(); ++x) {
            if (a.pixel(x, y) != e.pixel(x, y))
                area |= QRect(x, y, 1, 1);
        }
    }
    if (area.isNull())
        return {};
    return QStringLiteral("pixels differ within %1 x %2 at (%3, %4)")
        .arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y());
}

QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestLocaleFonts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void referenceUsesSimplifiedFaces();
    void sameAsInChineseLocale_data();
    void sameAsInChineseLocale();

private:
    // Runs the child under locale; its pictures go to a folder of their own.
    QString drawUnder(const QString& locale);

    QTemporaryDir work_;
    QString reference_;
};

QString TestLocaleFonts::drawUnder(const QString& locale)
{
    const QString folder = work_.path() + QLatin1Char('/') + locale;
    QDir().mkpath(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys()) {
        if (name.startsWith(QLatin1String("LC_")) || name == QLatin1String("LANGUAGE")
            || name == QLatin1String("FC_LANG"))
            environment.remove(name);
    }
    environment.insert(QStringLiteral("LANG"), locale);
    environment.insert(QStringLiteral("LC_ALL"), locale);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--draw"), folder});
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        return {};
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {};
    return folder;
}

void TestLocaleFonts::initTestCase()
{
    QVERIFY(work_.isValid());
    // Fontconfig reads the locale's name alone, but the test means what it
    // says only where the locales exist (scripts/install-deps.sh test makes them).
    QProcess list;
    list.start(QStringLiteral("locale"), {QStringLiteral("-a")});
    QVERIFY(list.waitForFinished(15000));
    const QString available = QString::fromLocal8Bit(list.readAllStandardOutput()).toLower();
    for (const char* name : {"en_us.utf8", "ja_jp.utf8", "zh_cn.utf8"})
        QVERIFY2(available.contains(QLatin1String(name)),
                 qPrintable(QStringLiteral("locale %1 is missing: run scripts/install-deps.sh test")
                                .arg(QLatin1String(name))));

    reference_ = drawUnder(referenceLocale);
    QVERIFY2(!reference_.isEmpty(), "the drawing under zh_CN.UTF-8 failed");
}

// Every widget's Han characters come from a Simplified Chinese face, so the
// reference itself is right and not merely what the locale happens to give.
void TestLocaleFonts::referenceUsesSimplifiedFaces()
{
    const QStringList lines = fileText(reference_ + QLatin1Char('/') + fontsFile).split(QLatin1Char('\n'));
    QVERIFY(lines.size() > 7);
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('[')))
            continue;
        const QStringList hanFaces = line.section(QStringLiteral(" | "), 1, 1).split(QStringLiteral(", "));
        for (const QString& face : hanFaces)
            QVERIFY2(face.endsWith(QLatin1String(" CJK SC")), qPrintable(line));
    }
}

void TestLocaleFonts::sameAsInChineseLocale_data()
{
    QTest::addColumn<QString>("locale");
    for (const char* locale : {"C.UTF-8", "en_US.UTF-8", "ja_JP.UTF-8"})
        QTest::newRow(locale) << QString::fromLatin1(locale);
}

void TestLocaleFonts::sameAsInChineseLocale()
{
    QFETCH(QString, locale);
    const QString drawn = drawUnder(locale);
    QVERIFY2(!drawn.isEmpty(), "the drawing failed");

    const QStringList pictures = QDir(reference_).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    QVERIFY(pictures.size() >= 7);
    QStringList different;
    for (const QString& name : pictures) {
        const QString found = difference(QImage(reference_ + QLatin1Char('/') + name),
                                         QImage(drawn + QLatin1Char('/') + name));
        if (!found.isEmpty())
            different << name + QStringLiteral(": ") + found;
    }
    QVERIFY2(different.isEmpty(), qPrintable(QStringLiteral("unlike zh_CN: ") + different.join(u"; ")));
    // Font, resolved face, faces of the Han sample, faces of the Latin one, per widget.
    QCOMPARE(fileText(drawn + QLatin1Char('/') + fontsFile), fileText(reference_ + QLatin1Char('/') + fontsFile));
}

int main(int argc, char* argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--draw") == 0) {
        QApplication app(argc, argv);
        return drawEverything(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TestLocaleFonts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_localefonts.moc"

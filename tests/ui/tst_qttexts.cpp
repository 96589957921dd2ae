// Qt's own texts that a player meets, in Simplified Chinese whatever the
// locale: the buttons of message boxes and the context menu of an edit box.
#include "ui/qttranslations.h"

#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// A text with its mnemonic and its shortcut taken off: "撤销(&U)\tCtrl+Z" is "撤销".
QString bare(QString text)
{
    text = text.section(u'\t', 0, 0);
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)|&")));
    return text.trimmed();
}

bool hasLatinLetters(const QString& text)
{
    return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
}

} // namespace

class TestQtTexts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void messageBoxButton();
    void editBoxContextMenu();
};

void TestQtTexts::initTestCase()
{
    QVERIFY2(QtTranslations::install(), "Qt's Simplified Chinese catalogue is missing (qt6-translations-l10n)");
}

void TestQtTexts::messageBoxButton()
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("信息："), QStringLiteral("文字"), QMessageBox::Ok);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
}

void TestQtTexts::editBoxContextMenu()
{
    QLineEdit box(QStringLiteral("张三"));
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList english;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator() && hasLatinLetters(bare(action->text())))
            english << action->text();
    }
    QVERIFY2(english.isEmpty(), qPrintable(english.join(u", ")));
    QVERIFY(menu->actions().size() > 4);
}

QTEST_MAIN(TestQtTexts)
#include "tst_qttexts.moc"

// The main window.
#include "ui/mainwindow.h"

#include "dialogs/customfielddialog.h"
#include "dialogs/dialogplacement.h"
#include "dialogs/halloffamedialog.h"
#include "dialogs/messagebox.h"
#include "rules/counterclock.h"
#include "settings/besttime.h"
#include "ui/aboutbox.h"
#include "ui/boardcanvas.h"
#include "ui/counterlabel.h"
#include "ui/facebutton.h"
#include "ui/fieldlayout.h"
#include "ui/gameclock.h"
#include "ui/headerpanel.h"
#include "ui/helpdocument.h"
#include "ui/startupsteps.h"
#include "ui/wrappingmenubar.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include "pictures/pictures.h"

#include <malloc.h>

namespace {

const QString mainWindowTitle = QStringLiteral("Tolvy经典扫雷中文版");

// The window's size before the first layout replaces it: an expert field's canvas.
constexpr QSize designCanvasSize{484, 260};

} // namespace

// game_ gets this window as its view, and mouse_ gets both, so every drawing, face and clock call
// from the rules or the mouse handlers comes back to this window's GameView methods.
MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      tiles_(Pictures::tileSheet()),
      game_(*this),
      mouse_(game_, *this)
{
    setWindowTitle(mainWindowTitle);
    // With CustomizeWindowHint only the hints named here decide the title bar's buttons, so the
    // window has no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    // createMenus must run first: the F10 shortcut below connects to the menuBar_ it makes.
    createMenus();
    createControls();

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // F10 opens the first menu, as it does on the desktops the game runs on.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, menuBar_, &WrappingMenuBar::openFirstMenu);

    // loadPictures and restoreSettings use the canvas and face button that createControls made, so
    // they come after it; the window is centred at whatever size these steps have given it.
    loadPictures();
    restoreSettings();
    centreOnScreen();
    // Whatever changes its size later (a field, the menus wrapping), the
    // window stays on the screen, moving as little as it must.
    WindowPlacement::keepOnScreenWhenShown(*this, true);
}

MainWindow::~MainWindow() = default;

void MainWindow::createMenus()
{
    auto* gameMenu = new QMenu(QStringLiteral("游戏（&G）"), this);
    newGameAction_ = gameMenu->addAction(QStringLiteral("开局（&N）   "));
    newGameAction_->setShortcut(Qt::Key_F2);
    gameMenu->addSeparator();
    hallOfFameAction_ = gameMenu->addAction(QStringLiteral("扫雷英雄榜（T）…"));
    // Checkable so the item shows while the hall of fame is open for viewing; the callback passed
    // in showHallOfFame sets and clears the mark.
    hallOfFameAction_->setCheckable(true);
    gameMenu->addSeparator();
    exitAction_ = gameMenu->addAction(QStringLiteral("退出（&X）   "));
    exitAction_->setShortcut(Qt::Key_F9);

    auto* settingsMenu = new QMenu(QStringLiteral("设置（&M）"), this);
    beginnerAction_ = settingsMenu->addAction(QStringLiteral("初级（&B）"));
    intermediateAction_ = settingsMenu->addAction(QStringLiteral("中级（&I）"));
    expertAction_ = settingsMenu->addAction(QStringLiteral("高级（&E）"));
    customAction_ = settingsMenu->addAction(QStringLiteral("自定义（&C）…"));
    settingsMenu->addSeparator();
    marksAction_ = settingsMenu->addAction(QStringLiteral("标记（？）（&M）"));
    judgeFlagsAction_ = settingsMenu->addAction(QStringLiteral("判断插旗错误"));
    // A QActionGroup is exclusive by default, so checking one level unchecks the others;
    // showLevelChecks relies on this.
    levelGroup_ = new QActionGroup(this);
    for (QAction* action : {beginnerAction_, intermediateAction_, expertAction_, customAction_})
        levelGroup_->addAction(action)->setCheckable(true);
    for (QAction* action : {marksAction_, judgeFlagsAction_})
        action->setCheckable(true);
    // game_ already exists, so the marks show its options at once; restoreSettings shows them
    // again once stored options are read.
    showOptionChecks();

    auto* helpMenu = new QMenu(QStringLiteral("帮助（&H)"), this);
    helpAction_ = helpMenu->addAction(QStringLiteral("帮助主题（&N）   "));
    helpAction_->setShortcut(Qt::Key_F1);
    helpMenu->addSeparator();
    aboutAction_ = helpMenu->addAction(QStringLiteral("关于扫雷（&F）"));

    // The keys work wherever the focus is in the window.
    addActions({newGameAction_, exitAction_, helpAction_});

    menuBar_ = new WrappingMenuBar(this);
    for (QMenu* menu : {gameMenu, settingsMenu, helpMenu})
        menuBar_->addMenu(menu);
    // The custom menu bar becomes the menu widget; layoutForField arranges it to the field's
    // width.
    setMenuWidget(menuBar_);

    connect(newGameAction_, &QAction::triggered, this, [this] { game_.startNewGame(); });
    connect(hallOfFameAction_, &QAction::triggered, this, [this] {
        // The hall of fame gets the clock's current text as well as the level.
        showHallOfFame(false, QString::fromStdString(clockText(game_.session().counters)));
    });
    connect(exitAction_, &QAction::triggered, this, &QWidget::close);
    connect(beginnerAction_, &QAction::triggered, this, [this] { game_.selectLevel(Levels::Beginner); });
    connect(intermediateAction_, &QAction::triggered, this, [this] { game_.selectLevel(Levels::Intermediate); });
    connect(expertAction_, &QAction::triggered, this, [this] { game_.selectLevel(Levels::Expert); });
    connect(customAction_, &QAction::triggered, this, &MainWindow::chooseCustomField);
    connect(marksAction_, &QAction::triggered, this, [this] { toggleOption(&GameOptions::marks); });
    connect(judgeFlagsAction_, &QAction::triggered, this, [this] { toggleOption(&GameOptions::judgeFlags); });
    connect(helpAction_, &QAction::triggered, this, &MainWindow::showHelp);
    connect(aboutAction_, &QAction::triggered, this, &MainWindow::showAbout);
}

void MainWindow::createControls()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);

    // The strip holds the counter, face and clock; their places are given in
    // the central area's pixels.
    headerPanel_ = new HeaderPanel(central);
    // A first width from the design canvas, two pixels narrower; layoutForField gives the real one
    // for each field.
    headerPanel_->setGeometry(QRect(FieldLayout::headerPanelPos,
                                    QSize(designCanvasSize.width() - 2, FieldLayout::headerPanelHeight)));

    // The panel's position is set above before any place call, because place subtracts pos() to
    // turn central-area coordinates into the panel's own.
    mineCounter_ = new CounterLabel(QStringLiteral("mineCounter"), QStringLiteral("剩余地雷"), headerPanel_);
    headerPanel_->place(mineCounter_, FieldLayout::mineCounter);
    clockLabel_ = new CounterLabel(QStringLiteral("clockLabel"), QStringLiteral("用时"), headerPanel_);
    clockLabel_->setUnit(QStringLiteral("秒"));
    headerPanel_->place(clockLabel_, QRect(FieldLayout::clockLabelPos, FieldLayout::counterSize));

    faceButton_ = new FaceButton(headerPanel_);
    headerPanel_->place(faceButton_, QRect(FieldLayout::faceButtonPos, FieldLayout::faceButtonSize));
    // The pressed picture is set once here; the unpressed one changes with showFace.
    faceButton_->setPressedPicture(Pictures::facePressed());
    connect(faceButton_, &FaceButton::clicked, this, [this] { game_.startNewGame(); });

    // The canvas is a child of the central area, not of the header panel.
    boardCanvas_ = new BoardCanvas(tiles_, central);
    boardCanvas_->move(FieldLayout::boardCanvasPos);
    boardCanvas_->resizeCanvas(designCanvasSize);
    // Each canvas signal goes to the matching mouse handler; with this as the context, the
    // connections end with the window.
    connect(boardCanvas_, &BoardCanvas::leftPressed, this, [this](int x, int y) { mouse_.onLeftPressed(x, y); });
    connect(boardCanvas_, &BoardCanvas::rightPressed, this, [this](int x, int y) { mouse_.onRightPressed(x, y); });
    connect(boardCanvas_, &BoardCanvas::mouseMoved, this, [this](int x, int y) { mouse_.onMouseMoved(x, y); });
    connect(boardCanvas_, &BoardCanvas::leftReleased, this, [this](int x, int y) { mouse_.onLeftReleased(x, y); });
    connect(boardCanvas_, &BoardCanvas::rightReleased, this,
            [this](int x, int y) { mouse_.onRightReleased(x, y); });
    // The keyboard drives the same mouse_ handlers on the canvas's cursor cell, so it needs both
    // to exist first.
    keyboard_ = std::make_unique<FieldKeyboard>(mouse_, *boardCanvas_);
    boardCanvas_->setFocus();

    // A closed dialog or message box leaves freed pages that the allocator
    // would keep; handed back a moment later, when the field has been
    // repainted, a long session's resident memory stays flat.
    trimTimer_ = new QTimer(this);
    trimTimer_->setSingleShot(true);
    trimTimer_->setInterval(200);
    // glibc is asked to give free heap memory back to the system. Starting the timer again while
    // it runs restarts its 200 ms, so several closes in a row lead to one trim.
    connect(trimTimer_, &QTimer::timeout, this, [] { malloc_trim(0); });

    gameClock_ = new GameClock(this);
    // Ticks only arrive while runClock(true) keeps the timer going; the game advances its own
    // counters.
    connect(gameClock_, &GameClock::ticked, this, [this] { game_.tickClock(); });
}

void MainWindow::loadPictures()
{
    boardCanvas_->setExplodedMinePicture(Pictures::explodedMine());
    // The face button gets its first picture here; before this it has none to paint.
    showFace(Face::Smile);
}

void MainWindow::restoreSettings()
{
    ::restoreSettings(game_);
    // Stored options may differ from the defaults that createMenus showed.
    showOptionChecks();
}

void MainWindow::saveSettings()
{
    ::saveSettings(game_.session());
}

void MainWindow::centreOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // primaryScreen can be null when no screen is attached; the window then stays where it was
    // placed.
    if (!screen)
        return;
    // size() excludes the window manager's frame, so the centre is that of the client area.
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Escape, F9 and the title bar's button all end up here through close, so each of them saves
    // the settings.
    saveSettings();
    event->accept();
}

// Keys reach the window from its own widgets only; a dialog's stay there.
void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys the field does not claim, including any with a modifier other than the keypad's, go on
    // to QMainWindow.
    if (!keyboard_->onKeyPressed(event->key(), event->modifiers(), event->isAutoRepeat()))
        QMainWindow::keyPressEvent(event);
}

// GameView: the field.

void MainWindow::layoutForField(int columns, int rows)
{
    // showLevelChecks here means every new field, including one from a successful custom dialog,
    // moves the check to its level.
    showLevelChecks();
    boardCanvas_->setFieldSize(columns, rows);
    boardCanvas_->resizeCanvas(FieldLayout::boardCanvasSize(columns, rows));
    // The canvas is given its field size and pixel size before its covered background, which is
    // made for the same columns and rows.
    boardCanvas_->setBackgroundPicture(Pictures::coveredField(columns, rows));
    // Only the strip, the clock and the face move with the width; the mine counter keeps its place
    // at the left.
    headerPanel_->setGeometry(FieldLayout::headerPanel(columns));
    headerPanel_->place(clockLabel_, FieldLayout::clockLabel(columns));
    headerPanel_->place(faceButton_, FieldLayout::faceButton(columns));

    const QSize central = FieldLayout::centralArea(columns, rows);
    centralWidget()->setFixedSize(central);
    // Arranging the menu bar to the central width can wrap it onto more rows, so its height is
    // read only after arrange.
    menuBar_->arrange(central.width());
    const QSize outer(central.width(), menuBar_->height() + central.height());
    // A fixed size stops the user from resizing the window; only a new field changes it.
    setFixedSize(outer);
    // At once, before the window manager has taken the new size: the window
    // never shows beyond the screen's edge.
    if (isVisible())
        WindowPlacement::keepOnScreen(*this, outer);
}

void MainWindow::drawCell(int column, int row, CellPicture picture)
{
    // The question mark and the exploded mine have drawing calls of their own; every other picture
    // is drawn as a tile.
    if (picture == CellPictures::QuestionMark)
        boardCanvas_->drawQuestionMark(column, row);
    else if (picture == CellPictures::ExplodedMine)
        boardCanvas_->drawExplodedMine(column, row);
    else
        boardCanvas_->drawTile(column, row, picture);
}

void MainWindow::clearBoard()
{
    // The report of the new game is made after the clear, with the session's mine count.
    boardCanvas_->clear();
    // Every new game starts with a cleared field.
    boardCanvas_->reportNewGame(game_.session().mines);
}

void MainWindow::holdRedraw(bool held)
{
    // The mouse handlers pair true with false around a press, a chord or an opening, so the
    // canvas's redraw stays held while those cells are drawn.
    if (held)
        boardCanvas_->suspendRedraw();
    else
        boardCanvas_->resumeRedraw();
}

void MainWindow::setBoardEnabled(bool enabled)
{
    // A disabled canvas ignores the mouse, so a finished game's field takes no more clicks.
    boardCanvas_->setEnabled(enabled);
    // Disabled, the field gave its focus away; nobody else takes it.
    if (enabled && !focusWidget())
        boardCanvas_->setFocus();
}

// GameView: the counter, the clock and the face.

void MainWindow::showMineCounter(const std::string& text)
{
    mineCounter_->setText(QString::fromStdString(text));
}

void MainWindow::showClock(const std::string& text)
{
    clockLabel_->setText(QString::fromStdString(text));
}

void MainWindow::runClock(bool running)
{
    // Starting a clock that already runs keeps its rhythm.
    gameClock_->setRunning(running);
}

void MainWindow::showFace(Face face)
{
    // Only Surprised chooses the surprised picture; every other face shows the smile.
    faceButton_->setPicture(face == Face::Surprised ? Pictures::faceSurprised() : Pictures::faceSmile());
}

// The menu's check marks.

QAction* MainWindow::levelAction(Level level) const
{
    switch (level) {
    case Levels::Beginner: return beginnerAction_;
    case Levels::Intermediate: return intermediateAction_;
    case Levels::Expert: return expertAction_;
    case Levels::Custom: return customAction_;
    // Any level without a menu item gives nullptr.
    default: return nullptr;
    }
}

void MainWindow::showLevelChecks()
{
    // For a level with no menu item the group's checked item is unchecked, so no level shows a
    // check.
    if (QAction* action = levelAction(game_.session().level))
        action->setChecked(true);
    else if (QAction* checked = levelGroup_->checkedAction())
        checked->setChecked(false);
}

void MainWindow::showOptionChecks()
{
    const GameOptions& options = game_.session().options;
    marksAction_->setChecked(options.marks);
    judgeFlagsAction_->setChecked(options.judgeFlags);
}

void MainWindow::toggleOption(bool GameOptions::*option)
{
    // The options are copied and flipped, then handed to the game; the checks are read back from
    // the session, so they show what the game kept. For example, marks true becomes false.
    GameOptions options = game_.session().options;
    options.*option = !(options.*option);
    game_.setOptions(options);
    showOptionChecks();
}

// GameView: the end of a game.

void MainWindow::endGame(const GameEnd& end)
{
    QString shown = QString::fromStdString(end.message);
    // Line ends in the message are turned from CR LF into LF before it is shown.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    showMessage(shown, end.style, QString::fromStdString(end.title));
    // The trim follows the message box, once its memory has been freed.
    trimTimer_->start();

    // Only the fixed levels keep best times; a custom field or a game that cannot be a record
    // stops here.
    if (!end.mayBeRecord || !fixedLevel(end.level))
        return;
    const std::optional<BestTime> record = BestTimeStore::read(end.level);
    // Without a stored record, 0 is passed as the best time.
    if (isNewBestTime(record ? record->seconds() : 0, end.seconds))
        showHallOfFame(true, QString::fromStdString(clockText(game_.session().counters)));
}

void MainWindow::showHallOfFame(bool recordMode, const QString& clockText)
{
    ::showHallOfFame(recordMode ? HallOfFameMode::RecordEntry : HallOfFameMode::View, game_.session().level,
                     clockText, this, [this](bool viewMode) { hallOfFameAction_->setChecked(viewMode); });
    trimTimer_->start();
}

// Commands of the menus.

void MainWindow::showCustomDialog()
{
    {
        // The dialog lives in its own block so it is destroyed before the trim timer starts.
        CustomFieldDialog dialog(game_, this);
        dialog.exec();
    }
    trimTimer_->start();
}

// Choosing the item must not move its check mark by itself: only a
// successful dialog changes the level.
void MainWindow::chooseCustomField()
{
    // Triggering the checkable custom item checks it at once; showLevelChecks puts the mark back
    // on the current level, and only a new field made by the dialog moves it.
    showLevelChecks();
    showCustomDialog();
}

void MainWindow::showHelp()
{
    // show returns at once; the page appears later, once the desktop has answered.
    HelpDocument::show(this);
}

void MainWindow::showAbout()
{
    {
        // The box lives in its own block, freed before the trim timer starts, as with the custom
        // dialog.
        AboutBox box(this);
        box.exec();
    }
    trimTimer_->start();
}

// The window description: every control with its place, size, texts, hints and fonts, and the
// binding of every event to its handler.
#include "app/typoscopef.h"
#include "platform/codepage.h"
#include "platform/termination.h"
#include "resources/icons.h"
#include "widgets/actionsfirst.h"
#include "widgets/chargrid.h"
#include "widgets/ctrlwheel.h"
#include "widgets/findfield.h"
#include "widgets/hairlinestyle.h"
#include "widgets/hinttracker.h"
#include "widgets/label.h"
#include "widgets/linklabel.h"
#include "widgets/listbox.h"
#include "widgets/memo.h"
#include "widgets/pagecontrol.h"
#include "widgets/panesplitter.h"
#include "widgets/sizebox.h"
#include "widgets/statusbar.h"
#include "widgets/tabsheet.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kToolBarHeight = 29;
constexpr int kButtonSize = 24;
constexpr int kButtonTop = 3; // below the tool bar's top edge line
// How long the font list stays still before the fonts of the families left are let go: a pause
// to look at a family, not the gap between the repeats of a held key or a few quick steps.
constexpr int kFontReleaseDelayMs = 5000;

template <class T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A hint shows in the status bar (its status tip) and as the tooltip.
void setHint(QWidget *widget, const QString &hint)
{
    widget->setStatusTip(hint);
    widget->setToolTip(hint);
}

QWidget *panel(QWidget *parent, const char *name)
{
    return named(new QWidget(parent), name);
}

// A label of fixed text on a panel without a layout: Qt gives it the size of its text when it
// first shows, so a label on a page out of sight does not load its font while the window is built.
template <class T = QLabel>
T *sizedWhenShown(QWidget *parent, const char *name, const QString &caption, int left, int top)
{
    auto *l = named(new T(caption, parent), name);
    l->setTextFormat(Qt::PlainText);
    l->move(left, top);
    return l;
}

template <class T = QLabel>
T *label(QWidget *parent, const char *name, const QString &caption, int left, int top)
{
    auto *l = sizedWhenShown<T>(parent, name, caption, left, top);
    l->adjustSize();
    return l;
}

LinkLabel *link(QWidget *parent, const char *name, const QString &caption, int left, int top)
{
    return sizedWhenShown<LinkLabel>(parent, name, caption, left, top);
}

Label *fontLabel(QWidget *parent, const char *name, const QString &caption, int left, int top,
    const platform::FontObject &font)
{
    auto *l = named(new Label(QString(), parent), name);
    l->move(left, top);
    l->setFontObject(font);
    l->setCaption(caption);
    return l;
}

// A line across a bevel's top edge: a shadow row over a highlight row (lowered) or the reverse.
QFrame *bevelLine(QWidget *parent, const char *name, QRect geometry, bool raised)
{
    auto *b = named(new QFrame(parent), name);
    b->setGeometry(geometry);
    auto *line = new QFrame(b);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(raised ? QFrame::Raised : QFrame::Sunken);
    line->setLineWidth(1);
    line->setFixedHeight(2);
    // The line spans the bevel's whole width, whatever width the bevel takes.
    auto *layout = new QVBoxLayout(b);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(line);
    layout->addStretch();
    return b;
}

QToolButton *toolButton(QWidget *bar, const char *name, int left, QAction *action)
{
    auto *b = named(new QToolButton(bar), name);
    b->setAutoRaise(true);
    b->setDefaultAction(action);
    b->setIconSize(QSize(16, 16));
    b->setGeometry(left, kButtonTop, kButtonSize, kButtonSize);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void separator(QWidget *bar, const char *name, int left)
{
    auto *s = named(new QFrame(bar), name);
    s->setFrameShape(QFrame::VLine);
    s->setFrameShadow(QFrame::Sunken);
    s->setGeometry(left + 3, kButtonTop + 2, 2, kButtonSize - 4);
}

// A tool bar: fixed height, children placed from left to right, a line along its top edge.
QWidget *toolBar(QWidget *parent, const char *name)
{
    auto *bar = panel(parent, name);
    bar->setFixedHeight(kToolBarHeight);
    bevelLine(bar, "", QRect(0, 0, 4000, 2), false)->setObjectName(QString());
    return bar;
}

// Fills its parent: the layout helper for controls docked to fill.
void fill(QWidget *parent, QWidget *child, QWidget *top = nullptr)
{
    auto *layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (top) layout->addWidget(top);
    layout->addWidget(child, 1);
}

// A pane docked at an edge of its parent with a splitter bar between it and the rest, filling the parent.
PaneSplitter *paneSplitter(PaneSplitter::Edge edge, QWidget *pane, QWidget *rest, QWidget *parent,
    const char *barName, int paneExtent)
{
    auto *splitter = new PaneSplitter(edge, pane, rest, parent);
    splitter->bar()->setObjectName(QLatin1String(barName));
    splitter->setPaneExtent(paneExtent);
    fill(parent, splitter);
    return splitter;
}

QAction *action(QObject *owner, const char *name, const QString &caption, const QString &hint,
    resources::Image image, const QKeySequence &shortcut, bool autoCheck, bool checked)
{
    auto *a = new QAction(resources::imageListIcon(image), caption, owner);
    a->setObjectName(QLatin1String(name));
    a->setStatusTip(hint);
    a->setShortcut(shortcut);
    a->setToolTip(shortcut.isEmpty()
            ? hint
            : QStringLiteral("%1 (%2)").arg(hint, shortcut.toString(QKeySequence::NativeText)));
    a->setCheckable(autoCheck);
    a->setChecked(checked);
    return a;
}

QAction *keyAction(QObject *owner, const char *name, const QString &caption, const QKeySequence &shortcut)
{
    auto *a = new QAction(caption, owner);
    a->setObjectName(QLatin1String(name));
    a->setShortcut(shortcut);
    return a;
}

} // namespace

void TTyposcopeF::buildWindow()
{
    HairlineStyle::install();
    setObjectName(QStringLiteral("TyposcopeF"));
    setWindowTitle(QStringLiteral("Typoscope "));
    setWindowIcon(resources::programIconSet());
    QFont windowFont = QApplication::font();
    windowFont.setPixelSize(11);
    setFont(windowFont);
    setGeometry(284, 110, 683, 428);
    // No control asks for a minimum size; a window needs at least a pixel to be shown at all.
    setMinimumSize(1, 1);

    buildActions();
    buildStatusBar();
    buildFontPane();
    buildPages();
    buildTextPage();
    buildGridPage();
    buildAboutPage();

    // Tab order among siblings: the font pane before the pages.
    setTabOrder(FontsLB, MainPC);
    nameForAccessibility();
}

void TTyposcopeF::buildActions()
{
    // Actions, in list order; they live on the window so their shortcuts work on every page.
    RichEditItalic1 = action(this, "RichEditItalic1", QStringLiteral("&Italic"), QStringLiteral("Italic"),
        resources::kImageItalic, QKeySequence(Qt::CTRL | Qt::Key_I), true, false);
    RichEditBold1 = action(this, "RichEditBold1", QStringLiteral("&Bold"), QStringLiteral("Bold"),
        resources::kImageBold, QKeySequence(Qt::CTRL | Qt::Key_B), true, false);
    RichEditUnderline1
        = action(this, "RichEditUnderline1", QStringLiteral("&Underline"), QStringLiteral("Underline"),
            resources::kImageUnderline, QKeySequence(Qt::CTRL | Qt::Key_U), true, false);
    RichEditStrikeOut1 = action(this, "RichEditStrikeOut1", QStringLiteral("&Strikeout"),
        QStringLiteral("Strikeout"), resources::kImageStrikeOut, {}, true, false);
    AboutA = action(this, "AboutA", QStringLiteral("AboutA"), QStringLiteral("About Typoscope by Varnholt"),
        resources::kImageAbout, {}, false, false);
    // Starts unchecked: the button shows the real auto-fit state, which is off until the settings switch it.
    CellAutoFeetA = action(this, "CellAutoFeetA", QStringLiteral("CellAutoFeetA"),
        QStringLiteral("AutoFit font to grid cell"), resources::kImageCellAutoFit, {}, true, false);
    // Keys of the window that no button shows.
    TextPageA = keyAction(this, "TextPageA", QStringLiteral("Text page"), QKeySequence(Qt::ALT | Qt::Key_1));
    GridPageA = keyAction(this, "GridPageA", QStringLiteral("Grid page"), QKeySequence(Qt::ALT | Qt::Key_2));
    AboutPageA
        = keyAction(this, "AboutPageA", QStringLiteral("About page"), QKeySequence(Qt::ALT | Qt::Key_3));
    FindFontA
        = keyAction(this, "FindFontA", QStringLiteral("Find family"), QKeySequence(Qt::CTRL | Qt::Key_F));
    // Ctrl+Plus, which X11 also finds for Ctrl+Shift+= and the keypad's Plus; Ctrl+= spares the Shift.
    ZoomInA = keyAction(this, "ZoomInA", QStringLiteral("Zoom in"), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    ZoomInA->setShortcuts({ZoomInA->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    ZoomOutA
        = keyAction(this, "ZoomOutA", QStringLiteral("Zoom out"), QKeySequence(Qt::CTRL | Qt::Key_Minus));
    ZoomResetA
        = keyAction(this, "ZoomResetA", QStringLiteral("Default size"), QKeySequence(Qt::CTRL | Qt::Key_0));
    ContextMenuA = keyAction(
        this, "ContextMenuA", QStringLiteral("Context menu"), QKeySequence(Qt::SHIFT | Qt::Key_F10));
    addActions({RichEditItalic1, RichEditBold1, RichEditUnderline1, RichEditStrikeOut1, AboutA, CellAutoFeetA,
        TextPageA, GridPageA, AboutPageA, FindFontA, ZoomInA, ZoomOutA, ZoomResetA, ContextMenuA});
    new ActionsFirst(this); // the window's shortcuts come before the focused control's keys

    // The code pages the grid and the character list offer: the system's first, checked until
    // another is chosen. The choice holds for this run only.
    CodePageMenu = named(new QMenu(QStringLiteral("Code page"), this), "CodePageMenu");
    CodePageAG = new QActionGroup(this);
    auto addCodePage = [this](const char *name, const QString &caption, int codePage) {
        QAction *choice = CodePageMenu->addAction(caption);
        choice->setObjectName(QLatin1String(name));
        choice->setCheckable(true);
        choice->setData(codePage);
        CodePageAG->addAction(choice);
    };
    addCodePage("CodePageSystemA", QStringLiteral("System (%1)").arg(platform::systemCodePage()), 0);
    for (const platform::CodePageName &page : platform::kCodePageNames) {
        addCodePage(QStringLiteral("CodePage%1A").arg(page.number).toLatin1().constData(),
            QStringLiteral("%1 %2").arg(page.number).arg(QLatin1String(page.name)), page.number);
    }
    CodePageAG->actions().constFirst()->setChecked(true);
}

void TTyposcopeF::buildStatusBar()
{
    // Status bar: the hint panel and the author's panel, which takes the rest.
    StatusB = named(new StatusBar(this), "StatusB");
    StatusB->setFixedHeight(19);
    StatusPanel0 = named(StatusB->addPanel(300), "StatusPanel0");
    StatusPanel1 = named(StatusB->addPanel(50), "StatusPanel1");
    StatusPanel1->setText(QStringLiteral("Varnholt   %1").arg(QLatin1String(kAuthorWebHost)));
    for (QLabel *p : {StatusPanel0, StatusPanel1})
        p->setFont(QApplication::font("QTipLabel"));
    setStatusBar(StatusB);
    m_hints = new HintTracker(StatusPanel0);
}

void TTyposcopeF::buildFontPane()
{
    // The client area: the font pane on the left, its splitter, and the pages.
    auto *client = new QWidget(this);
    setCentralWidget(client);
    FontP = panel(client, "FontP");
    FontsLB = named(new ListBox(FontP), "FontsLB");
    setHint(FontsLB, QStringLiteral("System fonts list. Select to view."));
    FontsLB->setSelectionMode(QAbstractItemView::SingleSelection);
    FontsLB->setUniformItemSizes(true);
    FontFindE = named(new FindField(FontsLB, FontP), "FontFindE");
    setHint(FontFindE, QStringLiteral("Find a family by any part of its name"));
    FontFindE->setPlaceholderText(QStringLiteral("Find"));
    FontFindE->hide();
    fill(FontP, FontsLB, FontFindE);
    FontReleaseT = named(new QTimer(this), "FontReleaseT");
    FontReleaseT->setSingleShot(true);
    FontReleaseT->setInterval(kFontReleaseDelayMs);
    Panel1 = panel(client, "Panel1");
    FontSplit = paneSplitter(PaneSplitter::Edge::Left, FontP, Panel1, client, "Splitter1", 164);
    Splitter1 = FontSplit->bar();
}

// The page control and its four pages.
void TTyposcopeF::buildPages()
{
    MainPC = named(new PageControl(Panel1), "MainPC");
    fill(Panel1, MainPC);
    TextTS = named(new TabSheet, "TextTS");
    GridTS = named(new TabSheet, "GridTS");
    AboutTS = named(new TabSheet, "AboutTS");
    ExitTS = named(new TabSheet, "ExitTS");
    setHint(TextTS, QStringLiteral("Text View"));
    setHint(GridTS, QStringLiteral("Grid view"));
    setHint(AboutTS, QStringLiteral("About Typoscope by Varnholt"));
    setHint(ExitTS, QStringLiteral("Exit Typoscope."));
    MainPC->addPage(TextTS, QStringLiteral("Text"), resources::imageListIcon(resources::kImageText));
    MainPC->addPage(GridTS, QStringLiteral("Grid"), resources::imageListIcon(resources::kImageGrid));
    MainPC->addPage(AboutTS, QStringLiteral("About"), resources::imageListIcon(resources::kImageAbout));
    MainPC->addPage(ExitTS, QStringLiteral("Exit"), resources::imageListIcon(resources::kImageExit));
    MainPC->setActivePage(GridTS);
}

void TTyposcopeF::buildTextPage()
{
    // Text page: the sample text above the splitter, the character list below it.
    Panel3 = panel(TextTS, "Panel3");
    // Made before its tool bar: the Tab key reaches the sample text first.
    SampleTextM = named(new Memo(Panel3), "SampleTextM");
    setHint(SampleTextM, QStringLiteral("Type text to view"));
    SampleTextM->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    SampleTextM->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SampleTextM->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SampleTextM->setAnsiText(platform::toAnsi(QStringLiteral("Sample Text\r\nПросто текст")));
    ToolBar1 = toolBar(Panel3, "ToolBar1");
    Panel7 = panel(ToolBar1, "Panel7");
    Panel7->setGeometry(0, kButtonTop, 95, kButtonSize);
    Label2 = label(Panel7, "Label2", QStringLiteral("Size"), 8, 5);
    SampleTextSizeSE = named(new SizeBox(Panel7), "SampleTextSizeSE");
    SampleTextSizeSE->setGeometry(36, 1, 52, 22);
    setHint(SampleTextSizeSE, QStringLiteral("Saple text font size."));
    ToolButton1 = toolButton(ToolBar1, "ToolButton1", 95, RichEditBold1);
    ToolButton2 = toolButton(ToolBar1, "ToolButton2", 119, RichEditItalic1);
    ToolButton3 = toolButton(ToolBar1, "ToolButton3", 143, RichEditUnderline1);
    ToolButton7 = toolButton(ToolBar1, "ToolButton7", 167, RichEditStrikeOut1);
    separator(ToolBar1, "ToolButton6", 191);
    ToolButton8 = toolButton(ToolBar1, "ToolButton8", 199, AboutA);
    separator(ToolBar1, "ToolButton4", 223);
    fill(Panel3, SampleTextM, ToolBar1);

    AllCharP = panel(TextTS, "AllCharP");
    Panel6 = named(new QFrame(AllCharP), "Panel6");
    Panel6->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel6->setFixedHeight(27);
    Label1 = label(Panel6, "Label1", QStringLiteral("Size"), 7, 7);
    // The caption's face, by the family installed for it: the first paint measures and draws it.
    FontNameL = fontLabel(Panel6, "FontNameL", QStringLiteral("FontNameL"), 95, 5,
        platform::FontObject(platform::installedFamilyFor(QStringLiteral("Arial")), -13, platform::FontStyle::Bold));
    AllFontSizeSE = named(new SizeBox(Panel6), "AllFontSizeSE");
    AllFontSizeSE->setGeometry(34, 2, 52, 22);
    setHint(AllFontSizeSE, QStringLiteral("Character list font size"));
    AllCharsM = named(new Memo(AllCharP), "AllCharsM");
    setHint(AllCharsM, QStringLiteral("Character list."));
    AllCharsM->setReadOnly(true);
    AllCharsM->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    AllCharsM->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The codes hold no blank: as the classic edit control breaks such a line, at the last
    // character that fits, not at Unicode's break opportunities (after "?" or a soft hyphen).
    AllCharsM->setWordWrapMode(QTextOption::WrapAnywhere);
    AllCharsM->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    AllCharsM->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AllCharsM->setFocusPolicy(Qt::ClickFocus);
    AllCharsM->setContextMenuPolicy(Qt::CustomContextMenu);
    fill(AllCharP, AllCharsM, Panel6);

    CharSplit = paneSplitter(PaneSplitter::Edge::Bottom, AllCharP, Panel3, TextTS, "Splitter2", 152);
    Splitter2 = CharSplit->bar();
}

void TTyposcopeF::buildGridPage()
{
    // Grid page: the tool bar with auto-fit, size and readout, and the grid below.
    ToolBar2 = toolBar(GridTS, "ToolBar2");
    ToolButton10 = toolButton(ToolBar2, "ToolButton10", 0, CellAutoFeetA);
    Panel2 = panel(ToolBar2, "Panel2");
    Panel2->setGeometry(24, kButtonTop, 95, kButtonSize);
    Label3 = label(Panel2, "Label3", QStringLiteral("Size"), 8, 5);
    GridFontSizeSE = named(new SizeBox(Panel2), "GridFontSizeSE");
    GridFontSizeSE->setGeometry(36, 1, 52, 22);
    setHint(GridFontSizeSE, QStringLiteral("Character grid font size"));
    separator(ToolBar2, "ToolButton5", 119);
    Panel4 = panel(ToolBar2, "Panel4");
    // Two pixels taller than a button, so the framed readout of a tall family is not cut.
    Panel4->setGeometry(127, kButtonTop, 144, kToolBarHeight - kButtonTop);
    const platform::FontObject readoutFont(QStringLiteral("MS Sans Serif"), -13, platform::FontStyle::Bold);
    label(Panel4, "StaticText1", QStringLiteral("Code:"), 38, 6);
    CharST = fontLabel(Panel4, "CharST", QStringLiteral("A"), 7, 2, readoutFont);
    CharST->setFrameStyle(QFrame::Box | QFrame::Plain);
    CharST->setGlyphByGlyph(true);
    CodeST = fontLabel(Panel4, "CodeST", QStringLiteral("234 ($0A)"), 68, 5, readoutFont);
    setHint(CodeST, QStringLiteral("Character code - decimal, hex"));
    CodeST->setIndent(3); // keeps the code clear of "Code:" in faces wider than the classic one
    separator(ToolBar2, "ToolButton9", 271);
    CharNameST = label(ToolBar2, "CharNameST", QString(), 283, kButtonTop + 6);
    setHint(CharNameST, QStringLiteral("Unicode character of the current cell"));
    CharSG = named(new CharGrid(GridTS), "CharSG");
    setHint(CharSG, QStringLiteral("Character grid. Select character to find code."));
    CharSG->setFontObject(platform::FontObject());
    CharSG->setContextMenuPolicy(Qt::CustomContextMenu);
    fill(GridTS, CharSG, ToolBar2);
    CharSGMenu = named(new QMenu(CharSG), "CharSGMenu");
    CopyCharA = keyAction(CharSGMenu, "CopyCharA", QStringLiteral("Copy character"), QKeySequence::Copy);
    // Ctrl+C is the grid's own key; the menu only names it.
    CopyCharA->setShortcutContext(Qt::WidgetShortcut);
    CopyCodeA = keyAction(CharSGMenu, "CopyCodeA", QStringLiteral("Copy code"), {});
    CopyUnicodeA = keyAction(CharSGMenu, "CopyUnicodeA", QStringLiteral("Copy Unicode"), {});
    CharSGMenu->addActions({CopyCharA, CopyCodeA, CopyUnicodeA});
    CharSGMenu->addSeparator();
    CharSGMenu->addMenu(CodePageMenu);

    m_ctrlWheel = new CtrlWheel(this);
    for (QAbstractScrollArea *view : {static_cast<QAbstractScrollArea *>(SampleTextM),
             static_cast<QAbstractScrollArea *>(AllCharsM), static_cast<QAbstractScrollArea *>(CharSG)})
        m_ctrlWheel->watch(view);
}

void TTyposcopeF::buildAboutPage()
{
    // About page: a line across the top and the content panel, centred across the page.
    Bevel1 = bevelLine(AboutTS, "Bevel1", QRect(0, 0, 504, 14), false);
    Bevel1->setFixedHeight(14);
    // Docked to the top, so the line spans the page at any window size. The panel stays out of the
    // layout; AboutTSResize places it.
    auto *aboutLayout = new QVBoxLayout(AboutTS);
    aboutLayout->setContentsMargins(0, 0, 0, 0);
    aboutLayout->setSpacing(0);
    aboutLayout->addWidget(Bevel1);
    aboutLayout->addStretch();
    AboutBxMainP = panel(AboutTS, "AboutBxMainP");
    AboutBxMainP->setGeometry(56, 16, 385, 288);
    // The raised title: a shadow copy, a highlight copy and the main copy, drawn in that order in the
    // desktop's button-shadow, button-highlight and window-text colours.
    const platform::FontObject titleFont(QStringLiteral("Arial"), -37);
    AbCapShadowL = fontLabel(AboutBxMainP, "AbCapShadowL", QStringLiteral("Typoscope"), 63, 13, titleFont);
    AbCapShadowL->setTransparent(false);
    AbCapShadowL->setForegroundRole(QPalette::Dark);
    AbCapHilightL = fontLabel(AboutBxMainP, "AbCapHilightL", QStringLiteral("Typoscope"), 60, 11, titleFont);
    AbCapHilightL->setForegroundRole(QPalette::Light);
    IconI = named(new QLabel(AboutBxMainP), "IconI");
    IconI->setGeometry(22, 18, 32, 32);
    // Drawn at the screen's own pixels, so that a scaled screen shows it sharp.
    IconI->setPixmap(resources::programIcon(32, IconI->devicePixelRatio()));
    VersionST = fontLabel(AboutBxMainP, "VersionST", QStringLiteral("VersionST"), 240, 56,
        platform::FontObject(QStringLiteral("MS Sans Serif"), -11));
    VersionST->setAutoSize(false);
    VersionST->setGeometry(240, 56, 71, 13);
    VersionST->setAlignment(Qt::AlignRight | Qt::AlignTop);
    AbCapTextL = fontLabel(AboutBxMainP, "AbCapTextL", QStringLiteral("Typoscope"), 61, 12, titleFont);
    AbCapTextL->setForegroundRole(QPalette::WindowText);
    // The title shows the chosen family's own glyphs for its codes, as the grid does.
    for (Label *title : {AbCapShadowL, AbCapHilightL, AbCapTextL})
        title->setGlyphByGlyph(true);
    bevelLine(AboutBxMainP, "Bevel2", QRect(11, 72, 304, 11), true);
    sizedWhenShown(AboutBxMainP, "Label4", QStringLiteral("by"), 60, 93);
    Label5 = sizedWhenShown(AboutBxMainP, "Label5", QStringLiteral("Varnholt"), 80, 92);
    QFont authorFont = font();
    authorFont.setPixelSize(13);
    authorFont.setBold(true);
    Label5->setFont(authorFont);
    sizedWhenShown(AboutBxMainP, "Label6", QStringLiteral("Web:"), 12, 157);
    sizedWhenShown(AboutBxMainP, "Label7", QStringLiteral("EMail:"), 12, 181);
    sizedWhenShown(AboutBxMainP, "Label8", QStringLiteral("October 2005"), 211, 224);
    QFont linkFont = font();
    linkFont.setPixelSize(13);
    linkFont.setUnderline(true);
    MyWebST = link(AboutBxMainP, "MyWebST", QLatin1String(kAuthorWebHost), 70, 153);
    MyMailST = link(AboutBxMainP, "MyMailST", QLatin1String(kAuthorMail), 57, 177);
    setHint(MyWebST, QStringLiteral("Varnholt's web site"));
    setHint(MyMailST, QStringLiteral("Mail to Varnholt"));
    for (QLabel *link : {MyWebST, MyMailST}) {
        link->setFont(linkFont);
        QPalette navy = link->palette();
        navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
        link->setPalette(navy);
        link->setCursor(Qt::PointingHandCursor);
    }
}

void TTyposcopeF::bindEvents()
{
    connect(FontsLB, &QListWidget::currentRowChanged, this, &TTyposcopeF::FontsLBChange);
    connect(FontReleaseT, &QTimer::timeout, this, &TTyposcopeF::FontReleaseTTimer);
    connect(FindFontA, &QAction::triggered, this, &TTyposcopeF::FindFontAExecute);
    connect(FontFindE, &FindField::matched, this, &TTyposcopeF::FontFindEMatched);
    connect(FontFindE, &FindField::chosen, this, &TTyposcopeF::FontFindEChosen);
    connect(FontFindE, &FindField::closed, this, &TTyposcopeF::FontFindEClosed);
    connect(AllFontSizeSE, &SizeBox::changed, this, &TTyposcopeF::AllFontSizeSEChange);
    connect(SampleTextSizeSE, &SizeBox::changed, this, &TTyposcopeF::SampleTextSizeSEChange);
    connect(SampleTextM, &Memo::charactersLost, this, &TTyposcopeF::SampleTextMCharactersLost);
    connect(AllCharsM, &QWidget::customContextMenuRequested, this, &TTyposcopeF::AllCharsMContextMenu);
    connect(CodePageAG, &QActionGroup::triggered, this, &TTyposcopeF::CodePageAGExecute);
    connect(RichEditItalic1, &QAction::triggered, this, &TTyposcopeF::RichEditItalic1Execute);
    connect(RichEditBold1, &QAction::triggered, this, &TTyposcopeF::RichEditBold1Execute);
    connect(RichEditUnderline1, &QAction::triggered, this, &TTyposcopeF::RichEditUnderline1Execute);
    connect(RichEditStrikeOut1, &QAction::triggered, this, &TTyposcopeF::RichEditStrikeOut1Execute);
    connect(MainPC, &PageControl::changed, this, &TTyposcopeF::MainPCChange);
    connect(TextPageA, &QAction::triggered, MainPC, [this] { MainPC->choosePage(TextTS); });
    connect(GridPageA, &QAction::triggered, MainPC, [this] { MainPC->choosePage(GridTS); });
    connect(AboutPageA, &QAction::triggered, MainPC, [this] { MainPC->choosePage(AboutTS); });
    connect(GridFontSizeSE, &SizeBox::changed, this, &TTyposcopeF::GridFontSizeSEChange);
    connect(CellAutoFeetA, &QAction::triggered, this, &TTyposcopeF::CellAutoFeetAExecute);
    connect(CharSG, &CharGrid::clicked, this, &TTyposcopeF::CharSGClick);
    connect(CharSG, &QWidget::customContextMenuRequested, this, &TTyposcopeF::CharSGContextMenu);
    connect(CharSG, &CharGrid::toolTipRequested, this, &TTyposcopeF::CharSGToolTip);
    connect(CharSG, &CharGrid::gapsKnown, this, &TTyposcopeF::CharSGGapsKnown);
    connect(CopyCharA, &QAction::triggered, this, &TTyposcopeF::CopyCharAExecute);
    connect(CopyCodeA, &QAction::triggered, this, &TTyposcopeF::CopyCodeAExecute);
    connect(CopyUnicodeA, &QAction::triggered, this, &TTyposcopeF::CopyUnicodeAExecute);
    connect(ZoomInA, &QAction::triggered, this, &TTyposcopeF::ZoomInAExecute);
    connect(ZoomOutA, &QAction::triggered, this, &TTyposcopeF::ZoomOutAExecute);
    connect(ZoomResetA, &QAction::triggered, this, &TTyposcopeF::ZoomResetAExecute);
    connect(m_ctrlWheel, &CtrlWheel::stepped, this, &TTyposcopeF::ViewCtrlWheel);
    connect(ContextMenuA, &QAction::triggered, this, &TTyposcopeF::ContextMenuAExecute);
    connect(MyWebST, &LinkLabel::clicked, this, &TTyposcopeF::MyWebSTClick);
    connect(MyMailST, &LinkLabel::clicked, this, &TTyposcopeF::MyMailSTClick);
    connect(AboutTS, &TabSheet::resized, this, &TTyposcopeF::AboutTSResize);
    connect(AboutA, &QAction::triggered, this, &TTyposcopeF::AboutAExecute);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TTyposcopeF::commitDataRequest);
    connect(&platform::TerminationSignals::instance(), &platform::TerminationSignals::received, this,
        &TTyposcopeF::terminationRequested);
}

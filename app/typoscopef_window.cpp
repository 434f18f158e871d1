// The window description: every control with its place, size, texts, hints and fonts, and the
// binding of every event to its handler.
#include "app/typoscopef.h"
#include "platform/codepage.h"
#include "platform/fontfiles.h"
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
#include "widgets/windowplacement.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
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

// A tool button is named for assistive technology after its hint, not after its action's caption
// ("AboutA", "&Bold").
void toolButton(QWidget *bar, const char *name, int left, QAction *action)
{
    auto *b = named(new QToolButton(bar), name);
    b->setAutoRaise(true);
    b->setDefaultAction(action);
    b->setIconSize(QSize(16, 16));
    b->setGeometry(left, kButtonTop, kButtonSize, kButtonSize);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAccessibleName(action->statusTip());
    b->setAccessibleDescription(action->toolTip());
}

void separator(QWidget *bar, const char *name, int left)
{
    auto *s = named(new QFrame(bar), name);
    s->setFrameShape(QFrame::VLine);
    s->setFrameShadow(QFrame::Sunken);
    s->setGeometry(left + 3, kButtonTop + 2, 2, kButtonSize - 4);
}

// A tool bar: fixed height, children placed from left to right, a line along its top edge.
QWidget *toolBar(QWidget *parent, const char *name, const QString &accessibleName)
{
    auto *bar = panel(parent, name);
    bar->setFixedHeight(kToolBarHeight);
    bar->setAccessibleName(accessibleName);
    bevelLine(bar, "", QRect(0, 0, 4000, 2), false)->setObjectName(QString());
    return bar;
}

// A tool bar's size panel at a button's place: "Size" and the size box, which the caption names.
SizeBox *sizePanel(QWidget *bar, const char *panelName, int left, const char *labelName, const char *boxName,
    const QString &hint)
{
    QWidget *sizeP = panel(bar, panelName);
    sizeP->setGeometry(left, kButtonTop, 95, kButtonSize);
    QLabel *caption = label(sizeP, labelName, QStringLiteral("Size"), 8, 5);
    auto *box = named(new SizeBox(sizeP), boxName);
    box->setGeometry(36, 1, 52, 22);
    setHint(box, hint);
    caption->setBuddy(box->editor());
    return box;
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
    const char *barName, const QString &barAccessibleName, int paneExtent)
{
    auto *splitter = new PaneSplitter(edge, pane, rest, parent);
    splitter->bar()->setObjectName(QLatin1String(barName));
    splitter->bar()->setAccessibleName(barAccessibleName);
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
    // The desktop gets the icon once the window is up: drawn at every size the desktop may show it,
    // it costs the window's first picture more than a millisecond.
    QTimer::singleShot(0, this, [this] { setWindowIcon(resources::programIconSet()); });
    QFont windowFont = QApplication::font();
    windowFont.setPixelSize(11);
    setFont(windowFont);
    setGeometry(284, 110, 683, 428);
    // No control asks for a minimum size; a window needs at least a pixel to be shown at all.
    setMinimumSize(1, 1);
    m_placement = new WindowPlacement(this);

    buildActions();
    buildStatusBar();
    buildPages(buildFontPane());
    buildTextPage();
    buildGridPage();
    buildAboutPage();

    // In the pages' order, so that a page's first sized view comes first.
    m_sizedViews = {{
        {SampleTextM, SampleTextSizeSE, kSampleTextDefaultSize},
        {AllCharsM, AllFontSizeSE, kCharListDefaultSize},
        {CharSG, GridFontSizeSE, kGridDefaultSize},
    }};
    m_ctrlWheel = new CtrlWheel(this);
    for (const SizedView &sized : m_sizedViews)
        m_ctrlWheel->watch(sized.view);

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
    QuitA = keyAction(this, "QuitA", QStringLiteral("Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    addActions({RichEditItalic1, RichEditBold1, RichEditUnderline1, RichEditStrikeOut1, AboutA, CellAutoFeetA,
        TextPageA, GridPageA, AboutPageA, FindFontA, ZoomInA, ZoomOutA, ZoomResetA, ContextMenuA, QuitA});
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
    QLabel *authorPanel = named(StatusB->addPanel(50), "StatusPanel1");
    authorPanel->setText(QStringLiteral("Varnholt   %1").arg(QLatin1String(kAuthorWebHost)));
    for (QLabel *p : {StatusPanel0, authorPanel})
        p->setFont(QApplication::font("QTipLabel"));
    setStatusBar(StatusB);
    m_hints = new HintTracker(StatusPanel0);
}

// Returns the panel the pages go in.
QWidget *TTyposcopeF::buildFontPane()
{
    // The client area: the font pane on the left, its splitter, and the pages.
    auto *client = new QWidget(this);
    setCentralWidget(client);
    QWidget *fontP = panel(client, "FontP");
    fontP->setAccessibleName(QStringLiteral("Fonts"));
    FontsLB = named(new ListBox(fontP), "FontsLB");
    setHint(FontsLB, QStringLiteral("System fonts list. Select to view."));
    FontsLB->setSelectionMode(QAbstractItemView::SingleSelection);
    FontsLB->setUniformItemSizes(true);
    FontFindE = named(new FindField(FontsLB, fontP), "FontFindE");
    setHint(FontFindE, QStringLiteral("Find a family by any part of its name"));
    FontFindE->setPlaceholderText(QStringLiteral("Find"));
    FontFindE->hide();
    fill(fontP, FontsLB, FontFindE);
    FontsLB->setContextMenuPolicy(Qt::CustomContextMenu);
    FontsLBMenu = named(new QMenu(FontsLB), "FontsLBMenu");
    // The menu shows the first key, which Qt names "Alt+Enter" as the manual does; the main
    // keyboard's Enter key is Key_Return.
    FontPropertiesA = keyAction(
        fontP, "FontPropertiesA", QStringLiteral("Properties"), QKeySequence(Qt::ALT | Qt::Key_Enter));
    FontPropertiesA->setShortcuts({FontPropertiesA->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Return)});
    FontPropertiesA->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    fontP->addAction(FontPropertiesA);
    FontsLBMenu->addAction(FontPropertiesA);
    FontReleaseT = named(new QTimer(this), "FontReleaseT");
    FontReleaseT->setSingleShot(true);
    FontReleaseT->setInterval(kFontReleaseDelayMs);
    m_fontFiles = new platform::FontFileWatch(this);
    QWidget *pagesP = panel(client, "Panel1");
    FontSplit = paneSplitter(PaneSplitter::Edge::Left, fontP, pagesP, client, "Splitter1",
        QStringLiteral("Font list splitter"), 164);
    return pagesP;
}

// The page control and its four pages.
void TTyposcopeF::buildPages(QWidget *pagesP)
{
    MainPC = named(new PageControl(pagesP), "MainPC");
    fill(pagesP, MainPC);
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
    QWidget *sampleP = panel(TextTS, "Panel3");
    // Made before its tool bar: the Tab key reaches the sample text first.
    SampleTextM = named(new Memo(sampleP), "SampleTextM");
    setHint(SampleTextM, QStringLiteral("Type text to view"));
    SampleTextM->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    SampleTextM->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SampleTextM->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SampleTextM->setAnsiText(platform::toAnsi(QStringLiteral("Sample Text\r\nПросто текст")));
    QWidget *sampleTools = toolBar(sampleP, "ToolBar1", QStringLiteral("Sample text tools"));
    SampleTextSizeSE = sizePanel(
        sampleTools, "Panel7", 0, "Label2", "SampleTextSizeSE", QStringLiteral("Saple text font size."));
    toolButton(sampleTools, "ToolButton1", 95, RichEditBold1);
    toolButton(sampleTools, "ToolButton2", 119, RichEditItalic1);
    toolButton(sampleTools, "ToolButton3", 143, RichEditUnderline1);
    toolButton(sampleTools, "ToolButton7", 167, RichEditStrikeOut1);
    separator(sampleTools, "ToolButton6", 191);
    toolButton(sampleTools, "ToolButton8", 199, AboutA);
    separator(sampleTools, "ToolButton4", 223);
    fill(sampleP, SampleTextM, sampleTools);

    QWidget *allCharP = panel(TextTS, "AllCharP");
    auto *allCharTools = named(new QFrame(allCharP), "Panel6");
    allCharTools->setAccessibleName(QStringLiteral("Character list tools"));
    allCharTools->setFrameStyle(QFrame::Panel | QFrame::Raised);
    allCharTools->setFixedHeight(27);
    QLabel *allCharSizeL = label(allCharTools, "Label1", QStringLiteral("Size"), 7, 7);
    // The caption's face, by the family installed for it: the first paint measures and draws it.
    FontNameL = fontLabel(allCharTools, "FontNameL", QStringLiteral("FontNameL"), 95, 5,
        platform::FontObject(
            platform::installedFamilyFor(QStringLiteral("Arial")), -13, platform::FontStyle::Bold));
    AllFontSizeSE = named(new SizeBox(allCharTools), "AllFontSizeSE");
    AllFontSizeSE->setGeometry(34, 2, 52, 22);
    setHint(AllFontSizeSE, QStringLiteral("Character list font size"));
    allCharSizeL->setBuddy(AllFontSizeSE->editor());
    AllCharsM = named(new Memo(allCharP), "AllCharsM");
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
    fill(allCharP, AllCharsM, allCharTools);

    CharSplit = paneSplitter(PaneSplitter::Edge::Bottom, allCharP, sampleP, TextTS, "Splitter2",
        QStringLiteral("Character list splitter"), 152);
}

void TTyposcopeF::buildGridPage()
{
    // Grid page: the tool bar with auto-fit, size and readout, and the grid below.
    QWidget *gridTools = toolBar(GridTS, "ToolBar2", QStringLiteral("Grid tools"));
    toolButton(gridTools, "ToolButton10", 0, CellAutoFeetA);
    GridFontSizeSE = sizePanel(
        gridTools, "Panel2", 24, "Label3", "GridFontSizeSE", QStringLiteral("Character grid font size"));
    separator(gridTools, "ToolButton5", 119);
    QWidget *readoutP = panel(gridTools, "Panel4");
    // Two pixels taller than a button, so the framed readout of a tall family is not cut.
    readoutP->setGeometry(127, kButtonTop, 144, kToolBarHeight - kButtonTop);
    const platform::FontObject readoutFont(QStringLiteral("MS Sans Serif"), -13, platform::FontStyle::Bold);
    label(readoutP, "StaticText1", QStringLiteral("Code:"), 38, 6);
    CharST = fontLabel(readoutP, "CharST", QStringLiteral("A"), 7, 2, readoutFont);
    CharST->setFrameStyle(QFrame::Box | QFrame::Plain);
    CharST->setGlyphByGlyph(true);
    CodeST = fontLabel(readoutP, "CodeST", QStringLiteral("234 ($0A)"), 68, 5, readoutFont);
    setHint(CodeST, QStringLiteral("Character code - decimal, hex"));
    CodeST->setIndent(3); // keeps the code clear of "Code:" in faces wider than the classic one
    separator(gridTools, "ToolButton9", 271);
    CharNameST = label(gridTools, "CharNameST", QString(), 283, kButtonTop + 6);
    setHint(CharNameST, QStringLiteral("Unicode character of the current cell"));
    CharSG = named(new CharGrid(GridTS), "CharSG");
    setHint(CharSG, QStringLiteral("Character grid. Select character to find code."));
    CharSG->setFontObject(platform::FontObject());
    CharSG->setContextMenuPolicy(Qt::CustomContextMenu);
    fill(GridTS, CharSG, gridTools);
    CharSGMenu = named(new QMenu(CharSG), "CharSGMenu");
    CopyCharA = keyAction(CharSGMenu, "CopyCharA", QStringLiteral("Copy character"), QKeySequence::Copy);
    // Ctrl+C is the grid's own key; the menu only names it.
    CopyCharA->setShortcutContext(Qt::WidgetShortcut);
    CopyCodeA = keyAction(CharSGMenu, "CopyCodeA", QStringLiteral("Copy code"), {});
    CopyUnicodeA = keyAction(CharSGMenu, "CopyUnicodeA", QStringLiteral("Copy Unicode"), {});
    CharSGMenu->addActions({CopyCharA, CopyCodeA, CopyUnicodeA});
    CharSGMenu->addSeparator();
    CharSGMenu->addMenu(CodePageMenu);
}

void TTyposcopeF::buildAboutPage()
{
    // About page: a line across the top and the content panel, centred across the page.
    QFrame *topLine = bevelLine(AboutTS, "Bevel1", QRect(0, 0, 504, 14), false);
    topLine->setFixedHeight(14);
    // Docked to the top, so the line spans the page at any window size. The panel stays out of the
    // layout; AboutTSResize places it.
    auto *aboutLayout = new QVBoxLayout(AboutTS);
    aboutLayout->setContentsMargins(0, 0, 0, 0);
    aboutLayout->setSpacing(0);
    aboutLayout->addWidget(topLine);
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
    auto *icon = named(new QLabel(AboutBxMainP), "IconI");
    icon->setGeometry(22, 18, 32, 32);
    icon->setAccessibleName(QStringLiteral("Program icon"));
    // Drawn at the screen's own pixels, so that a scaled screen shows it sharp.
    icon->setPixmap(resources::programIcon(32, icon->devicePixelRatio()));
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
    QLabel *author = sizedWhenShown(AboutBxMainP, "Label5", QStringLiteral("Varnholt"), 80, 92);
    QFont authorFont = font();
    authorFont.setPixelSize(13);
    authorFont.setBold(true);
    author->setFont(authorFont);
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
        navy.setColor(QPalette::WindowText, resources::textInk(QColor(0, 0, 128), navy));
        link->setPalette(navy);
        link->setCursor(Qt::PointingHandCursor);
    }
}

void TTyposcopeF::bindEvents()
{
    connect(FontsLB, &ListBox::chosen, this, &TTyposcopeF::FontsLBChange);
    connect(FontsLB, &QAbstractItemView::clicked, this, &TTyposcopeF::FontsLBEntryClicked);
    connect(FontReleaseT, &QTimer::timeout, this, &TTyposcopeF::FontReleaseTTimer);
    connect(m_fontFiles, &platform::FontFileWatch::changed, this, &TTyposcopeF::FontFilesChanged);
    connect(FindFontA, &QAction::triggered, this, &TTyposcopeF::FindFontAExecute);
    connect(FontFindE, &FindField::matched, this, &TTyposcopeF::FontFindEMatched);
    connect(FontFindE, &FindField::chosen, this, &TTyposcopeF::FontFindEChosen);
    connect(FontFindE, &FindField::cleared, this, &TTyposcopeF::FontFindECleared);
    connect(FontFindE, &FindField::closed, this, &TTyposcopeF::FontFindEClosed);
    connect(FontsLB, &QWidget::customContextMenuRequested, this, &TTyposcopeF::FontsLBContextMenu);
    connect(FontPropertiesA, &QAction::triggered, this, &TTyposcopeF::FontPropertiesAExecute);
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
    connect(TextPageA, &QAction::triggered, this, [this] { PageAExecute(TextTS); });
    connect(GridPageA, &QAction::triggered, this, [this] { PageAExecute(GridTS); });
    connect(AboutPageA, &QAction::triggered, this, [this] { PageAExecute(AboutTS); });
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
    connect(QuitA, &QAction::triggered, this, [this] { close(); });
    connect(MyWebST, &LinkLabel::clicked, this, &TTyposcopeF::MyWebSTClick);
    connect(MyMailST, &LinkLabel::clicked, this, &TTyposcopeF::MyMailSTClick);
    connect(AboutTS, &TabSheet::resized, this, &TTyposcopeF::AboutTSResize);
    connect(GridTS, &TabSheet::shown, this, &TTyposcopeF::GridTSShow);
    connect(AboutA, &QAction::triggered, this, &TTyposcopeF::AboutAExecute);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TTyposcopeF::commitDataRequest);
    connect(&platform::TerminationSignals::instance(), &platform::TerminationSignals::received, this,
        &TTyposcopeF::terminationRequested);
}

// The main window's frame: its creation, the start-up sequence and every way of closing it.
#include "app/typoscopef.h"

#include "platform/codepage.h"
#include "platform/errorbox.h"
#include "platform/fontfamilies.h"
#include "platform/iniprofile.h"
#include "platform/termination.h"
#include "widgets/chargrid.h"
#include "widgets/hinttracker.h"
#include "widgets/label.h"
#include "widgets/listbox.h"
#include "widgets/memo.h"
#include "widgets/pagecontrol.h"
#include "widgets/sizebox.h"
#include "widgets/tabsheet.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QSessionManager>
#include <QSignalBlocker>

#include <cstdio>

TTyposcopeF::TTyposcopeF(QWidget *parent)
    : QMainWindow(parent)
{
    // Every run starts with the system's code page, as it starts with the list's first family.
    platform::chooseCodePage(0);
    buildWindow();
    bindEvents();
    // An error in the start-up sequence skips its remaining steps; the window still opens.
    platform::runReportingErrors([this] { FormCreate(); });
    FontsLB->setFocus();
}

TTyposcopeF::~TTyposcopeF()
{
    delete m_hints;
}

void TTyposcopeF::FormCreate()
{
    VersionST->setCaption(QStringLiteral("v ") + GetAppVersion());
    MainPC->setActivePage(TextTS);
    const platform::IniProfile stored = ReadSettings();
    LoadTextViewSizes(stored);
    {
        // A selection made from code is not the user's choice: the next step applies it.
        const QSignalBlocker quiet(FontsLB);
        FontsLB->clear();
        FontsLB->addItems(platform::installedFontFamilies());
        FontsLB->setCurrentRow(0);
    }
    FontsLBClick();
    FillCharList(AllCharsM);
    FillCharGrid(CharSG);
    CharSGClick();
    AllFontSizeSE->setValue(AllCharsM->fontObject().size());
    SampleTextSizeSE->setValue(SampleTextM->fontObject().size());
    GridFontSizeSE->setValue(GetGridFontSize());
    LoadSettings(stored);
    UpdateGridCellSize();
    // Said last, so that every view stands at its defaults first.
    stored.raiseReadError();
}

void TTyposcopeF::closeEvent(QCloseEvent *event)
{
    // A close event starts out accepted: refuse first, so that a failing close query keeps the window.
    event->ignore();
    if (FormCloseQuery()) event->accept();
}

bool TTyposcopeF::FormCloseQuery()
{
    SaveSettings();
    return true;
}

void TTyposcopeF::MainPCChange()
{
    if (MainPC->activePage() == ExitTS) close();
}

// Alt+1, Alt+2, Alt+3: the page as a tab click shows it, with the keyboard in its first view, so
// that the arrows and Ctrl+C act on the page rather than on the font list. The About page has no
// view: the focus stays where it is.
void TTyposcopeF::PageAExecute(TabSheet *page)
{
    MainPC->choosePage(page);
    if (page == TextTS)
        SampleTextM->setFocus(Qt::ShortcutFocusReason);
    else if (page == GridTS)
        CharSG->setFocus(Qt::ShortcutFocusReason);
}

// The desktop session asks before it logs off (or at a save point): the same close query. Qt does
// not tell the two apart, so a failed save always answers no, and the error box waits for the
// session manager's leave to speak to the user.
void TTyposcopeF::commitDataRequest(QSessionManager &manager)
{
    const QString failure = platform::runCatchingErrors([this] { FormCloseQuery(); });
    if (failure.isEmpty()) return;
    // The user is told only with the session manager's leave to show an error. The refusal is set
    // before the interaction ends: Qt ends it itself and passes the refusal on with it.
    manager.cancel();
    if (manager.allowsErrorInteraction()) platform::showErrorBox(failure);
}

// The session, the service manager or Ctrl+C in a terminal ends the program (SIGTERM, SIGHUP,
// SIGINT): the settings are saved as at any close, and the program ends. Nobody may be left to
// answer a box, so a save that fails says so on stderr and the program ends all the same.
void TTyposcopeF::terminationRequested()
{
    const QString failure = platform::runCatchingErrors([this] { FormCloseQuery(); });
    if (!failure.isEmpty()) std::fprintf(stderr, "Typoscope: %s\n", qPrintable(failure));
    m_terminated = true;
    QCoreApplication::exit(0);
}

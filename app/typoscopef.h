#pragma once

#include <QMainWindow>
#include <QSet>

namespace platform {
class IniProfile;
}

class QAbstractScrollArea;
class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QTimer;
class QToolButton;
class CharGrid;
class CtrlWheel;
class FindField;
class HintTracker;
class Label;
class LinkLabel;
class Memo;
class PageControl;
class PaneSplitter;
class SizeBox;
class StatusBar;
class TabSheet;

// The main window: every control, every handler and all of the program's state.
class TTyposcopeF : public QMainWindow
{
    Q_OBJECT
public:
    explicit TTyposcopeF(QWidget *parent = nullptr);
    ~TTyposcopeF() override;

protected:
    void closeEvent(QCloseEvent *event) override; // runs FormCloseQuery
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // app/: window description, start-up and close path
    void buildWindow();
    bool applyOuterSize();
    void buildActions();
    void buildStatusBar();
    void buildFontPane();
    void buildPages();
    void buildTextPage();
    void buildGridPage();
    void buildAboutPage();
    void bindEvents();
    void nameForAccessibility();
    void FormCreate();
    bool FormCloseQuery();
    void MainPCChange();
    void commitDataRequest(class QSessionManager &manager);
    void terminationRequested();
    SizeBox *SizeBoxOf(const QWidget *control) const;
    SizeBox *ZoomedSizeBox() const;
    void ZoomInAExecute();
    void ZoomOutAExecute();
    void ZoomResetAExecute();
    void ViewCtrlWheel(QAbstractScrollArea *view, int direction);
    void ContextMenuAExecute();
    void showContextMenu(QMenu *menu, QAbstractScrollArea *view, const QPoint &pos);

    // fontlist/
    void FontsLBChange();
    void ApplyWantedFamily();
    void FontsLBClick();
    void FontReleaseTTimer();
    void SetMemoFontName(Memo *memo, const QString &name);
    void FindFontAExecute();
    void FontFindEMatched(int row);
    void FontFindEChosen(int row);
    void FontFindEClosed();
    void CodePageAGExecute(QAction *choice);
    void SetCodePage(int codePage);

    // textpage/
    void SetMemoFontSize(Memo *memo, int size);
    void SampleTextSizeSEChange();
    void RichEditBold1Execute();
    void RichEditItalic1Execute();
    void RichEditUnderline1Execute();
    void RichEditStrikeOut1Execute();
    void FillCharList(Memo *lines);
    void AllFontSizeSEChange();
    void SampleTextMCharactersLost(const QStringList &characters);
    void AllCharsMContextMenu(const QPoint &pos);

    // gridpage/
    void FillCharGrid(CharGrid *grid);
    void CharSGClick();
    void ShowReadout(unsigned char code);
    bool IsUndefinedCode(unsigned char code) const;
    QString CharIdentity(unsigned char code) const;
    void CharSGToolTip(int col, int row, const QPoint &globalPos);
    void CharSGGapsKnown();
    int GetGridFontSize() const;
    void SetGridFontSize(int size);
    void GridFontSizeSEChange();
    void SetGridFontName(const QString &name);
    int GetGridFontHeight() const;
    void UpdateGridCellSize();
    void SetCellAutoFeet(bool on);
    void CellAutoFeetAExecute();
    void CharSGContextMenu(const QPoint &pos);
    void CopyCharAExecute();
    void CopyCodeAExecute();
    void CopyUnicodeAExecute();

    // settings/
    // The settings file is read once, at start-up: the text views take their stored sizes before
    // the first family goes in, and LoadSettings applies the rest from the same reading.
    platform::IniProfile ReadSettings() const;
    void LoadTextViewSizes(const platform::IniProfile &ini);
    void LoadSettings(const platform::IniProfile &ini);
    void SaveSettings();

    // about/
    void SetAboutTitleFontName(const QString &name);
    void CenterAboutPanel();
    void AboutTSResize();
    void OpenWebSite();
    void OpenMailTo();
    void MyWebSTClick();
    void MyMailSTClick();
    void AboutAExecute();

    // Controls, in the window description's order.
    StatusBar *StatusB = nullptr;
    QLabel *StatusPanel0 = nullptr;
    QLabel *StatusPanel1 = nullptr;
    QWidget *FontP = nullptr;
    QWidget *Splitter1 = nullptr;
    PaneSplitter *FontSplit = nullptr;
    QListWidget *FontsLB = nullptr;
    FindField *FontFindE = nullptr; // over the font list while a family is looked for
    QToolButton *ToolButton1 = nullptr;
    QToolButton *ToolButton2 = nullptr;
    QToolButton *ToolButton3 = nullptr;
    QToolButton *ToolButton7 = nullptr;
    QToolButton *ToolButton8 = nullptr;
    QToolButton *ToolButton10 = nullptr;
    QWidget *Panel1 = nullptr;
    QAction *RichEditItalic1 = nullptr;
    QAction *RichEditBold1 = nullptr;
    QAction *RichEditUnderline1 = nullptr;
    QAction *RichEditStrikeOut1 = nullptr;
    QAction *AboutA = nullptr;
    QAction *TextPageA = nullptr; // Alt+1, Alt+2, Alt+3: the first three pages from anywhere
    QAction *GridPageA = nullptr;
    QAction *AboutPageA = nullptr;
    QAction *FindFontA = nullptr; // Ctrl+F: the find field over the font list
    QAction *ZoomInA = nullptr; // Ctrl+Plus, Ctrl+Minus, Ctrl+0: the size of the view in use
    QAction *ZoomOutA = nullptr;
    QAction *ZoomResetA = nullptr;
    QAction *ContextMenuA = nullptr; // Shift+F10: the focused control's context menu
    QMenu *CodePageMenu = nullptr; // the code pages to show the views through, in both context menus
    QActionGroup *CodePageAG = nullptr;
    PageControl *MainPC = nullptr;
    TabSheet *TextTS = nullptr;
    QWidget *Panel3 = nullptr;
    Memo *SampleTextM = nullptr;
    QWidget *ToolBar1 = nullptr;
    QWidget *Panel7 = nullptr;
    QLabel *Label2 = nullptr;
    SizeBox *SampleTextSizeSE = nullptr;
    QWidget *AllCharP = nullptr;
    Memo *AllCharsM = nullptr;
    QFrame *Panel6 = nullptr;
    QLabel *Label1 = nullptr;
    Label *FontNameL = nullptr;
    SizeBox *AllFontSizeSE = nullptr;
    QWidget *Splitter2 = nullptr;
    PaneSplitter *CharSplit = nullptr;
    TabSheet *GridTS = nullptr;
    TabSheet *AboutTS = nullptr;
    TabSheet *ExitTS = nullptr;
    QWidget *ToolBar2 = nullptr;
    QWidget *Panel2 = nullptr;
    QLabel *Label3 = nullptr;
    SizeBox *GridFontSizeSE = nullptr;
    CharGrid *CharSG = nullptr;
    QMenu *CharSGMenu = nullptr;
    QAction *CopyCharA = nullptr; // the grid menu's copy entries
    QAction *CopyCodeA = nullptr;
    QAction *CopyUnicodeA = nullptr;
    QWidget *Panel4 = nullptr;
    QAction *CellAutoFeetA = nullptr;
    Label *CharST = nullptr;
    Label *CodeST = nullptr;
    QLabel *CharNameST = nullptr; // the current cell's Unicode identity, at the tool bar's free end
    QFrame *Bevel1 = nullptr;
    QWidget *AboutBxMainP = nullptr;
    Label *AbCapShadowL = nullptr;
    Label *AbCapTextL = nullptr;
    Label *AbCapHilightL = nullptr;
    QLabel *IconI = nullptr;
    Label *VersionST = nullptr;
    QLabel *Label5 = nullptr;
    LinkLabel *MyWebST = nullptr;
    LinkLabel *MyMailST = nullptr;

    HintTracker *m_hints = nullptr;
    QTimer *FontReleaseT = nullptr; // lets go of the fonts of families left, once the choosing stops
    QSet<int> m_loadedFamilyRows; // the font list's entries shown since the fonts were last let go
    CtrlWheel *m_ctrlWheel = nullptr; // Ctrl+wheel over the three views
    bool FCellAutoFeet = false; // true while the grid's cells follow the font height
    bool m_familyWanted = false; // the list moved; its current entry goes to the views shortly
    int m_chosenFamilyRow = -1; // the font list's entry the views show, while a find moves the list
    QSize m_outerSize; // the stored outer size, until the frame's extent is known
    QSize m_storedOuterSize; // the outer size as the settings file held it, within the screens
    QSize m_appliedSize; // the window's own size once the stored outer size was applied
    unsigned char m_readoutCode = 'A'; // the code the readout shows
    QPoint m_storedPosition; // the window's position as the settings file held it
    QPoint m_appliedPosition; // where that put the window, within the window system's range
};

// The views' sizes when the settings file holds none; Ctrl+0 goes back to them.
inline constexpr int kSampleTextDefaultSize = 12;
inline constexpr int kCharListDefaultSize = 10;
inline constexpr int kGridDefaultSize = 13;

// The program's file version as "major.minor.release.build", empty without a version record.
QString GetAppVersion();

// The author's addresses, shown on the About page and in the status bar.
inline constexpr char kAuthorWebHost[] = "typoscope.example.org";
inline constexpr char kAuthorMail[] = "varnholt@example.org";

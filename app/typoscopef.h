#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QSet>

#include <array>

namespace platform {
class FontFileWatch;
class IniProfile;
} // namespace platform

class QAbstractScrollArea;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QModelIndex;
class QTimer;
class CharGrid;
class CtrlWheel;
class FontProperties;
class FindField;
class HintTracker;
class Label;
class LinkLabel;
class ListBox;
class Memo;
class PageControl;
class PaneSplitter;
class SizeBox;
class StatusBar;
class TabSheet;
class WindowPlacement;

// The main window: every control, every handler and all of the program's state.
class TTyposcopeF : public QMainWindow
{
    Q_OBJECT
public:
    explicit TTyposcopeF(QWidget *parent = nullptr);
    ~TTyposcopeF() override;
    // True once a termination signal has saved the settings: the program ends, even where the
    // signal came while a box of the start-up was open and its main loop had not begun.
    bool terminated() const { return m_terminated; }

protected:
    void closeEvent(QCloseEvent *event) override; // runs FormCloseQuery

private:
    // app/: window description, start-up and close path
    void buildWindow();
    void buildActions();
    void buildStatusBar();
    QWidget *buildFontPane();
    void buildPages(QWidget *pagesP);
    void buildTextPage();
    void buildGridPage();
    void buildAboutPage();
    void bindEvents();
    void nameForAccessibility();
    void FormCreate();
    bool FormCloseQuery();
    void MainPCChange();
    void PageAExecute(TabSheet *page);
    void commitDataRequest(class QSessionManager &manager);
    void terminationRequested();
    struct SizedView;
    const SizedView *SizedViewOf(const QWidget *control) const;
    const SizedView *ZoomedView() const;
    void ZoomInAExecute();
    void ZoomOutAExecute();
    void ZoomResetAExecute();
    void ViewCtrlWheel(QAbstractScrollArea *view, int direction);
    void ContextMenuAExecute();
    void showContextMenu(QMenu *menu, QAbstractScrollArea *view, const QPoint &pos);

    // fontlist/
    void FontsLBChange();
    void FontsLBEntryClicked(const QModelIndex &entry);
    void ApplyWantedFamily();
    void FontsLBClick();
    void FontReleaseTTimer();
    void FontFilesChanged();
    void ShowFontFilesState();
    void SetMemoFontName(Memo *memo, const QString &name);
    void FindFontAExecute();
    void FontFindEMatched(int row);
    void FontFindEChosen(int row);
    void FontFindECleared();
    void FontFindEClosed();
    void FontsLBContextMenu(const QPoint &pos);
    void FontPropertiesAExecute();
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
    void GridTSShow();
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
    struct StyleToggle;
    std::array<StyleToggle, 4> StyleToggles() const;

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
    PaneSplitter *FontSplit = nullptr;
    ListBox *FontsLB = nullptr;
    FindField *FontFindE = nullptr; // over the font list while a family is looked for
    QMenu *FontsLBMenu = nullptr;
    QAction *FontPropertiesA = nullptr; // Alt+Enter in the font pane: what the family's font files say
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
    QAction *QuitA = nullptr; // Ctrl+Q: closes the window as its close box does
    QMenu *CodePageMenu = nullptr; // the code pages to show the views through, in both context menus
    QActionGroup *CodePageAG = nullptr;
    PageControl *MainPC = nullptr;
    TabSheet *TextTS = nullptr;
    Memo *SampleTextM = nullptr;
    SizeBox *SampleTextSizeSE = nullptr;
    Memo *AllCharsM = nullptr;
    Label *FontNameL = nullptr;
    SizeBox *AllFontSizeSE = nullptr;
    PaneSplitter *CharSplit = nullptr;
    TabSheet *GridTS = nullptr;
    TabSheet *AboutTS = nullptr;
    TabSheet *ExitTS = nullptr;
    SizeBox *GridFontSizeSE = nullptr;
    CharGrid *CharSG = nullptr;
    QMenu *CharSGMenu = nullptr;
    QAction *CopyCharA = nullptr; // the grid menu's copy entries
    QAction *CopyCodeA = nullptr;
    QAction *CopyUnicodeA = nullptr;
    QAction *CellAutoFeetA = nullptr;
    Label *CharST = nullptr;
    Label *CodeST = nullptr;
    QLabel *CharNameST = nullptr; // the current cell's Unicode identity, at the tool bar's free end
    QWidget *AboutBxMainP = nullptr;
    Label *AbCapShadowL = nullptr;
    Label *AbCapTextL = nullptr;
    Label *AbCapHilightL = nullptr;
    Label *VersionST = nullptr;
    LinkLabel *MyWebST = nullptr;
    LinkLabel *MyMailST = nullptr;

    HintTracker *m_hints = nullptr;
    QTimer *FontReleaseT = nullptr; // lets go of the fonts of families left, once the choosing stops
    QSet<int> m_loadedFamilyRows; // the font list's entries shown since the fonts were last let go
    platform::FontFileWatch *m_fontFiles = nullptr; // the files of the families whose fonts are loaded
    QStringList m_chosenFamilyFiles; // the files of the chosen family's faces
    bool m_fontFilesNoted = false; // the status bar says that the chosen family's file is gone or cut
    // The three views that show characters at a size of their own: each with its size box and the
    // size it takes when the settings file holds none, which Ctrl+0 goes back to.
    struct SizedView
    {
        QAbstractScrollArea *view;
        SizeBox *box;
        int defaultSize;
    };
    std::array<SizedView, 3> m_sizedViews {};
    CtrlWheel *m_ctrlWheel = nullptr; // Ctrl+wheel over the three views
    WindowPlacement *m_placement = nullptr; // the window's stored bounds, applied and to be stored
    bool FCellAutoFeet = false; // true while the grid's cells follow the font height
    bool m_familyWanted = false; // the list moved; its current entry goes to the views shortly
    int m_chosenFamilyRow = -1; // the font list's entry the views show, while a find moves the list
    QPointer<FontProperties> m_fontProperties; // the properties window while it is open
    unsigned char m_readoutCode = 'A'; // the code the readout shows
    bool m_terminated = false; // a termination signal saved the settings; the program ends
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

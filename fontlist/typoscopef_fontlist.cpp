// The font list: choosing a family applies it to every view that shows characters; the find
// field over it; the code page those views show their bytes through.
#include "app/typoscopef.h"
#include "platform/codepage.h"
#include "platform/fontfacts.h"
#include "platform/fontfiles.h"
#include "platform/fontobject.h"
#include "widgets/chargrid.h"
#include "widgets/findfield.h"
#include "widgets/fontproperties.h"
#include "widgets/label.h"
#include "widgets/listbox.h"
#include "widgets/memo.h"

#include <QAction>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// Families shown one after the other keep their fonts loaded up to this many (about 3 MB at the
// stored sizes): enough to compare a few back and forth quickly, while a run down the list lets go
// as it goes, so that the memory it takes stays near what the window takes at its start.
constexpr qsizetype kFamiliesKeptLoaded = 12;

} // namespace

// A held key moves the list faster than the views can follow: every move only asks for the family,
// and the views take the one asked for last once the keys that came together are handled.
void TTyposcopeF::FontsLBChange()
{
    if (m_familyWanted) return;
    m_familyWanted = true;
    QMetaObject::invokeMethod(this, &TTyposcopeF::ApplyWantedFamily, Qt::QueuedConnection);
}

// The entry a find has come to is current without being applied: a click on it applies it.
void TTyposcopeF::FontsLBEntryClicked(const QModelIndex &entry)
{
    if (entry.row() != m_chosenFamilyRow) FontsLBChange();
}

void TTyposcopeF::ApplyWantedFamily()
{
    if (m_familyWanted) FontsLBClick();
}

void TTyposcopeF::FontsLBClick()
{
    m_familyWanted = false;
    const QListWidgetItem *current = FontsLB->currentItem();
    if (!current) return;
    const QString name = current->text();
    const int row = FontsLB->currentRow();
    // Another family leaves fonts behind that no view shows; the same one again leaves none.
    if (m_chosenFamilyRow >= 0 && m_chosenFamilyRow != row) {
        m_loadedFamilyRows.insert(m_chosenFamilyRow);
        m_loadedFamilyRows.insert(row);
        // Let go before the views take the new family, so that it loads once, into the new cache.
        if (m_loadedFamilyRows.size() > kFamiliesKeptLoaded)
            FontReleaseTTimer();
        else
            FontReleaseT->start();
    }
    m_chosenFamilyRow = row;
    FontNameL->setCaption(name);
    SetMemoFontName(AllCharsM, name);
    SetMemoFontName(SampleTextM, name);
    SetGridFontName(name);
    SetAboutTitleFontName(name);
    m_chosenFamilyFiles = m_fontFiles->watchFamily(name);
    ShowFontFilesState();
}

// Every family met while choosing keeps its fonts loaded, so that going back to it is quick; once
// the list has been still for a while, or has passed many families, those the views no longer
// show are let go.
void TTyposcopeF::FontReleaseTTimer()
{
    FontReleaseT->stop();
    m_loadedFamilyRows.clear();
    platform::releaseUnusedFonts();
    // The files of the families let go no longer matter; the shown family's may be listed anew.
    m_chosenFamilyFiles = m_fontFiles->watchOnly(FontNameL->caption());
}

// A font file changed on disk while its fonts were loaded. Every view lets go of its font, then
// the fonts themselves go, and only then do the views take their fonts again, from the files as
// they now are: a face that one view still held would be shared by the fonts loaded anew, and the
// file under it may have been cut short.
void TTyposcopeF::FontFilesChanged()
{
    const QFont general = QGuiApplication::font();
    const QList<Memo *> memos = {SampleTextM, AllCharsM};
    const QList<Label *> labels = {CharST, AbCapTextL, AbCapHilightL, AbCapShadowL};
    for (Memo *memo : memos)
        memo->setFont(general);
    for (Label *label : labels)
        label->setFont(general);
    const platform::FontObject gridFont = CharSG->fontObject();
    CharSG->setFontObject(gridFont.withName(QStringLiteral("Default")));
    platform::releaseAllFonts();
    for (Memo *memo : memos)
        memo->setFontObject(memo->fontObject());
    for (Label *label : labels)
        label->setFontObject(label->fontObject());
    CharSG->setFontObject(gridFont);
    ShowFontFilesState();
}

// The status bar says when the chosen family's file is gone or cannot be read, and stops saying
// so once it is back.
void TTyposcopeF::ShowFontFilesState()
{
    const QString family = FontNameL->caption();
    switch (platform::fontFilesState(m_chosenFamilyFiles)) {
    case platform::FontFilesState::Gone:
        StatusPanel0->setText(QStringLiteral("The font file of %1 is gone").arg(family));
        m_fontFilesNoted = true;
        break;
    case platform::FontFilesState::Unreadable:
        StatusPanel0->setText(QStringLiteral("The font file of %1 cannot be read").arg(family));
        m_fontFilesNoted = true;
        break;
    case platform::FontFilesState::Readable:
        if (m_fontFilesNoted) StatusPanel0->clear();
        m_fontFilesNoted = false;
        break;
    }
}

void TTyposcopeF::SetMemoFontName(Memo *memo, const QString &name)
{
    memo->setFontObject(memo->fontObject().withName(name));
}

// A family the list asked for just before the field opens is applied first: it is the one the
// field goes back to, whether a name was found or not.
void TTyposcopeF::FindFontAExecute()
{
    ApplyWantedFamily();
    FontFindE->open();
}

// The list shows the entry found as its current one; only Enter applies it.
void TTyposcopeF::FontFindEMatched(int row)
{
    const QSignalBlocker quiet(FontsLB);
    FontsLB->setCurrentRow(row);
}

void TTyposcopeF::FontFindEChosen(int row)
{
    FontFindEMatched(row);
    FontsLBClick();
}

// The whole list comes back on the family the views show, unless Enter chose the entry found.
void TTyposcopeF::FontFindECleared()
{
    FontFindEMatched(m_chosenFamilyRow);
    FontsLB->scrollToItem(FontsLB->currentItem());
}

void TTyposcopeF::FontFindEClosed()
{
    FontFindECleared();
    FontFindE->hide();
    FontsLB->setFocus(Qt::OtherFocusReason);
}

void TTyposcopeF::FontsLBContextMenu(const QPoint &pos)
{
    showContextMenu(FontsLBMenu, FontsLB, pos);
}

// The list's current entry, which a right click makes current first: the family chosen, or the
// one a find has come to. One window at a time: keys pressed again before it shows (a window
// shortcut still reaches a window the properties block) bring the open one to the front.
void TTyposcopeF::FontPropertiesAExecute()
{
    if (m_fontProperties && m_fontProperties->isVisible()) {
        m_fontProperties->raise();
        m_fontProperties->activateWindow();
        return;
    }
    const QListWidgetItem *current = FontsLB->currentItem();
    if (!current) return;
    const QString name = current->text();
    m_fontProperties = new FontProperties(
        name, platform::familyFaceFacts(name), platform::FontObject(name, 0).isDrawnByByte(), this);
    m_fontProperties->setAttribute(Qt::WA_DeleteOnClose);
    m_fontProperties->open();
}

void TTyposcopeF::CodePageAGExecute(QAction *choice)
{
    SetCodePage(choice->data().toInt());
}

// The views show the same bytes through another code page: the sample text keeps its bytes, and
// what is typed from now on goes into that page.
void TTyposcopeF::SetCodePage(int codePage)
{
    if (codePage == platform::chosenCodePage()) return;
    const QByteArray sample = SampleTextM->ansiText();
    const QByteArray list = AllCharsM->ansiText();
    platform::chooseCodePage(codePage);
    SampleTextM->redisplayAnsiText(sample);
    AllCharsM->redisplayAnsiText(list);
    CharSG->redrawCodes();
    ShowReadout(m_readoutCode);
}

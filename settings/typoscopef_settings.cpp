// The settings file: read once at start-up, written at every close request. It lies beside the
// program wherever it can be written there, else in the user's own configuration folder.
#include "app/typoscopef.h"
#include "platform/iniprofile.h"
#include "platform/modulepath.h"
#include "platform/windowsystem.h"
#include "widgets/memo.h"
#include "widgets/panesplitter.h"
#include "widgets/sizebox.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>
#include <cstdlib>

namespace {

const QString kSampleT = QStringLiteral("SampleT");
const QString kAllChars = QStringLiteral("AllChars");
const QString kGrid = QStringLiteral("Grid");
const QString kWindow = QStringLiteral("Window");

// The program's path with its last extension replaced by ".ini"; a dot in a folder name is no extension.
QString besideProgramPath()
{
    QString path = platform::modulePath();
    const qsizetype last = path.lastIndexOf(QRegularExpression(QStringLiteral("[./:]")));
    if (last >= 0 && path.at(last) == QLatin1Char('.')) path.truncate(last);
    return path + QStringLiteral(".ini");
}

// The user's own file, for a program installed where its user may not write.
QString perUserPath()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(config + QStringLiteral("/typoscope/typoscope.ini"));
}

// Whether the program lies in the system's static folders (/usr, /usr/local, /opt), which the
// package manager or the administrator owns: nothing is written there at run time, even by the
// superuser, whose file would outlive the package and seed every other user's settings.
bool installedWithTheSystem(const QString &programPath)
{
    for (const char *folder : {"/usr/", "/opt/"}) {
        if (programPath.startsWith(QLatin1String(folder))) return true;
    }
    return false;
}

// Where the settings are saved: beside the program when the file there can be written or made,
// so that a copy in a folder of its own keeps its settings with it; else the user's own file.
QString savePath()
{
    const QString beside = besideProgramPath();
    if (installedWithTheSystem(platform::modulePath())) return perUserPath();
    return platform::IniProfile::canSave(beside) ? beside : perUserPath();
}

// Where the settings are read from: where they are saved, or, before the first save to the
// user's own file, a read-only file beside the program.
QString loadPath()
{
    const QString saved = savePath();
    if (saved == besideProgramPath() || QFileInfo::exists(saved)) return saved;
    return besideProgramPath();
}

// A stored position far beyond every screen stays far beyond it, within what the window system can
// take: X11 positions are 16-bit and would wrap around; elsewhere the window's far edge, position
// plus size, must still be a 32-bit integer.
int windowPosition(int stored)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) return std::clamp(stored, -32768, 32767);
    constexpr int kFarthest = 1 << 30;
    return std::clamp(stored, -kFarthest, kFarthest);
}

int storedSampleTextSize(const platform::IniProfile &ini)
{
    return ini.readInteger(kSampleT, QStringLiteral("Size"), kSampleTextDefaultSize);
}

int storedCharListSize(const platform::IniProfile &ini)
{
    return ini.readInteger(kAllChars, QStringLiteral("Size"), kCharListDefaultSize);
}

} // namespace

platform::IniProfile TTyposcopeF::ReadSettings() const
{
    return platform::IniProfile(loadPath());
}

// The sizes the text views end with after LoadSettings, kept for them before they realise a font.
void TTyposcopeF::LoadTextViewSizes(const platform::IniProfile &ini)
{
    SampleTextM->setFontObjectLater(SampleTextM->fontObject().withSize(storedSampleTextSize(ini)));
    AllCharsM->setFontObjectLater(AllCharsM->fontObject().withSize(storedCharListSize(ini)));
}

void TTyposcopeF::LoadSettings(const platform::IniProfile &ini)
{
    const QByteArray text = platform::hexToBytes(ini.readString(kSampleT, QStringLiteral("Text"), QString()));
    if (!text.isEmpty()) SampleTextM->setAnsiText(text);
    SampleTextSizeSE->setValue(storedSampleTextSize(ini));
    // Each style flag is set on its action, then applied through the action's own handler.
    struct StyleToggle
    {
        const char *key;
        QAction *action;
        void (TTyposcopeF::*execute)();
    };
    const StyleToggle toggles[] = {
        {"Bold", RichEditBold1, &TTyposcopeF::RichEditBold1Execute},
        {"Italic", RichEditItalic1, &TTyposcopeF::RichEditItalic1Execute},
        {"Underline", RichEditUnderline1, &TTyposcopeF::RichEditUnderline1Execute},
        {"StrikeOut", RichEditStrikeOut1, &TTyposcopeF::RichEditStrikeOut1Execute},
    };
    for (const StyleToggle &toggle : toggles) {
        toggle.action->setChecked(ini.readBool(kSampleT, QLatin1String(toggle.key), false));
        (this->*toggle.execute)();
    }
    AllFontSizeSE->setValue(storedCharListSize(ini));
    SetGridFontSize(ini.readInteger(kGrid, QStringLiteral("Size"), kGridDefaultSize));
    SetCellAutoFeet(ini.readBool(kGrid, QStringLiteral("AutoFeet"), true));

    // Each bound is applied on its own, as a move or a resize of the outer frame. Where the window
    // system places windows itself, the stored position is only kept, to be written back as it was.
    const QRect frame = frameGeometry();
    const QSize frameExtra = frame.size() - size();
    m_storedPosition.setY(ini.readInteger(kWindow, QStringLiteral("Top"), 100));
    m_storedPosition.setX(ini.readInteger(kWindow, QStringLiteral("Left"), 200));
    if (platform::windowPositionsKnown()) {
        move(frame.left(), windowPosition(m_storedPosition.y()));
        move(windowPosition(m_storedPosition.x()), frameGeometry().top());
        m_appliedPosition = QPoint(windowPosition(m_storedPosition.x()), windowPosition(m_storedPosition.y()));
    }
    // As on a desktop that never makes a window larger than all its screens together: a window of
    // billions of pixels would need as many bytes to be drawn in. A side below zero is shown as the
    // smallest the window system allows, as zero is; the other side is still the outer one.
    const QSize largest = screen()->virtualSize();
    m_outerSize.setWidth(std::clamp(ini.readInteger(kWindow, QStringLiteral("Width"), 600), 0, largest.width()));
    resize(m_outerSize.width() - frameExtra.width(), height());
    m_outerSize.setHeight(
        std::clamp(ini.readInteger(kWindow, QStringLiteral("Height"), 450), 0, largest.height()));
    resize(width(), m_outerSize.height() - frameExtra.height());
    m_storedOuterSize = m_outerSize;
    CharSplit->setPaneExtent(ini.readInteger(kWindow, QStringLiteral("AllCharPHeight"), 150));
    FontSplit->setPaneExtent(ini.readInteger(kWindow, QStringLiteral("FontPWidth"), 160));
}

void TTyposcopeF::SaveSettings()
{
    platform::IniProfile ini(savePath());

    ini.writeString(kSampleT, QStringLiteral("Text"), platform::bytesToHex(SampleTextM->ansiText()));
    ini.writeInteger(kSampleT, QStringLiteral("Size"), SampleTextSizeSE->value());
    ini.writeBool(kSampleT, QStringLiteral("Bold"), RichEditBold1->isChecked());
    ini.writeBool(kSampleT, QStringLiteral("Italic"), RichEditItalic1->isChecked());
    ini.writeBool(kSampleT, QStringLiteral("Underline"), RichEditUnderline1->isChecked());
    ini.writeBool(kSampleT, QStringLiteral("StrikeOut"), RichEditStrikeOut1->isChecked());
    ini.writeInteger(kAllChars, QStringLiteral("Size"), AllFontSizeSE->value());
    ini.writeInteger(kGrid, QStringLiteral("Size"), GetGridFontSize());
    ini.writeBool(kGrid, QStringLiteral("AutoFeet"), FCellAutoFeet);

    // The outer frame as it stands: a maximised window's maximised rectangle. A minimised window
    // keeps the frame it is restored to (maximised again when it was maximised).
    const QRect bounds = frameGeometry();
    // Where the window system never tells where a window is, the frame around it is Qt's own title
    // bar, whose margins are a fraction of a pixel on a scaled screen: the compositor's answer to the
    // size applied can differ from it by a pixel. The size read is kept until the window is resized
    // by more than that, so that it does not creep from run to run.
    const QSize change = size() - m_appliedSize;
    const bool resized = platform::windowPositionsKnown() || !m_appliedSize.isValid()
        || std::abs(change.width()) > 1 || std::abs(change.height()) > 1;
    const QSize outerSize = resized ? bounds.size() : m_storedOuterSize;
    // A position that the window system could not take is kept as it was read, until the window
    // moves; one that it never tells is always kept.
    const bool moved = platform::windowPositionsKnown() && bounds.topLeft() != m_appliedPosition;
    const QPoint position = moved ? bounds.topLeft() : m_storedPosition;
    ini.writeInteger(kWindow, QStringLiteral("Top"), position.y());
    ini.writeInteger(kWindow, QStringLiteral("Left"), position.x());
    ini.writeInteger(kWindow, QStringLiteral("Width"), outerSize.width());
    ini.writeInteger(kWindow, QStringLiteral("Height"), outerSize.height());
    ini.writeInteger(kWindow, QStringLiteral("AllCharPHeight"), CharSplit->paneExtent());
    ini.writeInteger(kWindow, QStringLiteral("FontPWidth"), FontSplit->paneExtent());
    ini.save();
}

// The settings file: read once at start-up, written at every close request, where
// platform/settingslocation says.
#include "app/typoscopef.h"
#include "platform/iniprofile.h"
#include "platform/settingslocation.h"
#include "platform/windowsystem.h"
#include "widgets/memo.h"
#include "widgets/panesplitter.h"
#include "widgets/sizebox.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <variant>

namespace {

// Everything the settings file holds, as a start reads it or a close writes it.
struct StoredSettings
{
    QString sampleTextHex;
    int sampleTextSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charListSize = 0;
    int gridSize = 0;
    bool gridAutoFeet = false;
    int top = 0;
    int left = 0;
    int width = 0;
    int height = 0;
    int allCharPHeight = 0;
    int fontPWidth = 0;
};

template <class T> struct Field
{
    T StoredSettings::*member;
    T defaultValue;
};

// One key of the file: where it stands, what it holds and its value when the file holds none.
struct SettingKey
{
    const char *section;
    const char *key;
    std::variant<Field<QString>, Field<int>, Field<bool>> field;
};

// Every key, in the order a save writes them; reading and writing both walk this table.
// clang-format off
const SettingKey kSettingKeys[] = {
    {"SampleT",  "Text",           Field<QString>{&StoredSettings::sampleTextHex, QString()}},
    {"SampleT",  "Size",           Field<int>{&StoredSettings::sampleTextSize, kSampleTextDefaultSize}},
    {"SampleT",  "Bold",           Field<bool>{&StoredSettings::bold, false}},
    {"SampleT",  "Italic",         Field<bool>{&StoredSettings::italic, false}},
    {"SampleT",  "Underline",      Field<bool>{&StoredSettings::underline, false}},
    {"SampleT",  "StrikeOut",      Field<bool>{&StoredSettings::strikeOut, false}},
    {"AllChars", "Size",           Field<int>{&StoredSettings::charListSize, kCharListDefaultSize}},
    {"Grid",     "Size",           Field<int>{&StoredSettings::gridSize, kGridDefaultSize}},
    {"Grid",     "AutoFeet",       Field<bool>{&StoredSettings::gridAutoFeet, true}},
    {"Window",   "Top",            Field<int>{&StoredSettings::top, 100}},
    {"Window",   "Left",           Field<int>{&StoredSettings::left, 200}},
    {"Window",   "Width",          Field<int>{&StoredSettings::width, 600}},
    {"Window",   "Height",         Field<int>{&StoredSettings::height, 450}},
    {"Window",   "AllCharPHeight", Field<int>{&StoredSettings::allCharPHeight, 150}},
    {"Window",   "FontPWidth",     Field<int>{&StoredSettings::fontPWidth, 160}},
};
// clang-format on

QString read(
    const platform::IniProfile &ini, const QString &section, const QString &key, const QString &value)
{
    return ini.readString(section, key, value);
}
int read(const platform::IniProfile &ini, const QString &section, const QString &key, int value)
{
    return ini.readInteger(section, key, value);
}
bool read(const platform::IniProfile &ini, const QString &section, const QString &key, bool value)
{
    return ini.readBool(section, key, value);
}
void write(platform::IniProfile &ini, const QString &section, const QString &key, const QString &value)
{
    ini.writeString(section, key, value);
}
void write(platform::IniProfile &ini, const QString &section, const QString &key, int value)
{
    ini.writeInteger(section, key, value);
}
void write(platform::IniProfile &ini, const QString &section, const QString &key, bool value)
{
    ini.writeBool(section, key, value);
}

StoredSettings readStoredSettings(const platform::IniProfile &ini)
{
    StoredSettings stored;
    for (const SettingKey &entry : kSettingKeys) {
        std::visit(
            [&](const auto &field) {
                stored.*field.member
                    = read(ini, QLatin1String(entry.section), QLatin1String(entry.key), field.defaultValue);
            },
            entry.field);
    }
    return stored;
}

// One value, read by its row of the table: a start reads the views' sizes before the rest.
template <class T> T readStoredSetting(const platform::IniProfile &ini, T StoredSettings::*member)
{
    for (const SettingKey &entry : kSettingKeys) {
        const auto *field = std::get_if<Field<T>>(&entry.field);
        if (field && field->member == member)
            return read(ini, QLatin1String(entry.section), QLatin1String(entry.key), field->defaultValue);
    }
    Q_UNREACHABLE();
    return T();
}

void writeStoredSettings(platform::IniProfile &ini, const StoredSettings &stored)
{
    for (const SettingKey &entry : kSettingKeys) {
        std::visit(
            [&](const auto &field) {
                write(ini, QLatin1String(entry.section), QLatin1String(entry.key), stored.*field.member);
            },
            entry.field);
    }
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

} // namespace

// A style flag of the sample text: set on its action, applied through the action's own handler.
struct TTyposcopeF::StyleToggle
{
    bool StoredSettings::*flag;
    QAction *action;
    void (TTyposcopeF::*execute)();
};

std::array<TTyposcopeF::StyleToggle, 4> TTyposcopeF::StyleToggles() const
{
    return {{
        {&StoredSettings::bold, RichEditBold1, &TTyposcopeF::RichEditBold1Execute},
        {&StoredSettings::italic, RichEditItalic1, &TTyposcopeF::RichEditItalic1Execute},
        {&StoredSettings::underline, RichEditUnderline1, &TTyposcopeF::RichEditUnderline1Execute},
        {&StoredSettings::strikeOut, RichEditStrikeOut1, &TTyposcopeF::RichEditStrikeOut1Execute},
    }};
}

platform::IniProfile TTyposcopeF::ReadSettings() const
{
    return platform::IniProfile(platform::settingsLoadPath());
}

// The sizes the text views end with after LoadSettings, kept for them before they realise a font.
void TTyposcopeF::LoadTextViewSizes(const platform::IniProfile &ini)
{
    const int sampleTextSize = readStoredSetting(ini, &StoredSettings::sampleTextSize);
    const int charListSize = readStoredSetting(ini, &StoredSettings::charListSize);
    SampleTextM->setFontObjectLater(SampleTextM->fontObject().withSize(sampleTextSize));
    AllCharsM->setFontObjectLater(AllCharsM->fontObject().withSize(charListSize));
}

void TTyposcopeF::LoadSettings(const platform::IniProfile &ini)
{
    const StoredSettings stored = readStoredSettings(ini);
    const QByteArray text = platform::hexToBytes(stored.sampleTextHex);
    if (!text.isEmpty()) SampleTextM->setAnsiText(text);
    SampleTextSizeSE->setValue(stored.sampleTextSize);
    for (const StyleToggle &toggle : StyleToggles()) {
        toggle.action->setChecked(stored.*toggle.flag);
        (this->*toggle.execute)();
    }
    AllFontSizeSE->setValue(stored.charListSize);
    SetGridFontSize(stored.gridSize);
    SetCellAutoFeet(stored.gridAutoFeet);

    // Each bound is applied on its own, as a move or a resize of the outer frame. Where the window
    // system places windows itself, the stored position is only kept, to be written back as it was.
    const QRect frame = frameGeometry();
    const QSize frameExtra = frame.size() - size();
    m_storedPosition = QPoint(stored.left, stored.top);
    if (platform::windowPositionsKnown()) {
        move(frame.left(), windowPosition(m_storedPosition.y()));
        move(windowPosition(m_storedPosition.x()), frameGeometry().top());
        m_appliedPosition
            = QPoint(windowPosition(m_storedPosition.x()), windowPosition(m_storedPosition.y()));
    }
    // As on a desktop that never makes a window larger than all its screens together: a window of
    // billions of pixels would need as many bytes to be drawn in. A side below zero is shown as the
    // smallest the window system allows, as zero is; the other side is still the outer one.
    const QSize largest = screen()->virtualSize();
    m_outerSize.setWidth(std::clamp(stored.width, 0, largest.width()));
    resize(m_outerSize.width() - frameExtra.width(), height());
    m_outerSize.setHeight(std::clamp(stored.height, 0, largest.height()));
    resize(width(), m_outerSize.height() - frameExtra.height());
    m_storedOuterSize = m_outerSize;
    CharSplit->setPaneExtent(stored.allCharPHeight);
    FontSplit->setPaneExtent(stored.fontPWidth);
}

void TTyposcopeF::SaveSettings()
{
    StoredSettings stored;
    stored.sampleTextHex = platform::bytesToHex(SampleTextM->ansiText());
    stored.sampleTextSize = SampleTextSizeSE->value();
    for (const StyleToggle &toggle : StyleToggles())
        stored.*toggle.flag = toggle.action->isChecked();
    stored.charListSize = AllFontSizeSE->value();
    stored.gridSize = GetGridFontSize();
    stored.gridAutoFeet = FCellAutoFeet;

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
    stored.top = position.y();
    stored.left = position.x();
    stored.width = outerSize.width();
    stored.height = outerSize.height();
    stored.allCharPHeight = CharSplit->paneExtent();
    stored.fontPWidth = FontSplit->paneExtent();

    platform::IniProfile ini(platform::settingsSavePath());
    writeStoredSettings(ini, stored);
    ini.save();
}

// The settings file: read once at start-up, written at every close request, where
// platform/settingslocation says.
#include "app/typoscopef.h"
#include "platform/iniprofile.h"
#include "platform/settingslocation.h"
#include "widgets/memo.h"
#include "widgets/panesplitter.h"
#include "widgets/sizebox.h"
#include "widgets/windowplacement.h"

#include <QAction>

#include <array>
#include <variant>

namespace {

// Everything the settings file holds, as a start reads it or a close writes it.
struct StoredSettings
{
    // The sample text's ANSI bytes as hexadecimal digits, so that line breaks and any other byte
    // fit in one value of the file.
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
    // The extents of two splitter panes: CharSplit's in the first, FontSplit's in the second.
    int allCharPHeight = 0;
    int fontPWidth = 0;
};

// Ties a member of StoredSettings to a default of the same type. The type T carries through
// std::visit, so that the compiler picks the matching read or write overload for each row.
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
    // A member of another type needs its own alternative here and its own pair of read and write
    // overloads.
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
// Must stay beside the int overload: without it a bool default would convert to int and the key
// would be read through readInteger.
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
// Keeps flags out of the int overload, which would otherwise accept them silently.
void write(platform::IniProfile &ini, const QString &section, const QString &key, bool value)
{
    ini.writeBool(section, key, value);
}

// Gives each member the value of its key, or the row's default where the profile has none. The
// table has a row for every member, so the zeros in StoredSettings never stand for a missing key.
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
        // get_if gives null for a row of another type, so member pointers are compared only within
        // one type. For sampleTextSize the search passes the Text row, which holds a QString, and
        // stops at the Size row below it.
        const auto *field = std::get_if<Field<T>>(&entry.field);
        if (field && field->member == member)
            return read(ini, QLatin1String(entry.section), QLatin1String(entry.key), field->defaultValue);
    }
    // Reached only when no row names the member. That is undefined behaviour, so a new member of
    // StoredSettings needs its row in kSettingKeys before it is read through here.
    Q_UNREACHABLE();
    return T();
}

// Writes every row, values equal to their defaults included, so that a saved setting doesn't move
// when a default in the table changes.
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

} // namespace

// A style flag of the sample text: set on its action, applied through the action's own handler.
struct TTyposcopeF::StyleToggle
{
    bool StoredSettings::*flag;
    QAction *action;
    void (TTyposcopeF::*execute)();
};

// Loading and saving both walk this list, so a flag is restored and stored through the same
// action. The actions must exist before the call, as their pointers are copied.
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
    // Read by the same row and default that LoadSettings uses later, so the two can't disagree on
    // the size.
    const int sampleTextSize = readStoredSetting(ini, &StoredSettings::sampleTextSize);
    const int charListSize = readStoredSetting(ini, &StoredSettings::charListSize);
    SampleTextM->setFontObjectLater(SampleTextM->fontObject().withSize(sampleTextSize));
    AllCharsM->setFontObjectLater(AllCharsM->fontObject().withSize(charListSize));
}

void TTyposcopeF::LoadSettings(const platform::IniProfile &ini)
{
    const StoredSettings stored = readStoredSettings(ini);
    const QByteArray text = platform::hexToBytes(stored.sampleTextHex);
    // Text that decodes to no bytes leaves the memo's present text in place.
    if (!text.isEmpty()) SampleTextM->setAnsiText(text);
    SampleTextSizeSE->setValue(stored.sampleTextSize);
    for (const StyleToggle &toggle : StyleToggles()) {
        // setChecked never emits triggered, so the handler is called directly. The action is set
        // first, so that the handler finds the new state on it.
        toggle.action->setChecked(stored.*toggle.flag);
        (this->*toggle.execute)();
    }
    AllFontSizeSE->setValue(stored.charListSize);
    SetGridFontSize(stored.gridSize);
    SetCellAutoFeet(stored.gridAutoFeet);

    // The file lists Top before Left, but QPoint takes x first: the defaults 200 and 100 give
    // QPoint(200, 100).
    m_placement->restore(QPoint(stored.left, stored.top), QSize(stored.width, stored.height));
    CharSplit->setPaneExtent(stored.allCharPHeight);
    FontSplit->setPaneExtent(stored.fontPWidth);
}

// The mirror of LoadSettings. A setting added to the table must be collected here as well, or each
// save would overwrite it with its initial value from StoredSettings.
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

    const QPoint position = m_placement->positionToStore();
    const QSize outerSize = m_placement->outerSizeToStore();
    stored.top = position.y();
    stored.left = position.x();
    stored.width = outerSize.width();
    stored.height = outerSize.height();
    stored.allCharPHeight = CharSplit->paneExtent();
    stored.fontPWidth = FontSplit->paneExtent();

    // The profile is built on the save path, which need not be the path ReadSettings loads from.
    platform::IniProfile ini(platform::settingsSavePath());
    writeStoredSettings(ini, stored);
    ini.save();
}

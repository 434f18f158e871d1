#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <array>

namespace platform {

// The single-byte code page that text is held, shown and typed in: the one chosen for this run,
// else the system's.
int ansiCodePage();
// The system's code page: the first non-empty of LC_ALL, LC_CTYPE and LANG picks one of 874,
// 1250-1258; anything else is 1252.
int systemCodePage();
int codePageForLocale(const QByteArray &locale);
// The user's choice of code page for this run; 0 goes back to the system's.
void chooseCodePage(int codePage);
int chosenCodePage(); // 0 while none is chosen
// Tests only: force the system's code page and drop any choice; 0 goes back to the environment.
void setAnsiCodePageForTesting(int codePage);

// The code pages there are to choose from, by number, with the script each covers.
struct CodePageName
{
    int number;
    const char *name;
};
inline constexpr std::array<CodePageName, 10> kCodePageNames
    = {{{874, "Thai"}, {1250, "Central European"}, {1251, "Cyrillic"}, {1252, "Western"}, {1253, "Greek"},
        {1254, "Turkish"}, {1255, "Hebrew"}, {1256, "Arabic"}, {1257, "Baltic"}, {1258, "Vietnamese"}}};

// A byte the code page leaves undefined: its table gives it a C1 control or a private-use character.
bool isUndefinedByte(int codePage, unsigned char code);

// Windows' byte -> Unicode table of a code page (every byte maps to something).
const std::array<char16_t, 256> &codePageTable(int codePage);

QChar ansiChar(unsigned char code);
QString fromAnsi(QByteArrayView bytes);
// Characters the code page lacks become '?'.
QByteArray toAnsi(const QString &text);
// What is left of a text once it has been held as code-page characters.
QString ansiFiltered(const QString &text);
// The characters of a text that the code page lacks, each once, in the order they first come.
QStringList charactersNotInCodePage(const QString &text);

} // namespace platform

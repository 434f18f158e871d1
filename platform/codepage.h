#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <array>

namespace platform {

// The single-byte ANSI code page the user's locale implies: the first non-empty of
// LC_ALL, LC_CTYPE and LANG picks one of 874, 1250-1258; anything else is 1252.
int ansiCodePage();
int codePageForLocale(const QByteArray &locale);
// Tests only: force a code page; 0 goes back to the environment.
void setAnsiCodePageForTesting(int codePage);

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

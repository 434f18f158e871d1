#pragma once

#include <QCollator>
#include <QStringList>
#include <optional>

namespace platform {

// The font engine's family reports: every name an installed face answers to, each once.
QStringList familyReports();
// The family list from a sequence of reports: "Default" first, a report dropped when it
// equals the last entry or "Default" (case ignored), then the whole list sorted, case ignored.
QStringList buildFamilyList(const QStringList &reports);
// The installed family list, built on first use and reused for the rest of the run.
const QStringList &installedFontFamilies();
// The locale-aware, case-insensitive comparison for the user's locale (C/POSIX as en_US).
QCollator familyCollator();
// Tests only: use these reports instead of the font engine's (and rebuild); nullopt restores.
void setFamilyReportsForTesting(std::optional<QStringList> reports);

} // namespace platform

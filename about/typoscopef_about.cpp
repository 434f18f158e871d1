// The About page: the raised title, the version from the program's own version record, and the links.
#include "app/typoscopef.h"
#include "platform/shell.h"
#include "platform/versionrecord.h"
#include "widgets/label.h"
#include "widgets/pagecontrol.h"
#include "widgets/tabsheet.h"

QString GetAppVersion()
{
    const auto version = platform::readOwnVersion();
    if (!version) return {};
    const auto &[major, minor, release, build] = *version;
    return QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(release).arg(build);
}

// The raised title is drawn in the chosen family: its main copy, then the highlight and the shadow.
void TTyposcopeF::SetAboutTitleFontName(const QString &name)
{
    for (Label *title : {AbCapTextL, AbCapHilightL, AbCapShadowL})
        title->setFontObject(title->fontObject().withName(name));
}

void TTyposcopeF::CenterAboutPanel()
{
    // Integer division truncates toward zero, also for a page narrower than the panel.
    AboutBxMainP->move((AboutTS->width() - AboutBxMainP->width()) / 2, AboutBxMainP->y());
}

void TTyposcopeF::AboutTSResize()
{
    CenterAboutPanel();
}

void TTyposcopeF::OpenWebSite()
{
    platform::openUrl(QStringLiteral("http://") + QLatin1String(kAuthorWebHost));
}

void TTyposcopeF::OpenMailTo()
{
    platform::openUrl(QStringLiteral("mailto:") + QLatin1String(kAuthorMail));
}

void TTyposcopeF::MyWebSTClick()
{
    OpenWebSite();
}

void TTyposcopeF::MyMailSTClick()
{
    OpenMailTo();
}

void TTyposcopeF::AboutAExecute()
{
    MainPC->setActivePage(AboutTS);
}
